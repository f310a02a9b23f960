/*
 * Implements the cage test module and the list window fixture. CageView lists each card's name and
 * mark, filters by sex and makes one-edit card windows, and CageRob copies the name between those
 * windows and the card. The fixture points a clone at its temporary folder, writes and reads the
 * cage file through TQXBase, builds list windows wired to that clone and use, and shows them while
 * a window script runs a test's step. DesktopRecorder catches file URLs meant for the desktop.
 */
#include "modules/ListWindowFixture.h"

#include <QDesktopServices>
#include <filesystem>

#include "platform/Cp1251.h"
#include "services/CardWords.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace qx::test {

std::string CageUse::CardWord(int /*kind*/, int form) {
  // The kind is ignored because every card is a cage; the form picks a word from the two rows.
  static constexpr TCardWords kWords = {
      {"клетка"_cp, "клетки"_cp, "клетке"_cp, "клетку"_cp, "клеткой"_cp, "клетке"_cp},
      {"клетки"_cp, "клеток"_cp, "клеткам"_cp, "клетки"_cp, "клетками"_cp, "клетках"_cp}};
  return kWords.Of(form);
}

void CageRob::CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) {
  // The base part runs first; the cast relies on the window having come from NewCardWindow.
  TQXMainRob::CardToWindow(kind, card, copy, window);
  static_cast<OneFieldCardWindow*>(window)->EditName->setText(ToQString(card.GetField(kCageName)));
}

void CageRob::WindowToCard(int /*kind*/, TQXBase& card, bool /*copy*/, TQXForm* window) {
  // Only the name goes back to the card; the base class is not called here.
  card.SetField(kCageName, FromQString(static_cast<OneFieldCardWindow*>(window)->EditName->text()));
}

CageView::CageView(QWidget* host, TQXViewOptions options)
    : TQXMainView(host, std::make_unique<CageRob>(), options) {}

std::vector<TQXViewColumn> CageView::ColumnTable() const {
  return {{.Caption = "Номер"_cp, .WidthValue = 50, .Ascending = true},
          {.Caption = "Признак"_cp, .WidthKind = TQXWidthKind::Chars, .WidthValue = 10}};
}

void CageView::CardValues(TQXBFields& card, std::vector<std::string>& values) const {
  values.push_back(card.GetField(kCageName));
  values.push_back(card.GetField(kMark));
}

bool CageView::ListsCard(TQXBFields& card) const {
  // The stored sex is trimmed, so padding in that field does not hide the card.
  return SexFilter.empty() || Trim(card.GetField(kSex)) == SexFilter;
}

TQXForm* CageView::NewCardWindow(int /*kind*/) {
  // Counted so that tests can tell whether a card window was opened.
  ++WindowsMade;
  return new OneFieldCardWindow(kCardWindowNames);
}

DesktopRecorder::DesktopRecorder() {
  // While this handler is registered, QDesktopServices::openUrl passes file URLs to Open instead
  // of the desktop; the destructor removes it again.
  QDesktopServices::setUrlHandler("file", this, "Open");
}

DesktopRecorder::~DesktopRecorder() {
  QDesktopServices::unsetUrlHandler("file");
}

ListWindowTest::ListWindowTest() {
  EnsureApplication();
  clone.PathData = dir.Path();
  clone.PrnPath = dir.Path();
  // The year folder the full layout asks for; the tests of asking remove it.
  std::filesystem::create_directory(dir.File("2012"));
  use.SetFileName(dir.File(schema::kCageFile.FileName()));
}

void ListWindowTest::WriteCards(const std::vector<Card>& cards) {
  // Prepares the file first, then appends each card after the system record through a separate
  // handle.
  ASSERT_TRUE(use.PrepareDatabase(false, false, false));
  TQXBase base;
  base.SetFileName(use.DbFileName());
  ASSERT_TRUE(base.BaseOpen());
  for (const Card& card : cards) ASSERT_TRUE(AddTo(base, card));
  ASSERT_TRUE(base.BaseClose());
}

std::vector<Card> ListWindowTest::ReadCards() {
  TQXBase base;
  base.SetFileName(use.DbFileName());
  if (!base.BaseOpen()) return {};
  CardWalk walk = WalkCards(base);
  base.BaseClose();
  // The walk includes the system record at the front; it is dropped once the base is closed.
  walk.cards.erase(walk.cards.begin());  // the system record
  return walk.cards;
}

std::unique_ptr<TFormMain> ListWindowTest::MakeWindow(TQXListLayout layout, TQXViewOptions options,
                                                      TQXCopyRule copy) {
  auto window = std::make_unique<TFormMain>(
      layout, copy, [options](TQXPanel* host) { return new CageView(host, options); });
  // The window and its view share the fixture's clone and id, and the worker reaches the fixture's
  // cage file through use.
  window->Clone = &clone;
  window->CloneId = clone.CloneId;
  window->View->CloneId = clone.CloneId;
  window->View->Worker->UseItem = &use;
  return window;
}

bool ListWindowTest::ShowWith(TFormMain& window, const std::function<void(TFormMain&)>& step) {
  // The handler must be in place before ShowList shows FormMain.
  script.OnShow("FormMain", [step](ShownWindow& shown) {
    step(FormOf(shown));
    if (shown.window()->isVisible()) shown.Close();
  });
  return window.ShowList(true, true, true);
}

std::vector<std::string> ColumnTexts(TQXMainView& view, int column) {
  std::vector<std::string> texts;
  for (int index = 0; index < view.Count(); ++index) {
    // RowOfIndex maps a display position to its stored row, so the texts follow the list's sort.
    texts.push_back(view.GetStoredText(column, view.RowOfIndex(index)));
  }
  return texts;
}

}  // namespace qx::test
