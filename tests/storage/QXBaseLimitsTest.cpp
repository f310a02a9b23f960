// The edges of writing a database file: it is made whole under a temporary name and moved into
// place (a crash leaves no half-made file; a file that another program made meanwhile is not
// replaced), it never grows past the largest block position (nor reaches the lock byte), and a
// journal that cannot be made (a read-only folder) stops the change with the system's reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/Cp1251.h"
#include "platform/SystemError.h"
#include "services/QXLog.h"
#include "storage/QXBJournal.h"
#include "storage/QXBUse.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordingFileSystem.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;

class QXBaseLimitsTest : public DatabaseTest {
 protected:
  std::string Temp() const { return FileNameWithExtension(path, ".QXn"); }
};

// At every point of a creation, and with any of its changes not yet durable lost, the database
// either is not there (and is made afresh, over any temporary file left behind) or is whole.
TEST_F(QXBaseLimitsTest, CreationLeavesNoHalfMadeFile) {
  const std::vector<std::string> files = {path, Temp()};
  std::vector<RecordingFileSystem::Event> events;
  {
    RecordingFileSystem recorder;
    recorder.SkipRealBarriers();
    ASSERT_TRUE(Create());
    events = recorder.Events();
  }
  const std::string whole = Bytes();
  ASSERT_EQ(whole.size(), 176u);
  ASSERT_FALSE(RealFileSystem().Exists(Temp()));
  std::mt19937 random(7);
  for (std::size_t point = 0; point <= events.size(); ++point) {
    std::vector<std::vector<std::size_t>> losses = {{}};
    const std::vector<std::size_t> volatileChanges = VolatileChanges(events, point);
    for (int i = 0; i < 8 && !volatileChanges.empty(); ++i) {
      std::vector<std::size_t> lost;
      for (const std::size_t change : volatileChanges) {
        if (random() & 1U) lost.push_back(change);
      }
      losses.push_back(lost);
    }
    for (const auto& lost : losses) {
      SCOPED_TRACE("after change " + std::to_string(point) + ", " + std::to_string(lost.size()) +
                   " lost: " + DescribeWrites(events, path));
      WriteFolderState(StateAfter({}, events, point, lost), files);
      if (RealFileSystem().Exists(path)) {
        EXPECT_EQ(Bytes(), whole);
      } else {
        TQXBase base;
        base.SetFileName(path);
        EXPECT_TRUE(base.BaseCreate());
        EXPECT_EQ(Bytes().size(), 176u);
        EXPECT_FALSE(RealFileSystem().Exists(Temp()));
      }
      RealFileSystem().Remove(path);
      RealFileSystem().Remove(Temp());
    }
  }
}

// Another program makes the file just before this one moves its own into place: the other
// file stays, and the use manager takes it as it is instead of writing its records again.
TEST_F(QXBaseLimitsTest, FileAnotherProgramMadeMeanwhileIsNotReplaced) {
  // Their file: a database with a dictionary and a reserved card.
  ASSERT_TRUE(Create());
  ASSERT_NE(Add({{"К"_cp, "Код"_cp}}), 0);
  ASSERT_NE(Add({{"К"_cp, "!1"}}), 0);
  const std::string theirs = Bytes();
  const std::vector<Card> theirCards = ReadCards();
  RealFileSystem().Remove(path);

  class OtherProgramFirst : public WrappingFileSystem {
   public:
    std::function<void()> other;
    bool RenameNoReplace(const std::string& from, const std::string& to) override {
      if (other) std::exchange(other, nullptr)();
      return real_.RenameNoReplace(from, to);
    }
  } files;
  files.other = [&] { WriteFileBytes(path, theirs); };
  TQXBase base;
  base.SetFileName(path);
  EXPECT_FALSE(base.BaseCreate());
  EXPECT_TRUE(base.CreatedByAnother());
  EXPECT_FALSE(RealFileSystem().Exists(Temp()));
  EXPECT_EQ(Bytes(), theirs);

  RealFileSystem().Remove(path);
  files.other = [&] { WriteFileBytes(path, theirs); };
  TQXBUse use;
  use.SetFileName(path);
  use.SetInitCount(1);
  use.OnInitRecord = [](TQXBase& card, int) { card.AddField("К"_cp, "!1"); };
  EXPECT_TRUE(use.PrepareDatabase(true, true, false));
  EXPECT_EQ(ReadCards(), theirCards);  // no second reserved card
}

