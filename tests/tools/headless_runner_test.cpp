// The molvex-headless binary end to end: command line in, files and status out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/files.h"
#include "support/json.h"
#include "support/png_reader.h"
#include "support/temporary_directory.h"

extern char** environ;

namespace molvex {
namespace {

using test::ReadBytes;

namespace fs = std::filesystem;

using RunResult = test::ChildRun;

// Gives each test its own folder, runs the binary there to its end, and reads back the files it
// left. Relative names on a command line, such as state.json, therefore land in that folder.
class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // Runs the runner in dir with input on its standard input.
  RunResult Run(std::vector<std::string> args, const std::string& input = "") {
    // The unnamed stream closes at the end of this statement, so the input is completely on disk
    // before the child opens it.
    std::ofstream(dir / "stdin.txt", std::ios::binary) << input;
    args.insert(args.begin(), MOLVEX_HEADLESS_BINARY);
    test::ChildSetup setup;
    setup.workDir = setup.filesDir = dir.string();
    setup.input = (dir / "stdin.txt").string();
    return test::RunChild(args, setup);
  }

  // A state that does not parse fails the test but is still returned, so a later at() on it may
  // throw as well.
  JsonValue State(const std::string& name = "state.json") {
    JsonValue state = ParseJson(ReadBytes(dir / name));
    EXPECT_FALSE(state.is_discarded()) << name;
    return state;
  }

