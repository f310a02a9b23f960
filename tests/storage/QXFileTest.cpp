/*
 * Tests TQXFile, a read-write binary file that records each failed step as a bit in its error
 * object and skips later reads, writes and size queries while a bit is pending. Each test opens a
 * file in a temporary folder through the fixture, drives reads, writes, seeks and truncation, and
 * then compares the bytes on disk with FileBytes. Which calls clear the bits is part of what is
 * checked: a new open, CreateEmpty and SetFileName clear them all, Seek clears only its own, read
 * and write bits, and Close clears none. The fault subclass adds a file system that fails chosen
 * calls, reaching paths the real disk seldom takes.
 */
#include "storage/QXFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Cp1251.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace qx {
namespace {

using E = TQXFileError;

// Gives every test a fresh temporary folder and one TQXFile object that has no file name until a
// helper or the test sets one.
class QXFileTest : public ::testing::Test {
 protected:
  // Opens `file` on a file in the temporary folder holding the given bytes.
  void OpenWith(const std::string& bytes) {
    // The bytes are written before the open so that each test starts from known content; tests
    // that loop call this again after Close to start over.
    WriteFileBytes(path, bytes);
    file.SetFileName(path);
    file.OpenReadWrite();
    ASSERT_TRUE(file.IsOpen());
  }

  TempDir dir;
  // Members are initialised in declaration order, so dir must stay above path, which is built from
  // it.
  const std::string path = dir.File("file.QXB");
  TQXFile file;
};

TEST_F(QXFileTest, NumbersAreLittleEndian) {
  OpenWith("");
  // The expected bytes total 13 = 4 + 4 + 2 + 2 + 1, and 0x01020304 is stored lowest byte first as
  // 04 03 02 01.
  file.WriteInt32(0x01020304);
  file.WriteInt32(-2);
  file.WriteInt16(0x0A0B);
  file.WriteInt16(-1);
  file.WriteByte(0xFE);
  file.Close();
  EXPECT_EQ(FileBytes(path),
            std::string("\x04\x03\x02\x01\xFE\xFF\xFF\xFF\x0B\x0A\xFF\xFF\xFE", 13));

  file.OpenReadWrite();
  EXPECT_EQ(file.ReadInt32(), 0x01020304);
  EXPECT_EQ(file.ReadInt32(), -2);
  // Reading the two Int16 values back as one 4-byte string shows that the written fields lie back
  // to back with nothing between them.
  EXPECT_EQ(file.ReadString(4), "\x0B\x0A\xFF\xFF");
  EXPECT_EQ(file.ReadByte(), 0xFE);
  EXPECT_TRUE(file.Error().Ok());
}

TEST_F(QXFileTest, ReadStringNearTheEndReturnsWhatIsLeft) {
  OpenWith("0123456789abcdefghij");
  file.Seek(10);
  // After Seek(10) only 10 of the 20 bytes remain, so a request for 50 gives those 10 and, unlike
  // the short ReadInt32 below, sets no error bit.
  EXPECT_EQ(file.ReadString(50), "abcdefghij");
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(file.ReadString(5), "");  // at the end: still no failure
  EXPECT_TRUE(file.Error().Ok());
}

TEST_F(QXFileTest, ReadInt32PastTheEndFailsAndStaysPut) {
  OpenWith("abcdef");
  file.Seek(4);
  // After Seek(4) only 2 of the 4 bytes are left, so the two upper bytes of the result stay zero.
  EXPECT_EQ(file.ReadInt32(), 'e' | ('f' << 8));  // holds only the bytes that were read
  EXPECT_EQ(file.Error().Bits(), E::kRead);
  // Because the failed ReadInt32 moved back to offset 4, the ReadString(10) after the bits are
  // cleared still starts at 'e'.
  EXPECT_EQ(file.ReadByte(), 0);  // skipped while the error is pending
  EXPECT_EQ(file.Error().Bits(), E::kRead);
  file.Error().ClearErrors();
  EXPECT_EQ(file.ReadString(10), "ef");
}

TEST_F(QXFileTest, AfterAFailedOpenNothingHappens) {
  file.SetFileName(path);
  file.OpenReadWrite();
  EXPECT_FALSE(file.IsOpen());
  // The path was never written, so the open fails and only kOpen is set.
  EXPECT_EQ(file.Error().Bits(), E::kOpen);
  file.Seek(5);
  file.WriteInt32(1);
  EXPECT_EQ(file.ReadString(4), "");
  EXPECT_EQ(file.Size(), 0);
  EXPECT_EQ(file.Error().Bits(), E::kOpen);  // Seek does not clear it
  // None of the calls made after the failed open created the file.
  EXPECT_FALSE(file.Exists());

  WriteFileBytes(path, "abc");
  file.OpenReadWrite();  // a new open clears it
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(file.Size(), 3);
}

// The hold is exclusive even between two objects of the same process, and Close releases it.
TEST_F(QXFileTest, OpenIsRefusedWhileAnotherObjectHoldsTheFile) {
  OpenWith("abc");
  TQXFile other;
  other.SetFileName(path);
  other.OpenReadWrite();
  EXPECT_EQ(other.Error().Bits(), E::kOpen);
  file.Close();
  other.OpenReadWrite();
  EXPECT_TRUE(other.Error().Ok());
}

TEST_F(QXFileTest, CloseIfOkWithAPendingErrorKeepsTheHandle) {
  OpenWith("abcdef");
  file.Seek(4);
  file.ReadInt32();
  // With an error pending, CloseIfOk adds kClose and keeps the handle, so the caller must still
  // call Close to release the file.
  file.CloseIfOk();
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Error().Bits(), E::kRead | E::kClose);
  // Being refused a raw open of the same path shows that the exclusive hold is still in place.
  EXPECT_EQ(RealFileSystem().OpenReadWrite(path), FileSystem::kNoHandle);  // still held

  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Error().Bits(), E::kRead | E::kClose);  // Close leaves the errors alone
  const FileSystem::Handle h = RealFileSystem().OpenReadWrite(path);
  EXPECT_NE(h, FileSystem::kNoHandle);
  RealFileSystem().Close(h);
}