// The block area ends before the lock byte at 2^31: a file that has reached its largest block
// position takes no new block. The change is refused with its own message before anything is
// written. (The file is sparse: only its header and block 0 take space.)
TEST_F(QXBaseLimitsTest, FileNeverGrowsPastTheLargestBlockPosition) {
  constexpr std::int32_t kLast = MaxAreaSize(kDefaultRecordSize);
  static_assert(std::int64_t{kHeaderSize} + kLast <= kLockByteOffset);
  static_assert(std::int64_t{kHeaderSize} + kLast + kDefaultRecordSize > kLockByteOffset);
  ASSERT_TRUE(Create());
  const FileSystem::Handle handle = RealFileSystem().OpenReadWrite(path);
  ASSERT_NE(handle, FileSystem::kNoHandle);
  ASSERT_TRUE(RealFileSystem().Truncate(handle, kHeaderSize + std::int64_t{kLast}));
  RealFileSystem().Close(handle);
  const std::string full =
      "\rБаза Данных\r"_cp + path + "\rдостигла предельного размера! Изменение не записано.\r"_cp;
  messages.Expect(kAnswerCancel).Kind(MessageKind::Cancel).Caption(kCaption).Text(full);
  {
    TQXBase base;
    ASSERT_TRUE(Open(base));
    EXPECT_EQ(base.DataSize(), kLast);
    EXPECT_FALSE(AddTo(base, {{"К"_cp, "1"}}));
    EXPECT_EQ(base.DataSize(), kLast);
    EXPECT_TRUE(base.BaseClose());
  }
  EXPECT_EQ(messages.pending(), 0u);
  EXPECT_FALSE(RealFileSystem().Exists(JournalFileName(path)));
  TQXBase base;
  ASSERT_TRUE(Open(base));
  EXPECT_FALSE(base.GoFirstRecord());
  EXPECT_TRUE(base.BaseClose());
}

// A journal that cannot be made (a read-only folder, a full disk) stops the change before the
// file is touched; the question names the journal and the day log the system's reason.
TEST_F(QXBaseLimitsTest, JournalThatCannotBeMadeStopsTheChange) {
  ASSERT_TRUE(Create());
  ASSERT_NE(Add({{"К"_cp, "1"}}), 0);
  const std::string before = Bytes();
  const std::string journal = JournalFileName(path);
  LogSetup(dir.Path(), "Herdary: ", 0, 20);
  LogOn();
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbort)
      .Caption(kCaption)
      .Text("\rОшибка записи журнала изменений!\r"_cp + journal + "\r");
  {
    FaultyFileSystem files;
    files.OnlyFile(journal);
    files.FailAt(IoStep::Create, 1, FaultMode::FromThenOn, EROFS);
    TQXBase base;
    ASSERT_TRUE(Open(base));
    EXPECT_FALSE(AddTo(base, {{"К"_cp, "2"}}));
    EXPECT_TRUE(base.BaseClose());
  }
  LogOff();
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(RealFileSystem().Exists(journal));
  const std::string log = FileBytes(dir.File("20071112.txt"));
  EXPECT_NE(log.find("QXFile: Ошибка записи журнала изменений! "_cp + journal + ": " +
                     SystemErrorText(EROFS)),
            std::string::npos)
      << Cp1251ToUtf8(log);
}

}  // namespace
}  // namespace qx
