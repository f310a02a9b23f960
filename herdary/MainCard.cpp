// The rabbit card window built: its pages, controls, row lists and pictures. The handlers are
// in MainCardHandlers.cpp.
#include "herdary/MainCard.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "herdary/Controls.h"
#include "herdary/DateBox.h"
#include "herdary/Fields.h"
#include "herdary/MCDop.h"
#include "herdary/MCNDFL.h"
#include "herdary/MCNac.h"
#include "herdary/MCOnd.h"
#include "herdary/WindowFit.h"
#include "services/Strings.h"
#include "ui/QXStandardImages.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace herdary {
namespace {

// The window opens at this size, widened when the upper page's controls need more room;
// kSmallestSize is the floor for the minimum size.
constexpr QSize kDesignSize(709, 570);
constexpr QSize kSmallestSize(600, 400);
constexpr int kMargin = 8;
constexpr int kButtonsHeight = 36;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 25;
constexpr int kParentsHeight = 86;
constexpr int kParentsWidth = 385;
constexpr int kDetailsLeft = 400;
constexpr int kDetailsWidth = 290;
constexpr int kDetailsHeight = 126;
constexpr int kPedigreeLeft = 5;

// A row dialog of the window's clone, with the window's icon.
template <class Form>
TRowList::FormFactory FormOf(QWidget* card, qx::THeadVarItem* clone) {
  // Each call of the factory makes a fresh dialog on the same clone and copies the window's icon
  // at that moment, so a later icon change reaches the next dialog; the unique_ptr to Form
  // converts to one to TRowForm.
  return [card, clone]() -> std::unique_ptr<TRowForm> {
    auto form = std::make_unique<Form>(clone);
    form->setWindowIcon(card->windowIcon());
    return form;
  };
}

}  // namespace

TFormMainCard::TFormMainCard(qx::THeadVarItem* clone) : qx::TQXFormMain(nullptr), clone_(clone) {
  setObjectName("FormMainCard");
  resize(kDesignSize);
  // The pictures are hidden labels made before the row lists, because CreateRowLists reads its
  // button glyphs, sort marks and row picture back from their pixmaps.
  ImageCardAdd = AddPicture("ImageCardAdd", qx::ToolIcon(qx::TQXToolImage::Add).pixmap(16));
  ImageCardEdit = AddPicture("ImageCardEdit", qx::ToolIcon(qx::TQXToolImage::Edit).pixmap(16));
  ImageCardDel = AddPicture("ImageCardDel", qx::ToolIcon(qx::TQXToolImage::Delete).pixmap(16));
  Image09 = AddPicture("Image09", qx::SortArrowPicture(true));
  Image90 = AddPicture("Image90", qx::SortArrowPicture(false));
  ImageCardNormal = AddPicture("ImageCardNormal", qx::StandardPicture(2));

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, qx::ToQString("Основные сведения"_cp));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, qx::ToQString("Родословная"_cp));
  PedigreePage = std::make_unique<TPedigreePage>(TabSheet2, clone_);
  // The pedigrees are read only when the page is looked at.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    // Switching to the pedigree tab asks the page to show the trimmed personal code in EditKod, so
    // a code set after the window was built is the one used.
    if (PageControl1->widget(index) == TabSheet2) {
      PedigreePage->Show(qx::Trim(qx::FromQString(EditKod->text())));
    }
  });
  // The upper page is sized to its contents: tab bar, contents and the frame around the page,
  // taken as at least kMargin; with a 24-pixel tab bar, 138 of contents and a 4-pixel frame the
  // height is 24 + 138 + 8 = 170.
  const int contents = CreateMainPage();
  const int pageFrame = PageControl1->height() - PageControl1->contentsRect().height();
  PageControl1->resize(width(), PageControl1->tabBar()->sizeHint().height() + contents +
                                    std::max(pageFrame, kMargin));
  // The page control takes the top edge and the status bar the bottom; CreateButtons then puts its
  // panel at the bottom and CreateRowLists sets the lower page control to fill the client area.
  qx::TQXAlign::SetAlign(PageControl1, qx::TQXAlignKind::Top);
  qx::TQXAlign::SetAlign(StatusBarQX, qx::TQXAlignKind::Bottom);
  CreateButtons();
  CreateRowLists();

  // Wide enough for the upper page's controls; never below the written sizes.
  const int needed = GroupBox3->geometry().right() + 3 * kMargin;
  setMinimumSize(std::max(kSmallestSize.width(), needed), kSmallestSize.height());
  resize(std::max(kDesignSize.width(), needed), kDesignSize.height());
  move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
}

