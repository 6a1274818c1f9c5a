/*
 * Reads command lines, carries them out on a running program and answers in lines of JSON. Control
 * alternates through the platform's stop handler: OnStop reads commands until a run sets a later
 * stop time, then returns so that the program can go on. The answer to a run is held back in
 * runPending until the next stop, or until Finish if the program exits first. Finish goes on
 * reading commands after the exit, when only those that need no running program still work.
 */
#include "headless/serve_session.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "headless/json_line.h"
#include "headless/state_json.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/run_limits.h"
#include "program.h"

namespace molvex {
namespace {

// Checks no upper limit, so that Execute can tell a number that is too large from text that is no
// number. The 15 digit cap prevents overflow.
bool ParseMs(const std::string& text, uint64_t& ms) {
  if (text.empty() || text.size() > 15) return false;
  ms = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    ms = ms * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

enum class LineRead { Line, TooLong, End };

// One line of at most limit bytes; a longer one is read to its end, but not
// kept.
LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit) {
  // Reads the stream's buffer directly, so the stream's own state flags are not updated. A last
  // line without a newline still counts as a line; End means that not one byte was left.
  line.clear();
  bool any = false;
  bool tooLong = false;
  std::streambuf& buffer = *in.rdbuf();
  // c stays an int so that a byte of 255 is not mistaken for the end of input.
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    any = true;
    if (c == '\n') break;
    if (line.size() < limit) {
      line += static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  if (!any) return LineRead::End;
  return tooLong ? LineRead::TooLong : LineRead::Line;
}

std::string Trim(const std::string& text) {
  // Including \r lets lines that end in \r\n work too.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

ServeSession::ServeSession(Program& program, HeadlessPlatform& platform, std::istream& in,
                           std::ostream& out)
    : program(program), platform(platform), in(in), out(out) {}

void ServeSession::Attach() {
  // A stop time equal to the present makes the program stop before any virtual time has passed.
  platform.SetStopAtMicros(platform.NowMicros());
  platform.SetStopHandler([this] { OnStop(); });
}

void ServeSession::OnStop() {
  // Reaching the stop time completes the run. At the first stop no run is pending, so nothing is
  // answered.
  if (runPending) {
    runPending = false;
    Ok();
  }
  if (!ReadCommands()) {
    quit = true;
    // Leaves the program from inside its wait by unwinding. quit is set first so that Finish does
    // not read input again.
    throw RunStopped{};
  }
}

void ServeSession::Finish(std::optional<int> status) {
  // Both are set before more commands are read: state then reports the exit status, and keys and
  // run are refused.
  exitStatus = status;
  running = false;
  if (quit) return;
  if (runPending) {
    runPending = false;
    Ok();
  }
  // The result can be ignored: with running false no run can start, so this returns only on quit
  // or end of input.
  ReadCommands();
}

bool ServeSession::ReadCommands() {
  std::string line;
  for (LineRead read = ReadBoundedLine(in, line, kMaxScriptBytes); read != LineRead::End;
       read = ReadBoundedLine(in, line, kMaxScriptBytes)) {
    if (read == LineRead::TooLong) {
      Error("a line holds at most " + std::to_string(kMaxScriptBytes) +
            " bytes (1 MiB); this one was not read");
      continue;
    }
    line = Trim(line);
    if (line.empty()) continue;
    const std::size_t space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : Trim(line.substr(space));
    if (command == "quit") {
      Ok();
      return false;
    }
    // Lines after a run stay in the input until the next stop.
    if (Execute(command, argument)) return true;
  }
  return false;
}

// Returns true when the command started a run.
bool ServeSession::Execute(const std::string& command, const std::string& argument) {
  if (command == "state") {
    Answer(StateJson(program, platform, exitStatus));
  } else if (command == "shot") {
    std::string error;
    if (argument.empty()) {
      Error("shot needs a file name");
    } else if (WriteVisualPagePng(argument, program.gfx, error)) {
      Ok();
    } else {
      Error(error);
    }
  } else if (command == "keys" || command == "run") {
    if (!running) {
      Error("the program has exited");
      return false;
    }
    if (command == "keys") {
      std::string error;
      platform.QueueScript(argument, error) ? Ok() : Error(error);
      return false;
    }
    uint64_t ms;
    // The min keeps the unsigned subtraction from wrapping once the session has reached its limit.
    // At 604790000 ms, 10000 are left.
    const uint64_t leftMs = kMaxSessionMs - std::min(kMaxSessionMs, platform.NowMicros() / 1000);
    if (!ParseMs(argument, ms)) {
      Error("run needs a number of milliseconds");
    } else if (ms > kMaxRunMs) {
      Error("run takes at most " + std::to_string(kMaxRunMs) + " ms (a day) at a time");
    } else if (ms > leftMs) {
      Error("a session runs at most " + std::to_string(kMaxSessionMs) + " ms (a week) in all; " +
            std::to_string(leftMs) + " ms are left");
    } else if (ms == 0) {
      // No time has to pass, so the answer is given at once and reading goes on.
      Ok();
    } else {
      platform.SetStopAtMicros(platform.NowMicros() + ms * 1000);
      runPending = true;
      return true;
    }
  } else {
    Error("unknown command " + command + " (keys, run, state, shot, quit)");
  }
  return false;
}

// Flushed each time, since a client may wait for the answer before it sends its next command.
void ServeSession::Answer(const std::string& json) { out << json << '\n' << std::flush; }

void ServeSession::Ok() { Answer(JsonLine({{"ok", true}})); }

void ServeSession::Error(const std::string& message) {
  Answer(JsonLine({{"error", Latin1String(message)}}));
}

}  // namespace molvex
