// The use manager: making a database ready (a missing file, a file held after a crash, a file
// held by another program, a file that is not a database) and writing its system and initial
// records.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "storage/QXBUse.h"
#include "storage/QXIndx.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;
const std::string kName = "НАЗ"_cp;
const std::string kParam = "ПРМ"_cp;
const std::string kSystemError = "Системная ошибка"_cp;
const std::string kReport = "\r\rСообщите об этом обслуживающему персоналу.\r"_cp;

// A module's use manager: its field dictionary, and reserved cards written into a new file.
class ModuleUse : public TQXBUse {
 public:
  ModuleUse() { SetInitCount(2); }

  std::string extraField;  // one more dictionary entry, as a newer module version writes
  std::vector<int> systemRecords;
  int systemDone = 0;
  int initDone = 0;

 protected:
  void FillSystemRecord(TQXBase& card, int n) override {
    systemRecords.push_back(n);
    card.SetField(kCode, n == 1 ? "Код"_cp : "Служебная"_cp);
    if (n == 1) {
      card.SetField("В"_cp, "Востребованность"_cp);
      card.SetField(kName, "Наименование"_cp);
      if (!extraField.empty()) card.SetField(extraField, "Новое поле"_cp);
    }
  }
  void SystemRecordDone(TQXBase&) override { ++systemDone; }
  // Entries of one code apart from each other: they reach the file as one group.
  void FillInitRecord(TQXBase& card, int n) override {
    card.AddField(kCode, "!" + std::to_string(n));
    card.AddField(kParam, "a");
    card.AddField(kName, "reserved " + std::to_string(n));
    card.AddField(kParam, "b");
  }
  void InitRecordsDone(TQXBase&) override { ++initDone; }
};

const Card kDictionary = {
    {kCode, "Код"_cp}, {"В"_cp, "Востребованность"_cp}, {kName, "Наименование"_cp}};
const Card kReserved1 = {{kCode, "!1"}, {kParam, "a"}, {kParam, "b"}, {kName, "reserved 1"}};
const Card kReserved2 = {{kCode, "!2"}, {kParam, "a"}, {kParam, "b"}, {kName, "reserved 2"}};

class QXBUseTest : public DatabaseTest {
 protected:
  QXBUseTest() { use.SetFileName(path); }

  void ExpectSystemError(const char* text) {
    messages.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .Caption(kSystemError)
        .Text(text + kReport)
        .Buttons({"Завершить"_cp});
  }

  void SetHoldByte(std::uint8_t hold) {
    std::string bytes = Bytes();
    bytes[kHoldByteOffset] = static_cast<char>(hold);
    WriteFileBytes(path, bytes);
  }

  ModuleUse use;
};

TEST_F(QXBUseTest, MissingFileIsCreatedWithItsDictionaryAndReservedCardsSilently) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary, kReserved1, kReserved2}));
  EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
  EXPECT_EQ(use.systemDone, 1);
  EXPECT_EQ(use.initDone, 1);
  EXPECT_EQ(use.LastStamp().ToBytes(), Raw().Stamp());
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(QXBUseTest, ReadyFileGetsItsDictionaryRefreshedAndNothingElse) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  Add({{kCode, "5"}, {kName, "a card"}});
  use.extraField = "НОВ"_cp;
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  Card dictionary = kDictionary;
  dictionary.emplace_back("НОВ"_cp, "Новое поле"_cp);
  EXPECT_EQ(
      ReadCards(),
      (std::vector<Card>{dictionary, kReserved1, kReserved2, {{kCode, "5"}, {kName, "a card"}}}));
  EXPECT_EQ(use.LastStamp().ToBytes(), Raw().Stamp());

  // Without refreshSystem the file is only opened and closed again.
  const std::string before = Bytes();
  use.extraField = "ДРУ"_cp;
  ASSERT_TRUE(use.PrepareDatabase(true, true, false));
  ASSERT_TRUE(use.PrepareDatabase(false, false, false));
  EXPECT_EQ(Bytes(), before);
}

TEST_F(QXBUseTest, EverySystemRecordIsWrittenOnceAndRefreshedInPlace) {
  use.SetSystemCount(2);
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  EXPECT_EQ(use.systemRecords, (std::vector<int>{1, 2, 1, 2}));
  const std::vector<Card> cards = ReadCards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[1], (Card{{kCode, "Служебная"_cp}}));
  EXPECT_EQ(cards[2], kReserved1);
}

