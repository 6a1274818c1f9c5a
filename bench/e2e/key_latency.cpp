// Key-to-screen latency of a window, measured from outside the program: a
// key is sent through XTest and the time runs until the X server reports
// the window's first damage after it. Between presses the window is left
// alone until it has been undamaged for a while, so every damage counted is
// the answer to its key.
//
//   molvex-key-latency [--name TEXT] [--presses N] [--keys K1,K2,...]
//                      [--prelude K1,K2,...] [--settle-ms N] [--timeout-ms N]
//                      [--find-ms N]
//
// The window is the first viewable one whose title contains TEXT ("MolVeX"
// unless told). The prelude keys are sent first, each followed by a settle
// (to reach the screen to measure, e.g. the menu); then the keys are sent
// in turn, round and round, N times. Keys are X keysym names ("Down"). The
// window is looked for for up to --find-ms (10 s unless told).
// The result is printed as median, p90 and p99 in milliseconds.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string name = "MolVeX";
  int presses = 200;
  std::vector<std::string> keys = {"Down", "Down", "Down", "Down", "Down",
                                   "Up",   "Up",   "Up",   "Up",   "Up"};
  std::vector<std::string> prelude;
  int settleMs = 80;
  int timeoutMs = 1000;
  int findWindowMs = 10000;
};

struct Session {
  Display* display = nullptr;
  Window window = 0;
  int damageEvent = 0;
  Damage damage = 0;
};

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (arg == "--name") {
      options.name = value;
    } else if (arg == "--presses") {
      options.presses = std::atoi(value.c_str());
    } else if (arg == "--keys") {
      options.keys = SplitList(value);
    } else if (arg == "--prelude") {
      options.prelude = SplitList(value);
    } else if (arg == "--settle-ms") {
      options.settleMs = std::atoi(value.c_str());
    } else if (arg == "--timeout-ms") {
      options.timeoutMs = std::atoi(value.c_str());
    } else if (arg == "--find-ms") {
      options.findWindowMs = std::atoi(value.c_str());
    } else {
      return std::nullopt;
    }
  }
  if (options.presses <= 0 || options.keys.empty() || options.settleMs < 0) return std::nullopt;
  return options;
}

bool TitleContains(Display* display, Window window, const std::string& name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) == 0 || title == nullptr) return false;
  const bool found = std::strstr(title, name.c_str()) != nullptr;
  XFree(title);
  return found;
}

Window FindWindow(Display* display, Window parent, const std::string& name) {
  Window root = 0;
  Window parentOut = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &parentOut, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
    if (attributes.map_state != IsViewable) continue;
    if (TitleContains(display, children[i], name)) {
      found = children[i];
    } else {
      found = FindWindow(display, children[i], name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits up to timeoutMs for the window's next damage; true when it came.
// Other events are dropped.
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

// Clears the damage so far and asks for the next report.
void ResetDamage(Session& session) {
  XDamageSubtract(session.display, session.damage, None, None);
  XSync(session.display, False);
}

// Returns once the window has gone settleMs without damage.
bool Settle(Session& session, int settleMs) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    ResetDamage(session);
    if (!WaitForDamage(session, settleMs)) return true;
    if (MillisSince(start) > 10000) return false;
  }
}

bool SendKey(Session& session, const std::string& name, bool press) {
  const KeySym sym = XStringToKeysym(name.c_str());
  if (sym == NoSymbol) return false;
  const KeyCode code = XKeysymToKeycode(session.display, sym);
  if (code == 0) return false;
  XTestFakeKeyEvent(session.display, code, press ? True : False, CurrentTime);
  XFlush(session.display);
  return true;
}

// One press: the time from sending the key to the first damage, or nothing
// when no damage came in time. The key is released after the damage.
std::optional<double> MeasurePress(Session& session, const std::string& key, int timeoutMs) {
  ResetDamage(session);
  const Clock::time_point sent = Clock::now();
  if (!SendKey(session, key, true)) return std::nullopt;
  const bool damaged = WaitForDamage(session, timeoutMs);
  const double latency = MillisSince(sent);
  SendKey(session, key, false);
  if (!damaged) return std::nullopt;
  return latency;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  const double position = fraction * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(position);
  const size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = position - static_cast<double>(below);
  return sorted[below] * (1 - weight) + sorted[above] * weight;
}

bool OpenSession(Session& session, const Options& options) {
  session.display = XOpenDisplay(nullptr);
  if (session.display == nullptr) {
    std::fprintf(stderr, "key_latency: cannot open the display\n");
    return false;
  }
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(session.display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "key_latency: the X server has no XTest\n");
    return false;
  }
  if (!XDamageQueryExtension(session.display, &session.damageEvent, &error)) {
    std::fprintf(stderr, "key_latency: the X server has no DAMAGE\n");
    return false;
  }
  const Clock::time_point start = Clock::now();
  while (session.window == 0) {
    session.window = FindWindow(session.display, DefaultRootWindow(session.display), options.name);
    if (session.window != 0) break;
    if (MillisSince(start) > options.findWindowMs) {
      std::fprintf(stderr, "key_latency: no window titled \"%s\"\n", options.name.c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  session.damage = XDamageCreate(session.display, session.window, XDamageReportNonEmpty);
  XSetInputFocus(session.display, session.window, RevertToParent, CurrentTime);
  XSync(session.display, False);
  return true;
}

void PrintSummary(std::vector<double> latencies, int missed) {
  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) {
    std::printf("no press was answered by damage (%d missed)\n", missed);
    return;
  }
  std::printf(
      "key to first damage: median %.2f ms, p90 %.2f ms, p99 %.2f ms, min %.2f, max %.2f "
      "(n=%zu, missed %d)\n",
      Percentile(latencies, 0.5), Percentile(latencies, 0.9), Percentile(latencies, 0.99),
      latencies.front(), latencies.back(), latencies.size(), missed);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: molvex-key-latency [--name TEXT] [--presses N] [--keys K,...] "
                 "[--prelude K,...] [--settle-ms N] [--timeout-ms N] [--find-ms N]\n");
    return 2;
  }
  Session session;
  if (!OpenSession(session, *options)) return 1;
  Settle(session, 500);
  for (const std::string& key : options->prelude) {
    if (!SendKey(session, key, true) || !SendKey(session, key, false)) {
      std::fprintf(stderr, "key_latency: unknown key \"%s\"\n", key.c_str());
      return 1;
    }
    Settle(session, 500);
  }
  // A random pause before each press, so that presses fall at every moment
  // of the program's refresh and clock.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause(0, 40);
  std::vector<double> latencies;
  int missed = 0;
  for (int i = 0; i < options->presses; ++i) {
    if (!Settle(session, options->settleMs)) {
      std::fprintf(stderr, "key_latency: the window never stops changing\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    const std::string& key = options->keys[static_cast<size_t>(i) % options->keys.size()];
    const std::optional<double> latency = MeasurePress(session, key, options->timeoutMs);
    if (latency) {
      latencies.push_back(*latency);
    } else {
      ++missed;
    }
  }
  PrintSummary(latencies, missed);
  XCloseDisplay(session.display);
  return missed == options->presses ? 1 : 0;
}
