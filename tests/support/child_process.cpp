/*
 * Starts a program with its standard streams opened on files and a filtered environment, waits for
 * its end and reads the files back. Files, unlike pipes, cannot fill up and block the child while
 * the parent only waits. Runs sharing a filesDir overwrite each other's output.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/files.h"

extern char** environ;

namespace molvex::test {
namespace {

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& unset) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool keep = true;
    // The "=" makes the whole name match: DISPLAY drops DISPLAY=:0 but keeps DISPLAY_X=1.
    for (const std::string& name : unset) keep = keep && text.rfind(name + "=", 0) != 0;
    if (keep) env.push_back(text);
  }
  return env;
}

// The pointers lead into the strings, so texts must outlive them unchanged; the null ends the list
// for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildRun RunChild(std::vector<std::string> args, const ChildSetup& setup) {
  std::vector<std::string> env = ChildEnvironment(setup.unsetEnv);
  const std::vector<char*> argv = Pointers(args);
  const std::vector<char*> envp = Pointers(env);
  const std::string outPath = setup.output.empty() ? setup.filesDir + "/stdout.txt" : setup.output;
  const std::string errPath = setup.filesDir + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, setup.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Actions run in the order added, so relative stream paths are opened from the parent's folder,
  // before the change to workDir.
  posix_spawn_file_actions_addchdir_np(&actions, setup.workDir.c_str());
  ChildRun run;
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << args[0];
  if (spawned != 0) return run;
  int status = 0;
  waitpid(child, &status, 0);
  // Signal 11 gives 139, as in a shell.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A given output (a device) is not read back.
  if (setup.output.empty()) run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  return run;
}

}  // namespace molvex::test
