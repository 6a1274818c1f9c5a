#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace molvex {
namespace {

// SDL shows its box from a process it forks itself; both live in a group of
// their own, so that ending the group ends every process of the box.
void EndBoxGroup(int) { kill(0, SIGKILL); }

[[noreturn]] void RunBox(const std::string& text, int resultFd, pid_t game) {
  setpgid(0, 0);
  signal(SIGTERM, EndBoxGroup);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_UNBLOCK, &all, nullptr);
  // The game may have died before the death signal was asked for.
  if (getppid() != game) EndBoxGroup(0);
  // The settings folder's lock, among others, must not be held here.
  if (resultFd != 3) {
    dup2(resultFd, 3);
    resultFd = 3;
  }
  close_range(4, UINT_MAX, 0);
  const char shown =
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MolVeX", text.c_str(), nullptr) == 0;
  [[maybe_unused]] const ssize_t ignored = write(resultFd, &shown, 1);
  _exit(0);
}

// Waits for the box to be closed, or for an end signal, which closes it.
// True when a box was shown.
bool AwaitBox(pid_t box, int resultFd, int endSignals) {
  pollfd watched[2] = {{resultFd, POLLIN, 0}, {endSignals, POLLIN, 0}};
  const nfds_t count = endSignals >= 0 ? 2 : 1;
  while (poll(watched, count, -1) < 0 && errno == EINTR) {
  }
  char shown = 1;
  if (watched[0].revents != 0) {
    // The box's own answer; none when it died without showing one.
    if (read(resultFd, &shown, 1) != 1) shown = 0;
  } else {
    kill(-box, SIGKILL);
  }
  while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
  }
  return shown != 0;
}

// A box needs a desktop session to appear in; without one, trying only
// puts the libraries' own complaints on standard error.
bool DesktopSessionNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

}  // namespace

bool ShowErrorBox(const std::string& text, int endSignals) {
  if (text.empty() || isatty(STDERR_FILENO) == 1 || !DesktopSessionNamed()) return false;
  int result[2];
  if (pipe2(result, O_CLOEXEC) != 0) return false;
  const pid_t game = getpid();
  const pid_t box = fork();
  if (box == 0) {
    close(result[0]);
    RunBox(text, result[1], game);
  }
  close(result[1]);
  if (box < 0) {
    close(result[0]);
    return false;
  }
  setpgid(box, box);
  const bool shown = AwaitBox(box, result[0], endSignals);
  close(result[0]);
  return shown;
}

}  // namespace molvex
