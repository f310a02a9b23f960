/*
 * Builds the main window: module buttons, a panel listing the report definitions, two catalog
 * buttons, a balance panel with one column per kind of ledger card, and a calendar. The
 * constructor places every control at its written geometry, and FitTexts then widens the left
 * column and the balance columns to fit the texts in the window's font, enlarging the window to
 * match. Each button runs its module through RunModule, which reads Paths() at the moment of the
 * press. After the report definition or balance module returns true, RefillReportList or
 * RecomputeBalance rereads the matching card file through ForEachCard.
 */
#include "TForm1.h"

#include <QEvent>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <array>
#include <vector>

#include "CardFileReader.h"
#include "RabbitPaths.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/LedgerCard.h"
#include "schema/ReportCard.h"
#include "services/Numbers.h"
#include "services/QXMsg.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;

// The window's size before FitTexts. Only the width grows there; the height stays fixed.
constexpr int kWidth = 661;
constexpr int kHeight = 486;
constexpr int kButtonHeight = 32;
// Set on the window's font, which the children inherit, so FitTexts measures texts at this size.
constexpr int kPixels = 11;  // the window's font

// Every module button carries the same hint.
const char* const kModuleHint = "Работа с картотекой населения"_cp;

// The balance panel: three columns of field and list, one per kind of card, each list at least
// as wide as a line of a large amount.
constexpr int kColumnWidth = 107;
// Matches the shape of the lines RecomputeBalance writes: date, " - ", amount.
constexpr const char* kWidestBalanceLine = "00.00.0000 - 000000.00";
// The column width plus a 4-pixel gap.
constexpr int kColumnStep = 111;
constexpr int kFieldTop = 38;
constexpr int kListTop = 64;
constexpr int kListHeight = 146;

QString Text(const char* cp1251) {
  return qx::ToQString(cp1251);
}

}  // namespace

