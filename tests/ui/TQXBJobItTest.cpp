// The card jobs: the edit lock on disk while the card window is open, the refusals and their
// messages, the second look before a delete, one step down per unlock, new codes, the hooks in
// their order, and the file never held while a window or a question is shown.
#include "ui/TQXBJobIt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JobTesting.h"
#include "platform/Cp1251.h"
#include "storage/QXBCnt.h"
#include "storage/QXIndUs.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using test::FileIsFree;
using test::kName;

// kCode names the field that holds a card's code. kClaim, kEdit and kBusy name the counter fields
// the tests put on a card and the jobs read and change.
const std::string kCode = "К"_cp;
const std::string kClaim = "В"_cp;
const std::string kEdit = "И"_cp;
const std::string kBusy = "З"_cp;

// Two cards with codes 1 and 2, so in these tests a new card gets code 0.
const Card kBarsik = {{kCode, "1"}, {kName, "Барсик"_cp}};
const Card kMurka = {{kCode, "2"}, {kName, "Мурка"_cp}};

// The messages as the user reads them, for cards named "клетка".
const std::string kWaysOut =
    "\rСпособы устранения ошибки:\r1) Закройте лишние экземпляры программы;\r2) Дождитесь "
    "освобождения клетки,\rесли ведется работа по сети;"_cp;
// The edit refusal and the unlock refusal share kWaysOut and the same third way out, and differ
// only in their opening line.
const std::string kEditLockedText = "\rКлетка исправляется другим пользователем!\r"_cp + kWaysOut +
                                    "\r3) Разрешите доступ вручную, если был сбой.\r"_cp;
const std::string kNoFreeCodeText =
    "\rНевозможно сформировать код клетки!\rОшибка может появиться только от\rсистемной "
    "нестабильности или сбоя.\r\rДобавление клетки будет отменено!\rПовторите добавление "
    "после устранения причин.\r"_cp;
const std::string kAlreadyGoneText = "\rКлетка уже отсутствует!\r"_cp;
const std::string kUnlockLockedText =
    "\rКлетка исправляется или используется\rдругим пользователем!\r"_cp + kWaysOut +
    "\r3) Разрешите доступ вручную, если был сбой.\r"_cp;
const std::string kUnlockQuestionText =
    "\rЕсли ранее произошел сбой и клетку\rневозможно открыть для исправления или "
    "удалить,\rто для ручного восстановления доступа\rнажмите \"Разрешить\". "
    "\r\rВозможно, это действие нужно будет\rповторить несколько раз.\r"_cp;

// The delete refusal is made of a fixed opening, the reason, a heading line and then the remedy.
std::string InUseText(const std::string& reason, const std::string& remedy) {
  return "\rУдалить клетку невозможно!\r"_cp + reason + "\r\rСпособы устранения ошибки:"_cp +
         remedy;
}

// Appends more's fields to a copy of card. For example, With(kBarsik, {{kEdit, "1"}}) is Barsik's
// code and name followed by an edit counter of 1.
Card With(Card card, const Card& more) {
  card.insert(card.end(), more.begin(), more.end());
  return card;
}

// Every question and every card window checks that no program holds the file.
class JobItTest : public test::JobFileTest {
 protected:
  // OnShowCard stands in for the card window. It checks that the file is free, counts the call and
  // returns windowAnswer, which is 1 by default and 2 where a test wants the window cancelled.
  void SetUp() override {
    JobFileTest::SetUp();
    job.OnShowCard = [this](int, TQXForm*, bool) {
      EXPECT_TRUE(FileIsFree(path)) << "the file is held while the card window is shown";
      ++windowsShown;
      return windowAnswer;
    };
  }

  // The confirmation every delete asks first: a Yes/No question with the card's title in brackets.
  void ExpectDeleteQuestion(int answer, const std::string& title) {
    messages.Expect(answer)
        .Kind(MessageKind::YesNo)
        .Caption("Внимание"_cp)
        .Text("\rПроизводить удаление клетки\r("_cp + title + ")?\r")
        .Buttons({"Да"_cp, "Нет"_cp});
  }
  void ExpectNotice(const char* caption, const std::string& text) {
    messages.Expect(kAnswerOk).Kind(MessageKind::Ok).Caption(caption).Text(text).Buttons({"OK"});
  }