TEST_F(QXBUseTest, AssignedEventsReplaceTheVirtualOperations) {
  std::vector<std::string> calls;
  use.OnSystemRecord = [&](TQXBase& card, int n) {
    calls.push_back("system " + std::to_string(n));
    card.SetField(kCode, "Code"_cp);
  };
  use.OnSystemDone = [&](TQXBase&) { calls.push_back("system done"); };
  use.OnInitRecord = [&](TQXBase& card, int n) {
    calls.push_back("init " + std::to_string(n));
    card.SetField(kCode, "!" + std::to_string(n + 5));
  };
  use.OnInitDone = [&](TQXBase&) { calls.push_back("init done"); };
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"system 1", "system done", "init 1", "init 2", "init done"}));
  EXPECT_TRUE(use.systemRecords.empty());
  EXPECT_EQ(use.systemDone + use.initDone, 0);
  EXPECT_EQ(ReadCards(),
            (std::vector<Card>{{{kCode, "Code"_cp}}, {{kCode, "!6"}}, {{kCode, "!7"}}}));
}

struct HoldCase {
  const char* name;
  int answer;  // to the release question
  bool ready;
};

void PrintTo(const HoldCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseHoldTest : public QXBUseTest, public ::testing::WithParamInterface<HoldCase> {};

// A program stopped while it held the file: the hold byte says held, yet nobody has it open.
TEST_P(QXBUseHoldTest, HoldLeftByACrashIsReleasedOnlyWhenTheUserAllowsIt) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  SetHoldByte(kHoldHeld);
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbortTimed)
      .TextContains("\rуже открыта и используется для работы!\r"_cp)
      .Interval(2000);
  messages.Expect(GetParam().answer)
      .Kind(MessageKind::OkCancel)
      .Caption("Внимание!"_cp)
      .Text(
          "\rЗакрыт доступ к Базе Данных!\r\rЕсли ошибка возникла после сбоя программы, "
          "то\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp)
      .Buttons({"Разрешить"_cp, "Отменить"_cp});
  if (!GetParam().ready) ExpectSystemError("\rОшибка восстановления доступа к Базе Данных!"_cp);

  EXPECT_EQ(use.PrepareDatabase(true, true, true), GetParam().ready);
  EXPECT_EQ(Raw().Hold(), GetParam().ready ? kHoldFree : kHoldHeld);
  EXPECT_EQ(use.systemRecords.size(), GetParam().ready ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, QXBUseHoldTest,
                         ::testing::Values(HoldCase{"Allow", kAnswerOk, true},
                                           HoldCase{"Cancel", kAnswerCancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseTest, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
  const std::string text = "Кролики, клетки и прочее\r\n"_cp;
  WriteFileBytes(path, text);
  ExpectSystemError("\rФайл не является Базой Данных!"_cp);
  EXPECT_FALSE(use.PrepareDatabase(true, true, true));
  EXPECT_EQ(Bytes(), text);
}

// Another program opens the file right after the header check and keeps it: no release is
// offered. The header check alone makes the file ready; rewriting the system records fails while
// the open is still refused.
struct HeldOpenCase {
  const char* name;
  bool refreshSystem;
  bool ready;
  std::size_t openQuestions;  // BaseOpen, BaseHoldCheck and, refreshing, the records' open
};

void PrintTo(const HeldOpenCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseHeldOpenTest : public QXBUseTest, public ::testing::WithParamInterface<HeldOpenCase> {};

TEST_P(QXBUseHeldOpenTest, FileOpenInAnotherProgramOffersNoRelease) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  FaultyFileSystem fs;
  fs.FailAt(IoStep::Open, 2, FaultMode::FromThenOn);
  messages.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
  if (!GetParam().ready) ExpectSystemError("\rОшибка корректировки структуры Базы Данных!"_cp);
  EXPECT_EQ(use.PrepareDatabase(true, true, GetParam().refreshSystem), GetParam().ready);
  std::size_t openQuestions = 0;
  for (const MessageRequest& request : messages.requests()) {
    EXPECT_NE(request.kind, MessageKind::OkCancel) << DescribeRequest(request);
    if (request.text.find("\rОшибка открытия Базы Данных!\r"_cp) != std::string::npos) {
      ++openQuestions;
    }
  }
  EXPECT_EQ(openQuestions, GetParam().openQuestions);
}

INSTANTIATE_TEST_SUITE_P(Refresh, QXBUseHeldOpenTest,
                         ::testing::Values(HeldOpenCase{"Without", false, true, 2},
                                           HeldOpenCase{"With", true, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseTest, FileThatCannotBeCreatedIsReported) {
  FaultyFileSystem fs;
  fs.FailAt(IoStep::Create, 1, FaultMode::FromThenOn);
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbortTimed)
      .TextContains("\rОшибка создания Базы Данных!\r"_cp);
  ExpectSystemError(
      "\rОшибка создания файла базы данных!\rВозможно на диске нет свободного места\rили диск "
      "неисправен!"_cp);
  EXPECT_FALSE(use.PrepareDatabase(true, true, true));
  EXPECT_TRUE(use.systemRecords.empty());
}

// A file that ends inside or right after its header (a disk that filled up while it was made,
// a copy cut short) is missing block 0: reading it is a read failure the user is told about,
// and preparing the file fails instead of reporting a file that takes no card.
TEST_F(QXBUseTest, DatabaseWithoutBlockZeroIsNotReady) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  const std::string whole = Bytes();
  for (const std::size_t size : {48, 48 + 10}) {
    SCOPED_TRACE(size);
    WriteFileBytes(path, whole.substr(0, size));
    messages.Expect(kAnswerAbort)
        .Kind(MessageKind::RetryAbort)
        .Text("\rОшибка чтения заголовка записи!\r"_cp + path + "\r");
    ExpectSystemError("\rОшибка корректировки структуры Базы Данных!"_cp);
    EXPECT_FALSE(use.PrepareDatabase(true, true, true));
    EXPECT_EQ(Bytes(), whole.substr(0, size));
  }
}

// A system record or an initial card that the engine refuses fails the preparation, though no
// file error is left behind.
TEST_F(QXBUseTest, CardThatCannotBeWrittenFailsThePreparation) {
  use.extraField = std::string();  // the dictionary as usual
  use.OnInitRecord = [](TQXBase& card, int) { card.AddField(std::string(), "x"); };
  ExpectSystemError(
      "\rОшибка создания файла базы данных!\rВозможно на диске нет свободного места\rили диск "
      "неисправен!"_cp);
  EXPECT_FALSE(use.PrepareDatabase(true, true, true));
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary}));
}