// A dialog shown as an ordinary top-level window, with minimize and close buttons.
TForm1::TForm1()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("Form1");
  setWindowTitle(Text("ПО Фермикс"_cp));
  setFixedSize(kWidth, kHeight);
  QFont formFont = font();
  formFont.setPixelSize(kPixels);
  setFont(formFont);

  // Each button's geometry is given as left, top, width, height inside its parent.
  BitBtnHoz = AddButton(this, "BitBtnHoz", "&1.Список кроликов "_cp, kModuleHint,
                        {8, 8, 288, kButtonHeight}, &TForm1::BitBtnHozClick);
  BitBtn1 = AddButton(this, "BitBtn1", "&2. Список клеток"_cp, kModuleHint,
                      {8, 44, 288, kButtonHeight}, &TForm1::BitBtn1Click);
  // The cancel key needs no wiring: Esc rejects a dialog, which closes it as this button does.
  BitBtnCancel = AddButton(this, "BitBtnCancel", "Выход"_cp, "Завершение работы приложения"_cp,
                           {8, 80, 288, kButtonHeight}, &TForm1::BitBtnCancelClick);

  PanelOtch = new qx::TQXPanel(this, "PanelOtch");
  PanelOtch->SetBevels(qx::TQXBevel::None, qx::TQXBevel::Raised);
  PanelOtch->setGeometry(8, 120, 288, 246);
  BitBtn2 = AddButton(PanelOtch, "BitBtn2", "&3.Список отчетов (добавление/редактирование)"_cp,
                      kModuleHint, {4, 4, 280, kButtonHeight}, &TForm1::BitBtn2Click);
  ListBoxOtch = new QListWidget(PanelOtch);
  ListBoxOtch->setObjectName("ListBoxOtch");
  ListBoxOtch->setGeometry(4, 40, 280, 164);
  BitBtn3 = AddButton(PanelOtch, "BitBtn3", "&4.Результат отчета"_cp, kModuleHint,
                      {4, 210, 280, kButtonHeight}, &TForm1::BitBtn3Click);

  GroupBox1 = new QGroupBox(Text("Справочники"_cp), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 372, 288, 106);
  BitBtn4 = AddButton(GroupBox1, "BitBtn4", "&5.Справочник событий "_cp, kModuleHint,
                      {8, 22, 272, kButtonHeight}, &TForm1::BitBtn4Click);
  BitBtnSPr = AddButton(GroupBox1, "BitBtnSPr", "&6.Справочник прививок "_cp, kModuleHint,
                        {8, 62, 272, kButtonHeight}, &TForm1::BitBtnSPrClick);

  GroupBox2 = new QGroupBox(Text("Баланс расходов и доходов"_cp), this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setGeometry(304, 8, 349, 276);
  LabeledEditRs = AddTotalField("LabeledEditRs", "Расходы"_cp, 10);
  LabeledEditDh = AddTotalField("LabeledEditDh", "Доходы чистые"_cp, 10 + kColumnStep);
  LabeledEditNtr = AddTotalField("LabeledEditNtr", "Натуральные"_cp, 10 + 2 * kColumnStep);
  ListBoxRs = AddKindList("ListBoxRs", 10);
  ListBoxDh = AddKindList("ListBoxDh", 10 + kColumnStep);
  ListBoxNtr = AddKindList("ListBoxNtr", 10 + 2 * kColumnStep);
  LabelStr = new QLabel(Text("Итого :"_cp), GroupBox2);
  LabelStr->setObjectName("LabelStr");
  LabelStr->setGeometry(10, 216, 60, 20);
  Labelitog = new QLabel(GroupBox2);
  Labelitog->setObjectName("Labelitog");
  Labelitog->setGeometry(74, 216, 150, 20);
  QFont totalFont = Labelitog->font();
  totalFont.setBold(true);
  Labelitog->setFont(totalFont);
  BitBtnBalans = AddButton(GroupBox2, "BitBtnBalans", "&7.Работа с расходами и доходами"_cp,
                           kModuleHint, {10, 240, 329, 30}, &TForm1::BitBtnBalansClick);

  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName("MonthCalendar1");
  MonthCalendar1->setGeometry(304, 292, 349, 186);
  MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthCalendar1->setLocale(QLocale(QLocale::Russian, QLocale::Russia));  // as the texts are

  // Must follow the creation of every control and the font change, since it reads their sizes and
  // size hints.
  FitTexts();

  // The settings are built at each call, so they carry the values start-up put into Paths(),
  // whenever that was. The module's answer is returned so callers can decide whether to refresh.
  RunModule = [this](qx::ModuleAction action) {
    const RabbitPaths& paths = Paths();
    qx::ModuleHostSettings settings;
    settings.pathApp = paths.PathApp;
    settings.pathData = paths.PathData;
    settings.pathLog = paths.PathLog;
    settings.pathPrn = paths.PathRtf;
    settings.logLevel = paths.LogLevel;
    settings.icon = windowIcon();
    return qx::RunModuleAction(action, settings);
  };
}

QPushButton* TForm1::AddButton(QWidget* parent, const char* name, const char* caption,
                               const char* hint, const QRect& geometry, void (TForm1::*click)()) {
  auto* button = new QPushButton(Text(caption), parent);
  button->setObjectName(name);
  // The tool tip and the status tip carry the same hint.
  button->setToolTip(Text(hint));
  button->setStatusTip(Text(hint));
  button->setGeometry(geometry);
  connect(button, &QPushButton::clicked, this, click);
  return button;
}

