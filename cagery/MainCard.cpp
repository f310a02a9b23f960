/*
 * Builds the cage card window: an upper tab with the cage number and code, the litter group and
 * the events group with the save and cancel buttons, and a lower tab widget of four row lists. The
 * constructor creates the controls, and the litter group stays hidden until ShowLitter shows it.
 * Open runs once, on the first show. It fills in the father's name, sets the picker to today and
 * loads the two combo boxes from the cage and vaccination card files. Rows are edited in two
 * dialogs: the rabbit row dialog, which checks for a duplicate code, and the box dialog used by
 * the three pages without captions. Every file path is the data folder followed by a schema file
 * name.
 */
#include "cagery/MainCard.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cagery/CardFileWalk.h"
#include "cagery/FormLayout.h"
#include "cagery/Fields.h"
#include "cagery/MCBoxes.h"
#include "cagery/MCNDFL.h"
#include "modules/LordDll.h"
#include "modules/Siblings.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "services/DateFunctions.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QXKeyFilters.h"
#include "ui/QtText.h"

namespace cagery {
namespace {

using namespace qx::literals;

// The picker's display, the text the picker writes into EditDataPriv and the parsing of today's
// date in Open all use this one format, so all three agree.
constexpr const char* kDateFormat = "dd.MM.yyyy";
// The pages without captions still need a tab to be reached.
constexpr const char* kBlankCaption = "   ";

// Captions are written as code-page 1251 byte strings (the _cp literals) and become QStrings here.
QString Text(const char* cp1251) {
  return qx::ToQString(cp1251);
}

// Returns the same pointer, so that a control can be created and named in one expression.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

void SetEnabled(std::initializer_list<QWidget*> controls, bool on) {
  for (QWidget* control : controls) control->setEnabled(on);
}

// Columns without captions, of equal shares, one per code of a row group.
std::vector<TRowColumn> BlankColumns(std::size_t count) {
  // Builds count default columns. The caller passes the field count of a row group, so each cell
  // of that group gets one column.
  return std::vector<TRowColumn>(count, TRowColumn{});
}

}  // namespace

TFormMainCard::TFormMainCard(const std::string& dataFolder, qx::TDllHerdary* rabbits,
                             QWidget* owner)
    : qx::TQXFormMain(owner), dataFolder_(dataFolder), rabbits_(rabbits) {
  setObjectName("FormMainCard");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  TabSheet1 = CreateMainPage();
  PageControl1->addTab(TabSheet1, Text("Основные сведения"_cp));
  // PageControl2 must exist before CreateLowerPages, because AddListPage creates each page as a
  // child of it and adds it as a tab.
  PageControl2 = Named(new QTabWidget(this), "PageControl2");
  CreateLowerPages();

  auto* layout = new QVBoxLayout;
  // The upper tabs get stretch 0 and the lower tabs stretch 1, so any extra height of the window
  // goes to the row lists.
  layout->addWidget(PageControl1, 0);
  layout->addWidget(PageControl2, 1);
  FitForm(*this, layout, QSize(600, 400), QSize(600, 570));
}

TFormMainCard::~TFormMainCard() = default;

QWidget* TFormMainCard::CreateMainPage() {
  auto* page = Named(new QWidget(this), "TabSheet1");
  EditNom = NewEdit("EditNom", page);
  EditKod = NewEdit("EditKod", page);
  // The code box is read-only. The record worker fills it from the card, and WindowToCard never
  // reads it back; only the cage number is stored.
  EditKod->setEnabled(false);
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(NewLabel("Номер клетки"_cp, page));
  numbers->addWidget(EditNom, 1);
  numbers->addSpacing(12);
  numbers->addWidget(NewLabel("Персональный код"_cp, page));
  numbers->addWidget(EditKod, 1);

  BitBtnOK = NewButton("BitBtnOK", "Сохранить"_cp, page);
  // Saving accepts the dialog directly. There is no check here, so the number box is stored as
  // typed.
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnCancel = NewButton("BitBtnCancel", "Отменить"_cp, page);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(numbers);
  layout->addWidget(CreateLitterGroup());
  layout->addWidget(CreateEventsGroup());
  layout->addLayout(buttons);
  return page;
}

QGroupBox* TFormMainCard::CreateLitterGroup() {
  GroupBoxAddR = Named(new QGroupBox(Text("Добавить родившихся крольчат"_cp), this), "GroupBoxAddR");
  QGroupBox* group = GroupBoxAddR;
  // "Мать" and "Отец" only name their boxes.
  ButtonM = NewButton("ButtonM", "Мать"_cp, group);
  ButtonF = NewButton("ButtonF", "Отец"_cp, group);
  EditNameM = NewEdit("EditNameM", group);
  EditNameF = NewEdit("EditNameF", group);
  EditKol = NewEdit("EditKol", group);
  // The key filter lets only digits be typed. BitBtnAddClick still refuses an empty box or a zero
  // count.
  qx::InstallKeyFilter(EditKol, static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterDigits));
  EditDR = NewEdit("EditDR", group);
  // The date box holds a single blank until ShowLitter puts the litter's birth date into it.
  EditDR->setText(" ");
  BitBtnAdd = NewButton("BitBtnAdd", "Доба&вить"_cp, group);
  BitBtnAdd->setToolTip(Text("Добавить документ"_cp));
  connect(BitBtnAdd, &QPushButton::clicked, this, &TFormMainCard::BitBtnAddClick);