  // Each helper stores the starting code in code first, because the job takes code by reference
  // and may change it.
  bool Edit(const std::string& startCode, bool withoutWindow = false) {
    code = startCode;
    return job.EditJob(0, code, withoutWindow, nullptr, errors);
  }
  bool Delete(const std::string& startCode) {
    code = startCode;
    return job.DeleteJob(0, code, errors);
  }
  bool Unlock(const std::string& startCode) {
    code = startCode;
    return job.UnlockJob(0, code, errors);
  }

  // Set to false where a test has another program hold the file on purpose while a question is
  // shown.
  bool expectFree = true;
  std::function<void(const MessageRequest&)> onQuestion = [](const MessageRequest&) {};
  // watch sits in front of messages. For each request it checks the file is free, then runs
  // onQuestion, which tests use to change the file while a question is on screen.
  test::WatchingMessages watch{messages, [this](const MessageRequest& request) {
                                 if (expectFree) {
                                   EXPECT_TRUE(FileIsFree(path))
                                       << "the file is held during " << DescribeRequest(request);
                                 }
                                 onQuestion(request);
                               }};
  // Declared after watch, so watch exists when it is installed.
  ScopedMessageHandler installWatch{watch};

  int windowAnswer = 1;
  int windowsShown = 0;
  std::string code;
  // 99 is neither 0 nor −1, so a job that never writes errors shows up in the checks.
  int errors = 99;
};

// --- Editing ---

struct WindowCase {
  const char* button;
  bool stored;
  const char* name;  // UTF-8: the card's name afterwards
};

TEST_F(JobItTest, EditHoldsTheLockOnDiskOnlyWhileTheWindowIsOpen) {
  EnsureApplication();
  for (const WindowCase& c :
       {WindowCase{"ButtonOK", true, "Мурзик"}, WindowCase{"ButtonCancel", false, "Барсик"}}) {
    SCOPED_TRACE(c.button);
    // Add returns the card's position, with 0 meaning nothing was added. Store(position, {}) at
    // the end of each case removes the card.
    const std::int32_t position = Add(kBarsik);
    ASSERT_NE(position, 0);
    // Clearing the event makes the job show the real modal window, which the window script drives.
    job.OnShowCard = nullptr;  // the real modal window
    test::TestCardWindow window;
    WindowScript script;
    script.OnShow("TestCardWindow", [&](ShownWindow& shown) {
      EXPECT_TRUE(FileIsFree(path));
      // While the window is open the stored card carries an edit counter of 1, yet the file itself
      // is not held.
      EXPECT_EQ(CardCoded("1"), With(kBarsik, {{kEdit, "1"}}));
      EXPECT_EQ(shown.window()->windowTitle(), "Исправление клетки");
      EXPECT_EQ(shown.Text("EditName"), "Барсик");
      window.EditName->setText("Мурзик");
      shown.Click(c.button);
    });
    EXPECT_EQ(job.EditJob(0, code = "1", false, &window, errors), c.stored);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(code, "1");
    EXPECT_EQ(window.ResultKind, 0);
    EXPECT_EQ(window.ResultCode, "1");
    // The lock is gone whatever the window answered; only OK changes the card.
    EXPECT_EQ(CardCoded("1"), (Card{{kCode, "1"}, {kName, Utf8ToCp1251(c.name)}}));
    EXPECT_TRUE(FileIsFree(path));
    ASSERT_TRUE(Store(position, {}));  // the next case starts anew
  }
}

