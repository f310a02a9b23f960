#pragma once
// Helpers of the card-job and visible-item tests: a use class with nouns of its own, a tiny card
// window, a job that moves one field between them, a list of name and code, a check that no
// program holds the file, a message handler that looks at the file before each question, child
// processes, and the event loop run until a condition holds.

#include <QLineEdit>
#include <chrono>
#include <functional>
#include <string>

#include "services/QXMsg.h"
#include "storage/QXBUseIt.h"
#include "support/DatabaseFixture.h"
#include "support/ForkedProcess.h"
#include "ui/TQXBVisIt.h"
#include "ui/TQXBVisItJobIt.h"
#include "ui/TQXForm.h"
#include "ui/TQXPanel.h"

namespace qx::test {

extern const std::string kName;  // "ФМ", the one field the card window edits
extern const std::string kTag;   // "ТЕГ", a mark the stress test gives each card it adds

// Cards named with the forms of "клетка", so that a message shows which form it used; the
// delete question names a card by its "ФМ".
class TestUse : public TQXBUseIt {
 public:
  std::string CardWord(int kind, int form) override;
  std::string CardTitle(int kind, TQXBFields& card) override;
};

// The card window: the card's name in "EditName", "ButtonOK" and "ButtonCancel".
class TestCardWindow : public TQXForm {
 public:
  TestCardWindow();
  QLineEdit* EditName;
};

// Moves "ФМ" between the card and a TestCardWindow (other windows are left alone).
class TestJob : public TQXBVisItJobIt {
 public:
  void CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) override;
  void WindowToCard(int kind, TQXBase& card, bool copy, TQXForm* window) override;
};

// A list window: the list on "PanelMain", a button "ButtonOther" beside it, and a count of the
// selection changes the list reports.
class TestForm : public TQXForm {
 public:
  TestForm();
  void ListSelectionChanged(int tag) override;

  TQXPanel* PanelMain;
  QWidget* ButtonOther;
  int selectionChanges = 0;
  int lastTag = -1;
};

// Column 0 the name (sorted ascending), column 1 the code; its card window is a TestCardWindow.
class TestList : public TQXBVisIt {
 public:
  explicit TestList(QWidget* hostPanel);
  void BeginFill(TQXBase& card) override;
  void AddCardRow(TQXBase& card, std::vector<std::string>& prepared) override;
  void MakeCardWindow(int kind, TQXForm*& window) override;
  // The names in display order.
  std::vector<std::string> Names();
  std::string SelectedCode();

  int fills = 0;  // how often the list was filled from the file
};

// True when the file's hold byte is 0 and its lock can be taken (and is let go again).
bool FileIsFree(const std::string& path);

// Answers through another handler, after `before` has seen the request.
class WatchingMessages : public MessageHandler {
 public:
  WatchingMessages(MessageHandler& answers, std::function<void(const MessageRequest&)> before)
      : answers_(answers), before_(std::move(before)) {}
  int Ask(const MessageRequest& request) override;
  void ShowInfo(const std::string& caption, const std::string& closeText,
                const std::vector<std::string>& lines) override;

 private:
  MessageHandler& answers_;
  std::function<void(const MessageRequest&)> before_;
};

// The answers of a program without a screen that wants every job to go through: "OK", "Да" and
// "Разрешить", and "Повтор" to a file another program holds (after a short wait, as the
// dialog's timer would). Any other question is refused and counted as unexpected.
class HeadlessAnswers : public MessageHandler {
 public:
  int Ask(const MessageRequest& request) override;
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}

  int unexpected = 0;
  int retries = 0;
};

// Child programs in the tests of several programs on one file.
using ForkedProcess = qx::ForkedProcess;

// Runs the event loop in short slices until `done` holds or `limit` has passed; true when it
// holds.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A database of the use class's kind in the test folder: the field dictionary and the cards
// the test adds, a use item and a job item on it.
class JobFileTest : public DatabaseTest {
 protected:
  void SetUp() override;

  // The card with that code, or none.
  Card CardCoded(const std::string& code);
  // The cards after the field dictionary.
  std::vector<Card> Cards();

  TestUse use;
  TestJob job;
};

}  // namespace qx::test