  auto* layout = new QGridLayout(group);
  layout->addWidget(ButtonM, 0, 0);
  layout->addWidget(EditNameM, 0, 1, 1, 4);
  layout->addWidget(ButtonF, 1, 0);
  layout->addWidget(EditNameF, 1, 1, 1, 4);
  layout->addWidget(NewLabel("Кол-во"_cp, group), 2, 0, Qt::AlignRight);
  layout->addWidget(EditKol, 2, 1);
  layout->addWidget(NewLabel("Д.рож."_cp, group), 2, 2, Qt::AlignRight);
  layout->addWidget(EditDR, 2, 3);
  layout->addWidget(BitBtnAdd, 2, 4);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
  group->hide();  // until the record worker offers a litter
  return group;
}

QGroupBox* TFormMainCard::CreateEventsGroup() {
  GroupBox1 = Named(new QGroupBox(Text("Запись событий можно произвести в данной клетке"_cp), this),
                    "GroupBox1");
  QGroupBox* group = GroupBox1;
  CheckBoxPriv = Named(new QCheckBox(Text("Прививки"_cp), group), "CheckBoxPriv");
  LabelPr = Named(NewLabel("Прививки"_cp, group), "LabelPr");
  ComboBoxVakc = Named(new QComboBox(group), "ComboBoxVakc");
  Label4 = Named(NewLabel("Дата прививки"_cp, group), "Label4");
  EditDataPriv = NewEdit("EditDataPriv", group);
  qx::InstallKeyFilter(EditDataPriv, static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterDate));
  DateTimePickerPr = Named(new QDateEdit(group), "DateTimePickerPr");
  DateTimePickerPr->setCalendarPopup(true);
  DateTimePickerPr->setDisplayFormat(kDateFormat);
  // A date picked by the user becomes the vaccination date.
  connect(DateTimePickerPr, &QDateEdit::dateChanged, this,
          [this](QDate date) { EditDataPriv->setText(date.toString(kDateFormat)); });
  CheckBoxKlet = Named(new QCheckBox(Text("Пересадил в другую клетку"_cp), group), "CheckBoxKlet");
  LabelKl = Named(NewLabel("Пересадил в клетку"_cp, group), "LabelKl");
  ComboBoxKlet = Named(new QComboBox(group), "ComboBoxKlet");
  CheckBoxSex = Named(new QCheckBox(Text("Пол"_cp), group), "CheckBoxSex");
  RadioButtonM = Named(new QRadioButton(Text("Мужской"_cp), group), "RadioButtonM");
  RadioButtonW = Named(new QRadioButton(Text("Женский"_cp), group), "RadioButtonW");
  BitBtn1 = NewButton("BitBtn1", "Записать"_cp, group);
  BitBtn1->setToolTip(Text("Завершить и сохранить все изменения"_cp));
  connect(BitBtn1, &QPushButton::clicked, this, &TFormMainCard::BitBtn1Click);
  for (QComboBox* combo : {ComboBoxVakc, ComboBoxKlet}) {
    // A typed name stays a text: it adds no item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(12);
  }

  // Each check box disables its controls at once and then switches them with its toggled signal.
  // The list is copied into a vector because the array behind an initializer_list does not outlive
  // this call. The boxes start unchecked, so the controls start disabled, which matches.
  const auto enabling = [this](QCheckBox* check, std::initializer_list<QWidget*> controls) {
    SetEnabled(controls, false);
    connect(check, &QCheckBox::toggled, this,
            [controls = std::vector<QWidget*>(controls)](bool on) {
              for (QWidget* control : controls) control->setEnabled(on);
            });
  };
  enabling(CheckBoxPriv, {LabelPr, ComboBoxVakc, Label4, EditDataPriv, DateTimePickerPr});
  enabling(CheckBoxKlet, {LabelKl, ComboBoxKlet});
  enabling(CheckBoxSex, {RadioButtonM, RadioButtonW});

  auto* layout = new QGridLayout(group);
  layout->addWidget(CheckBoxPriv, 0, 0);
  layout->addWidget(LabelPr, 0, 1, Qt::AlignRight);
  layout->addWidget(ComboBoxVakc, 0, 2);
  layout->addWidget(Label4, 0, 3, Qt::AlignRight);
  layout->addWidget(EditDataPriv, 0, 4);
  layout->addWidget(DateTimePickerPr, 0, 5);
  layout->addWidget(CheckBoxKlet, 1, 0);
  layout->addWidget(LabelKl, 1, 1, Qt::AlignRight);
  layout->addWidget(ComboBoxKlet, 1, 2);
  layout->addWidget(CheckBoxSex, 2, 0);
  layout->addWidget(RadioButtonM, 2, 1, Qt::AlignRight);
  layout->addWidget(RadioButtonW, 2, 2);
  // The button spans columns 4 and 5, under the date box and the picker of row 0.
  layout->addWidget(BitBtn1, 2, 4, 1, 2);
  layout->setColumnStretch(2, 1);
  return group;
}