TEST_F(QXFileTest, CloseIfOkWithoutErrorCloses) {
  OpenWith("abc");
  file.CloseIfOk();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Error().Ok());
}

TEST_F(QXFileTest, CreateEmptyReplacesAReadOnlyFile) {
  WriteFileBytes(path, "old content");
  // The path is kept in CP1251, and the system calls chmod and stat take its UTF-8 form.
  const std::string utf8 = Cp1251ToUtf8(path);
  ASSERT_EQ(chmod(utf8.c_str(), 0444), 0);
  file.SetFileName(path);
  file.CreateEmpty();
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(FileBytes(path), "");
  struct stat info {};
  ASSERT_EQ(stat(utf8.c_str(), &info), 0);
  // A recreated file gets a new mode with the user write bit, while emptying the 0444 file in
  // place would have kept it read-only.
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);  // a new file, not the old one emptied
}

TEST_F(QXFileTest, CreateEmptyClosesClearsAndReportsFailure) {
  OpenWith("abc");
  // CreateEmpty first closes the open handle and drops the pending read bit, then replaces the
  // content.
  file.Error().AddErrors(E::kRead);
  file.CreateEmpty();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(FileBytes(path), "");

  file.SetFileName(dir.File("no-such-folder/file.QXB"));
  file.CreateEmpty();
  // A missing folder makes the create itself fail, so only kCreate is set.
  EXPECT_EQ(file.Error().Bits(), E::kCreate);
}