TFormMainCard::~TFormMainCard() = default;

QLabel* TFormMainCard::AddPicture(const char* name, const QPixmap& picture) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setPixmap(picture);
  label->setGeometry(QRect(QPoint(kMargin, kMargin), picture.size()));
  label->hide();
  return label;
}

int TFormMainCard::CreateMainPage() {
  LabelF = NewLabel(TabSheet1, "LabelF", "Кличка"_cp);
  EditF = NewEdit(TabSheet1, "EditF");
  LabelKod = NewLabel(TabSheet1, "LabelKod", "Персональный код"_cp);
  EditKod = NewEdit(TabSheet1, "EditKod");
  EditKod->setEnabled(false);
  PlaceRow(6, 16, {{LabelF, kMargin, 250}});
  // Only the result of the code label's row is kept, and together with the edit row's result it
  // keeps the details clear of both rows.
  const int labels = PlaceRow(6, 16, {{LabelKod, 266, 120}});
  const int edits = PlaceRow(22, 22, {{EditF, kMargin, 250}, {EditKod, 266, 120}});
  CreateParents(52);
  // The details start at 400 or further right: with the parents box at 8 and 385 wide its right()
  // is 392, so 392 + 1 + 8 = 401 wins.
  CreateDetails(std::max({kDetailsLeft, labels + kMargin, edits + kMargin,
                          GroupBox2->geometry().right() + 1 + kMargin}));
  // The taller of the two group boxes sets the height: parents at 52 with 86 give bottom() 137,
  // details at 6 with 126 give 131, so 138 is answered.
  return std::max(GroupBox2->geometry().bottom(), GroupBox3->geometry().bottom()) + 1;
}

// Builds both parent rows with all their controls, then hides the buttons and the mother's
// pedigree box; ShowParents later chooses which set is visible.
void TFormMainCard::CreateParents(int top) {
  GroupBox2 = new QGroupBox(qx::ToQString("Родители"_cp), TabSheet1);
  GroupBox2->setObjectName("GroupBox2");
  ButtonF = NewButton(GroupBox2, "ButtonF", "Отец"_cp);
  EditFather = NewEdit(GroupBox2, "EditFather");
  EditDNK = NewEdit(GroupBox2, "EditDNK");
  EditDNK->setReadOnly(true);
  ButtonM = NewButton(GroupBox2, "ButtonM", "Мать"_cp);
  EditMothe = NewEdit(GroupBox2, "EditMothe");
  EditDNK2 = NewEdit(GroupBox2, "EditDNK2");
  EditDNK2->setReadOnly(true);
  connect(ButtonF, &QPushButton::clicked, this, &TFormMainCard::ButtonFClick);
  connect(ButtonM, &QPushButton::clicked, this, &TFormMainCard::ButtonMClick);

  // The button column is at least 75 wide and grows to fit either caption; with 75 the name boxes
  // start at 84 and the pedigree boxes at 228.
  const int first = std::max({75, TextWidthOf(ButtonF), TextWidthOf(ButtonM)});
  const int name = kPedigreeLeft + first + 4;
  const int pedigree = name + 144;
  const int right = PlaceRow(20, 25, {{ButtonF, kPedigreeLeft, first},
                                      {EditFather, name, 140, 22},
                                      {EditDNK, pedigree, 149, 22}});
  PlaceRow(52, 25, {{ButtonM, kPedigreeLeft, first},
                    {EditMothe, name, 140, 22},
                    {EditDNK2, pedigree, 149, 22}});
  // The pedigree box's place beside the father's name is kept before ShowParents can stretch it
  // across the section.
  pedigreePlace_ = EditDNK->geometry();
  // The box is measured with the other title too, so it stays wide enough when ShowParents swaps
  // titles.
  GroupBox2->setTitle(qx::ToQString("Код ДНК"_cp));
  const int titles = TextWidthOf(GroupBox2);
  GroupBox2->setTitle(qx::ToQString("Родители"_cp));
  GroupBox2->setGeometry(kMargin, top,
                         std::max({kParentsWidth, right + kMargin, titles, TextWidthOf(GroupBox2)}),
                         kParentsHeight);
  for (QWidget* hidden : std::initializer_list<QWidget*>{ButtonF, ButtonM, EditDNK2}) {
    hidden->hide();
  }
}

