/*
 * Builds the report definition card window and runs its row dialogs. The constructor makes the
 * button panel, top panel, upper pages and lower pages in that order. It then calls
 * SetAlgorithm(false), which needs every page to exist already. The event and excluding-event
 * lists hand their add and edit commands to four methods, and all four go through RunRowDialog.
 * There a TFormMCNDFL or TFormMCDop dialog is shown again until its row is accepted without a
 * duplicate key, and the row is then appended to or replaced in the TRowList. TMainRob moves the
 * window's input to and from the card.
 */
#include "reportry/MainCard.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/Cp1251.h"
#include "reportry/Fields.h"
#include "reportry/MCDop.h"
#include "reportry/MCNDFL.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace reportry {

// Says which cell of a dialog's row must be unique in its list, plus the two refusal texts
// RunRowDialog shows. column counts from 0 in the order TFormEventRow::Row returns.
struct TDuplicateRule {
  int column;            // the data column compared
  const char* addText;   // the refusal when adding
  const char* editText;  // the refusal when editing
};

namespace {

using namespace qx::literals;

// The window opens at 709 by 570 and cannot shrink below 600 by 400. CreateUpperPages may still
// widen it.
constexpr QSize kDesignSize(709, 570);
constexpr QSize kSmallestSize(600, 400);
constexpr int kTopHeight = 52;
constexpr int kUpperPagesHeight = 150;
constexpr int kButtonPanelHeight = 37;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 25;
constexpr int kEditHeight = 22;
constexpr int kPageMargin = 8;
constexpr int kPageFrame = 16;  // a page control's frame around its pages, generously

// Event rows are told apart by the event's name, excluding events by its code.
constexpr TDuplicateRule kEventDuplicates = {
    1, "\rТакое событие уже есть!\r\rДублировать нет смысла.\r"_cp,
    "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp};
constexpr TDuplicateRule kExclusionDuplicates = {
    0, "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp,
    "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp};

constexpr const char* kDaysHint = "( указывается кол-во дней, несколько дней через запятую)"_cp;
constexpr const char* kDatesHint =
    "( указывается дата и месяц года, несколько дней через запятую)"_cp;

// Sizes the label to its text at once, so its width can be read right away; CreateUpperPages
// measures captions this way.
QLabel* NewLabel(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(qx::ToQString(text), parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, QRect geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(qx::ToQString(caption), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

TFormMainCard::TFormMainCard(QWidget* owner, qx::TDllLexicary* catalog)
    : qx::TQXFormMain(owner), catalog_(catalog) {
  setObjectName("FormMainCard");
  resize(kDesignSize);
  setMinimumSize(kSmallestSize);
  qx::TQXAlign::SetAlign(StatusBarQX, qx::TQXAlignKind::Bottom);
  CreateButtons();
  CreateTop();
  CreateUpperPages();
  CreateLowerPages();
  SetAlgorithm(false);
}

// With width 709, codeLeft is 576. The name box runs from 8 to 568, 8 pixels short of the code
// label. The 125-wide code box ends at 701, 8 pixels from the edge.
void TFormMainCard::CreateTop() {
  auto* panel = new qx::TQXPanel(this, "PanelTop");
  panel->resize(width(), kTopHeight);
  qx::TQXAlign::SetAlign(panel, qx::TQXAlignKind::Top);
  const int codeLeft = width() - 133;
  NewLabel(panel, "Название отчета"_cp, 8, 6);
  EditName = NewEdit(panel, "EditName", {8, 22, codeLeft - 16, kEditHeight});
  qx::TQXAlign::SetAnchors(EditName,
                           qx::TQXAnchor::Left | qx::TQXAnchor::Top | qx::TQXAnchor::Right);
  auto* labelCode = NewLabel(panel, "Код отчета"_cp, codeLeft, 6);
  qx::TQXAlign::SetAnchors(labelCode, qx::TQXAnchor::Top | qx::TQXAnchor::Right);
  EditKod = NewEdit(panel, "EditKod", {codeLeft, 22, 125, kEditHeight});
  EditKod->setEnabled(false);
  qx::TQXAlign::SetAnchors(EditKod, qx::TQXAnchor::Top | qx::TQXAnchor::Right);
}

void TFormMainCard::CreateUpperPages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->resize(width(), kUpperPagesHeight);
  qx::TQXAlign::SetAlign(PageControl1, qx::TQXAlignKind::Top);

  TabSheetMain = new QWidget();
  TabSheetMain->setObjectName("TabSheetMain");
  PageControl1->addTab(TabSheetMain, qx::ToQString("Основные сведения"_cp));
  // edit is a reference to a member pointer. Assigning boxes[i].edit below therefore sets
  // EditBirthDays, EditVaccinationDays or EditDaysOfYear itself, even though the array is const.
  struct PeriodBox {
    QLineEdit*& edit;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const PeriodBox boxes[] = {
      {EditBirthDays, "EditBirthDays", "от даты рождения "_cp, kDaysHint},
      {EditVaccinationDays, "EditVaccinationDays", "от последней прививки "_cp, kDaysHint},
      {EditDaysOfYear, "EditDaysOfYear", "дата в году"_cp, kDatesHint},
  };
  // The captions end where the longest ends; the explanations follow the boxes.
  int captionWidth = 0;
  std::vector<QLabel*> captions;
  // The captions are first made at y 0 only to measure them; the second loop moves them into their
  // rows.
  for (const PeriodBox& box : boxes) {
    captions.push_back(NewLabel(TabSheetMain, box.caption, kPageMargin, 0));
    captionWidth = std::max(captionWidth, captions.back()->width());
  }
  // The boxes start 8 pixels after the widest caption, so all three line up.
  const int editLeft = kPageMargin + captionWidth + 8;
  const int editWidth = 130;
  int neededWidth = 0;
  int top = 10;
  // The rows sit at tops 10, 42 and 74, with captions and hints set 3 pixels lower than the box.
  // neededWidth ends as the rightmost hint edge plus the page margin.
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    captions[i]->move(kPageMargin, top + 3);
    boxes[i].edit = NewEdit(TabSheetMain, boxes[i].name, {editLeft, top, editWidth, kEditHeight});
    QLabel* hint = NewLabel(TabSheetMain, boxes[i].hint, editLeft + editWidth + 8, top + 3);
    neededWidth = std::max(neededWidth, hint->geometry().right() + kPageMargin);
    top += 32;
  }

  TabSheetSpecial = new QWidget();
  TabSheetSpecial->setObjectName("TabSheetSpecial");
  PageControl1->addTab(TabSheetSpecial, qx::ToQString("Специальные параметры отчета"_cp));
  // The panel holds the checkboxes above the algorithm text, which fills the rest of the page.
  auto* panelAlg = new qx::TQXPanel(TabSheetSpecial, "PanelAlg");
  panelAlg->resize(width(), 30);
  qx::TQXAlign::SetAlign(panelAlg, qx::TQXAlignKind::Top);
  CheckBoxAlg = new QCheckBox(
      qx::ToQString("Формирование отчета по алгоритму, заданному программно"_cp), panelAlg);
  CheckBoxAlg->setObjectName("CheckBoxAlg");
  CheckBoxAlg->move(kPageMargin, 6);
  CheckBoxAlg->adjustSize();
  CheckBoxAlg->setEnabled(false);
  CheckBoxNO = new QCheckBox(qx::ToQString("Отчет "_cp), panelAlg);
  CheckBoxNO->setObjectName("CheckBoxNO");
  CheckBoxNO->setVisible(false);
  MemoAlg = new QPlainTextEdit(TabSheetSpecial);
  MemoAlg->setObjectName("MemoAlg");
  qx::TQXAlign::SetAlign(MemoAlg, qx::TQXAlignKind::Client);

  // The window grows until the explanations are fully visible in our font.
  const int needed = neededWidth + kPageFrame;
  // The page frame is added on top: a rightmost hint edge at 700 gives 708 + 16 = 724, so the
  // window widens from 709 to 724.
  if (needed > width()) resize(needed, height());
}

// name builds both object names; for example, "Events" gives TabSheetEvents and PanelEvents. The
// page is added to PageControl2, so PageControl2 must exist before this is called.
QWidget* TFormMainCard::AddListPage(const char* name, const char* caption) {
  auto* page = new QWidget();
  page->setObjectName(QString("TabSheet") + name);
  PageControl2->addTab(page, qx::ToQString(caption));
  auto* host = new qx::TQXPanel(page, QString("Panel") + name);
  qx::TQXAlign::SetAlign(host, qx::TQXAlignKind::Client);
  return host;
}

void TFormMainCard::CreateLowerPages() {
  PageControl2 = new QTabWidget(this);
  PageControl2->setObjectName("PageControl2");
  qx::TQXAlign::SetAlign(PageControl2, qx::TQXAlignKind::Client);

  constexpr qx::TQXWidthKind kShare = qx::TQXWidthKind::Weight;
  constexpr qx::TQXWidthKind kDigits = qx::TQXWidthKind::Chars;
  // Each list gets its field codes and headings in one order. The dialogs' SetRow and Row use that
  // order too: three cells for event rows, two for excluding events.
  ListEvents = std::make_unique<TRowList>(
      AddListPage("Events", "События по которым делается отчет"_cp), kEventRow,
      std::vector<TRowColumn>{{"Код события"_cp, kDigits, 10},
                              {"Событие от которого считаем"_cp, kShare, 100},
                              {"Кол-во дней"_cp, kDigits, 10}});
  ListEvents->Master.OnAdd = [this](qx::TQXMaster*) { EventAdd(); };
  ListEvents->Master.OnEdit = [this](qx::TQXMaster*) { EventEdit(); };

  ListExclusions =
      std::make_unique<TRowList>(AddListPage("Exclusions", "Исключающие события"_cp), kExclusionRow,
                                 std::vector<TRowColumn>{{"Код события"_cp, kDigits, 8},
                                                         {"Событие исключающее"_cp, kShare, 100}});
  ListExclusions->Master.OnAdd = [this](qx::TQXMaster*) { ExclusionAdd(); };
  ListExclusions->Master.OnEdit = [this](qx::TQXMaster*) { ExclusionEdit(); };

  // Free texts that nothing reads: kept, and deleted on request; no dialog makes them.
  ListData = std::make_unique<TRowList>(
      AddListPage("Data", ""), kDataRow,
      std::vector<TRowColumn>{
          {"Дата"_cp, kDigits, 8}, {"Данные"_cp, kShare, 70}, {"Значение"_cp, kShare, 30}});
  ListExtra = std::make_unique<TRowList>(AddListPage("Extra", ""), kExtraRow,
                                         std::vector<TRowColumn>{{"---", kShare, 50},
                                                                 {"///", kShare, 50},
                                                                 {"Дата"_cp, kDigits, 8},
                                                                 {"Дата"_cp, kDigits, 8}});
  // These two lists keep only the delete command that TRowList wires up; their rows come only from
  // the card.
  ListData->DisableAddEdit();
  ListExtra->DisableAddEdit();
}

void TFormMainCard::CreateButtons() {
  auto* panel = new qx::TQXPanel(this, "PanelButtons");
  panel->resize(width(), kButtonPanelHeight);
  qx::TQXAlign::SetAlign(panel, qx::TQXAlignKind::Bottom);
  BitBtnOK = NewButton(panel, "BitBtnOK", "Сохранить"_cp);
  BitBtnOK->setGeometry(width() - 2 * kButtonWidth - 16, 6, kButtonWidth, kButtonHeight);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnCancel = NewButton(panel, "BitBtnCancel", "Отменить"_cp);
  BitBtnCancel->setGeometry(width() - kButtonWidth - 8, 6, kButtonWidth, kButtonHeight);
  BitBtnCancel->setAutoDefault(false);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* button : {BitBtnOK, BitBtnCancel}) {
    qx::TQXAlign::SetAnchors(button, qx::TQXAnchor::Top | qx::TQXAnchor::Right);
  }
}

// On: hides "Основные сведения" and PageControl2, lets PageControl1 fill the window and selects
// the algorithm page. Off: docks PageControl1 at the top again and resets its height to 150,
// because filling the window may have stretched it, then selects the main page.
void TFormMainCard::SetAlgorithm(bool on) {
  CheckBoxAlg->setChecked(on);
  MemoAlg->setVisible(on);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMain), !on);
  PageControl2->setVisible(!on);
  // Without the event lists the algorithm's page takes their room.
  qx::TQXAlign::SetAlign(PageControl1, on ? qx::TQXAlignKind::Client : qx::TQXAlignKind::Top);
  if (!on) PageControl1->resize(PageControl1->width(), kUpperPagesHeight);
  PageControl1->setCurrentWidget(on ? TabSheetSpecial : TabSheetMain);
}

// The reminder period boxes and the lists stay editable even when protected.
void TFormMainCard::SetProtected(bool on) {
  CheckBoxNO->setChecked(on);
  EditName->setEnabled(!on);
  MemoAlg->setEnabled(!on);
}

// The dialog lives on the stack with this window as its parent and is gone when RunRowDialog
// returns.
void TFormMainCard::EventAdd() {
  TFormMCNDFL dialog(this, catalog_);
  RunRowDialog(*ListEvents, dialog, true, kEventDuplicates);
}

void TFormMainCard::EventEdit() {
  TFormMCNDFL dialog(this, catalog_);
  RunRowDialog(*ListEvents, dialog, false, kEventDuplicates);
}

void TFormMainCard::ExclusionAdd() {
  TFormMCDop dialog(this, catalog_);
  RunRowDialog(*ListExclusions, dialog, true, kExclusionDuplicates);
}

void TFormMainCard::ExclusionEdit() {
  TFormMCDop dialog(this, catalog_);
  RunRowDialog(*ListExclusions, dialog, false, kExclusionDuplicates);
}

void TFormMainCard::RunRowDialog(TRowList& list, TFormEventRow& dialog, bool adding,
                                 const TDuplicateRule& rule) {
  // Adding passes -1 as the row to skip, so HasOther checks every row. Editing skips the edited
  // row, so saving it unchanged is not refused. Editing with nothing selected does nothing.
  const int row = adding ? -1 : list.SelectedRow();
  if (!adding) {
    if (row < 0) return;
    dialog.SetRow(list.Cells(row));
  }
  // After a refusal the same dialog comes back with the input still in it.
  while (dialog.exec() == QDialog::Accepted) {
    const std::vector<std::string> cells = dialog.Row();
    // rule.column indexes the dialog's row: 1 picks the name out of code, name and days; 0 picks
    // the code out of code and name.
    const std::string key = qx::Trim(cells[static_cast<std::size_t>(rule.column)]);
    // An empty key is never counted as a duplicate, so several rows may leave it blank.
    if (!key.empty() && list.HasOther(rule.column, key, row)) {
      qx::MessageOk("Внимание!"_cp, adding ? rule.addText : rule.editText, "Вернуться"_cp);
      continue;
    }
    if (adding) {
      list.Append(cells);
    } else {
      list.Replace(row, cells);
    }
    return;
  }
}

// The name box gets the focus only when SetProtected has left it enabled.
void TFormMainCard::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  if (EditName->isEnabled()) EditName->setFocus();
}

qx::TQXForm* NewMainCard(QWidget* owner, qx::TDllLexicary* catalog) {
  return new TFormMainCard(owner, catalog);
}

}  // namespace reportry