// Emptying a file that another program holds would cut it under the holder's writes: the
// lock comes first, and while it is refused nothing changes (the open bit tells why).
TEST_F(QXFileTest, CreateEmptyOfAHeldFileIsRefusedLikeAnOpen) {
  WriteFileBytes(path, "held content");
  TQXFile holder;
  holder.SetFileName(path);
  holder.OpenReadWrite();
  ASSERT_TRUE(holder.IsOpen());
  file.SetFileName(path);
  file.CreateEmpty();
  // The refusal sets kOpen, not kCreate, and the content is left as it was.
  EXPECT_EQ(file.Error().Bits(), E::kOpen);
  EXPECT_EQ(FileBytes(path), "held content");
  holder.Seek(0);
  holder.WriteString("still");
  holder.Close();
  // "still" overwrote the first five bytes, "held ", which gives "stillcontent".
  EXPECT_EQ(FileBytes(path), "stillcontent");  // the holder wrote to the file everyone sees

  file.CreateEmpty();
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(FileBytes(path), "");
}

TEST_F(QXFileTest, WritePaddedCutsOrPads) {
  struct Case {
    std::string text;
    int width;
    char pad;
    std::string bytes;
  };
  // The cases cover a text shorter than the width (padded), longer (cut), equal (unchanged), and
  // empty (width copies of the pad byte).
  const Case cases[] = {
      {"abc", 6, '\0', std::string("abc\0\0\0", 6)},
      {"abcdefgh", 6, ' ', "abcdef"},
      {"abc", 3, 'x', "abc"},
      {"", 2, 'z', "zz"},
  };
  for (const Case& c : cases) {
    OpenWith("");
    file.WritePadded(c.text, c.width, c.pad);
    file.Close();
    EXPECT_EQ(FileBytes(path), c.bytes) << c.text << " to " << c.width;
  }
}

TEST_F(QXFileTest, SeekClearsOnlyPositionReadAndWriteErrors) {
  OpenWith("0123456789");
  // All seven bits are set so that the expectation below shows exactly which three Seek removes.
  file.Error().AddErrors(E::kCreate | E::kOpen | E::kClose | E::kSeek | E::kRead | E::kWrite |
                         E::kTruncate);
  file.Seek(3);
  EXPECT_EQ(file.Error().Bits(), E::kCreate | E::kOpen | E::kClose | E::kTruncate);
  file.Error().ClearErrors();
  EXPECT_EQ(file.ReadString(1), "3");  // the seek moved although errors were pending
}

TEST_F(QXFileTest, SizeAndTruncate) {
  OpenWith("0123456789");
  EXPECT_EQ(file.Size(), 10);
  file.Seek(4);
  // Truncate cuts at the current position, here 4, and keeps the first four bytes.
  file.Truncate();
  EXPECT_EQ(file.Size(), 4);
  file.Error().AddErrors(E::kTruncate);
  // The 0 is only a report; the file still holds 4 bytes, as the check after Close shows.
  EXPECT_EQ(file.Size(), 0);  // nothing while an error is pending
  file.Close();
  EXPECT_EQ(FileBytes(path), "0123");
}