void TFormMainCard::CreateDetails(int left) {
  GroupBox3 = new QGroupBox(qx::ToQString("Сведения"_cp), TabSheet1);
  GroupBox3->setObjectName("GroupBox3");
  LabelDR = NewLabel(GroupBox3, "LabelDR", "Дата рождения"_cp);
  const TDateBox birth =
      MakeDateBox(GroupBox3, "EditDR", {}, "DateTimePickerDR", {}, /*filtered=*/true);
  EditDR = birth.Edit;
  DateTimePickerDR = birth.Picker;
  RadioButtonM = new QRadioButton(qx::ToQString("Пол Мужской"_cp), GroupBox3);
  RadioButtonM->setObjectName("RadioButtonM");
  RadioButtonW = new QRadioButton(qx::ToQString("Пол Женский"_cp), GroupBox3);
  RadioButtonW->setObjectName("RadioButtonW");
  // "???" unchecks both, which exclusive radio buttons do not allow; they exclude each other
  // here instead.
  for (auto [one, other] : {std::pair{RadioButtonM, RadioButtonW}, {RadioButtonW, RadioButtonM}}) {
    one->setAutoExclusive(false);
    // Checking one unchecks the other; unchecking one leaves the other as it is, so SetSex can
    // clear both.
    connect(one, &QRadioButton::toggled, other, [other](bool on) {
      if (on) other->setChecked(false);
    });
  }
  Button2 = NewButton(GroupBox3, "Button2", "???");
  connect(Button2, &QPushButton::clicked, this, &TFormMainCard::Button2Click);
  Button1 = NewButton(GroupBox3, "Button1", "Клетка"_cp);
  connect(Button1, &QPushButton::clicked, this, &TFormMainCard::Button1Click);
  EditNmKlet = NewEdit(GroupBox3, "EditNmKlet");
  EditNmKlet->setReadOnly(true);
  EditKodKlet = NewEdit(GroupBox3, "EditKodKlet");
  EditKodKlet->setEnabled(false);

  // Each row's result is kept as the rightmost so far; the box is at least 290 wide, wider for a
  // longer row or title.
  int right = PlaceRow(18, 16, {{LabelDR, kMargin, 120}});
  right = std::max(right, PlaceRow(34, 22, {{EditDR, kMargin, 90}, {DateTimePickerDR, 102, 110}}));
  right = std::max(right, PlaceRow(64, 22, {{RadioButtonM, kMargin, 110},
                                           {RadioButtonW, 122, 110},
                                           {Button2, 236, 32}}));
  right = std::max(right, PlaceRow(92, 25, {{Button1, kMargin, 75},
                                           {EditNmKlet, 87, 120, 22},
                                           {EditKodKlet, 211, 60, 22}}));
  GroupBox3->setGeometry(left, 6, std::max({kDetailsWidth, right + kMargin, TextWidthOf(GroupBox3)}),
                         kDetailsHeight);
}

void TFormMainCard::CreateButtons() {
  PanelButtons = new qx::TQXPanel(this, "PanelButtons");
  PanelButtons->resize(width(), kButtonsHeight);
  qx::TQXAlign::SetAlign(PanelButtons, qx::TQXAlignKind::Bottom);
  BitBtnOK = new QPushButton(qx::ToQString("Сохранить"_cp), PanelButtons);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormMainCard::BitBtnOKClick);
  BitBtnCancel = NewButton(PanelButtons, "BitBtnCancel", "Отменить"_cp);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  const int buttonWidth =
      std::max({kButtonWidth, TextWidthOf(BitBtnOK), TextWidthOf(BitBtnCancel)});
  // Both buttons share the widest caption's width; at 709 wide and 92 per button, Cancel stands at
  // 609 and OK at 509.
  BitBtnCancel->setGeometry(PanelButtons->width() - kMargin - buttonWidth, 6, buttonWidth,
                            kButtonHeight);
  BitBtnOK->setGeometry(BitBtnCancel->x() - kMargin - buttonWidth, 6, buttonWidth,
                        kButtonHeight);
  for (QPushButton* button : {BitBtnOK, BitBtnCancel}) {
    // Anchored top and right so they follow the right edge when the window is resized at the end
    // of the constructor.
    qx::TQXAlign::SetAnchors(button, qx::TQXAnchor::Top | qx::TQXAnchor::Right);
  }
}

