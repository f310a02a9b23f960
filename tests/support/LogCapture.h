#pragma once
// The test program's own log, written into a fresh folder for the life of the object: started
// with a prefix and a level threshold, and turned off at the end however often it was turned on.
// Its folder can also be handed to a module library as its log folder; the lines of every day
// file in it are read back, oldest day first.
//
//   LogCapture log("Herdary: ");
//   RunSomething();
//   EXPECT_THAT(log.Lines(), ElementsAre("QXBase: BaseOpen...", ...));

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace qx {

class LogCapture {
 public:
  explicit LogCapture(const std::string& prefix = "Rabbit: ", int threshold = 20);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& Folder() const { return dir_.Path(); }
  // The messages of the lines written with a prefix (by default the capture's own), without
  // time, prefix and level.
  std::vector<std::string> Lines() const { return Lines(prefix_); }
  std::vector<std::string> Lines(const std::string& prefix) const;
  // The same lines with their level: "(<level>) <message>".
  std::vector<std::string> LevelLines(const std::string& prefix) const;

 private:
  TempDir dir_;
  std::string prefix_;
};

}  // namespace qx
