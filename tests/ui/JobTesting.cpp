/*
 * Implements the card-job test helpers. TestList fills rows from cards and creates a
 * TestCardWindow, into which TestJob copies "ФМ" and from which it reads it back. HeadlessAnswers
 * answers the questions a job asks, and WatchingMessages lets a test look at the file just before
 * each answer. FileIsFree checks that nothing holds a database file, PumpUntil runs the event loop
 * until a condition holds, and JobFileTest prepares the file and links the job to the use item.
 */
#include "JobTesting.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <thread>

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace qx::test {

// The _cp literal gives CP1251 bytes, the form field names take in the cards.
const std::string kName = "ФМ"_cp;
const std::string kTag = "ТЕГ"_cp;

std::string TestUse::CardWord(int /*kind*/, int form) {
  // Six forms indexed by form; any form outside 0 to 5 gives an empty word.
  static const std::array<const char*, 6> kWords = {"клетка"_cp, "клетки"_cp,  "клетке"_cp,
                                                    "клетку"_cp, "клеткой"_cp, "клетке"_cp};
  return form >= 0 && form < 6 ? kWords[static_cast<std::size_t>(form)] : "";
}

std::string TestUse::CardTitle(int /*kind*/, TQXBFields& card) {
  return card.GetField(kName);
}

TestCardWindow::TestCardWindow() {
  setObjectName("TestCardWindow");
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("ButtonOK");
  ok->move(0, 30);
  // Clicking OK or Cancel ends the dialog with an accepted or a rejected result.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("ButtonCancel");
  cancel->move(100, 30);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TestJob::CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) {
  // The base class's part runs first; then the name goes into the edit.
  TQXBVisItJobIt::CardToWindow(kind, card, copy, window);
  if (auto* cardWindow = dynamic_cast<TestCardWindow*>(window)) {
    cardWindow->EditName->setText(ToQString(card.GetField(kName)));
  }
}

// Windows of other types leave the card unchanged.
void TestJob::WindowToCard(int /*kind*/, TQXBase& card, bool /*copy*/, TQXForm* window) {
  if (auto* cardWindow = dynamic_cast<TestCardWindow*>(window)) {
    card.SetField(kName, FromQString(cardWindow->EditName->text()));
  }
}

TestForm::TestForm() {
  resize(400, 300);
  PanelMain = new TQXPanel(this, "PanelMain");
  TQXAlign::SetAlign(PanelMain, TQXAlignKind::Client);
  auto* other = new QPushButton("Other", this);
  other->setObjectName("ButtonOther");
  // Aligned to the bottom, so PanelMain, the client, fills the rest of the window.
  TQXAlign::SetAlign(other, TQXAlignKind::Bottom);
  ButtonOther = other;
}

void TestForm::ListSelectionChanged(int tag) {
  ++selectionChanges;
  lastTag = tag;
}

TestList::TestList(QWidget* hostPanel) : TQXBVisIt(hostPanel) {
  // The chain is built from its end: column 1 first, then column 0 with column 1 as its next, hung
  // on the head's Next. SortState = 1 on column 0 makes the list start sorted by name.
  std::unique_ptr<TQXColLiItem> chain = AddColumn(1,
                                                  {.WidthKind = TQXWidthKind::Weight,
                                                   .WidthValue = 1,
                                                   .SortMode = TQXSortMode::ToggleAscending,
                                                   .ValueMode = TQXValueMode::Stored},
                                                  nullptr);
  Columns->Next = AddColumn(0,
                            {.WidthKind = TQXWidthKind::Weight,
                             .WidthValue = 3,
                             .SortMode = TQXSortMode::ToggleAscending,
                             .SortState = 1,
                             .ValueMode = TQXValueMode::Stored},
                            std::move(chain));
  // Sections before layout, in the same order SetColumns uses.
  BuildSections();
  LayoutColumns();
}

void TestList::BeginFill(TQXBase& /*card*/) {
  ++fills;
}

void TestList::AddCardRow(TQXBase& card, std::vector<std::string>& /*prepared*/) {
  // The "К" field is both the row's key and column 1's value; the cell values go in column order
  // before AppendRow.
  const std::string code = card.GetField("К"_cp);
  AddRowKey(0, code);
  AddCellValue(0, card.GetField(kName));
  AddCellValue(1, code);
  AppendRow();
}

void TestList::MakeCardWindow(int /*kind*/, TQXForm*& window) {
  window = new TestCardWindow;
}

std::vector<std::string> TestList::Names() {
  std::vector<std::string> names;
  for (int index = 0; index < Count(); ++index) {
    // RowOfIndex turns a display position into a row number.
    names.push_back(GetStoredText(0, RowOfIndex(index)));
  }
  return names;
}

std::string TestList::SelectedCode() {
  int kind = -1;
  std::string code;
  // Only the code is returned; the kind is dropped.
  SelectedCard(kind, code);
  return code;
}

bool FileIsFree(const std::string& path) {
  // A nonzero hold byte means another program holds the file. Otherwise the file must also open
  // for reading and writing, and the handle is closed again at once.
  if (RawBase::FromFile(path).Hold() != 0) return false;
  FileSystem& files = RealFileSystem();
  const FileSystem::Handle handle = files.OpenReadWrite(path);
  if (handle == FileSystem::kNoHandle) return false;
  files.Close(handle);
  return true;
}

int WatchingMessages::Ask(const MessageRequest& request) {
  // before_ sees the question before it is answered, for example to check the file while a dialog
  // would be open.
  before_(request);
  return answers_.Ask(request);
}

void WatchingMessages::ShowInfo(const std::string& caption, const std::string& closeText,
                                const std::vector<std::string>& lines) {
  answers_.ShowInfo(caption, closeText, lines);
}

int HeadlessAnswers::Ask(const MessageRequest& request) {
  switch (request.kind) {
    case MessageKind::Ok:
    case MessageKind::OkCancel:
      return kAnswerOk;
    case MessageKind::YesNo:
      return kAnswerYes;
    case MessageKind::RetryAbortTimed:
      // Bounded, so that a file nobody lets go ends the program instead of hanging the test.
      if (++retries < 100000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return kAnswerRetry;
      }
      break;
    default:
      break;
  }
  ++unexpected;
  // A Cancel question gets Cancel and every other refused kind gets Abort; both are counted as
  // unexpected.
  return request.kind == MessageKind::Cancel ? kAnswerCancel : kAnswerAbort;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    // done is tested before the clock, so a condition that already holds returns true even with a
    // zero limit.
    if (clock.elapsed() > limit.count()) return false;
    QEventLoop loop;
    // A local loop quit by a 10 ms timer runs the pending events, timers included, and then
    // returns.
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void JobFileTest::SetUp() {
  use.SetFileName(path);
  // A failure here stops SetUp and the test; the job's use item is set only after the file is
  // prepared.
  ASSERT_TRUE(use.PrepareDatabase(true, true, true));
  job.UseItem = &use;
}

Card JobFileTest::CardCoded(const std::string& code) {
  for (const Card& card : Cards()) {
    // Returns the first card holding the entry "К" with exactly this code.
    if (std::find(card.begin(), card.end(), Entry{"К"_cp, code}) != card.end()) return card;
  }
  return {};
}

std::vector<Card> JobFileTest::Cards() {
  std::vector<Card> cards = ReadCards();
  // The first card read is the field dictionary.
  if (!cards.empty()) cards.erase(cards.begin());  // the field dictionary
  return cards;
}

}  // namespace qx::test
