/*
 * Builds the journal entry's card window at fixed coordinates, widens it to fit its texts, then
 * shows or hides boxes for the chosen kind. The kind box's text, typed or picked, drives
 * ApplyKindLayout through editTextChanged. Edits typed into price or quantity recompute the
 * amount, and the date picker writes into the date box. Showing the window sets the picker to
 * today and dates a card whose ResultCode is empty. Saving refuses a blank name, but it rewrites
 * the amount with two decimals in either case.
 */
#include "ledgery/MainCard.h"

#include <QDate>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/Cp1251.h"
#include "services/DateFunctions.h"
#include "services/Numbers.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QXKeyFilters.h"
#include "ui/QtText.h"

namespace ledgery {
namespace {

using namespace qx::literals;

// Positions of the kind box's items: 0 is expense and 2 is income in kind. Item 1, income in
// money, needs no constant because only these two change the layout or the name label.
constexpr int kKindExpense = 0;
constexpr int kKindInKind = 2;
constexpr const char* kDateFormat = "dd.MM.yyyy";
// The window's written size. FitTexts may widen it but never narrows it, and the height stays as
// written.
constexpr int kWidth = 400;
constexpr int kHeight = 330;

// Converts a Windows-1251 literal into a QString for the widgets.
QString Text(const char* cp1251) {
  return qx::ToQString(cp1251);
}

// Every label gets the same 360 by 16 box; only its position differs.
QLabel* NewLabel(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(Text(text), parent);
  label->setGeometry(x, y, 360, 16);
  return label;
}

// Every box is 22 pixels high; callers give its position and width.
QLineEdit* NewEdit(QWidget* parent, const char* name, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 22);
  return edit;
}

// The number a box holds, as the card stores numbers.
double NumberOf(const QLineEdit* edit) {
  return qx::ParseDecimal(qx::FromQString(edit->text()));
}

}  // namespace

TFormMainCard::TFormMainCard(QWidget* owner) : qx::TQXFormMain(owner) {
  setObjectName("FormMainCard");
  setFixedSize(kWidth, kHeight);

  NewLabel(this, "Дата "_cp, 16, 12);
  EditDR = NewEdit(this, "EditDR", 16, 30, 100);
  // The cast selects the KeyFilterDate that takes a widget and a char reference, the form
  // InstallKeyFilter is given here.
  qx::InstallKeyFilter(EditDR, static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterDate));
  DateTimePickerDR = new QDateEdit(this);
  DateTimePickerDR->setObjectName("DateTimePickerDR");
  DateTimePickerDR->setCalendarPopup(true);
  DateTimePickerDR->setDisplayFormat(kDateFormat);
  DateTimePickerDR->setGeometry(124, 30, 120, 22);
  // A date picked by the user becomes the card's date.
  connect(DateTimePickerDR, &QDateEdit::dateChanged, this,
          [this](QDate date) { EditDR->setText(date.toString(kDateFormat)); });

  ComboBoxRP = new QComboBox(this);
  ComboBoxRP->setObjectName("ComboBoxRP");
  ComboBoxRP->setEditable(true);
  // A typed text stays a text: it names no kind and adds no item.
  ComboBoxRP->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxRP->setGeometry(16, 62, 368, 22);
  // The items' order is the kind value stored in the card: 0 expense, 1 income in money, 2 income
  // in kind, matching kKindExpense and kKindInKind.
  for (const char* item : {"Расход"_cp, "Доход в чистом виде (руб)"_cp,
                           "Доход в натуральном виде (в собственное употребление)"_cp}) {
    ComboBoxRP->addItem(Text(item));
  }
  // editTextChanged fires for a picked item and for typed text alike, so the layout follows
  // either.
  connect(ComboBoxRP, &QComboBox::editTextChanged, this, &TFormMainCard::ApplyKindLayout);

  LabelRP = NewLabel(this, "Наименование расхода"_cp, 16, 94);
  LabelRP->setObjectName("LabelRP");
  EditRp = NewEdit(this, "EditRp", 16, 112, 368);

  NewLabel(this, "Сумма"_cp, 16, 144);
  EditSum = NewEdit(this, "EditSum", 16, 162, 150);
  qx::InstallKeyFilter(EditSum, static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterMoney));

  LabelCn = NewLabel(this, "Цена за единицу"_cp, 16, 194);
  LabeledEditCn = NewEdit(this, "LabeledEditCn", 16, 212, 150);
  LabelKL = NewLabel(this, "Кол-во единиц"_cp, 200, 194);
  LabeledEditKL = NewEdit(this, "LabeledEditKL", 200, 212, 150);
  for (QLineEdit* edit : {LabeledEditCn, LabeledEditKL}) {
    qx::InstallKeyFilter(edit, static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterDigits));
    // Typed by the user only: loading a card keeps the amount it was stored with.
    connect(edit, &QLineEdit::textEdited, this, &TFormMainCard::PriceOrQuantityChanged);
  }

  BitBtnOK = new QPushButton(Text("Сохранить"_cp), this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setGeometry(200, 260, 88, 25);
  BitBtnOK->setDefault(true);  // Enter in any box saves
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormMainCard::BitBtnOKClick);
  BitBtnCancel = new QPushButton(Text("Отменить"_cp), this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnCancel->setGeometry(296, 260, 88, 25);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // FitTexts needs the items and buttons already in place. ApplyKindLayout then hides price and
  // quantity unless the kind box's text names item 2.
  FitTexts();
  ApplyKindLayout();
}

