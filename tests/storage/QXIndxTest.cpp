// Index files: their bytes, the widths of their entries, finding entries, holding the file like
// a database file, keeping its stamp in step, building it from a database's cards, and what a
// damaged file, a held file and failing I/O lead to.

#include "storage/QXIndx.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXBase.h"
#include "storage/QXIndUs.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

// The caption that every message of the index shows; messages are compared with it exactly.
const std::string kCaption = "QXIndx - Сообщение"_cp;
// The retry and cancel buttons of the timed questions, in the order they are shown.
const std::vector<std::string> kRetryButtons = {"Повтор"_cp, "Отмена"_cp};
// 2007-11-12 14:05:09.250, the fixture's clock at the start.
const std::string kStartStamp("\x7D\x7B\x63\x85\x24\xFA", 6);
// What follows the file name in the timed questions of creating and opening, and in plain ones.
const std::string kCreateTail =
    "\r\rЧерез 2 сек. будет осуществлена"_cp + std::string("\rновая попытка создания файла.\r"_cp);
const std::string kOpenTail =
    "\r\rЧерез 2 сек. будет осуществлена"_cp + std::string("\rновая попытка открытия файла.\r"_cp);
// A tail of a single carriage return marks an untimed question: the fault test expects a
// RetryAbort kind with interval 0 for it.
const std::string kPlainTail = "\r";
// Two clock values that differ from the start stamp and from each other, used as stamps.
constexpr LocalDateTime kLater{2008, 3, 1, 9, 30, 0, 5};
constexpr LocalDateTime kLatest{2009, 1, 2, 3, 4, 5, 6};

// Packs the value lowest byte first with StoreInt32LE, as the file stores it.
std::string Int32(std::int32_t value) {
  char bytes[4];
  StoreInt32LE(value, bytes);
  return std::string(bytes, 4);
}

// The 32-byte header, packed here on its own.
std::string IndexHeader(std::int32_t keyWidth, std::int32_t valueWidth, const std::string& stamp,
                        std::uint8_t hold = 0) {
  // The parts are a 16-byte signature, key width, value width, a 6-byte stamp, a zero byte and the
  // hold byte: 16 + 4 + 4 + 6 + 1 + 1 = 32, with the hold byte at offset 31.
  return std::string("QXIndx  20071112") + Int32(keyWidth) + Int32(valueWidth) + stamp +
         std::string(1, '\0') + std::string(1, static_cast<char>(hold));
}

std::string Column(const std::string& text, int width) {
  // Pads a key or value with 0 bytes to the width of its column.
  return text + std::string(width - text.size(), '\0');
}

// One entry: key and value padded with 0 bytes, then the four columns.
std::string EntryOf(const std::string& key, const std::string& value, std::int32_t position,
                    int keyWidth = 2, int valueWidth = 14) {
  // An entry takes keyWidth + valueWidth + 16 bytes, which is 2 + 14 + 16 = 32 with the default
  // widths.
  return Column(key, keyWidth) + Column(value, valueWidth) + Int32(position) +
         std::string(12, '\0');
}

TD_Class StampOf(const std::string& bytes) {
  TD_Class stamp;
  stamp.FromBytes(bytes);
  return stamp;
}

// An entry as read back, comparable as a whole so that EXPECT_EQ can compare whole lists; PrintTo
// shows its CP1251 texts as UTF-8.
struct IndexEntry {
  std::string key;
  std::string value;
  std::int32_t position;
  bool operator==(const IndexEntry&) const = default;
};
void PrintTo(const IndexEntry& e, std::ostream* out) {
  *out << "(" << Cp1251ToUtf8(e.key) << ", " << Cp1251ToUtf8(e.value) << ", " << e.position << ")";
}
// Column 0 of each entry is taken as the card position.
std::vector<IndexEntry> EntriesOf(const TQXIndx& index) {
  std::vector<IndexEntry> entries;
  for (int i = 0; i < index.EntryCount(); ++i) {
    entries.push_back({index.Key(i), index.Value(i), index.Column(i, 0)});
  }
  return entries;
}

class QXIndxTest : public DatabaseTest {
 protected:
  // The name SetFileFor derives from the fixture's database path, with the index extension in
  // place of the database's.
  const std::string indexPath = dir.File("Test.QXi");

  std::string IndexBytes() const { return FileBytes(indexPath); }
  void WriteIndex(const std::string& bytes) const { WriteFileBytes(indexPath, bytes); }
  // Byte 31 of the header is the hold byte, which is 255 while an object holds the file and 0
  // otherwise.
  std::uint8_t HoldOnDisk() const { return static_cast<std::uint8_t>(IndexBytes().at(31)); }

  // Opens the test's index file.
  bool OpenIndex(TQXIndx& index) {
    index.SetFileFor(path);
    return index.IndxOpen();
  }
  // The entries of the index file, read by the class under test.
  std::vector<IndexEntry> LoadedEntries() {
    // A fresh object reads the file back, so the check does not depend on the memory of the object
    // that wrote it.
    TQXIndx index;
    EXPECT_TRUE(OpenIndex(index));
    EXPECT_TRUE(index.IndxLoad());
    EXPECT_TRUE(index.IndxClose());
    return EntriesOf(index);
  }
};

