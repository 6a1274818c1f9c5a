/*
 * Turns the runner's command line into a RunnerOptions and holds the usage text.
 * ParseRunnerOptions walks the arguments once, and each option takes its own values and moves the
 * index past them. Numbers go through ParseWholeNumber, and times of day through ParseClock, which
 * cuts them into two-digit fields. The first bad argument ends the walk with a message in error.
 * Rules about pairs of options are checked after the walk, and the shots are sorted last.
 */
#include "headless/runner_options.h"

#include <algorithm>

#include "platform/headless/run_limits.h"

namespace molvex {
namespace {

// Takes plain decimal digits only: no sign, space or empty text. The 15 digit cap keeps the sum
// far below the 64-bit limit, so the loop cannot wrap and the comparison with limit at the end is
// enough. Leading zeros count towards the 15. value is written along the way, so it means
// something only when the result is true.
bool ParseWholeNumber(const std::string& text, uint64_t limit, uint64_t& value) {
  if (text.empty() || text.size() > 15) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value <= limit;
}

// Two digits exactly, at most limit.
bool ParseField(const std::string& text, std::size_t at, uint64_t limit, uint64_t& value) {
  // The length test comes first because substr would return a shorter piece near the end, and "5"
  // would then pass as a field.
  return at + 2 <= text.size() && ParseWholeNumber(text.substr(at, 2), limit, value);
}

// Completes the "needs ..." message for both --until and --shot.
constexpr const char* kMillisecondsText = "a number of milliseconds, at most 86400000 (a day)";
// The usage and the messages spell the limits out.
static_assert(kMaxRunMs == 86400000 && kMaxSessionMs == 604800000 && kMaxScriptBytes == 1048576);

}  // namespace

// The defaults spelled out here repeat the initialisers of RunnerOptions, and the static_assert
// above covers only the limits, so a changed default has to be changed in both places.
const char kRunnerUsage[] =
    "usage: molvex-headless [options]\n"
    "Runs the whole game in virtual time with scripted keys.\n"
    "  --dir DIR            working directory for HIGH.MLV (default: current)\n"
    "  --clock HH:MM:SS.cc  virtual time of day at start (default 12:00:00.00)\n"
    "  --keys SCRIPT        key script file, or - for standard input\n"
    "  --until MS           stop at this virtual time (default 600000)\n"
    "  --shot MS FILE       write the screen at virtual time MS as PNG (repeatable)\n"
    "  --shot-end FILE      write the screen when the run stops\n"
    "  --state FILE         write the state as JSON when the run stops\n"
    "  --sound FILE         write the tone log as JSON [[ms, hz], ...]\n"
    "  --replay FILE        play a replay in virtual time and print as JSON whether\n"
    "                       every state matched (with --shot, --shot-end, --sound)\n"
    "  --serve              read commands on standard input instead of --keys:\n"
    "                       keys TOKENS..., run MS, state, shot FILE, quit;\n"
    "                       time moves only during run (--until does not apply)\n"
    "Limits: MS (--until, --shot, run, a +N wait, and a script's waits in all)\n"
    "is at most 86400000 (a day); a --serve session runs 604800000 ms (a week)\n"
    "in all; a key script and a --serve line hold at most 1 MiB.\n"
    "Exit status: the game's own once it has exited, 0 when stopped by --until,\n"
    "64 for a bad command line or key script, 74 when an output file fails;\n"
    "with --replay: 0 when it matched, 1 when it did not, 65 for a file refused.\n";

// Leaves ms untouched unless the whole text is valid, so a failed parse keeps the earlier clock.
bool ParseClock(const std::string& text, uint32_t& ms) {
  uint64_t hours, minutes, seconds, hundredths = 0;
  // The length is tested before any character is indexed: text[8] is read only when there are 11
  // characters.
  const bool shape = (text.size() == 8 || (text.size() == 11 && text[8] == '.')) &&
                     text[2] == ':' && text[5] == ':';
  if (!shape || !ParseField(text, 0, 23, hours) || !ParseField(text, 3, 59, minutes) ||
      !ParseField(text, 6, 59, seconds)) {
    return false;
  }
  // With 8 characters the hundredths keep their initial 0.
  if (text.size() == 11 && !ParseField(text, 9, 99, hundredths)) return false;
  // "12:34:56.78" gives 754 minutes, then 45296 seconds, then 45296000 + 780 = 45296780 ms. The
  // largest time, 23:59:59.99, is 86399990 and fits 32 bits.
  ms = static_cast<uint32_t>(((hours * 60 + minutes) * 60 + seconds) * 1000 + hundredths * 10);
  return true;
}

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options,
                        std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // The value of the option at i + n, if the command line has it.
    auto value = [&](std::size_t n) -> const std::string* {
      return i + n < args.size() ? &args[i + n] : nullptr;
    };
    // Returns false so that a branch can set the message and leave in one return statement.
    auto missing = [&](const std::string& what) {
      error = option + " needs " + what;
      return false;
    };
    // Does not end the walk: a bad argument after --help still makes the parse fail.
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--serve") {
      options.serve = true;
    } else if (option == "--dir" || option == "--keys" || option == "--shot-end" ||
               option == "--state" || option == "--sound" || option == "--replay") {
      // The next argument is taken as it stands, even if it looks like an option: "--keys --serve"
      // names a key source called "--serve". An empty name is refused because an empty string in
      // the options means that the option was not given.
      const std::string* text = value(1);
      if (text == nullptr || text->empty()) return missing("a file or directory name");
      // soundFile is the fallback, so a name added to the condition above needs its own arm here
      // or its value lands in soundFile. A repeated option overwrites the earlier value.
      std::string& target = option == "--dir"        ? options.directory
                            : option == "--keys"     ? options.keysSource
                            : option == "--shot-end" ? options.shotEndFile
                            : option == "--state"    ? options.stateFile
                            : option == "--replay"   ? options.replayFile
                                                     : options.soundFile;
      target = *text;
      i += 1;
    } else if (option == "--clock") {
      const std::string* text = value(1);
      if (text == nullptr || !ParseClock(*text, options.clockMs)) {
        return missing("a time of day HH:MM:SS.cc");
      }
      i += 1;
    } else if (option == "--until") {
      const std::string* text = value(1);
      if (text == nullptr || !ParseWholeNumber(*text, kMaxRunMs, options.untilMs)) {
        return missing(kMillisecondsText);
      }
      i += 1;
    } else if (option == "--shot") {
      const std::string* ms = value(1);
      const std::string* file = value(2);
      TimedShot shot;
      // ms is parsed before the file is looked at, and the shot joins the list only when both are
      // good.
      if (ms == nullptr || !ParseWholeNumber(*ms, kMaxRunMs, shot.ms) || file == nullptr ||
          file->empty()) {
        return missing(std::string(kMillisecondsText) + " and a file name");
      }
      shot.file = *file;
      options.shots.push_back(shot);
      i += 2;
    } else {
      error = "unknown option " + option;
      return false;
    }
  }
  // Checked after the loop so that the order of the options on the command line does not matter.
  if (options.serve && !options.keysSource.empty()) {
    error = "--serve reads its keys from standard input; it cannot take --keys";
    return false;
  }
  if (!options.replayFile.empty() && (options.serve || !options.keysSource.empty())) {
    error = "--replay plays the keys of its file; it cannot take --keys or --serve";
    return false;
  }
  // Shots for the same time keep their command line order: 500 a, 200 b, 500 c becomes b, a, c.
  std::stable_sort(options.shots.begin(), options.shots.end(),
                   [](const TimedShot& a, const TimedShot& b) { return a.ms < b.ms; });
  return true;
}

}  // namespace molvex