TEST_F(QXFileTest, SetFileNameClosesAndClears) {
  OpenWith("abc");
  file.Error().AddErrors(E::kWrite);
  // Changing the name closes the old file, releases its hold and clears the pending kWrite.
  file.SetFileName(dir.File("other.QXB"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(file.FileName(), dir.File("other.QXB"));
  const FileSystem::Handle h = RealFileSystem().OpenReadWrite(path);  // released
  EXPECT_NE(h, FileSystem::kNoHandle);
  RealFileSystem().Close(h);
}

TEST_F(QXFileTest, OpeningAnOpenFileStartsOverAtTheBeginning) {
  OpenWith("abcdef");
  file.Seek(4);
  file.Error().AddErrors(E::kRead | E::kTruncate);
  // A second OpenReadWrite on an open file clears both bits and puts the position back at 0.
  file.OpenReadWrite();
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.Error().Ok());
  EXPECT_EQ(file.ReadString(2), "ab");
}

// Failures the real disk seldom gives, made by the fault-injecting file system.
class QXFileFaultTest : public QXFileTest {
 protected:
  // Fails the next call of the step.
  void FailNext(IoStep step) { faulty.FailAt(step, faulty.Calls(step) + 1); }

  // Counts the calls of each IoStep and fails those the test chooses.
  FaultyFileSystem faulty;
};

TEST_F(QXFileFaultTest, FailedReadMovesBackForTheRetry) {
  OpenWith("0123456789");
  file.Seek(2);
  FailNext(IoStep::Read);
  // The failed read returns nothing and moves back to offset 2, so the retry after clearing reads
  // "234".
  EXPECT_EQ(file.ReadString(3), "");
  EXPECT_EQ(file.Error().Bits(), E::kRead);
  file.Error().ClearErrors();
  EXPECT_EQ(file.ReadString(3), "234");
}

TEST_F(QXFileFaultTest, ShortWriteMovesBackForTheRetry) {
  OpenWith("0123456789");
  file.Seek(2);
  faulty.ShortWriteAt(faulty.Calls(IoStep::Write) + 1);
  // Only two of the four bytes land at offsets 2 and 3, and the position goes back to 2 even so.
  file.WriteString("abcd");  // "ab" reaches the file
  EXPECT_EQ(file.Error().Bits(), E::kWrite);
  file.Error().ClearErrors();
  file.WriteString("WXYZ");
  file.WriteInt16(0x3938);  // "89" right after, so the position was kept in step
  file.Close();
  // "WXYZ" covers offsets 2 to 5 and the Int16 fills 6 and 7, which shows that the position after
  // the short write was still 2.
  EXPECT_EQ(FileBytes(path), "01WXYZ8989");
}

TEST_F(QXFileFaultTest, EachStepFailureSetsItsBit) {
  struct Case {
    IoStep step;
    uint32_t bit;
  };
  // The same call sequence runs for each case, and because calls after the first failure are
  // skipped, only the bit of the failed step shows; a failed Sync is reported as kWrite.
  const Case cases[] = {
      {IoStep::Seek, E::kSeek},         {IoStep::Read, E::kRead},  {IoStep::Write, E::kWrite},
      {IoStep::Truncate, E::kTruncate}, {IoStep::Sync, E::kWrite},  // a failed write barrier fails
                                                                    // the writes before it
  };
  for (const Case& c : cases) {
    OpenWith("0123456789");
    FailNext(c.step);
    file.Seek(1);
    file.ReadInt32();
    file.WriteInt32(7);
    file.Truncate();
    file.Sync();
    EXPECT_EQ(file.Error().Bits(), c.bit) << static_cast<int>(c.step);
    file.Close();
  }
}

TEST_F(QXFileFaultTest, FailedCreateAndOpenSetTheirBits) {
  file.SetFileName(path);
  FailNext(IoStep::Create);
  file.CreateEmpty();
  EXPECT_EQ(file.Error().Bits(), E::kCreate);
  // A single failure does not stick: the next CreateEmpty clears the bit and succeeds.
  file.CreateEmpty();
  EXPECT_TRUE(file.Error().Ok());
  FailNext(IoStep::Open);
  file.OpenReadWrite();
  EXPECT_EQ(file.Error().Bits(), E::kOpen);
  EXPECT_FALSE(file.IsOpen());
}

// Whichever write of a group fails, the later ones are skipped and the group is judged once.
TEST_F(QXFileFaultTest, AnyFailedWriteStopsTheRestOfTheGroup) {
  const auto writeGroup = [&] {
    file.Seek(0);
    file.WritePadded("QX", 4, ' ');
    file.WriteInt32(128);
    file.WriteInt16(0);
    file.WriteByte(255);
  };
  OpenWith("");
  faulty.Reset();
  writeGroup();
  // Four write calls show that WritePadded, WriteInt32, WriteInt16 and WriteByte each make exactly
  // one write, while Seek makes none.
  const int writes = faulty.Calls(IoStep::Write);
  ASSERT_EQ(writes, 4);
  for (int k = 1; k <= writes; ++k) {
    OpenWith("");
    faulty.Reset();
    faulty.FailAt(IoStep::Write, k);
    writeGroup();
    EXPECT_EQ(file.Error().Bits(), E::kWrite) << "write " << k;
    // The count equal to k shows that no write after the failing one reached the file system.
    EXPECT_EQ(faulty.Calls(IoStep::Write), k) << "write " << k;
    file.Close();
  }
}

}  // namespace
}  // namespace qx