TEST_F(QXIndxTest, FileNameIsTheDatabaseNameWithItsOwnExtension) {
  // Only the last extension is replaced, dots in folder names are left alone, and a name without
  // an extension gets one added.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"/data/Rabbit.QXB", "/data/Rabbit.QXi"},
      {"Klet.QXB", "Klet.QXi"},
      {"/data/old.copy.QXB", "/data/old.copy.QXi"},
      {"/data.2007/Rabbit", "/data.2007/Rabbit.QXi"},
      {"C:\\Data.old\\Sob", "C:\\Data.old\\Sob.QXi"},
  };
  for (const auto& [database, index] : names) {
    TQXIndx indx;
    indx.SetFileFor(database);
    EXPECT_EQ(indx.FileName(), index);
  }
}

TEST_F(QXIndxTest, NewObjectHasDefaultWidthsAndExpectsNow) {
  const TQXIndx index;
  EXPECT_EQ(index.KeyWidth(), 2);
  EXPECT_EQ(index.ValueWidth(), 14);
  // An entry of 2 + 14 + 16 = 32 bytes; the expected stamp is the fixture's clock when the object
  // was made.
  EXPECT_EQ(index.EntrySize(), 32);
  EXPECT_EQ(index.EntryCount(), 0);
  EXPECT_EQ(index.Opened(), 0);
  EXPECT_TRUE(index.IndexStamp().IsEmpty());
  EXPECT_EQ(index.ExpectedStamp().ToBytes(), kStartStamp);
  EXPECT_EQ(index.Codes(), "");
  // The use index has two key codes, each followed by a 0 byte, while a plain index has none,
  // which is why it builds nothing.
  EXPECT_EQ(TQXIndUs().Codes(), std::string("К\0Г\0"_cp, 4));
}

TEST_F(QXIndxTest, CreateWritesTheHeaderStampedWithTheExpectedStamp) {
  // The old content is longer than a header, so the create must cut the file to exactly 32 bytes.
  WriteIndex("whatever was there before, longer than a header");
  TQXIndx index;
  index.SetFileFor(path);
  index.ExpectedStamp() = StampOf(StampBytes(kLater));
  ASSERT_TRUE(index.IndxCreate());
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, StampBytes(kLater)));
  EXPECT_EQ(IndexBytes().size(), 32u);
  EXPECT_EQ(index.IndexStamp().ToBytes(), StampBytes(kLater));
  EXPECT_FALSE(index.IsOpen());
}

TEST_F(QXIndxTest, EnsureExistsCreatesOnlyAMissingFile) {
  TQXIndx index;
  index.SetFileFor(path);
  ASSERT_TRUE(index.EnsureExists());
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, kStartStamp));
  const std::string existing = IndexHeader(2, 14, StampBytes(kLater)) + EntryOf("К"_cp, "1", 128);
  WriteIndex(existing);
  ASSERT_TRUE(index.EnsureExists());
  EXPECT_EQ(IndexBytes(), existing);
}

TEST_F(QXIndxTest, EntriesAreSavedInTheirLayoutAndTheStampAtClose) {
  TQXIndx index;
  index.SetFileFor(path);
  ASSERT_TRUE(index.IndxCreate());
  ASSERT_TRUE(index.IndxOpen());
  // The open marks the hold in memory and in byte 31 on disk.
  EXPECT_EQ(index.Opened(), 255);
  EXPECT_EQ(HoldOnDisk(), 255);
  EXPECT_EQ(index.AddEntry("К"_cp, "17"), 0);
  index.SetColumn(0, 0, 128);
  EXPECT_EQ(index.AddEntry("Г"_cp, "Иванов"_cp), 1);
  index.SetColumn(1, 0, 0x01020304);
  index.IndexStamp() = StampOf(StampBytes(kLater));
  ASSERT_TRUE(index.IndxSave());
  // Save writes the hold byte 255 and leaves the old stamp, because the in-memory stamp is only
  // written at close.
  EXPECT_EQ(IndexBytes().substr(0, 32), IndexHeader(2, 14, kStartStamp, 255));  // stamp: at close
  ASSERT_TRUE(index.IndxClose());
  EXPECT_EQ(index.Opened(), 0);
  EXPECT_FALSE(index.IsOpen());
  // The position 128 is stored as 80 00 00 00, followed by 12 zero bytes for the three other
  // columns.
  const std::string expected = IndexHeader(2, 14, StampBytes(kLater)) + std::string("\xCA\0", 2) +
                               "17" + std::string(12, '\0') + std::string("\x80\0\0\0", 4) +
                               std::string(12, '\0') + std::string("\xC3\0", 2) +
                               Column("Иванов"_cp, 14) + std::string("\x04\x03\x02\x01", 4) +
                               std::string(12, '\0');
  EXPECT_EQ(IndexBytes(), expected);
  EXPECT_EQ(LoadedEntries(),
            (std::vector<IndexEntry>{{"К"_cp, "17", 128}, {"Г"_cp, "Иванов"_cp, 0x01020304}}));
}

