#pragma once
// A file system for tests that passes every call to the real one and is the current file
// system while it lives. Test file systems derive from it and override only the calls they
// watch or break.

#include <cstdint>
#include <string>

#include "platform/FileSystem.h"

namespace qx {

class WrappingFileSystem : public FileSystem {
 public:
  WrappingFileSystem() : previous_(&CurrentFileSystem()) { SetFileSystemForTests(this); }
  ~WrappingFileSystem() override {
    SetFileSystemForTests(previous_ == &RealFileSystem() ? nullptr : previous_);
  }
  WrappingFileSystem(const WrappingFileSystem&) = delete;
  WrappingFileSystem& operator=(const WrappingFileSystem&) = delete;

  Handle Create(const std::string& path) override { return real_.Create(path); }
  Handle OpenReadWrite(const std::string& path) override { return real_.OpenReadWrite(path); }
  Handle CreateLocked(const std::string& path) override { return real_.CreateLocked(path); }
  void Close(Handle handle) override { real_.Close(handle); }
  int64_t Read(Handle handle, void* buffer, int64_t count) override {
    return real_.Read(handle, buffer, count);
  }
  int64_t Write(Handle handle, const void* buffer, int64_t count) override {
    return real_.Write(handle, buffer, count);
  }
  int64_t Seek(Handle handle, int64_t offset) override { return real_.Seek(handle, offset); }
  int64_t Size(Handle handle) override { return real_.Size(handle); }
  bool Truncate(Handle handle, int64_t size) override { return real_.Truncate(handle, size); }
  bool Sync(Handle handle) override { return PassSync(handle); }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool Remove(const std::string& path) override { return real_.Remove(path); }
  bool Rename(const std::string& from, const std::string& to) override {
    return real_.Rename(from, to);
  }
  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    return real_.RenameNoReplace(from, to);
  }
  bool SyncFolder(const std::string& path) override { return PassSyncFolder(path); }
  bool ClearAttributes(const std::string& path) override { return real_.ClearAttributes(path); }
  int LastError() const override { return real_.LastError(); }

  // Write barriers answer done without waiting for the disk: for tests, where what the disk
  // keeps after a crash or a power loss is simulated, not waited for.
  void SkipRealBarriers() { skipBarriers_ = true; }

 protected:
  bool PassSync(Handle handle) { return skipBarriers_ || real_.Sync(handle); }
  bool PassSyncFolder(const std::string& path) {
    return skipBarriers_ || real_.SyncFolder(path);
  }

  FileSystem& real_ = RealFileSystem();

 private:
  FileSystem* previous_;
  bool skipBarriers_ = false;
};

}  // namespace qx
