#pragma once
// A file system that passes every call to the real one but fails chosen calls, so that every
// I/O step of an operation can be made to fail in turn. It counts the calls of each step:
//
//   FaultyFileSystem fs;                 // installed as the current file system while it lives
//   RunTheOperation();
//   const int writes = fs.Calls(IoStep::Write);
//   for (int k = 1; k <= writes; ++k) {
//     fs.Reset();
//     fs.FailAt(IoStep::Write, k);      // or FaultMode::FromThenOn: a crash after k - 1 writes
//     RunTheOperation();  ...
//   }

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "support/WrappingFileSystem.h"

namespace qx {

enum class IoStep { Create, Open, Read, Write, Seek, Truncate, Sync };

enum class FaultMode {
  Once,       // only the chosen call fails
  FromThenOn  // the chosen call and every later call of the step fail
};

class FaultyFileSystem : public WrappingFileSystem {
 public:
  // Fails the call-th call (counted from 1 since the last Reset) of the step: a create or open
  // answers no handle, a read or write -1, a seek -1 without moving, a truncate or sync false.
  // LastError then answers the given system error code.
  void FailAt(IoStep step, int call, FaultMode mode = FaultMode::Once, int error = EIO);
  // The call-th write writes only the first half of its bytes (rounded down) and answers that.
  void ShortWriteAt(int call, FaultMode mode = FaultMode::Once);
  // Counts and fails only the calls on this file (and the handles opened on it); calls on
  // other files (the log's) pass untouched. Reset keeps it.
  void OnlyFile(const std::string& path) { onlyFile_ = path; }
  // Calls of the step since the last Reset, the failed ones included.
  int Calls(IoStep step) const;
  // Forgets the counts and the faults.
  void Reset();

  Handle Create(const std::string& path) override;
  Handle OpenReadWrite(const std::string& path) override;
  Handle CreateLocked(const std::string& path) override;  // counted as a Create
  bool SyncFolder(const std::string& path) override;       // counted as a Sync
  int64_t Read(Handle handle, void* buffer, int64_t count) override;
  int64_t Write(Handle handle, const void* buffer, int64_t count) override;
  int64_t Seek(Handle handle, int64_t offset) override;
  bool Truncate(Handle handle, int64_t size) override;
  bool Sync(Handle handle) override;
  void Close(Handle handle) override;
  int LastError() const override { return lastError_; }

 private:
  enum class Effect { None, Fail, Short };
  struct Fault {
    IoStep step;
    int call;
    FaultMode mode;
    Effect effect;
    int error = EIO;
  };

  // Counts a call of the step and answers what to do with it; a failure keeps its error code.
  Effect Count(IoStep step);
  // Whether calls on this path or handle are watched.
  bool Watched(const std::string& path) const { return onlyFile_.empty() || path == onlyFile_; }
  bool Watched(Handle handle) const;
  Handle Opened(Handle handle, const std::string& path);
  // Keeps the real system's reason when a call passed on failed; answers the result.
  template <typename Result>
  Result Passed(Result result, bool failed) {
    if (failed) lastError_ = real_.LastError();
    return result;
  }

  std::array<int, static_cast<size_t>(IoStep::Sync) + 1> calls_{};
  std::vector<Fault> faults_;
  int lastError_ = 0;
  std::string onlyFile_;
  std::vector<Handle> watched_;  // open handles on onlyFile_
};

}  // namespace qx