void TForm1::FitTexts() {
  // The left column widens to its widest caption.
  int left = 0;
  for (const QPushButton* button :
       {BitBtnHoz, BitBtn1, BitBtnCancel, BitBtn2, BitBtn3, BitBtn4, BitBtnSPr}) {
    // How far a button falls short of its caption. left ends as the largest shortfall, never below
    // 0. For example, a caption needing 310 pixels on a 288-wide button gives 22.
    left = std::max(left, button->sizeHint().width() - button->width());
  }
  // Each balance list widens to a line of a large amount, with room for its scroll bar.
  const QStyle* style = ListBoxRs->style();
  // Text width, plus the item's focus margins on both sides, the list's frame on both sides, and a
  // vertical scroll bar.
  const int lineWidth = QFontMetrics(ListBoxRs->font()).horizontalAdvance(kWidestBalanceLine) +
                        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                        2 * ListBoxRs->frameWidth() +
                        style->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The extra width each balance column gets; 0 when the line already fits in kColumnWidth.
  const int column = std::max(0, lineWidth - kColumnWidth);
  const auto widen = [](QWidget* control, int by) {
    control->resize(control->width() + by, control->height());
  };
  const auto shift = [](QWidget* control, int by) {
    control->move(control->x() + by, control->y());
  };

  // The panel and the group box widen along with the buttons inside them. Children sit relative to
  // their parent, so none of these needs to move.
  for (QWidget* control :
       std::initializer_list<QWidget*>{BitBtnHoz, BitBtn1, BitBtnCancel, PanelOtch, BitBtn2,
                                       ListBoxOtch, BitBtn3, GroupBox1, BitBtn4, BitBtnSPr}) {
    widen(control, left);
  }
  // The kinds' fields, their labels and their lists, column by column.
  const QLineEdit* fields[] = {LabeledEditRs, LabeledEditDh, LabeledEditNtr};
  const QListWidget* lists[] = {ListBoxRs, ListBoxDh, ListBoxNtr};
  for (QWidget* control :
       GroupBox2->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const auto* label = qobject_cast<const QLabel*>(control);
    // A label follows its buddy field, so the caption above each total moves and widens with it.
    // The "Итого" labels and the balance button match no kind and stay put.
    const QWidget* owner = label != nullptr && label->buddy() != nullptr ? label->buddy() : control;
    for (int kind = 0; kind < 3; ++kind) {
      if (owner != fields[kind] && owner != lists[kind]) continue;
      // Column kind moves right by kind * column and widens by column, which keeps the 4-pixel
      // gaps. With column = 23, the third column's left goes from 232 to 278 and its width from
      // 107 to 130.
      shift(control, kind * column);
      widen(control, column);
    }
  }
  for (QWidget* control :
       {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(MonthCalendar1)}) {
    // The balance group and the calendar move right by the left column's growth and widen by the
    // three columns' growth.
    shift(control, left);
    widen(control, 3 * column);
  }
  // The balance button spans all three columns, so it takes their whole growth.
  widen(BitBtnBalans, 3 * column);
  // The window's width grows by exactly what the controls grew by.
  setFixedSize(kWidth + left + 3 * column, kHeight);
}

QLineEdit* TForm1::AddTotalField(const char* name, const char* caption, int left) {
  auto* field = new QLineEdit(GroupBox2);
  field->setObjectName(name);
  field->setReadOnly(true);
  // The label is placed 18 pixels above its field. The buddy link is what FitTexts uses to move
  // the label with its field.
  field->setGeometry(left, kFieldTop, kColumnWidth, 22);
  auto* label = new QLabel(Text(caption), GroupBox2);
  label->setObjectName(QString(name) + "Label");
  label->setBuddy(field);
  label->setGeometry(left, kFieldTop - 18, kColumnWidth, 16);
  return field;
}

QListWidget* TForm1::AddKindList(const char* name, int left) {
  auto* list = new QListWidget(GroupBox2);
  list->setObjectName(name);
  list->setGeometry(left, kListTop, kColumnWidth, kListHeight);
  return list;
}

bool TForm1::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The base class handles the event first. Every activation, not only the first, sets the
  // calendar back to today.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

void TForm1::FormActivate() {
  const qx::LocalDateTime now = qx::NowLocal();
  MonthCalendar1->setSelectedDate(QDate(now.year, now.month, now.day));
}

void TForm1::BitBtnHozClick() {
  // These module buttons ignore the module's answer, since nothing in this window depends on their
  // files.
  RunModule(qx::ModuleAction::Rabbits);
}
void TForm1::BitBtn1Click() {
  RunModule(qx::ModuleAction::Cages);
}
void TForm1::BitBtn4Click() {
  RunModule(qx::ModuleAction::EventsCatalog);
}
void TForm1::BitBtnSPrClick() {
  RunModule(qx::ModuleAction::VaccinationsCatalog);
}

// The refreshes follow only a module that ended without an error escaping it.
void TForm1::BitBtn2Click() {
  if (RunModule(qx::ModuleAction::ReportDefinitions)) RefillReportList();
}

void TForm1::BitBtnBalansClick() {
  if (RunModule(qx::ModuleAction::ExpensesAndIncome)) RecomputeBalance();
}

