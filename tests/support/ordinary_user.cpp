/*
 * Runs an action in a forked child that has dropped root, and carries its int result back to the
 * parent through a pipe.
 */
#include "support/ordinary_user.h"

#include <sys/wait.h>
#include <unistd.h>

namespace molvex::test {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

int RunAsOrdinaryUser(const std::vector<std::string>& paths, const std::function<int()>& action) {
  if (geteuid() != 0) return action();
  for (const std::string& path : paths) {
    if (access(path.c_str(), F_OK) == 0) {
      [[maybe_unused]] const int ignored = chown(path.c_str(), kNobody, kNobody);
    }
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    int result = -1;
    // Group before user: once setuid has given up root, the process may no longer change its
    // group.
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0) result = action();
    [[maybe_unused]] const ssize_t ignored = write(pipeFds[1], &result, sizeof result);
    // _exit leaves out the exit handlers and the stdio buffers that fork copied from the test
    // process.
    _exit(0);
  }
  close(pipeFds[1]);
  int result = -1;
  const bool got = read(pipeFds[0], &result, sizeof result) == sizeof result;
  close(pipeFds[0]);
  waitpid(child, nullptr, 0);
  return got ? result : -1;
}

}  // namespace molvex::test
