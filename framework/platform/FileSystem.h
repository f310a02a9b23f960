#pragma once
// The file system as the storage engine and the log see it. Paths are Windows-1251 text and
// are converted to UTF-8 here. Everything goes through the current FileSystem object, so
// tests can swap in one that fails chosen steps.

#include <cstdint>
#include <string>

namespace qx {

class FileSystem {
 public:
  using Handle = int;
  static constexpr Handle kNoHandle = -1;

  virtual ~FileSystem() = default;

  // Creates a new empty file (or empties an existing one) and returns its handle.
  virtual Handle Create(const std::string& path) = 0;
  // Opens an existing file for reading and writing, refusing a second writer: an
  // open-file-description lock on one byte at offset 2^31. A refused lock is a failed open.
  virtual Handle OpenReadWrite(const std::string& path) = 0;
  // Opens a file for reading and writing, creating it when it is missing (never emptying it),
  // under the same lock as OpenReadWrite: for a file that is being made, so that two programs
  // making it at once do not write into each other's.
  virtual Handle CreateLocked(const std::string& path) = 0;
  // Creates an empty file when none exists; an existing one is left as it is. The real file
  // system does it in one step, so two programs starting a file at once cannot empty each
  // other's; this fallback, for replacements, checks first.
  virtual bool CreateIfMissing(const std::string& path) {
    if (Exists(path)) return true;
    const Handle handle = Create(path);
    if (handle == kNoHandle) return false;
    Close(handle);
    return true;
  }
  virtual void Close(Handle handle) = 0;

  // Reads or writes at the handle's current position; answers the byte count, -1 on failure.
  virtual int64_t Read(Handle handle, void* buffer, int64_t count) = 0;
  virtual int64_t Write(Handle handle, const void* buffer, int64_t count) = 0;
  // Moves to an absolute offset; answers the resulting offset, -1 on failure.
  virtual int64_t Seek(Handle handle, int64_t offset) = 0;
  // The file's size, -1 on failure.
  virtual int64_t Size(Handle handle) = 0;
  // Sets the file's size.
  virtual bool Truncate(Handle handle, int64_t size) = 0;
  // Write barrier: everything written before it reaches the disk before anything after it.
  virtual bool Sync(Handle handle) = 0;

  virtual bool Exists(const std::string& path) = 0;
  virtual bool Remove(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Renames only while the new name is free: false, with LastError EEXIST, when a file of that
  // name exists (another program made it meanwhile), which is then left as it is.
  virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries (files created, renamed or removed in it) reach the disk: the
  // write barrier for names. path names a file in that folder.
  virtual bool SyncFolder(const std::string& path) = 0;
  // Removes attributes that stop a file from being deleted or written (the read-only bit).
  virtual bool ClearAttributes(const std::string& path) = 0;

  // The system's error code (errno) of the latest call that failed in this thread, kept until
  // another call fails. A lock refused because another program holds the file is EWOULDBLOCK.
  virtual int LastError() const = 0;
};

// The file system in use in this deliverable: the real one unless a test installed another.
FileSystem& CurrentFileSystem();
// Installs a replacement (nullptr restores the real one). The caller keeps ownership.
void SetFileSystemForTests(FileSystem* fileSystem);
// The real one, for replacements that wrap it.
FileSystem& RealFileSystem();

}  // namespace qx