TEST_F(QXIndxTest, SaveCutsTheFileAfterTheLastEntry) {
  WriteIndex(IndexHeader(2, 14, kStartStamp) + EntryOf("К"_cp, "1", 128) +
             EntryOf("К"_cp, "2", 256) + EntryOf("К"_cp, "3", 384));
  TQXIndx index;
  ASSERT_TRUE(OpenIndex(index));
  ASSERT_TRUE(index.IndxLoad());
  ASSERT_EQ(index.EntryCount(), 3);
  index.ClearEntries();
  // After ClearEntries the new entry gets index 0, which SetColumn uses directly.
  index.SetColumn(index.AddEntry("К"_cp, "9"), 0, 512);
  ASSERT_TRUE(index.IndxSave());
  ASSERT_TRUE(index.IndxClose());
  // The file had 32 + 3 × 32 = 128 bytes, and saving one entry cuts it to 64.
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, kStartStamp) + EntryOf("К"_cp, "9", 512));
}

// A key or value that does not fit (with its 0 byte) widens the widths so that an entry is the
// next multiple of 16 bytes above kw + v + 16 (16 more when that is one already).
struct WidthCase {
  const char* name;
  std::size_t keyLength;
  std::size_t valueLength;
  int keyWidth;
  int valueWidth;
};
void PrintTo(const WidthCase& c, std::ostream* out) {
  *out << c.name;
}

class QXIndxWidthTest : public QXIndxTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(QXIndxWidthTest, AddEntryWidensAndEveryEntryStaysFound) {
  const WidthCase& c = GetParam();
  // Every character here is one CP1251 byte, so keyLength counts bytes.
  const std::string key = "К"_cp + std::string(c.keyLength - 1, "Х"_cp[0]);
  const std::string value(c.valueLength, '7');
  TQXIndx index;
  index.SetFileFor(path);
  ASSERT_TRUE(index.IndxCreate());
  ASSERT_TRUE(index.IndxOpen());
  index.SetColumn(index.AddEntry("К"_cp, "1"), 0, 128);
  index.SetColumn(index.AddEntry(key, value), 0, 256);
  EXPECT_EQ(index.KeyWidth(), c.keyWidth);
  EXPECT_EQ(index.ValueWidth(), c.valueWidth);
  // Worked cases: a 29-byte value needs 30 with its 0 byte, and 2 + 30 + 16 = 48 is a multiple
  // already, so the entry becomes 64 and the value width 64 − 16 − 2 = 46; a 4-byte key needs 5, 5
  // + 14 + 16 = 35 rounds to 48, and the value width takes the rest, 27.
  EXPECT_EQ(index.EntrySize() % 16, 0);
  EXPECT_EQ(index.FindEntry("К"_cp, "1"), 0);
  EXPECT_EQ(index.FindEntry(key, value), 1);
  ASSERT_TRUE(index.IndxSave());
  ASSERT_TRUE(index.IndxClose());

  // The first, short entry is saved at the widened widths as well, not at the widths it was added
  // with.
  EXPECT_EQ(IndexBytes(), IndexHeader(c.keyWidth, c.valueWidth, kStartStamp) +
                              EntryOf("К"_cp, "1", 128, c.keyWidth, c.valueWidth) +
                              EntryOf(key, value, 256, c.keyWidth, c.valueWidth));
  EXPECT_EQ(LoadedEntries(), (std::vector<IndexEntry>{{"К"_cp, "1", 128}, {key, value, 256}}));
}