// Answers the client-aligned panel on the new tab, not the tab itself, since the master list is
// built on the panel.
QWidget* TFormMainCard::AddListPage(const char* pageName, const char* caption,
                                    const char* panelName) {
  auto* page = new QWidget;
  page->setObjectName(pageName);
  PageControl2->addTab(page, qx::ToQString(caption));
  auto* panel = new qx::TQXPanel(page, panelName);
  qx::TQXAlign::SetAlign(panel, qx::TQXAlignKind::Client);
  return panel;
}

void TFormMainCard::CreateRowLists() {
  PageControl2 = new QTabWidget(this);
  PageControl2->setObjectName("PageControl2");
  qx::TQXAlign::SetAlign(PageControl2, qx::TQXAlignKind::Client);
  // One set of pictures, taken from the hidden labels, serves all four lists.
  const TRowListPictures pictures{ImageCardAdd->pixmap(), ImageCardEdit->pixmap(),
                                  ImageCardDel->pixmap(), Image09->pixmap(),
                                  Image90->pixmap(),      ImageCardNormal->pixmap()};
  constexpr qx::TQXWidthKind kShare = qx::TQXWidthKind::Weight;
  constexpr qx::TQXWidthKind kDigits = qx::TQXWidthKind::Chars;
  constexpr int kDateKey = 2;
  // Each list's row dialog comes from FormOf, so adding or editing a row opens that module's
  // dialog on the same clone.
  ListEvents = std::make_unique<TRowList>(
      AddListPage("TabSheetEvents", "События"_cp, "PanelEvents"),
      std::vector<TRowColumn>{{"Дата События"_cp, kDigits, 10, true, kDateKey},
                              {"Событие"_cp, kShare, 100},
                              {"Код"_cp, kDigits, 3},
                              {"Признак"_cp, kDigits, 3},
                              {"Кр."_cp, kDigits, 3},
                              {"ДНК"_cp, kDigits, 1}},
      pictures, FormOf<TFormMCNDFL>(this, clone_));
  ListVaccinations = std::make_unique<TRowList>(
      AddListPage("TabSheetVaccinations", "Прививки"_cp, "PanelVaccinations"),
      std::vector<TRowColumn>{{"Дата прививки"_cp, kDigits, 10, true, kDateKey},
                              {"Тип прививки"_cp, kShare, 100}},
      pictures, FormOf<TFormMCDop>(this, clone_));
  ListData = std::make_unique<TRowList>(
      AddListPage("TabSheetData", "Персональные данные"_cp, "PanelData"),
      std::vector<TRowColumn>{{"Дата"_cp, kDigits, 8, true, kDateKey},
                              {"Данные"_cp, kShare, 70},
                              {"Значение"_cp, kShare, 30}},
      pictures, FormOf<TFormMCNac>(this, clone_));
  ListExtra = std::make_unique<TRowList>(
      AddListPage("TabSheetExtra", "Дополнительная информация"_cp, "PanelExtra"),
      std::vector<TRowColumn>{{"---", kShare, 50},
                              {"///", kShare, 50},
                              {"Дата"_cp, kDigits, 8},
                              {"Дата"_cp, kDigits, 8}},
      pictures, FormOf<TFormMCOnd>(this, clone_));
  // The same type on the same date twice is one vaccination; a piece of data is kept once.
  ListVaccinations->Duplicates = RefuseSameCells(*ListVaccinations, {0, 1});
  ListData->Duplicates = RefuseSameCells(*ListData, {1});
}

}  // namespace herdary
