#pragma once

// --serve: a client drives the program one command line at a time. Virtual
// time moves only during "run"; between runs the program stands inside the
// wait where its time ran out, and the session reads the next commands there.

#include <iosfwd>
#include <optional>
#include <string>

namespace molvex {

struct Program;
class HeadlessPlatform;

class ServeSession {
 public:
  ServeSession(Program& program, HeadlessPlatform& platform, std::istream& in, std::ostream& out);

  // Installs the stop handler; the program then stops at its first wait to
  // take commands.
  void Attach();
  // After the program has returned (or a quit stopped it): answers the run in
  // progress and keeps answering commands until quit or the end of input.
  void Finish(std::optional<int> exitStatus);

 private:
  void OnStop();
  // Returns true when a run has started, false on quit or end of input.
  bool ReadCommands();
  bool Execute(const std::string& command, const std::string& argument);
  void Answer(const std::string& json);
  void Ok();
  void Error(const std::string& message);

  Program& program;
  HeadlessPlatform& platform;
  std::istream& in;
  std::ostream& out;
  bool running = true;
  bool runPending = false;
  bool quit = false;
  std::optional<int> exitStatus;
};

}  // namespace molvex
