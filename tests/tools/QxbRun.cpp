/*
 * Runs a program as a child process with standard input read from /dev/null and standard output
 * and error redirected into files in a temporary folder. It polls for the child's end, kills it
 * once the time limit passes, and returns its exit status with the bytes it wrote. RunQxb only
 * passes QXB_PATH on to RunProgram.
 */
#include "QxbRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/TempDir.h"

namespace qx {
namespace {

// Polling stops at this limit, and a child still running then is killed and reported as kTimedOut.
constexpr auto kLimit = std::chrono::seconds(20);

}  // namespace

QxbResult RunQxb(const std::vector<std::string>& args) {
  return RunProgram(QXB_PATH, args);
}

QxbResult RunProgram(const std::string& path, const std::vector<std::string>& args) {
  QxbResult result;
  const TempDir dir;
  const std::string outPath = dir.File("out");
  const std::string errPath = dir.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // argv[0] is the path itself; the char pointers point into these strings, so this vector must
  // outlive posix_spawn.
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // When the spawn fails, status keeps its default kKilled and out and err stay empty.
  if (spawned != 0) return result;

  int wait = 0;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  pid_t ended = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs, so this checks every 5 ms until it
  // ends or the deadline passes.
  while ((ended = waitpid(pid, &wait, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    // The blocking wait reaps the killed child, so no zombie is left behind.
    waitpid(pid, &wait, 0);
    result.status = QxbResult::kTimedOut;
  } else if (WIFEXITED(wait)) {
    result.status = WEXITSTATUS(wait);
  }
  result.out = FileBytes(outPath);
  result.err = FileBytes(errPath);
  return result;
}

}  // namespace qx
