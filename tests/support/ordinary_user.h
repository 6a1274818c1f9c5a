#pragma once

// Permission bits do not stop root, so tests of what a folder or file mode
// forbids run their action in a child that has given up root for an
// ordinary user.

#include <functional>
#include <string>
#include <vector>

namespace molvex::test {

// Hands paths (which must exist) to the ordinary user, runs action in a
// child as that user and returns its result; runs it in this process when
// it is not root. Returns -1 when the child cannot become that user.
int RunAsOrdinaryUser(const std::vector<std::string>& paths, const std::function<int()>& action);

}  // namespace molvex::test
