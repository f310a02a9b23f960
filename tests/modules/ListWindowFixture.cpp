#include "modules/ListWindowFixture.h"

#include <QDesktopServices>
#include <QPushButton>
#include <filesystem>

#include "platform/Cp1251.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace qx::test {

std::string CageUse::CardWord(int /*kind*/, int form) {
  switch (form) {
    case 0:
      return "клетка"_cp;
    case 2:
      return "клетке"_cp;
    case 3:
      return "клетку"_cp;
    default:
      return "клетки"_cp;
  }
}

CageCardWindow::CageCardWindow() {
  setObjectName("FormMainCard");
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtnOK");
  ok->move(0, 30);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtnCancel");
  cancel->move(100, 30);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CageRob::CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) {
  TQXMainRob::CardToWindow(kind, card, copy, window);
  static_cast<CageCardWindow*>(window)->EditName->setText(ToQString(card.GetField("НМР"_cp)));
}

void CageRob::WindowToCard(int /*kind*/, TQXBase& card, bool /*copy*/, TQXForm* window) {
  card.SetField("НМР"_cp, FromQString(static_cast<CageCardWindow*>(window)->EditName->text()));
}

CageView::CageView(QWidget* host, TQXViewOptions options)
    : TQXMainView(host, std::make_unique<CageRob>(), options) {}

std::vector<TQXViewColumn> CageView::ColumnTable() const {
  return {{.Caption = "Номер"_cp, .WidthValue = 50, .Ascending = true},
          {.Caption = "Признак"_cp, .WidthKind = 2, .WidthValue = 10}};
}

std::vector<std::string> CageView::CardValues(TQXBase& card) {
  return {card.GetField("НМР"_cp), card.GetField("ПРМ"_cp)};
}

bool CageView::ListsCard(TQXBase& card) {
  return SexFilter.empty() || Trim(card.GetField("ПОЛ"_cp)) == SexFilter;
}

TQXForm* CageView::NewCardWindow(int /*kind*/) {
  ++WindowsMade;
  return new CageCardWindow;
}

DesktopRecorder::DesktopRecorder() {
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
  use.SetFileName(dir.File("Klet.QXB"));
}

void ListWindowTest::WriteCards(const std::vector<Card>& cards) {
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
  walk.cards.erase(walk.cards.begin());  // the system record
  return walk.cards;
}

std::unique_ptr<TFormMain> ListWindowTest::MakeWindow(TQXListLayout layout, TQXViewOptions options,
                                                      TQXCopyRule copy) {
  auto window = std::make_unique<TFormMain>(
      layout, copy, [options](TQXPanel* host) { return new CageView(host, options); });
  window->Clone = &clone;
  window->CloneId = clone.CloneId;
  window->View->CloneId = clone.CloneId;
  window->View->Worker->UseItem = &use;
  return window;
}

bool ListWindowTest::ShowWith(TFormMain& window, const std::function<void(TFormMain&)>& step) {
  script.OnShow("FormMain", [step](ShownWindow& shown) {
    step(FormOf(shown));
    if (shown.window()->isVisible()) shown.Close();
  });
  return window.ShowList(true, true, true);
}

std::vector<std::string> ColumnTexts(TQXMainView& view, int column) {
  std::vector<std::string> texts;
  for (int index = 0; index < view.Count(); ++index) {
    texts.push_back(view.GetStoredText(column, view.RowOfIndex(index)));
  }
  return texts;
}

}  // namespace qx::test
