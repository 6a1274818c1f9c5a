// Types keys into a window for the end-to-end scripts, each as soon as the
// window has answered the one before, instead of after a fixed pause:
//
//   molvex-e2e-press WINDOW KEY...
//
// WINDOW is an X window id; a KEY is an X keysym name, with "shift+",
// "ctrl+" or "alt+" in front for a chord ("Down", "a", "shift+a",
// "alt+Return"). A key counts as answered once the window's picture changed
// after it and then stood still for a moment, so that a screen it led to is
// up and has thrown away any keys typed ahead. Where the picture was moving
// already (a falling piece) a change says nothing, and the key gets the
// whole pause; so does a key the window does not answer with a change.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The pause a key gets when its answer cannot be seen.
constexpr double kKeyPauseMs = 150;
// How long the picture must stand still to count as still.
constexpr double kStillMs = 40;

struct Session {
  Display* display = nullptr;
  Window window = 0;
  int damageEvent = 0;
  Damage damage = 0;
};

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Clears the damage so far, so that the next change is reported.
void ResetDamage(Session& session) {
  XDamageSubtract(session.display, session.damage, None, None);
  XSync(session.display, False);
}

// True when the window's picture changes within timeoutMs.
bool WaitForDamage(Session& session, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    while (XPending(session.display) > 0) {
      XEvent event;
      XNextEvent(session.display, &event);
      if (event.type == session.damageEvent + XDamageNotify) return true;
    }
    const double left = timeoutMs - MillisSince(start);
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(session.display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left) + 1);
  }
}

// Waits, at most timeoutMs, until the picture has stood still for kStillMs;
// true when it did.
bool WaitUntilStill(Session& session, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    ResetDamage(session);
    const double left = timeoutMs - MillisSince(start);
    if (left < kStillMs) return false;
    if (!WaitForDamage(session, kStillMs)) return true;
  }
}

bool KeyCodeOf(Session& session, const std::string& name, KeyCode& code) {
  const KeySym sym = XStringToKeysym(name.c_str());
  if (sym == NoSymbol) return false;
  code = XKeysymToKeycode(session.display, sym);
  return code != 0;
}

// Presses and lets go of a key with its modifiers; false for an unknown name.
bool Type(Session& session, const std::string& chord) {
  std::vector<KeyCode> codes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = chord.find('+', start);
    std::string part = chord.substr(start, plus == std::string::npos ? plus : plus - start);
    if (plus != std::string::npos) {
      if (part == "shift") part = "Shift_L";
      if (part == "ctrl") part = "Control_L";
      if (part == "alt") part = "Alt_L";
    }
    KeyCode code = 0;
    if (!KeyCodeOf(session, part, code)) return false;
    codes.push_back(code);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  for (KeyCode code : codes) XTestFakeKeyEvent(session.display, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    XTestFakeKeyEvent(session.display, *code, False, CurrentTime);
  }
  XFlush(session.display);
  return true;
}

bool Open(Session& session, const char* window) {
  session.display = XOpenDisplay(nullptr);
  if (session.display == nullptr) return false;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(session.display, &event, &error, &major, &minor) ||
      !XDamageQueryExtension(session.display, &session.damageEvent, &error)) {
    return false;
  }
  session.window = static_cast<Window>(std::strtoul(window, nullptr, 0));
  session.damage = XDamageCreate(session.display, session.window, XDamageReportNonEmpty);
  XSync(session.display, False);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: molvex-e2e-press WINDOW KEY...\n");
    return 2;
  }
  Session session;
  if (!Open(session, argv[1])) {
    std::fprintf(stderr, "molvex-e2e-press: no display with XTest and DAMAGE\n");
    return 1;
  }
  // After a key it answered, the window is known to stand still.
  bool still = false;
  for (int i = 2; i < argc; ++i) {
    const Clock::time_point start = Clock::now();
    // A picture that is moving by itself cannot show the key's answer.
    if (!still) still = WaitUntilStill(session, kStillMs + 5);
    ResetDamage(session);
    if (!Type(session, argv[i])) {
      std::fprintf(stderr, "molvex-e2e-press: unknown key \"%s\"\n", argv[i]);
      return 1;
    }
    still = still && WaitForDamage(session, kKeyPauseMs - MillisSince(start)) &&
            WaitUntilStill(session, kKeyPauseMs - MillisSince(start) + kStillMs);
    const double left = kKeyPauseMs - MillisSince(start);
    if (!still && left > 0) poll(nullptr, 0, static_cast<int>(left));
  }
  XCloseDisplay(session.display);
  return 0;
}
