#include "support/FaultyFileSystem.h"

namespace qx {

void FaultyFileSystem::FailAt(IoStep step, int call, FaultMode mode) {
  faults_.push_back({step, call, mode, Effect::Fail});
}

void FaultyFileSystem::ShortWriteAt(int call, FaultMode mode) {
  faults_.push_back({IoStep::Write, call, mode, Effect::Short});
}

int FaultyFileSystem::Calls(IoStep step) const {
  return calls_[static_cast<size_t>(step)];
}

void FaultyFileSystem::Reset() {
  calls_.fill(0);
  faults_.clear();
}

FaultyFileSystem::Effect FaultyFileSystem::Count(IoStep step) {
  const int call = ++calls_[static_cast<size_t>(step)];
  for (const Fault& fault : faults_) {
    if (fault.step != step) continue;
    if (call == fault.call || (fault.mode == FaultMode::FromThenOn && call > fault.call)) {
      return fault.effect;
    }
  }
  return Effect::None;
}

FileSystem::Handle FaultyFileSystem::Create(const std::string& path) {
  return Count(IoStep::Create) == Effect::Fail ? kNoHandle : real_.Create(path);
}

FileSystem::Handle FaultyFileSystem::OpenReadWrite(const std::string& path) {
  return Count(IoStep::Open) == Effect::Fail ? kNoHandle : real_.OpenReadWrite(path);
}

int64_t FaultyFileSystem::Read(Handle handle, void* buffer, int64_t count) {
  return Count(IoStep::Read) == Effect::Fail ? -1 : real_.Read(handle, buffer, count);
}

int64_t FaultyFileSystem::Write(Handle handle, const void* buffer, int64_t count) {
  switch (Count(IoStep::Write)) {
    case Effect::Fail:
      return -1;
    case Effect::Short:
      return real_.Write(handle, buffer, count / 2);
    case Effect::None:
      break;
  }
  return real_.Write(handle, buffer, count);
}

int64_t FaultyFileSystem::Seek(Handle handle, int64_t offset) {
  return Count(IoStep::Seek) == Effect::Fail ? -1 : real_.Seek(handle, offset);
}

bool FaultyFileSystem::Truncate(Handle handle, int64_t size) {
  return Count(IoStep::Truncate) != Effect::Fail && real_.Truncate(handle, size);
}

bool FaultyFileSystem::Sync(Handle handle) {
  return Count(IoStep::Sync) != Effect::Fail && real_.Sync(handle);
}

}  // namespace qx
