// The visible item: the list filled from the file with one key per row, the refresh timer that
// notices another program's changes (also one in another process), and the row actions with
// their form lock and the selection they leave.
#include "ui/TQXBVisIt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "JobTesting.h"
#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "support_ui/WindowScript.h"

namespace qx {
namespace {

using namespace std::chrono_literals;
using test::kName;

// The name of the card's code field in the file's CP1251 encoding; every card and lookup in these
// tests keys on it.
const std::string kCode = "К"_cp;

// Takes the name as UTF-8 source text and stores it as CP1251, so the card compares byte for byte
// with what the file and the list hold.
Card Rabbit(const std::string& code, const char* name) {
  return {{kCode, code}, {kName, Utf8ToCp1251(name)}};
}

// Converts expected names to CP1251, the encoding list->Names() returns, so whole vectors can be
// compared directly.
std::vector<std::string> Cp(const std::vector<const char*>& texts) {
  std::vector<std::string> converted;
  for (const char* text : texts) converted.push_back(Utf8ToCp1251(text));
  return converted;
}

// Three cards listed by name: Аргус (3), Барсик (1), Мурка (2).
class VisItTest : public test::JobFileTest {
 protected:
  void SetUp() override {
    JobFileTest::SetUp();
    // Cards go in with codes 1, 2 and 3, so positions[i] is the file position of the card with
    // code i+1, which Rename relies on.
    positions = {Add(Rabbit("1", "Барсик")), Add(Rabbit("2", "Мурка")), Add(Rabbit("3", "Аргус"))};
    form = std::make_unique<test::TestForm>();
    form->show();
    list = new test::TestList(form->PanelMain);
    list->JobItem = &job;
    job.VisItem = list;
    // The list starts suspended, so this fill is the only one until a test calls Resume.
    ASSERT_TRUE(list->Reload(false, true, true, true));
    // Another program's file held for a moment: the open question answers "Повтор" itself.
    messages.AnswerAll(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic);
  }

  // Changes a card as another program would: open, change, close.
  void Rename(int card, const char* name) {
    // Keeps the code card+1 at that position, so Rename(1, "Альфа") rewrites the card with code
    // "2".
    ASSERT_TRUE(Store(positions[card], Rabbit(IntText(card + 1), name)));
  }