INSTANTIATE_TEST_SUITE_P(Widths, QXIndxWidthTest,
                         ::testing::Values(WidthCase{"ValueFits", 1, 13, 2, 14},
                                           WidthCase{"ValueOneTooLong", 1, 14, 2, 30},
                                           WidthCase{"FifteenCharacterValue", 1, 15, 2, 30},
                                           WidthCase{"EntryAlreadyAMultipleOf16", 1, 29, 2, 46},
                                           WidthCase{"LongerKey", 4, 1, 5, 27}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXIndxTest, FindEntryIgnoresLetterCaseAndComparesWholeTexts) {
  TQXIndx index;
  index.AddEntry("К"_cp, "17");
  index.AddEntry("Г"_cp, "Иванов"_cp);
  index.AddEntry("К"_cp, "170");
  // Letter case of CP1251 Cyrillic is ignored, but both key and value must match in full, so "1",
  // "170" and an empty value each match only an identical text.
  EXPECT_EQ(index.FindEntry("к"_cp, "17"), 0);
  EXPECT_EQ(index.FindEntry("Г"_cp, "ИВАНОВ"_cp), 1);
  EXPECT_EQ(index.FindEntry("г"_cp, "иВаНоВ"_cp), 1);
  EXPECT_EQ(index.FindEntry("К"_cp, "170"), 2);
  EXPECT_EQ(index.FindEntry("К"_cp, "1"), -1);
  EXPECT_EQ(index.FindEntry("Г"_cp, "17"), -1);
  EXPECT_EQ(index.FindEntry("КК"_cp, "17"), -1);
  EXPECT_EQ(index.FindEntry("К"_cp, ""), -1);
}

TEST_F(QXIndxTest, AHeaderAloneLoadsNoEntries) {
  WriteIndex(IndexHeader(2, 14, kStartStamp));
  TQXIndx index;
  // The entry added before loading does not survive: loading replaces what is in memory.
  index.AddEntry("К"_cp, "5");
  ASSERT_TRUE(OpenIndex(index));
  EXPECT_TRUE(index.IndxLoad());
  EXPECT_EQ(index.EntryCount(), 0);
  EXPECT_TRUE(index.IndxClose());
}

TEST_F(QXIndxTest, LoadTakesEntriesInFileOrderUpToTheirFirstZeroByte) {
  // Widths 2 and 4: a value of four characters fills its column without a 0 byte; what follows
  // a 0 byte in a column is not part of the text; a piece of an entry at the end is no entry.
  const std::string oddColumns = std::string("\xC3\0", 2) + std::string("5\0xy", 4) + Int32(256) +
                                 Int32(7) + Int32(8) + Int32(9);
  // Four bytes, shorter than the 22 of an entry, so loading ignores them.
  const std::string piece = std::string("\xCA\0", 2) + "99";
  WriteIndex(IndexHeader(2, 4, StampBytes(kLater)) + EntryOf("К"_cp, "1234", 128, 2, 4) +
             oddColumns + EntryOf("К"_cp, "3", 384, 2, 4) + piece);
  TQXIndx index;
  ASSERT_TRUE(OpenIndex(index));
  EXPECT_EQ(index.KeyWidth(), 2);
  EXPECT_EQ(index.ValueWidth(), 4);
  EXPECT_EQ(index.IndexStamp().ToBytes(), StampBytes(kLater));
  ASSERT_TRUE(index.IndxLoad());
  EXPECT_TRUE(index.IndxClose());
  EXPECT_EQ(EntriesOf(index), (std::vector<IndexEntry>{
                                  {"К"_cp, "1234", 128}, {"Г"_cp, "5", 256}, {"К"_cp, "3", 384}}));
  EXPECT_EQ(index.Column(1, 1), 7);
  EXPECT_EQ(index.Column(1, 2), 8);
  EXPECT_EQ(index.Column(1, 3), 9);
  EXPECT_EQ(index.FindEntry("К"_cp, "1234"), 0);
  // A text longer than its column is not cut to fit, so it never meets the entry of its start.
  EXPECT_EQ(index.FindEntry("К"_cp, "12345"), -1);
  EXPECT_EQ(index.FindEntry("г"_cp, "5"), 1);
}

TEST_F(QXIndxTest, LoadAndSaveNeedTheHeldFile) {
  WriteIndex(IndexHeader(2, 14, kStartStamp) + EntryOf("К"_cp, "1", 128));
  TQXIndx index;
  index.SetFileFor(path);
  // Without IndxOpen the file is not held, so all three calls fail and the file is left untouched.
  EXPECT_FALSE(index.IndxLoad());
  EXPECT_FALSE(index.IndxSave());
  EXPECT_FALSE(index.IndxClose());
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, kStartStamp) + EntryOf("К"_cp, "1", 128));
}

// The stamp follows a change only when the index described the state before it.
TEST_F(QXIndxTest, StampUpdateFollowsOnlyACurrentIndex) {
  const std::string entries = EntryOf("К"_cp, "1", 128);
  WriteIndex(IndexHeader(2, 14, kStartStamp) + entries);
  {
    TQXIndx index;
    index.SetFileFor(path);
    // The expected stamp matches the header, so the update writes the new stamp and closes the
    // file again.
    index.ExpectedStamp() = StampOf(kStartStamp);
    EXPECT_TRUE(index.IndxStampUpdate(StampOf(StampBytes(kLater))));
    EXPECT_FALSE(index.IsOpen());
    EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, StampBytes(kLater)) + entries);
  }
  {
    TQXIndx index;
    index.SetFileFor(path);
    index.ExpectedStamp() = StampOf(kStartStamp);  // the index is at kLater now: stale
    EXPECT_FALSE(index.IndxStampUpdate(StampOf(StampBytes(kLatest))));
    EXPECT_FALSE(index.IsOpen());
    EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, StampBytes(kLater)) + entries);
  }
  {
    TQXIndx index;
    index.SetFileFor(dir.File("Other.QXB"));
    // A missing index is neither updated nor created.
    EXPECT_FALSE(index.IndxStampUpdate(StampOf(StampBytes(kLatest))));
    EXPECT_FALSE(index.Exists());
  }
}

TEST_F(QXIndxTest, DestroyingAHeldIndexGivesItBack) {
  WriteIndex(IndexHeader(2, 14, kStartStamp));
  {
    TQXIndx index;
    ASSERT_TRUE(OpenIndex(index));
    ASSERT_EQ(HoldOnDisk(), 255);
  }
  // Destruction wrote the hold byte back to 0, so the file is identical to what was written, and a
  // new object can open it.
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, kStartStamp));
  TQXIndx again;
  EXPECT_TRUE(OpenIndex(again));
}

