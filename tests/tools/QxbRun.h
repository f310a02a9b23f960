#pragma once
// Runs the built tools (qxb, rabbit-pedigree) as an administrator would, and collects what they
// printed.

#include <string>
#include <vector>

namespace qx {

struct QxbResult {
  // The exit status; kKilled when it ended by a signal (a crash), kTimedOut when it ran for more
  // than the run's limit and was stopped.
  static constexpr int kKilled = -1;
  static constexpr int kTimedOut = -2;

  int status = kKilled;
  std::string out;  // standard output, UTF-8
  std::string err;  // standard error, UTF-8
};

// The program at `path` with these arguments (UTF-8), its standard input empty, stopped after
// 20 seconds.
QxbResult RunProgram(const std::string& path, const std::vector<std::string>& args);
// qxb so.
QxbResult RunQxb(const std::vector<std::string>& args);

}  // namespace qx