  // A member initialiser runs in the fixture's constructor, so the QApplication exists before
  // SetUp creates any widget.
  QApplication& application = EnsureApplication();
  std::vector<std::int32_t> positions;
  std::unique_ptr<test::TestForm> form;
  test::TestList* list = nullptr;  // a child of the form's panel
  int kind = -1;
  std::string code;
  // The row actions write kind, code and errors; errors starts at 99 so a later check for 0 or -1
  // proves the call set it.
  int errors = 99;
};

TEST_F(VisItTest, ReloadListsEveryCardWithItsKey) {
  EXPECT_EQ(list->Names(), Cp({"Аргус", "Барсик", "Мурка"}));
  // Rows are positions in RowKeys, in file order, while indexes are display positions sorted by
  // name: here RowOfIndex(0) (Аргус) is row 2, whose card is code "3", and RowOfCard(0, "2") is
  // row 1.
  EXPECT_EQ(list->RowKeys, (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_TRUE(list->CardOfRow(list->RowOfIndex(0), kind, code));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(code, "3");
  EXPECT_EQ(list->RowOfCard(0, "2"), 1);
  EXPECT_EQ(list->RowOfCard(1, "2"), -1);
  EXPECT_FALSE(list->CardOfRow(3, kind, code));
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(code, "");
  // KeyOf pads the kind to KindDigits digits before the code: kind 2 with 3 digits gives "002",
  // then "15"; with one digit, kind 0 and code "1" give "01".
  list->KindDigits = 3;
  EXPECT_EQ(list->KeyOf(2, "15"), "00215");

  // With no file name Reload fails and clears both the shown rows and RowKeys.
  use.SetFileName("");
  EXPECT_FALSE(list->Reload(false, false, false, false));
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->RowKeys.empty());
}

// Suspension is counted: the timer runs only while the count is 0, and extra Resume calls leave it
// at 0, so a single Suspend afterwards stops the timer again.
TEST_F(VisItTest, TimerRunsOnlyWhileNothingSuspendsIt) {
  QTimer* timer = list->RefreshTimer;
  EXPECT_EQ(timer->objectName(), "PanelMainQXBVisItTimer");
  // One tick a second, which is why the waits that expect no refresh last 1300 ms, longer than one
  // tick.
  EXPECT_EQ(timer->interval(), 1000);
  // Suspended from creation until the module resumes it.
  EXPECT_EQ(list->SuspendCount(), 1);
  EXPECT_FALSE(timer->isActive());
  list->Resume();
  EXPECT_TRUE(timer->isActive());
  list->Suspend();
  list->Suspend();
  list->Resume();
  EXPECT_FALSE(timer->isActive());
  list->Resume();
  list->Resume();  // never below 0
  EXPECT_EQ(list->SuspendCount(), 0);
  EXPECT_TRUE(timer->isActive());
  list->Suspend();
  EXPECT_FALSE(timer->isActive());
}

TEST_F(VisItTest, RefreshFollowsAnotherProgramsChangesAndKeepsTheSelection) {
  list->SelectCard(0, "2");
  ASSERT_EQ(list->SelectedCode(), "2");
  // fills counts how often the list has been read from the file; comparing it before and after
  // pumping shows whether a refresh happened.
  const int fills = list->fills;

  // Suspended: the change waits.
  ASSERT_NE(Add(Rabbit("0", "Васька")), 0);
  EXPECT_FALSE(test::PumpUntil([&] { return list->fills > fills; }, 1300ms));

  list->Resume();
  // A look-up through the use item's cache takes the file's new stamp as seen: the list must
  // still notice the change.
  EXPECT_TRUE(use.CodeExists(0, "0"));
  EXPECT_TRUE(test::PumpUntil([&] { return list->Count() == 4; }, 2000ms));
  // Васька sorts between Барсик and Мурка, so the selected card (code "2", Мурка) moves from index
  // 2 to index 3: the selection follows the code, not the index.
  EXPECT_EQ(list->Names(), Cp({"Аргус", "Барсик", "Васька", "Мурка"}));
  EXPECT_EQ(list->SelectedCode(), "2");
  EXPECT_EQ(list->SelectedIndex(), 3);
  EXPECT_TRUE(form->isEnabled());

  // The selected card moves to the top of the list.
  Rename(1, "Альфа");
  // Альфа sorts before Аргус, so the renamed card with code "2" becomes index 0 while it stays
  // selected.
  EXPECT_TRUE(test::PumpUntil([&] { return list->Names().front() == "Альфа"_cp; }, 2000ms));
  EXPECT_EQ(list->SelectedCode(), "2");
  EXPECT_EQ(list->SelectedIndex(), 0);

  // Without a change nothing is read again.
  const int settled = list->fills;
  EXPECT_FALSE(test::PumpUntil([&] { return list->fills > settled; }, 1300ms));
}

TEST_F(VisItTest, RowEventsCarryTheCardAndTellTheOwnerForm) {
  std::vector<std::string> seen;
  list->OnSelectCard = [&](TQXBVisIt* sender, int row, int cardKind, const std::string& card) {
    EXPECT_EQ(sender, list);
    seen.push_back(IntText(row) + ":" + IntText(cardKind) + ":" + card);
  };
  const int before = form->selectionChanges;
  // Display index 0 is Аргус, row 2 with code "3", reported as "2:0:3"; index -1 clears the
  // selection and reports row and kind -1 with an empty code. Each change also reaches the owner
  // form.
  list->SelectIndex(0);
  list->SelectIndex(-1);
  EXPECT_EQ(seen, (std::vector<std::string>{"2:0:3", "-1:-1:"}));
  EXPECT_EQ(form->selectionChanges, before + 2);
  EXPECT_EQ(form->lastTag, 0);
}

TEST_F(VisItTest, EditRowLocksTheFormWhileTheWindowIsOpen) {
  list->Resume();
  list->SelectCard(0, "1");
  // Focus is moved off the list first, so the check after the window closes shows that the form
  // gives focus back to the widget that had it.
  form->ButtonOther->setFocus();
  WindowScript script;
  script.OnShow("TestCardWindow", [&](ShownWindow& shown) {
    EXPECT_FALSE(form->isEnabled());
    // The list goes on refreshing behind the card window.
    EXPECT_EQ(list->SuspendCount(), 0);
    EXPECT_TRUE(list->RefreshTimer->isActive());
    // While the card window is open the file is not held, so other programs can still use it.
    EXPECT_TRUE(test::FileIsFree(path));
    EXPECT_EQ(shown.Text("EditName"), "Барсик");
    static_cast<QLineEdit*>(shown.Find("EditName", "QLineEdit"))->setText("Ящер");
    shown.Click("ButtonOK");
  });
  EXPECT_TRUE(list->EditRow(kind, code, errors));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(code, "1");
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(form->focusWidget(), form->ButtonOther);
  EXPECT_EQ(list->SuspendCount(), 0);
  // The renamed card Ящер sorts last, and the selection stays on its code "1".
  EXPECT_EQ(list->Names(), Cp({"Аргус", "Мурка", "Ящер"}));
  EXPECT_EQ(list->SelectedCode(), "1");
}

TEST_F(VisItTest, AddRowSelectsTheNewCard) {
  list->SelectCard(0, "2");
  WindowScript script;
  script.OnShow("TestCardWindow", [&](ShownWindow& shown) {
    EXPECT_EQ(shown.Text("EditName"), "");
    static_cast<QLineEdit*>(shown.Find("EditName", "QLineEdit"))->setText("Борис");
    shown.Click("ButtonOK");
  });
  // AddNewRow reads kind as input: the kind of card to add.
  kind = 0;
  EXPECT_TRUE(list->AddNewRow(kind, code, errors));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(list->Names(), Cp({"Аргус", "Барсик", "Борис", "Мурка"}));
  EXPECT_EQ(list->SelectedCode(), "0");
  // The list was never resumed in this test, so the count is still the 1 it had at creation.
  EXPECT_EQ(list->SuspendCount(), 1);  // as the row action found it
}

TEST_F(VisItTest, DeleteRowSelectsTheSamePositionAgain) {
  // Both passes delete display index 1; after the second only Аргус is left, so the selection
  // falls to min(1, 0) = 0. Each delete first asks a yes/no question naming the card, answered
  // yes.
  for (const auto& [index, name, left] :
       {std::tuple{1, "Барсик", std::vector<const char*>{"Аргус", "Мурка"}},
        std::tuple{1, "Мурка", std::vector<const char*>{"Аргус"}}}) {
    list->SelectIndex(index);
    messages.Expect(kAnswerYes).Kind(MessageKind::YesNo).TextContains(Utf8ToCp1251(name));
    EXPECT_TRUE(list->DeleteRow(kind, code, errors));
    EXPECT_EQ(list->Names(), Cp(left));
    // The same position, or the last row when the list got shorter than that.
    EXPECT_EQ(list->SelectedIndex(), std::min<int>(index, list->Count() - 1));
  }
}

TEST_F(VisItTest, UnlockRowSelectsTheCardAgain) {
  // Stores the card with the edit-lock field set, as a program holding it open would leave it.
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "Барсик"_cp}, {"И"_cp, "1"}}));
  list->SelectCard(0, "1");
  messages.Expect(kAnswerOk).Kind(MessageKind::Ok);
  messages.Expect(kAnswerOk).Kind(MessageKind::OkCancel);
  // Unlocking asks an OK message and then an OK/Cancel question; afterwards the card equals the
  // plain two-field card, so the lock field is gone.
  EXPECT_TRUE(list->UnlockRow(kind, code, errors));
  EXPECT_EQ(code, "1");
  EXPECT_EQ(CardCoded("1"), Rabbit("1", "Барсик"));
  EXPECT_EQ(list->SelectedCode(), "1");
}

