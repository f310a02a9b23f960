// qxb check: a sound file passes, and every kind of damage is reported without a crash or a
// hang, also where the engine itself would only stop its walk. dump must get through the same
// damaged files.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "QxbRun.h"
#include "platform/Cp1251.h"
#include "storage/QXBJournal.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;

// Block positions of the file every case starts from: the dictionary at 128, card A at 256,
// card B in 384 and 512, card C at 640, and the block of a deleted card (768) in the free chain.
constexpr std::int32_t kA = 256;
constexpr std::int32_t kB = 384;
constexpr std::int32_t kB2 = 512;
constexpr std::int32_t kC = 640;
constexpr std::int32_t kFreed = 768;

class QxbCheckTest : public DatabaseTest {
 protected:
  void MakeFile() {
    ASSERT_TRUE(Create());
    ASSERT_EQ(Add({{kCode, "Код"_cp}}), 128);
    ASSERT_EQ(Add({{kCode, "1"}}), kA);
    ASSERT_EQ(Add({{kCode, "2"}, {"ПРМ"_cp, std::string(150, 'b')}}), kB);
    ASSERT_EQ(Add({{kCode, "3"}}), kC);
    ASSERT_EQ(Add({{kCode, "4"}}), kFreed);
    ASSERT_TRUE(Delete(kFreed));
    ASSERT_EQ(Raw().Chain(kB), (std::vector<std::int32_t>{kB, kB2}));
  }

  std::string File() const { return Cp1251ToUtf8(path); }
};

TEST_F(QxbCheckTest, SoundFileExitsZero) {
  MakeFile();
  const std::string before = Bytes();
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out, "sound: 4 records, 7 blocks, 1 free\n");
  EXPECT_EQ(Bytes(), before);
}