TEST_F(JobItTest, EditOfACardLockedByAnotherProgramIsRefusedAndChangesNothing) {
  // A stored edit counter is what another program's open card window leaves on disk.
  Add(With(kBarsik, {{kEdit, "1"}}));
  // Bytes() snapshots the whole file, so any change to it fails the comparison.
  const std::string before = Bytes();
  ExpectNotice("Внимание!"_cp, kEditLockedText);
  EXPECT_FALSE(Edit("1"));
  EXPECT_EQ(windowsShown, 0);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(JobItTest, EditWithoutACardAnswersFalseWithoutAMessage) {
  Add(kBarsik);
  EXPECT_FALSE(Edit("9"));
  EXPECT_EQ(errors, 0);
  // An unknown code leaves errors at 0, while an empty code, and below a job without a use item,
  // set errors to −1. None of them shows a window.
  EXPECT_FALSE(Edit(""));
  EXPECT_EQ(errors, -1);
  job.UseItem = nullptr;
  EXPECT_FALSE(Edit("1"));
  EXPECT_EQ(errors, -1);
  EXPECT_EQ(windowsShown, 0);
}

TEST_F(JobItTest, EditWithoutWindowAsksForAcceptance) {
  Add(kBarsik);
  // With withoutWindow true no window is shown, and OnAcceptWithoutWindow decides instead.
  // Returning 1 accepts, and OnWindowToCard then fills the card.
  job.OnAcceptWithoutWindow = [](int, TQXForm*, bool adding) {
    EXPECT_FALSE(adding);
    return 1;
  };
  job.OnWindowToCard = [](int, TQXBase& card, bool, TQXForm*) {
    card.SetField(kName, "Мурзик"_cp);
  };
  EXPECT_TRUE(Edit("1", true));
  EXPECT_EQ(windowsShown, 0);
  EXPECT_EQ(CardCoded("1"), (Card{{kCode, "1"}, {kName, "Мурзик"_cp}}));
}

// --- Adding ---

TEST_F(JobItTest, AddStoresTheWindowsCardUnderTheFirstFreeCode) {
  Add(kBarsik);
  Add(kMurka);
  std::vector<std::string> captions;
  job.OnSetCaption = [&](int, TQXForm*, const std::string& text) { captions.push_back(text); };
  job.OnWindowToCard = [](int, TQXBase& card, bool copy, TQXForm*) {
    EXPECT_FALSE(copy);
    card.SetField(kName, "Пушок"_cp);
  };
  // The starting code "5" is not used; the job writes the new card's code back into code, here 0.
  EXPECT_TRUE(job.AddNew(0, code = "5", nullptr, errors));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(windowsShown, 1);
  EXPECT_EQ(captions, std::vector<std::string>{"Добавление клетки"_cp});
  EXPECT_EQ(Cards(), (std::vector<Card>{kBarsik, kMurka, {{kCode, "0"}, {kName, "Пушок"_cp}}}));
}

TEST_F(JobItTest, AddThatTheWindowCancelsWritesNothing) {
  Add(kBarsik);
  const std::string before = Bytes();
  // A window answer of 2 cancels: code is cleared, errors becomes −1, and the file stays byte for
  // byte the same.
  windowAnswer = 2;
  EXPECT_FALSE(job.AddNew(0, code = "5", nullptr, errors));
  EXPECT_EQ(code, "");
  EXPECT_EQ(errors, -1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(JobItTest, CopyIsStoredOnlyWhenAcceptedWithoutAWindow) {
  Add(kBarsik);
  job.OnShowCard = [](int, TQXForm*, bool) {
    ADD_FAILURE() << "a copy shows no window";
    return 1;
  };
  job.OnWindowToCard = [](int, TQXBase& card, bool copy, TQXForm*) {
    EXPECT_TRUE(copy);
    card.SetField(kName, "Копия"_cp);
  };
  // The framework's own answer: not accepted.
  EXPECT_FALSE(job.AddCopy(0, code, nullptr, errors));
  EXPECT_EQ(Cards(), std::vector<Card>{kBarsik});
  // Accepts only when adding, which is the case for a copy, so the second AddCopy stores it.
  job.OnAcceptWithoutWindow = [](int, TQXForm*, bool adding) { return adding ? 1 : 0; };
  EXPECT_TRUE(job.AddCopy(0, code, nullptr, errors));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(Cards(), (std::vector<Card>{kBarsik, {{kCode, "0"}, {kName, "Копия"_cp}}}));
}

struct NoCodeCase {
  const char* name;
  int answer;  // to the "no free code" question
  bool added;
};

TEST_F(JobItTest, AddWhenTheFileCannotBeOpenedAsksAboutTheCode) {
  for (const NoCodeCase& c :
       {NoCodeCase{"cancel", kAnswerAbort, false}, NoCodeCase{"retry", kAnswerRetry, true}}) {
    SCOPED_TRACE(c.name);
    // Another program takes the file while the window is open and keeps it.
    TQXBase other;
    // The window step opens the file in other and keeps it open, so the job's attempt to open the
    // file after the window fails.
    job.OnShowCard = [&](int, TQXForm*, bool) {
      EXPECT_TRUE(FileIsFree(path));
      EXPECT_TRUE(Open(other));
      return 1;
    };
    expectFree = false;
    // Timed retry questions shown while the file is held are all answered Abort, so only the
    // untimed question about the code decides the outcome.
    messages.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
    messages.Expect(c.answer)
        .Kind(MessageKind::RetryAbort)
        .Caption("Системная ошибка"_cp)
        .Text(kNoFreeCodeText)
        .Buttons({"Повторить"_cp, "Отменить"_cp});
    // The other program lets go while the question is shown.
    onQuestion = [&](const MessageRequest& request) {
      // The other program lets go only when the untimed question shows, so a retry after it finds
      // the file free.
      if (request.kind == MessageKind::RetryAbort) {
        EXPECT_TRUE(other.BaseClose());
      }
    };
    EXPECT_EQ(job.AddNew(0, code, nullptr, errors), c.added);
    // Closes other in every case, whether or not the question ran.
    other.BaseClose();
    EXPECT_EQ(messages.pending(), 0u);
    if (c.added) {
      EXPECT_EQ(code, "0");
      EXPECT_EQ(errors & TQXFileError::kOpen, TQXFileError::kOpen);  // the first try failed
      // The stored card holds only its code, because no OnWindowToCard is set in this test.
      EXPECT_EQ(Cards(), (std::vector<Card>{{{kCode, "0"}}}));
    } else {
      EXPECT_EQ(code, "");
      EXPECT_EQ(errors & TQXFileError::kOpen, TQXFileError::kOpen);
      EXPECT_EQ(Cards(), std::vector<Card>{});
    }
  }
}

// --- Deleting ---

TEST_F(JobItTest, DeleteAsksAndRemovesOnlyOnYes) {
  Add(kBarsik);
  Add(kMurka);
  const std::string before = Bytes();
  ExpectDeleteQuestion(kAnswerNo, "Барсик"_cp);
  EXPECT_FALSE(Delete("1"));
  EXPECT_EQ(Bytes(), before);

  ExpectDeleteQuestion(kAnswerYes, "Барсик"_cp);
  EXPECT_TRUE(Delete("1"));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Cards(), std::vector<Card>{kMurka});
  // An empty Problems(kFull) means the file passes the full check after the record was removed.
  EXPECT_EQ(RawBase::FromFile(path).Problems(RawBase::kFull), "");
}

struct InUseCase {
  const char* name;
  Card counters;
  std::string reason;
  bool claimRemedy;
};

TEST_F(JobItTest, DeleteOfACardInUseExplainsWhyAndChangesNothing) {
  const std::string claimRemedy =
      "\rИсключите использование клетки,\rудалив данные, использующие клетку,\rили исправив "
      "их.\r"_cp;
  const std::string lockRemedy =
      "\r1) Закройте лишние экземпляры программы;\r2) Дождитесь освобождения клетки,\rесли "
      "ведется работа по сети;\r3) Если по сети работа не ведется или был сбой,\rто "
      "разблокируйте клетку вручную.\r"_cp;
  // When a card is both claimed and edited, the claim reason and the claim remedy are the ones
  // shown.
  const std::vector<InUseCase> cases = {
      {"claimed twice", {{kClaim, "2"}}, "Клетка используется в прочих данных."_cp, true},
      {"edited", {{kEdit, "1"}}, "Клетка исправляется другим пользователем."_cp, false},
      {"busy", {{kBusy, "1"}}, "Клетка используется другим пользователем."_cp, false},
      {"claimed and edited",
       {{kEdit, "1"}, {kClaim, "1"}},
       "Клетка используется в прочих данных."_cp,
       true},
  };
  for (const InUseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t position = Add(With(kBarsik, c.counters));
    const std::string before = Bytes();
    ExpectNotice("Внимание"_cp, InUseText(c.reason, c.claimRemedy ? claimRemedy : lockRemedy));
    EXPECT_FALSE(Delete("1"));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Bytes(), before);
    // ASSERT stops the loop if the card cannot be removed, since the next case adds its own card
    // coded 1.
    ASSERT_TRUE(Store(position, {}));
  }
}

TEST_F(JobItTest, DeleteLooksAgainWithTheFileHeld) {
  // While the question is shown another program deletes the card, or opens it for editing.
  struct Case {
    const char* name;
    Card meanwhile;  // the card as the other program leaves it; empty: deleted
    bool answer;
  };
  for (const Case& c :
       {Case{"deleted", {}, true}, Case{"locked", With(kBarsik, {{kEdit, "1"}}), false}}) {
    SCOPED_TRACE(c.name);
    const std::int32_t position = Add(kBarsik);
    ExpectDeleteQuestion(kAnswerYes, "Барсик"_cp);
    // The change happens while the Yes/No question is shown, after the job's first look, so only
    // the second look with the file held can see it.
    onQuestion = [&](const MessageRequest& request) {
      if (request.kind == MessageKind::YesNo) {
        EXPECT_TRUE(Store(position, c.meanwhile));
      }
    };
    // A vanished card gives the already-gone notice and true. A card locked meanwhile gives the
    // in-use notice and false, and stays as the other program left it.
    if (c.meanwhile.empty()) {
      ExpectNotice("Внимание"_cp, kAlreadyGoneText);
    } else {
      ExpectNotice("Внимание"_cp,
                   InUseText("Клетка исправляется другим пользователем."_cp,
                             "\r1) Закройте лишние экземпляры программы;\r2) Дождитесь "
                             "освобождения клетки,\rесли ведется работа по сети;\r3) Если по "
                             "сети работа не ведется или был сбой,\rто разблокируйте клетку "
                             "вручную.\r"_cp));
    }
    EXPECT_EQ(Delete("1"), c.answer);
    EXPECT_EQ(Cards(), c.meanwhile.empty() ? std::vector<Card>{} : std::vector<Card>{c.meanwhile});
    // Clears the step, which captures this case's position and card by reference, before the
    // cleanup and the next case.
    onQuestion = [](const MessageRequest&) {};
    if (!c.meanwhile.empty()) {
      ASSERT_TRUE(Store(position, {}));
    }
  }
}

TEST_F(JobItTest, DeleteOfAMissingCardSaysItIsGone) {
  Add(kBarsik);
  ExpectNotice("Внимание"_cp, kAlreadyGoneText);
  // A missing code counts as done: Delete returns true after the notice, and the other card stays.
  EXPECT_TRUE(Delete("7"));
  EXPECT_EQ(Cards(), std::vector<Card>{kBarsik});
}

// --- Unlocking ---

struct UnlockCase {
  const char* name;
  Card counters;
  Card after;
};

TEST_F(JobItTest, UnlockLowersEachCounterByOne) {
  // Worked cases: an edit counter of 2 becomes 1, busy 1 disappears, and edit 1 with busy 3 leaves
  // busy 2. A counter that reaches 0 is no longer on the card.
  const std::vector<UnlockCase> cases = {
      {"edited twice", {{kEdit, "2"}}, {{kEdit, "1"}}},
      {"busy", {{kBusy, "1"}}, {}},
      {"edited and busy", {{kEdit, "1"}, {kBusy, "3"}}, {{kBusy, "2"}}},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t position = Add(With(kBarsik, c.counters));
    // Each unlock shows the locked notice first, then the OkCancel question. Answering Ok lowers
    // the counters.
    ExpectNotice("Внимание!"_cp, kUnlockLockedText);
    messages.Expect(kAnswerOk)
        .Kind(MessageKind::OkCancel)
        .Caption("Внимание!"_cp)
        .Text(kUnlockQuestionText)
        .Buttons({"Разрешить"_cp, "Отменить"_cp});
    EXPECT_TRUE(Unlock("1"));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(CardCoded("1"), With(kBarsik, c.after));
    ASSERT_TRUE(Store(position, {}));
  }
}

TEST_F(JobItTest, UnlockChangesNothingWhenRefusedOrNotNeeded) {
  const std::int32_t position = Add(With(kBarsik, {{kEdit, "1"}}));
  const std::string before = Bytes();
  ExpectNotice("Внимание!"_cp, kUnlockLockedText);
  // Cancel on the question leaves the file byte for byte unchanged.
  messages.Expect(kAnswerCancel).Kind(MessageKind::OkCancel);
  EXPECT_FALSE(Unlock("1"));
  EXPECT_EQ(Bytes(), before);

  // A card without counters is left alone, without a message.
  ASSERT_TRUE(Store(position, kBarsik));
  // No message is expected here, so the unlock must end without asking anything.
  EXPECT_FALSE(Unlock("1"));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(CardCoded("1"), kBarsik);
}

// --- Hooks ---

// Every hook of the job item records its call.
class RecordingJob : public TQXBJobIt {
 public:
  // Each override records its name, so calls lists the hooks in the order the job runs them.
  void SetCaption(int, TQXForm*, const std::string&) override { calls.push_back("SetCaption"); }
  int ShowCard(int, TQXForm*, bool adding) override {
    calls.push_back(adding ? "ShowCard adding" : "ShowCard");
    return 1;
  }
  void PrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window) override {
    card.SetField(kName, "Мусор"_cp);
    // The base PrepareCard must empty the card, which the rubbish field set just before it makes
    // visible.
    TQXBJobIt::PrepareCard(kind, card, copy, window);  // the use item's ClearCard
    EXPECT_TRUE(card.IsEmpty());
    calls.push_back("PrepareCard");
  }
  void CardToWindow(int, TQXBase&, bool, TQXForm*) override { calls.push_back("CardToWindow"); }
  void WindowToCard(int, TQXBase&, bool, TQXForm*) override { calls.push_back("WindowToCard"); }
  void CreateCounters(int kind, Counters& counters) override {
    TQXBJobIt::CreateCounters(kind, counters);
    calls.push_back("CreateCounters");
  }
  void FreeCounters(int kind, Counters& counters) override {
    // The base FreeCounters releases the counters and sets the pointer to nullptr.
    EXPECT_NE(counters, nullptr);
    TQXBJobIt::FreeCounters(kind, counters);
    EXPECT_EQ(counters, nullptr);
    calls.push_back("FreeCounters");
  }
  void BeforeDelete(int, TQXBase& card, TQXBCnt* counters) override {
    EXPECT_EQ(card.GetField(kName), "Барсик"_cp);
    EXPECT_NE(counters, nullptr);
    calls.push_back("BeforeDelete");
  }
  void AfterDelete(int, TQXBase&, TQXBCnt* counters) override {
    EXPECT_NE(counters, nullptr);
    calls.push_back("AfterDelete");
  }
  void BeforeWindow(int, TQXForm*, TQXBCnt* after, TQXBCnt* before, bool, bool) override {
    // The two CreateCounters calls give BeforeWindow two different updaters, passed as after and
    // before.
    EXPECT_TRUE(after != nullptr && before != nullptr && after != before);
    calls.push_back("BeforeWindow");
  }
  void AfterWindow(int, TQXForm*, int modalResult, TQXBCnt*, bool, bool) override {
    calls.push_back("AfterWindow " + std::to_string(modalResult));
  }

  std::vector<std::string> calls;
};