  // Must stay declared before dir, which is initialised from its path; members are built in
  // declaration order.
  test::TemporaryDirectory temporary{"molvex-runner"};
  fs::path dir = temporary.Path();
};

// The first Esc leaves the title for the menu, the second leaves the program. The waits add up,
// 500 + 500, which is why the state must report exactly 1000 ms.
TEST_F(HeadlessRunnerTest, EscAtTheMenuExitsWithTheBannerAndTheDefaultFile) {
  fs::create_directory(dir / "data");
  std::ofstream(dir / "keys.txt") << "+500 Esc +500 Esc\n";
  const RunResult run = Run(
      {"--dir", "data", "--keys", "keys.txt", "--state", "state.json", "--sound", "tones.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  const JsonValue state = State();
  EXPECT_EQ(state.at("screen"), "exited");
  EXPECT_EQ(state.at("exit_status"), 0);
  EXPECT_TRUE(state.at("exit_status").is_number());
  EXPECT_EQ(state.at("time_ms"), 1000);
  EXPECT_NE(state.at("console").get<std::string>().find("Thank you for playing MolVeX"),
            std::string::npos);
  EXPECT_EQ(state.at("stderr"), "");
  // With no settings file to start from, the run writes the defaults: fourteen lines, each ended
  // by CR LF. The comparison is byte for byte, so a changed default or line ending shows up here.
  EXPECT_EQ(ReadBytes(dir / "data" / "HIGH.MLV"),
            "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n40\r\n1\r\n");
  // The file belongs in the folder named by --dir and must not also turn up in the working
  // directory.
  EXPECT_FALSE(fs::exists(dir / "HIGH.MLV"));
  const auto tones = ParseJson(ReadBytes(dir / "tones.json"));
  ASSERT_FALSE(tones.is_discarded());
  EXPECT_TRUE(tones.is_array());
}

TEST_F(HeadlessRunnerTest, UntilStopsTheRunWithTheProgramStillGoing) {
  const RunResult run = Run({"--until", "2000", "--shot", "100", "title.png", "--shot-end",
                             "end.png", "--state", "state.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  const JsonValue state = State();
  EXPECT_EQ(state.at("screen"), "title");
  EXPECT_EQ(state.at("time_ms"), 2000);
  // Null, not 0, tells a program that was stopped from one that exited.
  EXPECT_TRUE(state.at("exit_status").is_null());
  EXPECT_EQ(state.at("console"), "");

  const auto title = ReadIndexedPng((dir / "title.png").string());
  const auto end = ReadIndexedPng((dir / "end.png").string());
  ASSERT_TRUE(title && end);
  EXPECT_EQ(title->width, 640);
  EXPECT_EQ(title->height, 350);
  // One shot is taken at 100 ms and the other at 2000 ms; equal pixels mean the title stands still
  // in between.
  EXPECT_EQ(title->pixels, end->pixels);
  int lit = 0;
  // Counts pixels whose palette index is not 0. Two blank pictures would pass the comparison
  // above, so this asks for over 1000 of the 224000.
  for (uint8_t pixel : title->pixels) lit += pixel != 0;
  EXPECT_GT(lit, 1000) << "the title picture is empty";
}

// The name "-" stands for standard input, and a newline separates script tokens just as a space
// does.
TEST_F(HeadlessRunnerTest, KeysCanComeFromStandardInput) {
  const RunResult run = Run({"--keys", "-", "--state", "state.json"}, "+300 Enter\n+300 Esc");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(State().at("screen"), "exited");
}

TEST_F(HeadlessRunnerTest, TheClockAloneDecidesTheRandomDraws) {
  // Into a game, where the piece sequence and the background are drawn.
  std::ofstream(dir / "keys.txt") << "+500 Enter +500 Enter +500 Enter +1000";
  auto run = [&](const char* clock, const std::string& name) {
    // Each run has to start without a settings file, or the one left by the run before would be a
    // second difference between them besides the clock.
    fs::remove(dir / "HIGH.MLV");
    const RunResult result = Run({"--clock", clock, "--keys", "keys.txt", "--until", "3000",
                                  "--state", name + ".json", "--shot-end", name + ".png"});
    EXPECT_EQ(result.status, 0) << result.err;
  };
  run("07:15:42.17", "a");
  run("07:15:42.17", "b");
  run("19:02:11.53", "c");
  EXPECT_EQ(State("a.json").at("screen"), "play");
  // Same clock, same bytes: both the state and the picture have to repeat exactly, so nothing in
  // either may depend on real time.
  EXPECT_EQ(ReadBytes(dir / "a.json"), ReadBytes(dir / "b.json"));
  EXPECT_EQ(ReadBytes(dir / "a.png"), ReadBytes(dir / "b.png"));
  const JsonValue a = State("a.json"), c = State("c.json");
  std::vector<double> first, other;
  for (const JsonValue& kind : a.at("sequence")) first.push_back(kind);
  for (const JsonValue& kind : c.at("sequence")) other.push_back(kind);
  EXPECT_EQ(first.size(), 2500u);
  // Without this a generator that ignored the clock would pass, since a and b would still agree.
  EXPECT_NE(first, other);
}

// The run stops at 1000 ms and never reaches the shot at 5000. That is an error in the exit status
// and on standard error, yet the state file is still written.
TEST_F(HeadlessRunnerTest, ShotsAfterTheEndOfTheRunAreReported) {
  const RunResult run =
      Run({"--until", "1000", "--shot", "5000", "late.png", "--state", "state.json"});
  EXPECT_EQ(run.status, 74);
  EXPECT_NE(run.err.find("--shot 5000"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "late.png"));
  EXPECT_EQ(State().at("time_ms"), 1000);
}

TEST_F(HeadlessRunnerTest, BadCommandLinesAndScriptsAreUsageErrors) {
  std::ofstream(dir / "bad.txt") << "+100 Enter Wibble";
  // Each wait is accepted alone; the sum, 100000000 ms, is what goes too far, so the error names
  // token 3, the second wait.
  std::ofstream(dir / "long.txt") << "+50000000 Enter +50000000 Esc";
  // The key itself is valid; 2 MiB of spaces before it make the script too large.
  std::ofstream(dir / "huge.txt") << std::string(2 * 1024 * 1024, ' ') << "Esc";
  // 1099511627776 is 2^40, whose low 32 bits are zero: cut to 32 bits it would pass as 0. 86400001
  // is one past the limit.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--wibble"}, "unknown option --wibble"},
      {{"--keys", "bad.txt"}, "token 3 \"Wibble\": unknown key name"},
      {{"--keys", "missing.txt"}, "cannot read the key script missing.txt"},
      {{"--keys", "long.txt"}, "token 3 \"+50000000\": the script's waits add up to more"},
      {{"--keys", "huge.txt"}, "larger than 1048576 bytes"},
      {{"--until"}, "--until needs"},
      {{"--until", "1099511627776"}, "at most 86400000"},
      {{"--shot", "86400001", "late.png"}, "at most 86400000"},
  };
  for (const auto& [args, message] : cases) {
    const RunResult run = Run(args);
    EXPECT_EQ(run.status, 64) << args[0];
    EXPECT_NE(run.err.find(message), std::string::npos) << args[0] << " -> " << run.err;
    // A run creates the settings file, so its absence shows the command line was refused before
    // the program started. All cases share one folder, so a file left by one would fail the later
    // ones too.
    EXPECT_FALSE(fs::exists(dir / "HIGH.MLV")) << "the program ran for " << args[0];
  }
}

TEST_F(HeadlessRunnerTest, StartUpErrorsReachStandardErrorAndTheState) {
  // The default file with its eighth line, a number, replaced by abc.
  const std::string broken =
      "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\nabc\r\n0\r\n0\r\n0\r\n3\r\n40\r\n1\r\n";
  std::ofstream(dir / "HIGH.MLV", std::ios::binary) << broken;
  // No --until and no keys: the run ends only because the start-up error ends it.
  const RunResult run = Run({"--state", "state.json"});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("HIGH.MLV"), std::string::npos) << run.err;
  const JsonValue state = State();
  EXPECT_EQ(state.at("screen"), "exited");
  EXPECT_EQ(state.at("exit_status"), run.status);
  EXPECT_EQ(state.at("stderr"), run.err);
  EXPECT_EQ(state.at("console").get<std::string>().find("Thank you"), std::string::npos);
  // The unreadable file must be left as it was, not overwritten with defaults.
  EXPECT_EQ(ReadBytes(dir / "HIGH.MLV"), broken);
}

// Answers of a serve session, one parsed JSON value per line.
std::vector<JsonValue> Answers(const std::string& out) {
  std::vector<JsonValue> answers;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    JsonValue value = ParseJson(line);
    EXPECT_FALSE(value.is_discarded()) << line;
    // A bad line is left out of the list, so the tests' count of answers goes wrong as well.
    if (!value.is_discarded()) answers.push_back(value);
  }
  return answers;
}

// Time stands still between run commands. The keys are queued at 1000 ms, so Esc is due at 1000
// and the second at 1200: run 100 stops at 1100 in the menu, and run 5000 ends early, at 1200,
// when the program exits.
TEST_F(HeadlessRunnerTest, ServeMovesTimeOnlyDuringRun) {
  const std::string commands =
      "state\n"
      "run 1000\n"
      "state\n"
      "keys Esc +200 Esc\n"
      "keys Wibble\n"
      "frobnicate\n"
      "run 0\n"
      "run x\n"
      "run 100\n"
      "state\n"
      "shot menu.png\n"
      "run 5000\n"
      "state\n"
      "run 10\n"
      "quit\n"
      "state\n";
  const RunResult run = Run({"--serve", "--state", "state.json"}, commands);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<JsonValue> answers = Answers(run.out);
  // Sixteen commands give fifteen answers: quit ends the session, so the state after it is not
  // answered.
  ASSERT_EQ(answers.size(), 15u) << run.out;
  EXPECT_EQ(answers[0].at("time_ms"), 0);
  EXPECT_EQ(answers[0].at("screen"), "title");
  EXPECT_EQ(answers[1].at("ok"), true);
  EXPECT_EQ(answers[2].at("time_ms"), 1000);
  EXPECT_EQ(answers[2].at("screen"), "title");
  EXPECT_EQ(answers[3].at("ok"), true);
  EXPECT_NE(answers[4].at("error").get<std::string>().find("Wibble"), std::string::npos);
  EXPECT_NE(answers[5].at("error").get<std::string>().find("unknown command frobnicate"),
            std::string::npos);
  EXPECT_EQ(answers[6].at("ok"), true);
  EXPECT_TRUE(answers[7].contains("error"));
  EXPECT_EQ(answers[8].at("ok"), true);
  EXPECT_EQ(answers[9].at("time_ms"), 1100);
  EXPECT_EQ(answers[9].at("screen"), "menu");
  EXPECT_EQ(answers[10].at("ok"), true);
  EXPECT_TRUE(ReadIndexedPng((dir / "menu.png").string()));
  // The second Esc chose Exit; the run ended with the program.
  EXPECT_EQ(answers[11].at("ok"), true);
  EXPECT_EQ(answers[12].at("screen"), "exited");
  EXPECT_EQ(answers[12].at("exit_status"), 0);
  EXPECT_EQ(answers[12].at("time_ms"), 1200);
  // After the program has exited the session still answers, but a further run is an error.
  EXPECT_NE(answers[13].at("error").get<std::string>().find("exited"), std::string::npos);
  EXPECT_EQ(answers[14].at("ok"), true);
  EXPECT_EQ(State().at("exit_status"), 0);
}

// A session is held to a day per run, a week in all and 1 MiB per line; a
// refused command changes nothing and the session goes on.
TEST_F(HeadlessRunnerTest, ServeHoldsRunsAndLinesToTheirLimits) {
  std::string commands = "run 1099511627776\n";
  // The line is refused as a whole: its trailing Esc must not be queued, nor answered as a command
  // of its own.
  commands += "keys " + std::string(2 * 1024 * 1024, 'x') + " Esc\n";
  commands += "state\n";
  // Seven full days, 7 x 86400000 = 604800000 ms, use up the week exactly, so the run of 1 ms
  // after them is the first beyond it.
  for (int day = 0; day < 7; ++day) commands += "run 86400000\n";
  commands += "run 1\nstate\n";
  const RunResult run = Run({"--serve"}, commands);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<JsonValue> answers = Answers(run.out);
  ASSERT_EQ(answers.size(), 12u) << run.out.substr(0, 2000);
  EXPECT_NE(answers[0].at("error").get<std::string>().find("at most 86400000 ms"),
            std::string::npos);
  EXPECT_NE(answers[1].at("error").get<std::string>().find("at most 1048576 bytes"),
            std::string::npos);
  EXPECT_EQ(answers[2].at("time_ms"), 0);
  EXPECT_EQ(answers[2].at("keys_left"), 0);
  for (int day = 0; day < 7; ++day) EXPECT_EQ(answers[3 + day].at("ok"), true) << day;
  EXPECT_NE(answers[10].at("error").get<std::string>().find("604800000 ms (a week) in all"),
            std::string::npos);
  EXPECT_EQ(answers[11].at("time_ms"), 604800000);
}

// One game per settings file: a second runner on the folder of one that is
// still running is refused and changes nothing; the first saves on.
TEST_F(HeadlessRunnerTest, ASecondRunnerOnTheSameFolderIsRefused) {
  fs::create_directory(dir / "data");
  // Run comes back only when its child has ended, so the first runner is spawned by hand, with a
  // pipe each way, to be alive while the second starts.
  int toFirst[2], fromFirst[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(fromFirst), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toFirst[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromFirst[1], 1);
  // If the child kept the write end of its own input, it would never see that input end.
  posix_spawn_file_actions_addclose(&actions, toFirst[1]);
  posix_spawn_file_actions_addclose(&actions, fromFirst[0]);
  const std::string data = (dir / "data").string();
  std::vector<std::string> args{MOLVEX_HEADLESS_BINARY, "--serve", "--dir", data};
  std::vector<char*> argv;
  // argv points into the strings of args, which must not change or go away before the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the answer pipe's write end closed, fgets sees the end of file if
  // the runner dies instead of waiting forever.
  close(toFirst[0]);
  close(fromFirst[1]);
  FILE* answers = fdopen(fromFirst[0], "r");
  // Reads one answer line per command, which keeps the test in step with the runner.
  const auto send = [&](const std::string& command) {
    ASSERT_EQ(write(toFirst[1], command.data(), command.size()),
              static_cast<ssize_t>(command.size()));
    char line[4096];
    ASSERT_NE(fgets(line, sizeof line, answers), nullptr) << command;
  };
  // The first one is at its title, its file created and locked.
  send("run 1000\n");
  const std::string created = ReadBytes(dir / "data" / "HIGH.MLV");
  ASSERT_FALSE(created.empty());

  std::ofstream(dir / "keys.txt") << "+500 Esc +500 Esc\n";
  // Names the folder relative to the working directory, while the first runner was given its full
  // path; the lock has to hold for both spellings.
  const RunResult second = Run({"--dir", "data", "--keys", "keys.txt"});
  EXPECT_NE(second.status, 0);
  EXPECT_NE(second.err.find("in use by another Molvex"), std::string::npos) << second.err;
  EXPECT_EQ(ReadBytes(dir / "data" / "HIGH.MLV"), created);

  // The first: Game Options, Game Type to Extended, leave (a save), Exit.
  send("keys Enter +1000 Down +300 Enter +1000 Right +500 Enter +1000 Esc\n");
  // The last key is due at 1000 + 300 + 1000 + 500 + 1000 = 3800 ms, so 6000 leaves room for the
  // exit.
  send("run 6000\n");
  // Ends the runner's input and with it the session; waitpid below would otherwise wait for a
  // runner that is itself waiting for commands.
  close(toFirst[1]);
  fclose(answers);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string saved = ReadBytes(dir / "data" / "HIGH.MLV");
  // The first seven lines take three bytes each, 21 in all, so the game type is the eighth line,
  // at bytes 21 to 23. Only that line may differ here.
  EXPECT_EQ(saved.substr(0, 24), created.substr(0, 21) + "1\r\n");
}

// End of input closes a session as quit does: status 0 and the state file written, with a null
// exit status because the program was still going.
TEST_F(HeadlessRunnerTest, ServeEndsAtTheEndOfInput) {
  const RunResult run = Run({"--serve", "--state", "state.json"}, "run 500\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<JsonValue> answers = Answers(run.out);
  ASSERT_EQ(answers.size(), 2u) << run.out;
  EXPECT_EQ(answers[1].at("time_ms"), 500);
  const JsonValue state = State();
  EXPECT_EQ(state.at("time_ms"), 500);
  EXPECT_TRUE(state.at("exit_status").is_null());
}

}  // namespace
}  // namespace molvex