// Without a selection PickRow returns false, leaves kind at -1 and keeps the form open; with one
// it accepts and hides the form.
TEST_F(VisItTest, PickRowClosesTheChoosingWindowOnlyWithASelection) {
  list->SelectIndex(-1);
  EXPECT_FALSE(list->PickRow(kind, code));
  EXPECT_EQ(kind, -1);
  EXPECT_TRUE(form->isVisible());

  list->SelectCard(0, "2");
  EXPECT_TRUE(list->PickRow(kind, code));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(code, "2");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

// A list that allows no row action.
class RefusingList : public test::TestList {
 public:
  using TestList::TestList;
  bool CanPick(int) override { return false; }
  bool CanAdd(int) override { return false; }
  bool CanEdit(int) override { return false; }
  bool CanDelete(int) override { return false; }
  bool CanUnlock(int) override { return false; }
};

TEST_F(VisItTest, ARowActionThatIsNotAllowedDoesNothing) {
  // The list is a child of the form's panel; deleting it removes it from the panel before the
  // refusing list takes its place.
  delete list;
  auto* refusing = new RefusingList(form->PanelMain);
  refusing->JobItem = &job;
  job.VisItem = refusing;
  ASSERT_TRUE(refusing->Reload(false, false, false, false));
  refusing->SelectCard(0, "1");
  // A byte snapshot of the file, so the end of the test can show that no refused action wrote
  // anything.
  const std::string before = Bytes();
  // No window and no question may come: the scripted handler fails on any.
  EXPECT_FALSE(refusing->PickRow(kind, code));
  // kind is set to 0 inline because AddNewRow reads it as the kind to add. After the refusals
  // errors is -1.
  EXPECT_FALSE(refusing->AddNewRow(kind = 0, code, errors));
  EXPECT_FALSE(refusing->EditRow(kind, code, errors));
  EXPECT_FALSE(refusing->DeleteRow(kind, code, errors));
  EXPECT_FALSE(refusing->UnlockRow(kind, code, errors));
  EXPECT_EQ(errors, -1);
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isEnabled());
}