TEST_F(QXBUseTest, PreparingWithoutChecksRefreshesACachedCardAnotherProgramChanged) {
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  const std::int32_t position = Add({{kCode, "5"}, {kName, "old"}});
  ASSERT_TRUE(use.CacheFindByField(kCode, "5", [](TQXBFields&) {}));
  ASSERT_TRUE(Store(position, {{kCode, "5"}, {kName, "new"}}));
  ASSERT_TRUE(use.PrepareDatabase(false, false, false));
  TQXBFields* cached = use.Cache().CacheFirst();
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->GetField(kName), "new");
  EXPECT_EQ(use.LastStamp().ToBytes(), Raw().Stamp());
}

TEST_F(QXBUseTest, UseIndexBuildsTheIndexOfANewFileAndKeepsItCurrent) {
  use.SetUseIndex(true);
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));  // rewrites the dictionary: a new stamp
  TQXIndx index;
  index.SetFileFor(path);
  ASSERT_TRUE(index.IndxOpen());
  ASSERT_TRUE(index.IndxLoad());
  EXPECT_EQ(index.IndexStamp().ToBytes(), Raw().Stamp());
  ASSERT_EQ(index.EntryCount(), 2);
  EXPECT_EQ(index.Value(1), "!2");
  EXPECT_EQ(index.Column(1, 0), Raw().Records()[2]);
  EXPECT_TRUE(index.IndxClose());
}

TEST_F(QXBUseTest, UseWithoutFileNameDoesNothing) {
  ModuleUse none;
  EXPECT_FALSE(none.PrepareDatabase(true, true, true));
  EXPECT_FALSE(none.WriteSystemRecords());
  EXPECT_FALSE(none.WriteInitRecords());
  EXPECT_FALSE(none.FindCacheUpdate());
  EXPECT_TRUE(none.systemRecords.empty());
  EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace qx
