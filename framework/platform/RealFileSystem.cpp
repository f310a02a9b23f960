// The operating system's file system behind the FileSystem interface. Paths arrive as
// Windows-1251 text and reach the system as UTF-8.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"

namespace qx {
namespace {

// The reason of the latest failed call of this thread.
thread_local int lastError = 0;

// Keeps errno when a call failed; answers whether it succeeded.
bool Kept(bool succeeded) {
  if (!succeeded) lastError = errno;
  return succeeded;
}

// The byte that a writer locks: past any position a 32-bit block position can reach, so the
// lock never covers data (on shares with mandatory byte-range locks it never blocks a read).
constexpr off_t kLockOffset = off_t{1} << 31;

// Open-file-description locks: they conflict between two opens in one process too, and closing
// another descriptor of the same file does not drop them.
bool LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockOffset;
  lock.l_len = 1;
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  // A conflict may come back as EACCES too; it is told apart from a refused permission here.
  lastError = errno == EACCES || errno == EAGAIN ? EWOULDBLOCK : errno;
  return false;
}

template <typename Call>
auto RetryInterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

class PosixFileSystem final : public FileSystem {
 public:
  Handle Create(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    const int fd = RetryInterrupted(
        [&] { return ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
    return Kept(fd >= 0) ? fd : kNoHandle;
  }

  bool CreateIfMissing(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    const int fd = RetryInterrupted(
        [&] { return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd >= 0) ::close(fd);
    return fd >= 0 || errno == EEXIST || Kept(false);
  }

  Handle CreateLocked(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    const int fd =
        RetryInterrupted([&] { return ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); });
    if (!Kept(fd >= 0)) return kNoHandle;
    if (!LockForWriting(fd)) {
      ::close(fd);
      return kNoHandle;
    }
    return fd;
  }

  Handle OpenReadWrite(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    const int fd = RetryInterrupted([&] { return ::open(name.c_str(), O_RDWR | O_CLOEXEC); });
    if (!Kept(fd >= 0)) return kNoHandle;
    if (!LockForWriting(fd)) {
      ::close(fd);
      return kNoHandle;
    }
    return fd;
  }

  void Close(Handle handle) override {
    if (handle != kNoHandle) ::close(handle);
  }

  // A regular file may still hand over fewer bytes than asked (signals, network shares), so
  // both loop until the count is reached, the file ends, or the call fails.
  int64_t Read(Handle handle, void* buffer, int64_t count) override {
    return Transfer(count, [&](int64_t done) {
      return ::read(handle, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
    });
  }

  int64_t Write(Handle handle, const void* buffer, int64_t count) override {
    return Transfer(count, [&](int64_t done) {
      return ::write(handle, static_cast<const char*>(buffer) + done,
                     static_cast<size_t>(count - done));
    });
  }

  int64_t Seek(Handle handle, int64_t offset) override {
    const int64_t at = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
    Kept(at >= 0);
    return at;
  }

  int64_t Size(Handle handle) override {
    struct stat info {};
    return Kept(::fstat(handle, &info) == 0) ? static_cast<int64_t>(info.st_size) : -1;
  }

  bool Truncate(Handle handle, int64_t size) override {
    return Kept(
        RetryInterrupted([&] { return ::ftruncate(handle, static_cast<off_t>(size)); }) == 0);
  }

  bool Sync(Handle handle) override {
    return Kept(RetryInterrupted([&] { return ::fdatasync(handle); }) == 0);
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }

  bool Remove(const std::string& path) override {
    return Kept(::unlink(Cp1251ToUtf8(path).c_str()) == 0);
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return Kept(std::rename(Cp1251ToUtf8(from).c_str(), Cp1251ToUtf8(to).c_str()) == 0);
  }

  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    const std::string source = Cp1251ToUtf8(from);
    const std::string target = Cp1251ToUtf8(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return Kept(false);
    // A file system without that rename: a hard link cannot replace a name either.
    if (::link(source.c_str(), target.c_str()) == 0) {
      ::unlink(source.c_str());
      return true;
    }
    if (errno == EEXIST || (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)) {
      return Kept(false);
    }
    // Nor links (shares of another system): the name is checked just before the rename.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) {
      errno = EEXIST;
      return Kept(false);
    }
    return Kept(::rename(source.c_str(), target.c_str()) == 0);
  }

  bool SyncFolder(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    const std::size_t slash = name.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!Kept(fd >= 0)) return false;
    const int synced = RetryInterrupted([&] { return ::fsync(fd); });
    // Some file systems cannot sync a folder; their names are then as safe as they get.
    const bool done = synced == 0 || errno == EINVAL || errno == EROFS;
    Kept(done);
    ::close(fd);
    return done;
  }

  bool ClearAttributes(const std::string& path) override {
    const std::string name = Cp1251ToUtf8(path);
    struct stat info {};
    if (!Kept(::stat(name.c_str(), &info) == 0)) return false;
    return Kept(::chmod(name.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0);
  }

  int LastError() const override { return lastError; }

 private:
  template <typename Step>
  static int64_t Transfer(int64_t count, Step step) {
    int64_t done = 0;
    while (done < count) {
      const auto moved = RetryInterrupted([&] { return step(done); });
      if (!Kept(moved >= 0)) return -1;
      if (moved == 0) break;
      done += moved;
    }
    return done;
  }
};

FileSystem*& Override() {
  static FileSystem* fileSystem = nullptr;
  return fileSystem;
}

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

FileSystem& CurrentFileSystem() {
  FileSystem* replacement = Override();
  return replacement != nullptr ? *replacement : RealFileSystem();
}

void SetFileSystemForTests(FileSystem* fileSystem) {
  Override() = fileSystem;
}

}  // namespace qx
