#include "support/ordinary_user.h"

namespace molvex::test {

// Windows has no permission bits that an ordinary user is held to and root
// is not: the tests of what such bits forbid skip there.
int RunAsOrdinaryUser(const std::vector<std::string>&, const std::function<int()>&) { return -1; }

}  // namespace molvex::test