// Another process adds, edits and deletes cards through the jobs, without a screen, while this
// one shows the list.
TEST_F(VisItTest, AnotherProcessChangesTheFileWhileTheListIsShown) {
  list->SelectCard(0, "2");
  list->Resume();
  // The child process works without a screen: its own use item and job on the same file, every
  // card window answered OK, and any question counted as unexpected by HeadlessAnswers.
  test::ForkedProcess child([this](test::ForkedProcess::Channel& channel) {
    test::HeadlessAnswers answers;
    SetMessageHandler(&answers);
    test::TestUse childUse;
    childUse.SetFileName(path);
    test::TestJob childJob;
    childJob.UseItem = &childUse;
    std::string name;
    childJob.OnShowCard = [](int, TQXForm*, bool) { return 1; };
    childJob.OnWindowToCard = [&](int, TQXBase& card, bool, TQXForm*) {
      card.SetField(kName, name);
    };
    // Each command byte gets one reply byte, '+' on success: 'a' adds a card and expects code "0",
    // 'e' renames card "2", 'd' deletes card "3". A 0 byte ends the loop; exit code 2 means a
    // reply could not be sent, 3 an unexpected question.
    for (char command = channel.Receive(); command != 0; command = channel.Receive()) {
      std::string card;
      int childErrors = 0;
      bool done = false;
      if (command == 'a') {
        name = "Васька"_cp;
        done = childJob.AddNew(0, card, nullptr, childErrors) && card == "0";
      } else if (command == 'e') {
        name = "Альфа"_cp;
        done = childJob.EditJob(0, card = "2", false, nullptr, childErrors);
      } else if (command == 'd') {
        done = childJob.DeleteJob(0, card = "3", childErrors);
      }
      if (!channel.Send(done ? '+' : '-')) return 2;
    }
    return answers.unexpected == 0 ? 0 : 3;
  });
  test::ForkedProcess::Channel& channel = child.channel();

  // Each step waits for the child's '+', then pumps events for up to 2 s until the list shows the
  // change, and checks that the selection stayed on card "2".
  const auto step = [&](char command, const std::function<bool()>& shown) {
    ASSERT_TRUE(channel.Send(command));
    ASSERT_EQ(channel.Receive(), '+') << command;
    EXPECT_TRUE(test::PumpUntil(shown, 2000ms)) << command;
    EXPECT_EQ(list->SelectedCode(), "2") << command;
  };
  step('a', [&] { return list->Count() == 4; });
  EXPECT_EQ(list->Names(), Cp({"Аргус", "Барсик", "Васька", "Мурка"}));
  step('e', [&] { return list->Names().front() == "Альфа"_cp; });
  EXPECT_EQ(list->SelectedIndex(), 0);
  step('d', [&] { return list->Count() == 3; });
  // Deleting card "3" (Аргус) leaves Альфа first, so the selected card "2" stays at index 0.
  EXPECT_EQ(list->Names(), Cp({"Альфа", "Барсик", "Васька"}));
  EXPECT_EQ(list->SelectedIndex(), 0);
  EXPECT_TRUE(form->isEnabled());

  // A 0 byte ends the child's command loop; Wait returns its exit code.
  channel.Send(0);
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
}  // namespace qx
