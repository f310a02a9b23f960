#include "services/QXLog.h"

#include "platform/FileSystem.h"
#include "services/DateStamp.h"
#include "services/Numbers.h"

namespace qx {
namespace {

struct LogState {
  int enableCount = 0;
  int namingMode = 0;
  int threshold = 0;
  std::string folder;
  std::string prefix;
};

// One per deliverable: the framework is linked into each with its symbols hidden.
LogState& State() {
  static LogState state;
  return state;
}

// A busy file is tried this many times more before the line is dropped.
constexpr int kLastAttempt = 3;

std::string DayFileName(const LogState& state, const std::string& day) {
  const std::string name = state.namingMode == 1 ? "Log" + day.substr(3) : day;
  return state.folder + name + ".txt";
}

// Opens the file held against other writers, appends the bytes at its end and closes it again.
bool Append(FileSystem& fileSystem, const std::string& path, const std::string& bytes) {
  const FileSystem::Handle handle = fileSystem.OpenReadWrite(path);
  if (handle == FileSystem::kNoHandle) return false;
  const int64_t end = fileSystem.Size(handle);
  const auto size = static_cast<int64_t>(bytes.size());
  const bool written = end >= 0 && fileSystem.Seek(handle, end) == end &&
                       fileSystem.Write(handle, bytes.data(), size) == size;
  fileSystem.Close(handle);
  return written;
}

}  // namespace

void LogSetup(const std::string& folder, const std::string& prefix, int namingMode, int threshold) {
  LogState& state = State();
  state.folder = folder;
  state.prefix = prefix;
  state.namingMode = namingMode;
  state.threshold = threshold;
}

void LogOn() {
  ++State().enableCount;
}

void LogOff() {
  LogState& state = State();
  if (state.enableCount > 0) --state.enableCount;
}

int LogEnableCount() {
  return State().enableCount;
}

bool LogActive(int level) {
  const LogState& state = State();
  return state.enableCount > 0 && level <= state.threshold;
}

void LogWrite(int level, const std::string& message) {
  if (!LogActive(level)) return;
  const LogState& state = State();
  TD_Class now;
  now.SetNow();
  const std::string stamp = now.Format('\0', " ", ':', '.');  // yyyymmdd hh:nn:ss.zzz
  const std::size_t blank = stamp.find(' ');
  const std::string path = DayFileName(state, stamp.substr(0, blank));
  FileSystem& fileSystem = CurrentFileSystem();
  fileSystem.CreateIfMissing(path);
  const std::string line =
      stamp.substr(blank + 1) + " " + state.prefix + "(" + IntText(level) + ") " + message;
  for (int attempt = 0; attempt <= kLastAttempt; ++attempt) {
    const std::string suffix = attempt == 0 ? "" : " [" + IntText(attempt) + "]";
    if (Append(fileSystem, path, line + suffix + "\r\n")) return;
  }
}

}  // namespace qx