void TForm1::BitBtn3Click() {
  // The list's current line is not enough: focus makes the first line current unselected.
  const QList<QListWidgetItem*> selected = ListBoxOtch->selectedItems();
  if (selected.isEmpty()) {
    qx::MessageOkTextLast("Сообщение!"_cp, "Продолжить"_cp, "Выберите нужный отчет!"_cp);
    return;
  }
  // Passes the item's whole text, report name and code together, with ReportDate(). Nothing
  // happens when OpenReport is unset.
  if (OpenReport) OpenReport(qx::FromQString(selected.front()->text()), ReportDate());
}

void TForm1::BitBtnCancelClick() {
  // The window closes the same way Esc rejects the dialog.
  close();
}

void TForm1::RefillReportList() {
  // Repainting is held off while the list is cleared and refilled.
  ListBoxOtch->setUpdatesEnabled(false);
  ListBoxOtch->clear();
  // Lines follow the file's card order. A missing file leaves the list empty.
  ForEachCard(Paths().PathData + qx::schema::kReportFile.FileName(), [this](qx::TQXBase& card) {
    ListBoxOtch->addItem(qx::ToQString(card.GetField(qx::schema::report::kFieldReportName) +
                                       " - № "_cp + card.GetField(qx::schema::report::kFieldCode)));
  });
  ListBoxOtch->setUpdatesEnabled(true);
}

void TForm1::RecomputeBalance() {
  namespace ledger = qx::schema::ledger;
  struct Kind {
    const char* code;  // the card's "КОД"
    QListWidget* list;
    QLineEdit* field;
    std::vector<std::string> lines;
    std::string total;
  };
  // The three kinds are filled in the same order as the lists and fields they update.
  std::array<Kind, 3> kinds{{{ledger::kKindExpense, ListBoxRs, LabeledEditRs, {}, {}},
                             {ledger::kKindIncome, ListBoxDh, LabeledEditDh, {}, {}},
                             {ledger::kKindIncomeInKind, ListBoxNtr, LabeledEditNtr, {}, {}}}};
  for (const Kind& kind : kinds) {
    // Existing rows are blanked rather than removed, so a list never loses rows. Rows past the new
    // lines stay blank.
    for (int row = 0; row < kind.list->count(); ++row) kind.list->item(row)->setText(QString());
  }

  const bool opened = ForEachCard(
      Paths().PathData + qx::schema::kLedgerFile.FileName(), [&kinds](qx::TQXBase& card) {
        const std::string code = card.GetField(ledger::kFieldKind);
        // A card whose kind code matches none of the three is passed over.
        for (Kind& kind : kinds) {
          if (code != kind.code) continue;
          const std::string sum = card.GetField(ledger::kFieldSum);
          kind.lines.push_back(card.GetField(ledger::kFieldDate) + " - " + sum);
          // The running total is kept as formatted money text and parsed again for each card, so
          // it is rounded after every addition.
          kind.total = qx::FormatMoney(qx::ParseDecimal(kind.total) + qx::ParseDecimal(sum));
        }
      });
  // A file that does not open leaves the totals as they were.
  if (opened) {
    for (const Kind& kind : kinds) {
      kind.field->setText(qx::ToQString(kind.total));
      for (std::size_t row = 0; row < kind.lines.size(); ++row) {
        const QString line = qx::ToQString(kind.lines[row]);
        // Existing rows are reused first; only lines beyond the current count are appended.
        if (static_cast<int>(row) < kind.list->count()) {
          kind.list->item(static_cast<int>(row))->setText(line);
        } else {
          kind.list->addItem(line);
        }
      }
    }
  }
  // Runs even when the file did not open, using whatever the three fields hold.
  ShowBalance();
}

void TForm1::ShowBalance() {
  const auto amount = [](const QLineEdit* field) {
    return qx::ParseDecimal(qx::FromQString(field->text()));
  };
  const std::string total =
      qx::FormatMoney(amount(LabeledEditDh) + amount(LabeledEditNtr) - amount(LabeledEditRs));
  Labelitog->setText(qx::ToQString(total));
  QPalette palette = Labelitog->palette();
  palette.setColor(QPalette::WindowText,
                   qx::ParseDecimal(total) >= 0 ? QColor(Qt::green) : QColor(Qt::red));
  Labelitog->setPalette(palette);
}

}  // namespace rabbit
