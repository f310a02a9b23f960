/*
 * Checks the real file system layer on a temporary folder. Handles from Create or OpenReadWrite
 * are written, read, sized, truncated and closed, and names in Windows-1251 reach the system as
 * UTF-8. Failures return kNoHandle, -1 or false, and LastError keeps the errno. OpenReadWrite also
 * locks the one byte at 2^31, which refuses a second open from this process or another while the
 * data stays free to read. CurrentFileSystem gives the real one unless a FaultyFileSystem is
 * alive.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace qx {
namespace {

constexpr FileSystem::Handle kNone = FileSystem::kNoHandle;

class RealFileSystemTest : public ::testing::Test {
 protected:
  // A file with the given content, opened with the exclusive open.
  FileSystem::Handle OpenWith(const std::string& name, const std::string& bytes) {
    // The bytes go to disk through the test helper first, then fs opens the file so its lock is
    // taken.
    WriteFileBytes(dir.File(name), bytes);
    return fs.OpenReadWrite(dir.File(name));
  }

  FileSystem& fs = RealFileSystem();
  TempDir dir;
};

TEST_F(RealFileSystemTest, ReadWriteSeekSizeAndTruncate) {
  const std::string path = dir.File("a.bin");
  const FileSystem::Handle h = fs.Create(path);
  ASSERT_NE(h, kNone);
  EXPECT_EQ(fs.Write(h, "hello world", 11), 11);
  EXPECT_EQ(fs.Size(h), 11);
  // Seek returns the new position. A 16-byte read from 6 then yields only the 5 bytes of world,
  // and the next read at the end gives 0.
  EXPECT_EQ(fs.Seek(h, 6), 6);
  char buffer[16] = {};
  EXPECT_EQ(fs.Read(h, buffer, 16), 5);  // only what is left
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(fs.Read(h, buffer, 4), 0);
  // Truncating to 5 keeps hello, which stays on disk after Close.
  EXPECT_TRUE(fs.Truncate(h, 5));
  EXPECT_EQ(fs.Size(h), 5);
  EXPECT_TRUE(fs.Sync(h));
  fs.Close(h);
  EXPECT_EQ(FileBytes(path), "hello");
}

TEST_F(RealFileSystemTest, CreateEmptiesAnExistingFile) {
  const std::string path = dir.File("a.bin");
  WriteFileBytes(path, "old content");
  const FileSystem::Handle h = fs.Create(path);
  ASSERT_NE(h, kNone);
  EXPECT_EQ(fs.Size(h), 0);
  fs.Close(h);
  EXPECT_EQ(FileBytes(path), "");
}

TEST_F(RealFileSystemTest, CyrillicNamesReachTheSystemAsUtf8) {
  const std::string rabbits = dir.File("Кролик.QXB"_cp);
  const std::string cages = dir.File("Клетка.QXB"_cp);
  fs.Close(fs.Create(rabbits));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "Кролик.QXB"));
  EXPECT_TRUE(fs.Exists(rabbits));
  EXPECT_TRUE(fs.Rename(rabbits, cages));
  EXPECT_FALSE(fs.Exists(rabbits));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "Клетка.QXB"));
  EXPECT_TRUE(fs.Remove(cages));
  EXPECT_FALSE(fs.Exists(cages));
}

TEST_F(RealFileSystemTest, MissingThingsAreRefused) {
  const std::string missing = dir.File("missing.bin");
  EXPECT_FALSE(fs.Exists(missing));
  EXPECT_FALSE(fs.Exists(dir.Path()));  // a folder is not a file
  EXPECT_EQ(fs.OpenReadWrite(missing), kNone);
  EXPECT_EQ(fs.LastError(), ENOENT);  // the reason is kept for messages and the log
  EXPECT_EQ(fs.Create(dir.File("no-such-folder/a.bin")), kNone);
  EXPECT_EQ(fs.LastError(), ENOENT);
  EXPECT_FALSE(fs.Remove(missing));
  EXPECT_FALSE(fs.Rename(missing, dir.File("b.bin")));
  EXPECT_FALSE(fs.ClearAttributes(missing));
}

TEST_F(RealFileSystemTest, CallsOnAClosedHandleFail) {
  const FileSystem::Handle h = OpenWith("a.bin", "abc");
  ASSERT_NE(h, kNone);
  fs.Close(h);
  char buffer[4];
  // After Close the handle no longer works: calls that return counts or sizes give -1, and the
  // rest give false.
  EXPECT_EQ(fs.Read(h, buffer, 4), -1);
  EXPECT_EQ(fs.Write(h, "x", 1), -1);
  EXPECT_EQ(fs.Seek(h, 0), -1);
  EXPECT_EQ(fs.Size(h), -1);
  EXPECT_FALSE(fs.Truncate(h, 0));
  EXPECT_FALSE(fs.Sync(h));
}

TEST_F(RealFileSystemTest, SecondOpenInTheSameProcessWaitsForTheFirstClose) {
  const FileSystem::Handle first = OpenWith("a.QXB", "data");
  ASSERT_NE(first, kNone);
  // The lock clashes even within one process, so the second open fails while the first handle
  // lives and succeeds after Close.
  EXPECT_EQ(fs.OpenReadWrite(dir.File("a.QXB")), kNone);
  EXPECT_EQ(fs.LastError(), EWOULDBLOCK);  // held, not refused for want of a right
  fs.Close(first);
  const FileSystem::Handle second = fs.OpenReadWrite(dir.File("a.QXB"));
  EXPECT_NE(second, kNone);
  fs.Close(second);
}

// The lock sits on the one byte at 2^31, past any data, so it never stands in a reader's way.
TEST_F(RealFileSystemTest, LockCoversOnlyTheByteAtTwoToThe31) {
  const FileSystem::Handle held = OpenWith("a.QXB", "data");
  ASSERT_NE(held, kNone);
  const std::string utf8 = Cp1251ToUtf8(dir.File("a.QXB"));
  const int other = ::open(utf8.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  // A second, plain descriptor asks whether a write lock on the range would clash; F_UNLCK coming
  // back means no lock stands there. A length of 0 reaches to the end of the file and beyond.
  const auto conflict = [&](off_t start, off_t length) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    EXPECT_EQ(fcntl(other, F_OFD_GETLK, &probe), 0);
    return probe.l_type != F_UNLCK;
  };
  EXPECT_FALSE(conflict(0, off_t{1} << 31));
  EXPECT_TRUE(conflict(off_t{1} << 31, 1));
  EXPECT_FALSE(conflict((off_t{1} << 31) + 1, 0));
  char buffer[4];
  // A plain read of the data passes despite the held lock.
  EXPECT_EQ(::read(other, buffer, 4), 4);
  ::close(other);
  fs.Close(held);
}

TEST_F(RealFileSystemTest, LockHeldByAnotherProcessRefusesTheOpen) {
  const std::string path = dir.File("a.QXB");
  WriteFileBytes(path, "data");
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child takes the lock, reports through toParent whether it got it, and waits on toChild
  // until the parent has tried its own open. _exit skips the test framework's exit handlers in the
  // forked copy.
  if (child == 0) {
    const FileSystem::Handle h = RealFileSystem().OpenReadWrite(path);
    const char held = h != kNone ? '1' : '0';
    char release;
    const bool talked = write(toParent[1], &held, 1) == 1 && read(toChild[0], &release, 1) == 1;
    _exit(talked ? 0 : 1);
  }
  char held = 0;
  ASSERT_EQ(read(toParent[0], &held, 1), 1);
  EXPECT_EQ(held, '1');
  // While the child holds the lock, the parent's open is refused.
  EXPECT_EQ(fs.OpenReadWrite(path), kNone);
  const char release = 'x';
  ASSERT_EQ(write(toChild[1], &release, 1), 1);
  int status = 0;
  // Exit status 0 means both of the child's pipe exchanges went through.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  // The child's end released its lock.
  const FileSystem::Handle h = fs.OpenReadWrite(path);
  EXPECT_NE(h, kNone);
  fs.Close(h);
}

TEST_F(RealFileSystemTest, ClearAttributesMakesAReadOnlyFileWritable) {
  const std::string path = dir.File("a.bin");
  WriteFileBytes(path, "x");
  const std::string utf8 = Cp1251ToUtf8(path);
  ASSERT_EQ(::chmod(utf8.c_str(), 0444), 0);
  // Clearing lifts read-only: the mode goes from 0444 to 0644, writable by the owner.
  EXPECT_TRUE(fs.ClearAttributes(path));
  struct stat info {};
  ASSERT_EQ(::stat(utf8.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(CurrentFileSystem, IsTheRealOneUnlessATestInstalledAnother) {
  EXPECT_EQ(&CurrentFileSystem(), &RealFileSystem());
  {
    // The FaultyFileSystem stands in as the current one only for its own lifetime.
    FaultyFileSystem faulty;
    EXPECT_EQ(&CurrentFileSystem(), &faulty);
  }
  EXPECT_EQ(&CurrentFileSystem(), &RealFileSystem());
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(RealFileSystemCreate, CreateIfMissingKeepsAnExistingFile) {
  TempDir dir;
  const std::string path = dir.File("20071112.txt");
  FileSystem& fs = RealFileSystem();
  // The first call makes an empty file and the second leaves the written line alone. A missing
  // folder makes it fail.
  ASSERT_TRUE(fs.CreateIfMissing(path));
  EXPECT_EQ(FileBytes(path), "");
  WriteFileBytes(path, "a line\r\n");
  ASSERT_TRUE(fs.CreateIfMissing(path));
  EXPECT_EQ(FileBytes(path), "a line\r\n");
  EXPECT_FALSE(fs.CreateIfMissing(dir.File("no such folder/x.txt")));
}

}  // namespace
}  // namespace qx
