/*
 * Decides from the arguments whether the program answers and exits or goes on to run. A returned
 * status means exit with it; nullopt means carry on, with replayFile set when a recording is to be
 * watched. Requested answers go to out and are checked for having been written, while refusals put
 * a reason and then the same usage text on err.
 */
#include "shell/command_line.h"

#include <string>

namespace molvex {

namespace {

void WriteUsage(const InstalledNames& names, std::ostream& out) {
  out << "Usage: molvex [--help | --version | --replay FILE]\n"
         "\n"
         "Molvex is a falling-block puzzle game for one player. Start it without\n"
         "arguments to play. --replay FILE plays a recorded game back in the\n"
         "window (Space pauses, Esc ends it).\n"
         "\n"
         "Play keys (change them on the Set Controls screen):\n"
         "  J, L            move the piece left, right (also 4, 6)\n"
         "  K, X            rotate it counter-clockwise, clockwise (also 5, 8)\n"
         "  Space           quick drop (also 0)\n"
         "  ,               slow drop (also 2)\n"
         "  N               show or hide the next piece (also 1)\n"
         "  Esc             end the game\n"
         "Menus: the arrow keys, Enter and Esc. Window: F11 or Alt+Enter toggles\n"
         "fullscreen; Pause freezes the game until the next key.\n"
         "\n"
         "Settings file: HIGH.MLV in the current directory holds the play keys,\n"
         "the options and both top-ten tables; it is created when missing.\n"
      << names.menuStart
      << "\n"
         "Beside HIGH.MLV every game is recorded: LAST.MLR holds the last one,\n"
         "STD01.MLR..STD10.MLR and EXT01.MLR..EXT10.MLR the games of the\n"
         "top-ten entries.\n"
         "\n"
         "More: "
      << names.readmePath << names.otherDocuments << ".\n";
}

// An answer that never reached its reader (a full disk, a closed pipe) is a
// failure, not a success.
int AnswerStatus(std::ostream& out, std::ostream& err) {
  // Buffered text can still fail to go out, so the stream's state tells the truth only after the
  // flush.
  out.flush();
  if (out) return 0;
  err << "molvex: the answer could not be written to standard output\n";
  return kWriteFailureStatus;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const InstalledNames& names,
                                     std::ostream& out, std::ostream& err,
                                     std::string* replayFile) {
  // Also covers an argc of 0, where argv[1] must not be read.
  if (argc <= 1) return std::nullopt;
  const std::string first = argv[1];
  // An empty file name is refused here, because main takes an empty replayFile to mean that no
  // replay was asked for. A caller that passes no replayFile does not offer the option at all.
  if (first == "--replay" && replayFile != nullptr && argc == 3 && argv[2][0] != '\0') {
    *replayFile = argv[2];
    return std::nullopt;
  }
  if (argc == 2 && first == "--help") {
    WriteUsage(names, out);
    return AnswerStatus(out, err);
  }
  if (argc == 2 && first == "--version") {
    out << "molvex " << names.version << '\n';
    return AnswerStatus(out, err);
  }
  // Reached with --replay alone, an argc of 2.
  if (first == "--replay" && replayFile != nullptr && argc < 3) {
    err << "molvex: --replay needs a replay file\n\n";
  } else if (argc > 2) {
    err << "molvex: takes at most one option\n\n";
  } else {
    err << "molvex: unknown argument \"" << first << "\"\n\n";
  }
  WriteUsage(names, err);
  return kUsageStatus;
}

}  // namespace molvex
