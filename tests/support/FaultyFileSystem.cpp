/*
 * Sits in front of the real file system. Every watched call is first counted per step by Count,
 * which looks through the planned faults. A fail effect answers a failure value without reaching
 * the real system. A short write passes only half the bytes. Calls that are not watched pass
 * straight through and are not counted. lastError_ is set either by a fault or, through Passed, by
 * a real call that failed. With OnlyFile set, the handles opened on that path are tracked in
 * watched_ from the open until Close.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>

namespace qx {

void FaultyFileSystem::FailAt(IoStep step, int call, FaultMode mode, int error) {
  // Faults are appended, and Count takes the first matching one in this order. After FailAt(Write,
  // 2, FromThenOn) and then ShortWriteAt(3), the third write therefore fails rather than being cut
  // short.
  faults_.push_back({step, call, mode, Effect::Fail, error});
}

void FaultyFileSystem::ShortWriteAt(int call, FaultMode mode) {
  // A short write keeps the struct's default error. Count never copies it, because only Fail
  // effects set lastError_.
  faults_.push_back({IoStep::Write, call, mode, Effect::Short});
}

int FaultyFileSystem::Calls(IoStep step) const {
  // Indexed by the enum's value. The array is sized up to IoStep::Sync, which is why Sync must
  // stay the last step.
  return calls_[static_cast<size_t>(step)];
}

void FaultyFileSystem::Reset() {
  // onlyFile_ and watched_ are left alone, so handles opened before a Reset stay watched.
  calls_.fill(0);
  faults_.clear();
}

FaultyFileSystem::Effect FaultyFileSystem::Count(IoStep step) {
  // The counter is incremented before any fault is checked. Calls are therefore numbered from 1,
  // and failed calls count too.
  const int call = ++calls_[static_cast<size_t>(step)];
  for (const Fault& fault : faults_) {
    if (fault.step != step) continue;
    // Once matches only the equal call. FromThenOn also matches every later call, so a fault at
    // call 3 fires on calls 3, 4, 5 and onward.
    if (call == fault.call || (fault.mode == FaultMode::FromThenOn && call > fault.call)) {
      if (fault.effect == Effect::Fail) lastError_ = fault.error;
      return fault.effect;
    }
  }
  return Effect::None;
}

bool FaultyFileSystem::Watched(Handle handle) const {
  // With no onlyFile_, every handle is watched. Otherwise a handle is watched only if Opened
  // recorded it and it is not yet closed.
  return onlyFile_.empty() || std::find(watched_.begin(), watched_.end(), handle) != watched_.end();
}

FileSystem::Handle FaultyFileSystem::Opened(Handle handle, const std::string& path) {
  // A handle is recorded only when the real call succeeded and the path is exactly onlyFile_. A
  // failed real open also sets lastError_ through Passed.
  if (handle != kNoHandle && !onlyFile_.empty() && path == onlyFile_) watched_.push_back(handle);
  return Passed(handle, handle == kNoHandle);
}

void FaultyFileSystem::Close(Handle handle) {
  // The handle is forgotten before the real close. If the real system later reuses the number for
  // another file, calls on it are then not counted.
  std::erase(watched_, handle);
  real_.Close(handle);
}

FileSystem::Handle FaultyFileSystem::Create(const std::string& path) {
  // Watching is decided by path for calls that open a file.
  if (!Watched(path)) return real_.Create(path);
  // A failed create never reaches the real system, so no file is made.
  if (Count(IoStep::Create) == Effect::Fail) return kNoHandle;
  return Opened(real_.Create(path), path);
}

FileSystem::Handle FaultyFileSystem::CreateLocked(const std::string& path) {
  if (!Watched(path)) return real_.CreateLocked(path);
  // Shares the Create counter. A Create followed by a CreateLocked are calls 1 and 2 of
  // IoStep::Create.
  if (Count(IoStep::Create) == Effect::Fail) return kNoHandle;
  return Opened(real_.CreateLocked(path), path);
}

bool FaultyFileSystem::SyncFolder(const std::string& path) {
  if (!Watched(path)) return PassSyncFolder(path);
  // Shares the Sync counter with Sync on handles.
  if (Count(IoStep::Sync) == Effect::Fail) return false;
  const bool done = PassSyncFolder(path);
  return Passed(done, !done);
}

FileSystem::Handle FaultyFileSystem::OpenReadWrite(const std::string& path) {
  if (!Watched(path)) return real_.OpenReadWrite(path);
  if (Count(IoStep::Open) == Effect::Fail) return kNoHandle;
  return Opened(real_.OpenReadWrite(path), path);
}

int64_t FaultyFileSystem::Read(Handle handle, void* buffer, int64_t count) {
  if (!Watched(handle)) return real_.Read(handle, buffer, count);
  // An injected failure answers -1 without reading, so the buffer is left untouched.
  if (Count(IoStep::Read) == Effect::Fail) return -1;
  const int64_t done = real_.Read(handle, buffer, count);
  return Passed(done, done < 0);
}

int64_t FaultyFileSystem::Write(Handle handle, const void* buffer, int64_t count) {
  if (!Watched(handle)) return real_.Write(handle, buffer, count);
  switch (Count(IoStep::Write)) {
    case Effect::Fail:
      return -1;
    case Effect::Short:
      // Integer division rounds down, so a write of 7 bytes writes 3. The real result is returned
      // without Passed, so lastError_ is not updated here.
      return real_.Write(handle, buffer, count / 2);
    case Effect::None:
      break;
  }
  const int64_t done = real_.Write(handle, buffer, count);
  return Passed(done, done < 0);
}

int64_t FaultyFileSystem::Seek(Handle handle, int64_t offset) {
  if (!Watched(handle)) return real_.Seek(handle, offset);
  if (Count(IoStep::Seek) == Effect::Fail) return -1;
  const int64_t at = real_.Seek(handle, offset);
  return Passed(at, at < 0);
}

bool FaultyFileSystem::Truncate(Handle handle, int64_t size) {
  if (!Watched(handle)) return real_.Truncate(handle, size);
  if (Count(IoStep::Truncate) == Effect::Fail) return false;
  const bool done = real_.Truncate(handle, size);
  return Passed(done, !done);
}

bool FaultyFileSystem::Sync(Handle handle) {
  // Watched handles count the sync before it is passed on, just as SyncFolder does.
  if (!Watched(handle)) return PassSync(handle);
  if (Count(IoStep::Sync) == Effect::Fail) return false;
  const bool done = PassSync(handle);
  return Passed(done, !done);
}

}  // namespace qx