TEST_F(JobItTest, HooksRunInTheirOrderAndEventsReplaceThem) {
  Add(kBarsik);
  RecordingJob recording;
  recording.UseItem = &use;
  std::string code;
  int errors = 0;
  EXPECT_TRUE(recording.AddNew(0, code, nullptr, errors));
  // Order of an add: the card is prepared and put in the window, the caption is set, both counter
  // sets are made, then the window runs. Both sets are freed before WindowToCard reads the window
  // back.
  EXPECT_EQ(recording.calls, (std::vector<std::string>{
                                 "PrepareCard", "CardToWindow", "SetCaption", "CreateCounters",
                                 "CreateCounters", "BeforeWindow", "ShowCard adding",
                                 "AfterWindow 1", "FreeCounters", "FreeCounters", "WindowToCard"}));

  recording.calls.clear();
  EXPECT_TRUE(recording.EditJob(0, code = "1", false, nullptr, errors));
  // An edit runs the same sequence without PrepareCard, and ShowCard is told it is not adding.
  EXPECT_EQ(recording.calls,
            (std::vector<std::string>{"CardToWindow", "SetCaption", "CreateCounters",
                                      "CreateCounters", "BeforeWindow", "ShowCard", "AfterWindow 1",
                                      "FreeCounters", "FreeCounters", "WindowToCard"}));

  recording.calls.clear();
  ExpectDeleteQuestion(kAnswerYes, "Барсик"_cp);
  EXPECT_TRUE(recording.DeleteJob(0, code = "1", errors));
  // A delete makes one counter set, holds it through both delete hooks, and frees it afterwards.
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"CreateCounters", "BeforeDelete",
                                                       "AfterDelete", "FreeCounters"}));

  // An event takes the place of its virtual operation.
  recording.calls.clear();
  int shown = 0;
  // The first window answers 2, which cancels the add, so WindowToCard never runs and shown stays
  // 1.
  recording.OnShowCard = [&](int, TQXForm*, bool) { return ++shown == 1 ? 2 : 1; };
  recording.OnCreateCounters = [&](int, TQXBJobIt::Counters&) {
    recording.calls.push_back("OnCreateCounters");
  };
  recording.OnFreeCounters = [&](int, TQXBJobIt::Counters&) {
    recording.calls.push_back("OnFreeCounters");
  };
  // The counter events made no updaters, so the job passes nullptr to the BeforeWindow event. The
  // event also replaces the virtual BeforeWindow, which is why it is missing from calls.
  recording.OnBeforeWindow = [](int, TQXForm*, TQXBCnt* after, TQXBCnt* before, bool, bool) {
    EXPECT_EQ(after, nullptr);  // the event made no updaters: the job runs none
    EXPECT_EQ(before, nullptr);
  };
  EXPECT_FALSE(recording.AddNew(0, code, nullptr, errors));
  EXPECT_EQ(recording.calls,
            (std::vector<std::string>{"PrepareCard", "CardToWindow", "SetCaption",
                                      "OnCreateCounters", "OnCreateCounters", "AfterWindow 2",
                                      "OnFreeCounters", "OnFreeCounters"}));
  EXPECT_EQ(shown, 1);
}