void TFormMainCard::FitTexts() {
  // The kind box's edit shows its text 2 pixels in from each side.
  QStyleOptionComboBox box;
  box.initFrom(ComboBoxRP);
  box.editable = true;
  const int room =
      style()
          ->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, ComboBoxRP)
          .width();
  int longest = 0;
  for (int item = 0; item < ComboBoxRP->count(); ++item) {
    longest =
        std::max(longest, ComboBoxRP->fontMetrics().horizontalAdvance(ComboBoxRP->itemText(item)));
  }
  // The 4 is the 2-pixel inset on both sides. Example: with a longest item of 420 pixels and 364
  // pixels of room, grow = 60, so the kind and name boxes go from 368 to 428 and the window from
  // 400 to 460. With 430 pixels of room, grow is 0 and nothing changes.
  const int grow = std::max(0, longest + 4 - room);
  for (QWidget* control : std::initializer_list<QWidget*>{ComboBoxRP, EditRp}) {
    control->resize(control->width() + grow, control->height());
  }
  // The buttons keep their distance to the right edge, each as wide as its caption.
  int right = kWidth + grow - 16;
  // Buttons are placed right to left, Cancel first, with 8 pixels between them. Example with grow
  // 60 and both buttons 88 wide: right starts at 444, Cancel spans 356..444, right becomes 348,
  // and OK spans 260..348.
  for (QPushButton* button : {BitBtnCancel, BitBtnOK}) {
    const int width = std::max(button->width(), button->sizeHint().width());
    button->setGeometry(right - width, button->y(), width, button->height());
    right -= width + 8;
  }
  // Fixed again with the new width, since the constructor's fixed size no longer fits the widened
  // boxes.
  setFixedSize(kWidth + grow, kHeight);
}

int TFormMainCard::KindIndex() const {
  // Compared against the items' texts rather than taken from currentIndex, so a typed text equal
  // to an item counts as that kind.
  return ComboBoxRP->findText(ComboBoxRP->currentText(), Qt::MatchExactly);
}

void TFormMainCard::ApplyKindLayout() {
  const int kind = KindIndex();
  // Any index other than 2, including -1 for a typed text, hides price and quantity.
  const bool inKind = kind == kKindInKind;
  for (QWidget* control :
       std::initializer_list<QWidget*>{LabelCn, LabeledEditCn, LabelKL, LabeledEditKL}) {
    control->setVisible(inKind);
  }
  // Only 0 gives the expense caption; 1, 2 and -1 all give the income caption.
  LabelRP->setText(
      Text(kind == kKindExpense ? "Наименование расхода"_cp : "Наименование дохода"_cp));
}

void TFormMainCard::PriceOrQuantityChanged() {
  // Example: price 12.5 and quantity 3 give 37.5, written with two decimals. Any amount typed
  // before is replaced.
  EditSum->setText(
      qx::ToQString(qx::FormatDecimal(2, NumberOf(LabeledEditCn) * NumberOf(LabeledEditKL))));
}

void TFormMainCard::BitBtnOKClick() {
  // Trimmed, so a name made only of blanks counts as blank.
  const bool named = !qx::Trim(qx::FromQString(EditRp->text())).empty();
  if (!named) {
    qx::MessageOk("Внимание!"_cp, "\rНе заполнено обязательное поле !\r"_cp, "OK");
    EditRp->setFocus();
  }
  // Runs even when the name is refused, so the amount already shows its two-decimal form when the
  // user returns.
  EditSum->setText(qx::ToQString(qx::FormatDecimal(2, NumberOf(EditSum))));
  // Accepted only after the rewrite, so the amount is in its final form when the dialog closes.
  if (named) accept();
}

void TFormMainCard::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  ComboBoxRP->setFocus();
  // Today's date text is parsed in kDateFormat; if the result is invalid, the picker falls back to
  // 1 January 2012.
  QDate today = QDate::fromString(Text(qx::TodayDmy("").c_str()), kDateFormat);
  if (!today.isValid()) today = QDate(2012, 1, 1);
  {
    // Opening shows today in the picker without changing a stored card's date.
    const QSignalBlocker blocker(DateTimePickerDR);
    DateTimePickerDR->setDate(today);
  }
  // A new card (no code yet) starts dated as its picker shows, so that what the window shows is
  // what is saved.
  if (ResultCode.empty()) EditDR->setText(DateTimePickerDR->date().toString(kDateFormat));
  // Run again here so the layout matches a kind set after the constructor, such as the one
  // CardToWindow loads.
  ApplyKindLayout();
}

// The kind argument is ignored: one window serves every kind.
qx::TQXForm* NewMainCard(int /*kind*/, QWidget* owner) {
  return new TFormMainCard(owner);
}

}  // namespace ledgery