// Not an index, or one whose header cannot be used: told once, never retried, never written.
struct DamagedCase {
  const char* name;
  std::string bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class QXIndxDamagedTest : public QXIndxTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(QXIndxDamagedTest, IsRefusedOnceWithoutWriting) {
  WriteIndex(GetParam().bytes);
  for (int run = 0; run < 2; ++run) {
    // Two cancel-only messages are scripted, one for IndxOpen and one for IndxStampUpdate.
    messages.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .Caption(kCaption)
        .Text("\rФайл: "_cp + indexPath + "\rне является индексным файлом формата QXIndx!\r"_cp)
        .Buttons({"Отмена"_cp});
  }
  TQXIndx index;
  EXPECT_FALSE(OpenIndex(index));
  EXPECT_FALSE(index.IsOpen());
  EXPECT_EQ(index.Opened(), 0);
  EXPECT_FALSE(index.IndxStampUpdate(StampOf(StampBytes(kLater))));
  EXPECT_EQ(IndexBytes(), GetParam().bytes);
  // Exactly two requests means that neither call retried the damaged file.
  EXPECT_EQ(messages.requests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, QXIndxDamagedTest,
    ::testing::Values(DamagedCase{"DatabaseFile",
                                  HeaderBytes(128, kStartStamp, 0) + std::string(128, '\0')},
                      DamagedCase{"Empty", ""},
                      DamagedCase{"Text", "not an index file at all, just text"},
                      DamagedCase{"SignatureAlone", "QXIndx  20071112"},
                      DamagedCase{"HeaderCutShort", IndexHeader(2, 14, kStartStamp).substr(0, 31)},
                      DamagedCase{"NegativeKeyWidth",
                                  IndexHeader(-16, 0, kStartStamp) + EntryOf("К"_cp, "1", 128)},
                      DamagedCase{"HugeValueWidth", IndexHeader(2, 0x40000000, kStartStamp)}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program at work: the open waits, with a timer taken from the hold byte (255 stands
// for a holder: 2 seconds).
struct HeldCase {
  std::uint8_t hold;
  int seconds;
};
void PrintTo(const HeldCase& c, std::ostream* out) {
  *out << "hold byte " << int{c.hold};
}

class QXIndxHeldTest : public QXIndxTest, public ::testing::WithParamInterface<HeldCase> {
 protected:
  void ExpectHeldQuestion(int answer) {
    const std::string n = std::to_string(GetParam().seconds);
    // The question's seconds and its interval in milliseconds come from the hold byte: 255 gives 2
    // seconds, any other value counts as seconds, so 7 gives 7000 ms.
    messages.Expect(answer)
        .Kind(MessageKind::RetryAbortTimed)
        .Caption(kCaption)
        .Text("\rИндексный файл\r"_cp + indexPath + "\rуже открыт и используется для работы!\r"_cp +
              "\rЧерез "_cp + n + " сек. будет осуществлена"_cp +
              "\rновая попытка открытия файла.\r"_cp)
        .Buttons(kRetryButtons)
        .Interval(GetParam().seconds * 1000)
        .AutomaticResult(kAnswerRetry);
  }
};

TEST_P(QXIndxHeldTest, OpenGivesUpOnCancel) {
  WriteIndex(IndexHeader(2, 14, kStartStamp, GetParam().hold));
  const std::string before = IndexBytes();
  ExpectHeldQuestion(kAnswerAbort);
  TQXIndx index;
  EXPECT_FALSE(OpenIndex(index));
  EXPECT_FALSE(index.IsOpen());
  EXPECT_EQ(IndexBytes(), before);
}

TEST_P(QXIndxHeldTest, OpenRetriesUntilTheHolderLetsGo) {
  WriteIndex(IndexHeader(2, 14, kStartStamp, GetParam().hold));
  // Two automatic answers let each timer run out, which counts as a retry.
  ExpectHeldQuestion(ScriptedMessages::kAutomatic);
  ExpectHeldQuestion(ScriptedMessages::kAutomatic);
  // The holder lets go while the second question is shown.
  struct FreeOnSecondAsk : MessageHandler {
    ScriptedMessages& script;
    std::string file;
    FreeOnSecondAsk(ScriptedMessages& s, std::string f) : script(s), file(std::move(f)) {}
    int Ask(const MessageRequest& request) override {
      const int answer = script.Ask(request);
      // After the second question the file is rewritten with hold byte 0, so the next attempt
      // finds it free.
      if (script.requests().size() == 2) WriteFileBytes(file, IndexHeader(2, 14, kStartStamp));
      return answer;
    }
    void ShowInfo(const std::string&, const std::string&,
                  const std::vector<std::string>&) override {}
  } freeing(messages, indexPath);
  // Questions go to this handler for the rest of the test, so that it can free the file between
  // its asks.
  ScopedMessageHandler useIt(freeing);
  TQXIndx index;
  EXPECT_TRUE(OpenIndex(index));
  EXPECT_EQ(HoldOnDisk(), 255);
  EXPECT_TRUE(index.IndxClose());
  EXPECT_EQ(HoldOnDisk(), 0);
}

INSTANTIATE_TEST_SUITE_P(HoldBytes, QXIndxHeldTest,
                         ::testing::Values(HeldCase{255, 2}, HeldCase{7, 7}, HeldCase{1, 1}),
                         [](const auto& info) { return "Hold" + std::to_string(info.param.hold); });

// The file is opened exclusively: a second opener, in this program too, is refused while the
// first holds it, and is retried like any failed open.
TEST_F(QXIndxTest, ASecondOpenerWaitsForTheHolder) {
  // The file's hold byte is 0: the second object is refused by the exclusive open of the first
  // one, not by the hold byte, and is asked the plain open-error question.
  WriteIndex(IndexHeader(2, 14, kStartStamp));
  TQXIndx holder;
  ASSERT_TRUE(OpenIndex(holder));
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbortTimed)
      .Caption(kCaption)
      .Text("\rОшибка открытия индексного файла!\r"_cp + indexPath + kOpenTail)
      .Buttons(kRetryButtons)
      .Interval(2000);
  TQXIndx second;
  EXPECT_FALSE(OpenIndex(second));
  EXPECT_TRUE(second.Error().Failed());
  ASSERT_TRUE(holder.IndxClose());
  EXPECT_TRUE(OpenIndex(second));
}

// Every file step is tried three times without a word; a step that keeps failing asks "Повтор" or
// "Отмена", and "Отмена" ends the operation with false.
struct FaultCase {
  const char* name;
  // The step works on a file already held and loaded, so that failures of load, save and close can
  // be reached.
  bool openFirst;  // the step works on the held file
  std::function<bool(TQXIndx&)> operation;
  IoStep step;
  // Calls are counted from the Reset just before the operation, so the open and load made to set
  // the test up are not counted.
  int call;  // counted from the operation's start
  const char* failure;
  std::string tail;  // after the file name
  bool heldAfter;    // the file stays held when the user gives up
};
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class QXIndxFaultTest : public QXIndxTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(QXIndxFaultTest, OneFailureIsRetriedSilentlyALastingOneIsAsked) {
  const FaultCase& c = GetParam();
  const std::string original = IndexHeader(2, 14, kStartStamp) + EntryOf("К"_cp, "1", 128);
  std::string reference;  // the file after the operation without a fault
  std::vector<IndexEntry> referenceEntries;
  // Three runs over the same start file: no failure sets the reference, a single failure must give
  // the same result without a question, and a lasting one must be asked once.
  for (const std::optional<FaultMode> mode :
       {std::optional<FaultMode>(), std::optional(FaultMode::Once),
        std::optional(FaultMode::FromThenOn)}) {
    SCOPED_TRACE(!mode ? "no fault" : *mode == FaultMode::Once ? "once" : "from then on");
    WriteIndex(original);
    FaultyFileSystem fs;
    TQXIndx index;
    index.SetFileFor(path);
    if (c.openFirst) {
      ASSERT_TRUE(index.IndxOpen());
      ASSERT_TRUE(index.IndxLoad());
      // A 20-byte value widens the entries past the file's own, so Save has to write new widths
      // and every entry again.
      index.AddEntry("К"_cp, "12345678901234567890");  // wider than the file's entries
    }
    fs.Reset();
    const std::size_t asked = messages.requests().size();
    if (mode) fs.FailAt(c.step, c.call, *mode);
    // An empty optional also differs from FromThenOn, so both the run without a failure and the
    // single-failure run take this path.
    if (mode != FaultMode::FromThenOn) {
      EXPECT_TRUE(c.operation(index));
      EXPECT_EQ(messages.requests().size(), asked);
      const std::vector<IndexEntry> entries = EntriesOf(index);
      fs.Reset();
      if (index.IsOpen()) {
        EXPECT_TRUE(index.IndxClose());
      }
      if (!mode) {
        reference = IndexBytes();
        referenceEntries = entries;
      }
      // The single-failure run must leave the same bytes and entries as the run without a failure.
      EXPECT_EQ(IndexBytes(), reference);
      EXPECT_EQ(entries, referenceEntries);
      continue;
    }
    // Questions with the plain tail are untimed and have interval 0; the others wait 2 seconds.
    const bool timed = c.tail != kPlainTail;
    messages.Expect(kAnswerAbort)
        .Kind(timed ? MessageKind::RetryAbortTimed : MessageKind::RetryAbort)
        .Caption(kCaption)
        .Text(c.failure + indexPath + c.tail)
        .Buttons(kRetryButtons)
        .Interval(timed ? 2000 : 0);
    EXPECT_FALSE(c.operation(index));
    EXPECT_TRUE(index.Error().Failed());
    EXPECT_EQ(messages.pending(), 0u);
    // Whether the file stays held after cancelling depends on the step: a failed load, save or
    // hold release keeps it, while a failure while creating, opening or writing the stamp at close
    // releases it.
    EXPECT_EQ(index.IsOpen(), c.heldAfter);
    EXPECT_EQ(index.Opened(), c.heldAfter ? 255 : 0);
    fs.Reset();
    if (index.IsOpen()) {
      EXPECT_TRUE(index.IndxClose());
    }
  }
}

bool CreateStep(TQXIndx& index) {
  return index.IndxCreate();
}
bool OpenStep(TQXIndx& index) {
  return index.IndxOpen();
}
bool LoadStep(TQXIndx& index) {
  return index.IndxLoad();
}
bool SaveStep(TQXIndx& index) {
  return index.IndxSave();
}
bool CloseStep(TQXIndx& index) {
  return index.IndxClose();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, QXIndxFaultTest,
    ::testing::Values(FaultCase{"EmptyTheFile", false, CreateStep, IoStep::Truncate, 1,
                                "\rОшибка создания индексного файла!\r"_cp, kCreateTail, false},
                      // A file another program holds is waited for like an open.
                      FaultCase{"CreateHeldFile", false, CreateStep, IoStep::Open, 1,
                                "\rОшибка открытия индексного файла!\r"_cp, kOpenTail, false},
                      FaultCase{"WriteNewHeader", false, CreateStep, IoStep::Write, 1,
                                "\rОшибка создания индексного файла!\r"_cp, kCreateTail, false},
                      FaultCase{"OpenFile", false, OpenStep, IoStep::Open, 1,
                                "\rОшибка открытия индексного файла!\r"_cp, kOpenTail, false},
                      FaultCase{"ReadHeader", false, OpenStep, IoStep::Read, 1,
                                "\rОшибка открытия индексного файла!\r"_cp, kOpenTail, false},
                      FaultCase{"WriteHoldByte", false, OpenStep, IoStep::Write, 1,
                                "\rОшибка резервирования прав доступа (захвата)!\r"_cp, kPlainTail,
                                false},
                      FaultCase{"ReadEntries", true, LoadStep, IoStep::Read, 1,
                                "\rОшибка загрузки индексного файла!\r"_cp, kPlainTail, true},
                      FaultCase{"WriteWidths", true, SaveStep, IoStep::Write, 1,
                                "\rОшибка сохранения индексного файла!\r"_cp, kPlainTail, true},
                      FaultCase{"WriteEntries", true, SaveStep, IoStep::Write, 3,
                                "\rОшибка сохранения индексного файла!\r"_cp, kPlainTail, true},
                      FaultCase{"CutFile", true, SaveStep, IoStep::Truncate, 1,
                                "\rОшибка сохранения индексного файла!\r"_cp, kPlainTail, true},
                      FaultCase{"FreeHoldByte", true, CloseStep, IoStep::Write, 1,
                                "\rОшибка возвращения прав доступа (освобождения)!\r"_cp,
                                kPlainTail, true},
                      FaultCase{"WriteStampAtClose", true, CloseStep, IoStep::Write, 2,
                                "\rОшибка закрытия индексного файла!\r"_cp, kPlainTail, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The use index, built from a database's cards ---

class QXIndUsTest : public QXIndxTest {
 protected:
  // Every test starts with a database whose first card is the field dictionary, so data cards
  // start after it.
  void SetUp() override {
    ASSERT_TRUE(Create());
    ASSERT_NE(Add({{"К"_cp, "Код"_cp}, {"Г"_cp, "Группа"_cp}}), 0);  // the field dictionary
  }

  // Opens the database, builds the index from the card after the dictionary, closes both.
  bool Build(TQXIndx& index, TD_Class& databaseStamp) {
    TQXBase base;
    // GoRecord(1) places the database on the card after the dictionary, where building starts.
    if (!Open(base) || !base.GoRecord(1)) return false;
    index.SetFileFor(path);
    const bool built = index.IndxBuild(base);
    // The stamp is read after building, so a test can compare it with the stamp written to the
    // index.
    databaseStamp = base.Stamp();
    // Both the close and the build must succeed; the close runs even when the build failed.
    return base.BaseClose() && built;
  }
};

// Worked case: the second card has "Г" before "К", so its entry is "Г"="7"; a card with two "К"
// values enters only the first; the 15-byte value needs 16, 2 + 16 + 16 = 34 rounds to 48, and so
// every entry is saved at widths 2 and 30.
TEST_F(QXIndUsTest, BuildEntersTheFirstKeyGroupOfEveryCard) {
  SetClock(kLater);
  const std::int32_t first = Add({{"К"_cp, "0"}, {"ФМ"_cp, "Петров"_cp}});
  const std::int32_t groupFirst = Add({{"ПОЛ"_cp, "1"}, {"Г"_cp, "7"}, {"К"_cp, "1"}});
  Add({{"НМР"_cp, "5"}});  // no key: not indexed
  const std::int32_t twoValues = Add({{"К"_cp, "3"}, {"К"_cp, "4"}});
  const std::int32_t longValue = Add({{"К"_cp, "123456789012345"}});

  TQXIndUs index;
  TD_Class stamp;
  ASSERT_TRUE(Build(index, stamp));
  // The stamp written to the index is the database's own stamp as it stands on disk.
  EXPECT_EQ(stamp.ToBytes(), Raw().Stamp());
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 30, Raw().Stamp()) + EntryOf("К"_cp, "0", first, 2, 30) +
                              EntryOf("Г"_cp, "7", groupFirst, 2, 30) +
                              EntryOf("К"_cp, "3", twoValues, 2, 30) +
                              EntryOf("К"_cp, "123456789012345", longValue, 2, 30));
  EXPECT_FALSE(index.IsOpen());

  // As a look-up would use it: expecting the database's stamp, found by code.
  TQXIndx lookUp;
  lookUp.SetFileFor(path);
  // A look-up expects the database's stamp, and IsCurrent reports whether the index header matches
  // it.
  lookUp.ExpectedStamp() = stamp;
  ASSERT_TRUE(lookUp.IndxOpen());
  EXPECT_TRUE(lookUp.IsCurrent());
  ASSERT_TRUE(lookUp.IndxLoad());
  EXPECT_TRUE(lookUp.IndxClose());
  const int found = lookUp.FindEntry("к"_cp, "3");
  ASSERT_GE(found, 0);
  EXPECT_EQ(lookUp.Column(found, 0), twoValues);
}

TEST_F(QXIndUsTest, PlainIndexBuildsNothing) {
  Add({{"К"_cp, "0"}});
  TQXIndx index;
  TD_Class stamp;
  EXPECT_TRUE(Build(index, stamp));
  // A plain index has no key codes, so building succeeds without creating a file or entries.
  EXPECT_FALSE(index.Exists());
  EXPECT_EQ(index.EntryCount(), 0);
}

TEST_F(QXIndUsTest, StaleIndexIsRebuilt) {
  const std::int32_t zero = Add({{"К"_cp, "0"}});
  const std::int32_t one = Add({{"К"_cp, "1"}});
  const std::int32_t two = Add({{"К"_cp, "2"}});
  TQXIndUs index;
  TD_Class built;
  ASSERT_TRUE(Build(index, built));
  // The header and three entries of 32 bytes each: 128 bytes.
  ASSERT_EQ(IndexBytes().size(), 32u + 3 * 32);

  // Changes made at a later clock give the database a new stamp, so the old index no longer
  // matches it.
  SetClock(kLater);
  ASSERT_TRUE(Delete(zero));
  ASSERT_TRUE(Delete(two));
  const std::int32_t five = Add({{"К"_cp, "5"}});
  TQXIndx stale;
  stale.SetFileFor(path);
  stale.ExpectedStamp().FromBytes(Raw().Stamp());
  ASSERT_TRUE(stale.IndxOpen());
  EXPECT_FALSE(stale.IsCurrent());
  ASSERT_TRUE(stale.IndxClose());

  TQXIndUs again;
  TD_Class rebuilt;
  ASSERT_TRUE(Build(again, rebuilt));
  EXPECT_EQ(rebuilt.ToBytes(), Raw().Stamp());
  EXPECT_NE(rebuilt.Compare(built), 0);
  // The rebuild holds only the cards that remain, and with short values the widths are back at 2
  // and 14.
  EXPECT_EQ(IndexBytes(), IndexHeader(2, 14, rebuilt.ToBytes()) + EntryOf("К"_cp, "1", one) +
                              EntryOf("К"_cp, "5", five));
}

// --- Trace ---

class QXIndxLogTest : public QXIndUsTest {
 protected:
  QXIndxLogTest() {
    // Logs into the temporary folder, with the prefix that IndexLines cuts off.
    LogSetup(dir.Path(), "Herdary: ", 0, 20);
    LogOn();
  }
  ~QXIndxLogTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // The index's lines of today's log (the time and prefix cut off, the database's left out).
  std::vector<std::string> IndexLines() const {
    std::vector<std::string> lines;
    std::istringstream log(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(log, line);) {
      const std::string prefix = "Herdary: (20) ";
      const std::size_t at = line.find(prefix);
      EXPECT_NE(at, std::string::npos) << line;
      // Takes the text after the prefix and drops the last character of the line.
      const std::string message =
          line.substr(at + prefix.size(), line.size() - at - prefix.size() - 1);
      // Only lines of the index classes are kept, so the database's own trace does not affect the
      // comparison.
      if (message.starts_with("QXInd")) lines.push_back(message);
    }
    return lines;
  }
};

TEST_F(QXIndxLogTest, EveryOperationTracesItsStartAnswerAndEnd) {
  {
    TQXIndx index;
    index.SetFileFor(path);
    ASSERT_TRUE(index.IndxCreate());
    ASSERT_TRUE(index.IndxOpen());
    ASSERT_TRUE(index.IndxLoad());
    ASSERT_TRUE(index.IndxSave());
    ASSERT_TRUE(index.IndxClose());
    index.ExpectedStamp().FromBytes(kStartStamp);
    ASSERT_TRUE(index.IndxStampUpdate(StampOf(StampBytes({2007, 11, 12, 14, 5, 10, 0}))));
  }
  TQXIndUs used;
  TD_Class stamp;
  ASSERT_TRUE(Build(used, stamp));
  // The stamp update traces a nested open and close, and the use index's build traces a nested
  // open, save and close, each with its own start and end lines.
  const std::vector<std::string> expected = {
      "QXIndx: IndxCreate...",        "QXIndx: IndxCreate Done",
      "QXIndx: IndxOpen...",          "QXIndx: IndxOpen Done",
      "QXIndx: IndxLoad...",          "QXIndx: IndxLoad=True",
      "QXIndx: IndxLoad Done",        "QXIndx: IndxSave...",
      "QXIndx: IndxSave=True",        "QXIndx: IndxSave Done",
      "QXIndx: IndxClose...",         "QXIndx: IndxClose Done",
      "QXIndx: IndxStampUpdate...",   "QXIndx: IndxOpen...",
      "QXIndx: IndxOpen Done",        "QXIndx: IndxStampUpdate: Stamp:=2007.11.12 14:05:10.000",
      "QXIndx: IndxClose...",         "QXIndx: IndxClose Done",
      "QXIndx: IndxStampUpdate=True", "QXIndx: IndxStampUpdate Done",
      "QXIndUs: IndxBuild...",        "QXIndx: IndxOpen...",
      "QXIndx: IndxOpen Done",        "QXIndUs: IndxBuild: Stamp:=2007.11.12 14:05:09.251",
      "QXIndx: IndxSave...",          "QXIndx: IndxSave=True",
      "QXIndx: IndxSave Done",        "QXIndx: IndxClose...",
      "QXIndx: IndxClose Done",       "QXIndUs: IndxBuild Done",
  };
  EXPECT_EQ(IndexLines(), expected);

  TQXIndx plain;
  TQXBase noDatabase;
  // A plain index builds nothing even without an open database, and still succeeds and traces its
  // end.
  ASSERT_TRUE(plain.IndxBuild(noDatabase));
  EXPECT_EQ(IndexLines().back(), "QXIndx: IndxBuild Done");
}

}  // namespace
}  // namespace qx