qx::TQXPanel* TFormMainCard::AddListPage(const char* caption, const char* panelName) {
  auto* page = new QWidget(PageControl2);
  auto* panel = new qx::TQXPanel(page, panelName);
  auto* layout = new QVBoxLayout(page);
  // Thin margins, so the host panel fills almost the whole page.
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(panel);
  PageControl2->addTab(page, Text(caption));
  return panel;
}

void TFormMainCard::CreateLowerPages() {
  // The rabbit list has three cells: code, nickname and mark. Its widths 20, 70 and 10 are its
  // column shares. Only this list passes the edited row's index on, which the duplicate check
  // needs.
  PanelKrol = AddListPage("Список кроликов в этой клетке"_cp, "PanelKrol");
  Rabbits = std::make_unique<TRowList>(
      PanelKrol,
      std::vector<TRowColumn>{
          {"Код"_cp, 20}, {"Кличка"_cp, 70}, {"Отметка"_cp, 10}},
      [this](TRow& cells, int editedRow) { return EditRabbitRow(cells, editedRow); });
  // One lambda is shared by the three caption-less lists. It ignores the row index, because those
  // rows have no duplicate rule.
  const auto boxes = [this](TRow& cells, int) { return EditBoxesRow(cells); };
  PanelDoc = AddListPage(kBlankCaption, "PanelDoc");
  Documents = std::make_unique<TRowList>(PanelDoc, BlankColumns(kDocumentRow.size()), boxes);
  PanelFam = AddListPage(kBlankCaption, "PanelFam");
  FormerNames = std::make_unique<TRowList>(PanelFam, BlankColumns(kFormerNameRow.size()), boxes);
  PanelInf = AddListPage(kBlankCaption, "PanelInf");
  Extras = std::make_unique<TRowList>(PanelInf, BlankColumns(kExtraRow.size()), boxes);
}

// The folder is joined to the file name with nothing in between, so the folder must already end
// with a separator.
std::string TFormMainCard::RabbitFile() const {
  return dataFolder_ + qx::schema::kRabbitFile.FileName();
}
std::string TFormMainCard::CageFile() const {
  return dataFolder_ + qx::schema::kCageFile.FileName();
}
std::string TFormMainCard::VaccinationFile() const {
  return dataFolder_ + qx::schema::kVaccinationsFile.FileName();
}

// The litter is kept in Litter for BitBtnAddClick, which reads the parents' codes and pedigrees
// from it. Open reads the father's code only on the first show, so the father's name appears only
// if this call comes before that show.
void TFormMainCard::ShowLitter(const TLitterState& litter) {
  Litter = litter;
  EditNameM->setText(qx::ToQString(litter.motherName));
  EditDR->setText(qx::ToQString(litter.birthDate));
  GroupBoxAddR->setVisible(true);
}