// --- The use index ---

TEST_F(JobItTest, AJobKeepsAUseIndexCurrent) {
  // With the use index on, every job must leave the index matching the file.
  use.SetUseIndex(true);
  Add(kBarsik);
  // Returns true only when the index is current for the file's stamp, loads, has an entry for the
  // code, and gives the same position as walking the records.
  const auto indexState = [this](const std::string& wanted) {
    TQXBase base;
    EXPECT_TRUE(Open(base));
    TQXIndUs index;
    index.SetFileFor(path);
    index.ExpectedStamp() = base.Stamp();
    EXPECT_TRUE(index.IndxOpen());
    const bool current = index.IsCurrent() && index.IndxLoad();
    const int entry = index.FindEntry("К"_cp, wanted);
    // When no entry is found the position stays 0, which makes the lambda return false.
    std::int32_t position = entry < 0 ? 0 : index.Column(entry, 0);
    index.IndxClose();
    // The card found by walking the records starts at the position the index gives.
    std::int32_t walked = 0;
    // The walk starts at record 1, and walked stays 0 if no card has the wanted code.
    if (base.GoRecord(1) && base.FindRecordByField("К"_cp, wanted)) walked = base.Position();
    base.BaseClose();
    return current && position != 0 && position == walked;
  };
  job.OnWindowToCard = [](int, TQXBase& card, bool, TQXForm*) {
    card.SetField(kName, std::string(300, 'x'));  // a card that grows over several blocks
  };
  ASSERT_TRUE(job.AddNew(0, code, nullptr, errors));
  EXPECT_EQ(code, "0");
  EXPECT_TRUE(indexState("0"));
  // The edit rewrites a card spanning several blocks, and the index must still point at its start.
  ASSERT_TRUE(Edit("0"));
  EXPECT_TRUE(indexState("0"));
  ExpectDeleteQuestion(kAnswerYes, "Барсик"_cp);
  ASSERT_TRUE(Delete("1"));
  // A delete rebuilds the whole index, with the card the first add did not enter.
  EXPECT_TRUE(indexState("0"));
}

}  // namespace
}  // namespace qx