// Cards grown into more blocks, shrunk and deleted: the engine's own files pass, and check
// agrees with the tests' own reading of the bytes.
TEST_F(QxbCheckTest, FilesTheEngineWritesAreSound) {
  MakeFile();
  ASSERT_TRUE(Store(kA, {{kCode, "1"}, {"ПРМ"_cp, std::string(300, 'c')}}));
  ASSERT_TRUE(Store(kB, {{kCode, "2"}}));
  ASSERT_TRUE(Delete(kC));
  ASSERT_NE(Add({{kCode, "5"}, {"ПРМ"_cp, std::string(120, 'd')}}), 0);
  ASSERT_EQ(Raw().Problems(RawBase::kFull), "");
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

struct DamageCase {
  const char* name;
  std::function<void(std::string& bytes)> damage;
  const char* finding;  // a line check must print
  bool dumps = true;    // dump can still list the file
};

void PrintTo(const DamageCase& param, std::ostream* out) {
  *out << param.name;
}

class QxbDamageTest : public QxbCheckTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(QxbDamageTest, DamageIsReportedAndTheFileLeftAlone) {
  MakeFile();
  std::string bytes = Bytes();
  GetParam().damage(bytes);
  WriteFileBytes(path, bytes);

  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 1) << check.out << check.err;
  EXPECT_NE(check.out.find(GetParam().finding), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("damaged: "), std::string::npos) << check.out;

  const QxbResult dump = RunQxb({"dump", File()});
  EXPECT_EQ(dump.status, GetParam().dumps ? 0 : 1) << dump.err;
  EXPECT_EQ(Bytes(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, QxbDamageTest,
    ::testing::Values(
        DamageCase{"RecordListLoop", [](std::string& b) { SetLink(b, kC, Link::NextRecord, kA); },
                   "NextRecord of block 640 is 256: the record list loops back"},
        DamageCase{"ChainLoop", [](std::string& b) { SetLink(b, kB2, Link::NextBlock, kB); },
                   "NextBlock of block 512 is 384: the chain of the card at 384 loops back"},
        DamageCase{"BlockInTwoCards", [](std::string& b) { SetLink(b, kA, Link::NextBlock, kB2); },
                   "block 512 is used twice: by the card at 256 and by the card at 384"},
        DamageCase{"CardInTheFreeChain",
                   [](std::string& b) { SetLink(b, kFreed, Link::NextBlock, kC); },
                   "block 640 is used twice: by the card at 640 and by the free chain"},
        DamageCase{"PositionOutsideTheFile",
                   [](std::string& b) { SetLink(b, kA, Link::NextRecord, 100'000); },
                   "NextRecord of block 256 is 100000: no block of the file"},
        DamageCase{"OffABlockBoundary",
                   [](std::string& b) { SetLink(b, kB, Link::NextBlock, 500); },
                   "NextBlock of block 384 is 500: no block of the file"},
        DamageCase{"WrongBackLink", [](std::string& b) { SetLink(b, kC, Link::PrevRecord, kA); },
                   "PrevRecord of block 640 is 256, expected 384"},
        DamageCase{"CutShort", [](std::string& b) { b.resize(b.size() - 50); },
                   "the file ends 78 bytes into a block after its last whole block"},
        DamageCase{"CutInsideTheHeader", [](std::string& b) { b.resize(40); },
                   "cut short inside its 48-byte header", false},
        DamageCase{"BlockSizeOutOfRange", [](std::string& b) { b[kBlockSizeOffset + 1] = 0x03; },
                   "the block size in the header is 896, outside 32..256 (read as 256)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Blocks reached by nothing cost space, not cards (an interrupted write of an older program
// leaves them): a warning, and the file counts as sound.
TEST_F(QxbCheckTest, BlocksReachedByNothingAreAWarning) {
  MakeFile();
  // A new card's block written by an add that never got to link it.
  WriteFileBytes(path, Bytes() + Raw().Bytes().substr(kHeaderSize + kC, 128));
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("warning: 1 blocks reached by nothing: 896"), std::string::npos)
      << check.out;
}

// check reads the file as any program takes it: under its lock, or not at all.
TEST_F(QxbCheckTest, FileBeingWrittenIsNotJudged) {
  MakeFile();
  TQXBase writer;
  ASSERT_TRUE(Open(writer));
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.err.find("another program is writing the file"), std::string::npos) << check.err;
  EXPECT_EQ(check.out, "");
  EXPECT_TRUE(writer.BaseClose());
}

// A change a killed program left unfinished is judged as the next program will leave it, after
// putting back the journal; check itself writes nothing.
TEST_F(QxbCheckTest, UnfinishedChangeIsJudgedAsItWillBeUndone) {
  MakeFile();
  const std::string sound = Bytes();
  std::string torn = sound;
  SetLink(torn, kA, Link::NextRecord, kC);  // half of a delete of B
  JournalWriter journal;
  std::string journalBytes = journal.Header(static_cast<std::int64_t>(sound.size()), 128);
  journalBytes += journal.Batch({{kHeaderSize + kA, sound.substr(kHeaderSize + kA, 128)}});
  WriteFileBytes(path, torn);
  WriteFileBytes(JournalFileName(path), journalBytes);
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.err.find("stopped in the middle of a change"), std::string::npos) << check.err;
  EXPECT_EQ(Bytes(), torn);
  EXPECT_EQ(FileBytes(JournalFileName(path)), journalBytes);

  // release undoes it, as the next program would.
  const QxbResult release = RunQxb({"release", File()});
  EXPECT_EQ(release.status, 0) << release.err;
  EXPECT_EQ(release.out, "released; the unfinished change was undone\n");
  EXPECT_FALSE(RealFileSystem().Exists(JournalFileName(path)));
  EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
  EXPECT_EQ(ReadCards().size(), 4u);
}

TEST_F(QxbCheckTest, HeldFileIsNotedButSound) {
  MakeFile();
  std::string bytes = Bytes();
  bytes[kHoldByteOffset] = static_cast<char>(kHoldHeld);
  WriteFileBytes(path, bytes);
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.err.find("the hold byte is 255"), std::string::npos) << check.err;
}

}  // namespace
}  // namespace qx