// A negative editedRow means a new row, and it only changes the warning text. The check compares
// the trimmed code with the trimmed first cell of every other row, and the edited row is skipped
// by its index. Example: with rows 0 = "12" and 1 = "15", changing row 1 to "12" is refused, while
// saving row 0 again as "12" is accepted.
bool TFormMainCard::EditRabbitRow(TRow& cells, int editedRow) {
  TFormMCNDFL dialog(rabbits_, this);
  dialog.EditKod->setText(qx::ToQString(cells[0]));
  dialog.EditName->setText(qx::ToQString(cells[1]));
  dialog.CheckBox1->setChecked(cells[2] == kMark);
  // A refused code reopens the dialog with the input still in it.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return false;
    const std::string code = TrimmedText(dialog.EditKod);
    bool duplicate = false;
    for (const auto& [row, other] : Rabbits->NumberedRows()) {
      duplicate = duplicate || (row != editedRow && qx::Trim(other[0]) == code);
    }
    if (!duplicate) {
      // The mark cell holds either kMark or an empty string. BitBtn1Click acts only on rows whose
      // third cell equals kMark exactly.
      cells = {code, TrimmedText(dialog.EditName), dialog.CheckBox1->isChecked() ? kMark : ""};
      return true;
    }
    qx::MessageOk("Внимание!"_cp,
                  editedRow < 0 ? "\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp
                                : "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp,
                  "Вернуться"_cp);
  }
}

// The dialog gets as many boxes as the row has cells. The row is replaced only on OK, and Cancel
// leaves it unchanged.
bool TFormMainCard::EditBoxesRow(TRow& cells) {
  TFormMCBoxes dialog(static_cast<int>(cells.size()), this);
  dialog.SetRow(cells);
  if (dialog.exec() != QDialog::Accepted) return false;
  cells = dialog.Row();
  return true;
}

void TFormMainCard::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // opened_ makes Open run on the first show only. Later shows neither reset the picker nor reload
  // the combo boxes, so choices made earlier are kept.
  if (opened_) return;
  opened_ = true;
  Open();
}

void TFormMainCard::Open() {
  PageControl1->setCurrentWidget(TabSheet1);
  EditNom->setFocus();
  // An empty father code means there is no litter, or it was withdrawn, and then the father box
  // keeps whatever text it has.
  if (!Litter.fatherCode.empty()) {
    // The code itself names a father the rabbits module does not know.
    EditNameF->setText(qx::ToQString(Litter.fatherCode));
    if (rabbits_ != nullptr) {
      // The rabbits module's nickname lookup runs inside qx::CallSibling. Its result replaces the
      // code written just above.
      qx::CallSibling(*rabbits_, "", [this] {
        EditNameF->setText(
            qx::ToQString(rabbits_->FindNicknameOfK(Litter.fatherCode, Litter.fatherCode)));
        return true;
      });
    }
  }
  QDate today = QDate::fromString(Text(qx::TodayDmy("").c_str()), kDateFormat);
  // If today's date does not parse in kDateFormat, the picker falls back to 1 January 2011.
  if (!today.isValid()) today = QDate(2011, 1, 1);
  {
    // Opening shows today in the picker without giving a vaccination date.
    const QSignalBlocker blocker(DateTimePickerPr);
    DateTimePickerPr->setDate(today);
  }
  const auto fill = [](QComboBox* combo, const std::vector<std::string>& names) {
    combo->clear();
    for (const std::string& name : names) combo->addItem(qx::ToQString(name));
    // No item is selected after loading, so an editable combo shows empty text. BitBtn1Click then
    // refuses the action until a name is picked or typed.
    combo->setCurrentIndex(-1);
  };
  fill(ComboBoxKlet, FieldValues(CageFile(), kFieldCageName));
  fill(ComboBoxVakc, FieldValues(VaccinationFile(), qx::schema::catalog::kFieldName));
}

qx::TQXForm* NewMainCard(const std::string& dataFolder, qx::TDllHerdary* rabbits) {
  // The window is created without an owner.
  return new TFormMainCard(dataFolder, rabbits);
}

}  // namespace cagery
