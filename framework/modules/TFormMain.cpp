// The list window's creation: its three layouts, every control with its caption, hint, image
// and shortcut, and the view on the main panel. Showing, activation and the commands are in
// TFormMainShow.cpp, the command update in TFormMainCommands.cpp, printing in
// TFormMainPrint.cpp.
#include "modules/TFormMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "modules/TQXMainView.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace qx {
namespace {

constexpr int kResultHeight = 33;
// The edit panel's design width: 120-pixel buttons at x 4 leave 4 pixels on each side, and
// FitTexts starts its widest button at kEditWidth - 8 = 120.
constexpr int kEditWidth = 128;
// Shared by the edit and result buttons; the first four edit buttons stand 28 pixels apart (y 4,
// 32, 60, 88), which leaves a 3-pixel gap.
constexpr int kButtonHeight = 25;
constexpr int kMemoHeight = 60;

// The control's hint, shown in the status bar and as its tool tip.
void SetHint(QWidget* control, const std::string& hint) {
  control->setStatusTip(ToQString(hint));
  control->setToolTip(ToQString(hint));
}

// The window's design size for each layout; the empty QSize after the switch is reached only for a
// value outside the enum.
QSize DesignSize(TQXListLayout layout) {
  switch (layout) {
    case TQXListLayout::Full:
      return {540, 480};
    case TQXListLayout::Ledger:
      return {600, 480};
    case TQXListLayout::Catalogs:
      return {640, 420};
  }
  return {};
}

// The window's minimum size: 600×400 for the ledger layout, 480×360 for the others.
QSize SmallestSize(TQXListLayout layout) {
  return layout == TQXListLayout::Ledger ? QSize(600, 400) : QSize(480, 360);
}

}  // namespace

TFormMain::TFormMain(TQXListLayout layout, TQXCopyRule copyRule, const ViewFactory& makeView,
                     QWidget* owner)
    : TQXFormMain(owner), layout_(layout), copyRule_(copyRule) {
  setObjectName("FormMain");
  QSize size = DesignSize(layout);
  QSize smallest = SmallestSize(layout);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // On a primary screen larger than 800×600 in both directions, the ledger window opens at 800×600
  // and cannot shrink below it. For example, on a 1920×1080 screen both sizes become 800×600; on
  // an 800×600 screen they stay 600×480 and 600×400.
  if (layout == TQXListLayout::Ledger && screen.width() > 800 && screen.height() > 600) {
    size = smallest = QSize(800, 600);
  }
  // The controls are placed against the design size; the window then grows to its own.
  resize(DesignSize(layout));
  // CreateToolBar copies the menu items' texts and tests the optional MenuServParam and
  // MenuServicePrn, so the menu is made first. FitTexts later needs PanelEdit, PanelResult,
  // ToolBar1 and BitBtnOK.
  CreateMenu();
  CreateToolBar();
  TQXAlign::SetAlign(StatusBarQX, TQXAlignKind::Bottom);
  CreateResultPanel();
  CreateEditPanel();
  CreateMainPanel();
  setMinimumSize(smallest);
  // FitTexts can only widen the chosen size, so the window may open wider than its design size.
  resize(FitTexts(size));
  // Centres the window on the primary screen. For example, a 1920×1080 screen has its centre at
  // (959,539) and a 600×480 window has its centre at (299,239), so the window moves to (660,300).
  move(screen.center() - rect().center());
  // Comes last because the view is placed on PanelMain and takes its pictures from the labels made
  // above.
  FormCreate(makeView);
}

TFormMain::~TFormMain() {
  // FormDestroy: the view goes before the controls it stands on.
  delete View;
}

QAction* TFormMain::AddMenuItem(QMenu* menu, const char* name, const std::string& caption,
                                TQXToolImage image, const QKeySequence& shortcut,
                                void (TFormMain::*handler)()) {
  // The action is a child of the window, so it lives as long as the window; its icon, caption and
  // shortcut come from the arguments, and an empty shortcut sets none.
  auto* item = new QAction(ToolIcon(image), ToQString(caption), this);
  item->setObjectName(name);
  item->setShortcut(shortcut);
  menu->addAction(item);
  // Also on the window itself, so that its shortcuts work wherever the focus is in it.
  addAction(item);
  connect(item, &QAction::triggered, this, handler);
  return item;
}

void TFormMain::CreateMenu() {
  const bool full = layout_ == TQXListLayout::Full;
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  MenuFile = MainMenu1->addMenu(ToQString("Файл"_cp));
  MenuFile->setObjectName("MenuFile");
  MenuFileOK = AddMenuItem(MenuFile, "MenuFileOK", full ? "Выбрать карточку"_cp : "Да"_cp,
                           TQXToolImage::Choose, Qt::Key_Return, &TFormMain::MenuFileOKClick);
  MenuFile->addSeparator();
  // Made by hand rather than through AddMenuItem, so the CSV item has no icon and no shortcut, and
  // it is not added to the window's own actions.
  MenuFileCsv = new QAction(ToQString("Сохранить как CSV..."_cp), this);
  MenuFileCsv->setObjectName("MenuFileCsv");
  MenuFileCsv->setStatusTip(ToQString("Сохранить список для электронной таблицы"_cp));
  MenuFile->addAction(MenuFileCsv);
  connect(MenuFileCsv, &QAction::triggered, this, &TFormMain::MenuFileCsvClick);
  MenuFile->addSeparator();
  MenuFileCancel =
      AddMenuItem(MenuFile, "MenuFileCancel", full ? "Закрыть"_cp : "Отмена"_cp,
                  TQXToolImage::Close, Qt::Key_Escape, &TFormMain::MenuFileCancelClick);
  // AddMenuItem sets no status tip. Setting one here also gives ToolButtonCancel this hint,
  // because AddToolButton prefers an item's status tip to its caption.
  MenuFileCancel->setStatusTip(
      ToQString(full ? "Закрыть список"_cp : "Отказаться от выбора карточки"_cp));

  MenuEdit = MainMenu1->addMenu(ToQString("Правка"_cp));
  MenuEdit->setObjectName("MenuEdit");
  MenuEditAdd = AddMenuItem(MenuEdit, "MenuEditAdd", "Добавить карточку"_cp, TQXToolImage::Add,
                            Qt::Key_Insert, &TFormMain::MenuEditAddClick);
  MenuEditEdit = AddMenuItem(MenuEdit, "MenuEditEdit", "Исправить карточку"_cp, TQXToolImage::Edit,
                             Qt::Key_Space, &TFormMain::MenuEditEditClick);
  MenuEditDel = AddMenuItem(MenuEdit, "MenuEditDel", "Удалить карточку"_cp, TQXToolImage::Delete,
                            Qt::Key_Delete, &TFormMain::MenuEditDelClick);
  MenuEditUnlock = AddMenuItem(MenuEdit, "MenuEditUnlock", "Разблокировать карточку"_cp,
                               TQXToolImage::Unlock, {}, &TFormMain::MenuEditUnlockClick);
  // Only the full layout has Copy and the "Сервис" menu with the parameters item. The ledger
  // layout has a "Сервис" menu under another object name that holds printing. The catalogs layout
  // has neither.
  if (full) {
    MenuEdit->addSeparator();
    MenuEditCopy = AddMenuItem(MenuEdit, "MenuEditCopy", "Копировать карточку"_cp,
                               TQXToolImage::Copy, Qt::Key_F2, &TFormMain::MenuEditCopyClick);
    MenuServ = MainMenu1->addMenu(ToQString("Сервис"_cp));
    MenuServ->setObjectName("MenuServ");
    MenuServParam = AddMenuItem(MenuServ, "MenuServParam", "Параметры"_cp, TQXToolImage::Parameters,
                                {}, &TFormMain::MenuServParamClick);
  } else if (layout_ == TQXListLayout::Ledger) {
    MenuServ = MainMenu1->addMenu(ToQString("Сервис"_cp));
    MenuServ->setObjectName("MainMenuService");
    MenuServicePrn = AddMenuItem(MenuServ, "MenuServicePrn", "Печать списка"_cp,
                                 TQXToolImage::Print, {}, &TFormMain::MenuServicePrnClick);
  }
  // The menu bar is set to the window's current (design) width and its own preferred height, then
  // aligned to the top.
  MainMenu1->resize(width(), MainMenu1->sizeHint().height());
  TQXAlign::SetAlign(MainMenu1, TQXAlignKind::Top);
}

QToolButton* TFormMain::AddToolButton(const char* name, QAction* item, TQXToolImage image,
                                      void (TFormMain::*handler)()) {
  // The button copies the item's caption, but it gets its icon from the image argument rather than
  // from the action.
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(name);
  button->setText(item->text());
  button->setIcon(ToolIcon(image));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  // The item's hint, else its caption, as the other buttons show theirs.
  const QString hint = item->statusTip().isEmpty() ? item->text() : item->statusTip();
  button->setStatusTip(hint);
  button->setToolTip(hint);
  ToolBar1->addWidget(button);
  // The menu item's handler, not the item itself: each control has its own enabled state.
  connect(button, &QToolButton::clicked, this, handler);
  return button;
}

void TFormMain::CreateToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolButtonOK =
      AddToolButton("ToolButtonOK", MenuFileOK, TQXToolImage::Choose, &TFormMain::MenuFileOKClick);
  ToolButtonCancel = AddToolButton("ToolButtonCancel", MenuFileCancel, TQXToolImage::Close,
                                   &TFormMain::MenuFileCancelClick);
  ToolBar1->addSeparator();
  ToolButtonAdd =
      AddToolButton("ToolButtonAdd", MenuEditAdd, TQXToolImage::Add, &TFormMain::MenuEditAddClick);
  ToolButtonEdit = AddToolButton("ToolButtonEdit", MenuEditEdit, TQXToolImage::Edit,
                                 &TFormMain::MenuEditEditClick);
  ToolButtonDel = AddToolButton("ToolButtonDel", MenuEditDel, TQXToolImage::Delete,
                                &TFormMain::MenuEditDelClick);
  ToolButtonUnlock = AddToolButton("ToolButtonUnlock", MenuEditUnlock, TQXToolImage::Unlock,
                                   &TFormMain::MenuEditUnlockClick);
  // The optional buttons follow the optional menu items: the parameters button appears only in the
  // full layout and the print button only in the ledger layout.
  if (MenuServParam != nullptr) {
    ToolBar1->addSeparator();
    ToolButtonParam = AddToolButton("ToolButtonParam", MenuServParam, TQXToolImage::Parameters,
                                    &TFormMain::MenuServParamClick);
  }
  if (MenuServicePrn != nullptr) {
    ToolBar1->addSeparator();
    ToolButtonServicePrn = AddToolButton("ToolButtonServicePrn", MenuServicePrn,
                                         TQXToolImage::Print, &TFormMain::MenuServicePrnClick);
  }
  ToolBar1->resize(width(), ToolBar1->sizeHint().height());
  TQXAlign::SetAlign(ToolBar1, TQXAlignKind::Top);
}

QPushButton* TFormMain::AddButton(QWidget* panel, const char* name, const std::string& caption,
                                  const std::string& hint, const QRect& place,
                                  void (TFormMain::*handler)()) {
  auto* button = new QPushButton(ToQString(caption), panel);
  button->setObjectName(name);
  button->setGeometry(place);
  // An empty hint leaves the button without a status tip or a tool tip.
  if (!hint.empty()) SetHint(button, hint);
  connect(button, &QPushButton::clicked, this, handler);
  return button;
}

void TFormMain::CreateEditPanel() {
  PanelEdit = new TQXPanel(this, "PanelEdit");
  // height() is still the design height here; the Right alignment at the end places the panel.
  PanelEdit->resize(kEditWidth, height());
  if (layout_ != TQXListLayout::Full) SetHint(PanelEdit, "Кнопки правки карточек"_cp);
  // Every edit button stands at x 4 and is 120 pixels wide. It is anchored left, top and right, so
  // it stretches when FitTexts widens the panel.
  const auto add = [this](const char* name, const char* caption, const char* hint, int y,
                          TQXToolImage image, void (TFormMain::*handler)()) {
    QPushButton* button =
        AddButton(PanelEdit, name, caption, hint, {4, y, 120, kButtonHeight}, handler);
    button->setIcon(ToolIcon(image));
    button->setAutoDefault(false);
    TQXAlign::SetAnchors(button, TQXAnchor::Left | TQXAnchor::Top | TQXAnchor::Right);
    return button;
  };
  // The '&' in each caption marks the letter that, pressed with Alt, presses the button.
  BitBtnAdd = add("BitBtnAdd", "Доба&вить"_cp, "Добавить карточку"_cp, 4, TQXToolImage::Add,
                  &TFormMain::MenuEditAddClick);
  BitBtnEdit = add("BitBtnEdit", "Ис&править"_cp, "Исправить карточку"_cp, 32, TQXToolImage::Edit,
                   &TFormMain::MenuEditEditClick);
  BitBtnDel = add("BitBtnDel", "У&далить"_cp, "Удалить карточку"_cp, 60, TQXToolImage::Delete,
                  &TFormMain::MenuEditDelClick);
  BitBtnUnlock = add("BitBtnUnlock", "Раз&блокировать"_cp, "Разрешить доступ к карточке"_cp, 88,
                     TQXToolImage::Unlock, &TFormMain::MenuEditUnlockClick);
  if (layout_ == TQXListLayout::Full) {
    // The parameters button gets an empty hint, so it has no tool tip; only the full layout gets
    // it and the copy button, at y 120 and 156.
    BitBtnParam = add("BitBtnParam", "Параметры"_cp, "", 120, TQXToolImage::Parameters,
                      &TFormMain::MenuServParamClick);
    BitBtnCopy = add("BitBtnCopy", "Коп&ировать"_cp, "Копировать карточку"_cp, 156,
                     TQXToolImage::Copy, &TFormMain::MenuEditCopyClick);
  }
  TQXAlign::SetAlign(PanelEdit, TQXAlignKind::Right);
}

QLabel* TFormMain::AddPicture(const char* name, const QPixmap& picture) {
  // Each picture is a label on PanelMain at (8,8), sized to its pixmap; the view later takes these
  // pixmaps as its images.
  auto* label = new QLabel(PanelMain);
  label->setObjectName(name);
  label->setPixmap(picture);
  label->setGeometry(QRect(QPoint(8, 8), picture.size()));
  return label;
}

void TFormMain::CreateMainPanel() {
  PanelMain = new TQXPanel(this, "PanelMain");
  PanelMain->resize(width() - kEditWidth, height());
  if (layout_ != TQXListLayout::Full) SetHint(PanelMain, "Список карточек"_cp);
  // The list's own pictures; the list covers them.
  Image09 = AddPicture("Image09", SortArrowPicture(true));
  Image90 = AddPicture("Image90", SortArrowPicture(false));
  ImageNormal = AddPicture("ImageNormal", StandardPicture(2));
  ImageEdit = AddPicture("ImageEdit", StandardPicture(3));
  ImageBusy = AddPicture("ImageBusy", StandardPicture(4));
  // Only the full layout has ImageDel, and FormCreate uses its presence to decide between six and
  // five images.
  if (layout_ == TQXListLayout::Full) ImageDel = AddPicture("ImageDel", StandardPicture(5));
  if (layout_ == TQXListLayout::Catalogs) {
    Memo1 = new QPlainTextEdit(PanelMain);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo's text background takes the button colour, so the read-only text looks like part of
    // the panel rather than an input field.
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    Memo1->setPalette(colours);
    Memo1->resize(PanelMain->width(), kMemoHeight);
    TQXAlign::SetAlign(Memo1, TQXAlignKind::Bottom);
  }
  // Set before the Client alignment, so resizes of the panel from then on reach PanelMainResize.
  PanelMain->OnResize = [this] { PanelMainResize(); };
  TQXAlign::SetAlign(PanelMain, TQXAlignKind::Client);
}

void TFormMain::CreateResultPanel() {
  PanelResult = new TQXPanel(this, "PanelResult");
  // Made before the edit panel, so this panel still spans the full design width.
  PanelResult->resize(width(), kResultHeight);
  const bool full = layout_ == TQXListLayout::Full;
  if (!full) SetHint(PanelResult, "Кнопки завершения"_cp);
  if (full) {
    BitBtnRtf = AddButton(PanelResult, "BitBtnRtf", "&Печать"_cp, "Просмотр и печать документа"_cp,
                          {4, 4, 85, kButtonHeight}, &TFormMain::BitBtnRtfClick);
    BitBtnRtf->setIcon(ToolIcon(TQXToolImage::Print));
    // The print and recalculation buttons start disabled.
    BitBtnRtf->setEnabled(false);
    Button1 = AddButton(PanelResult, "Button1", "Перерасчет"_cp, "", {96, 4, 81, kButtonHeight},
                        &TFormMain::Button1Click);
    Button1->setEnabled(false);
  }
  // OK and Cancel keep their distance to the right edge.
  const int right = PanelResult->width();
  BitBtnOK =
      AddButton(PanelResult, "BitBtnOK", full ? "Выбрать"_cp : "Да"_cp, "Выбрать карточку"_cp,
                {right - 256, 4, 120, kButtonHeight}, &TFormMain::MenuFileOKClick);
  BitBtnOK->setIcon(ToolIcon(TQXToolImage::Choose));
  BitBtnOK->setDefault(true);
  BitBtnCancel = AddButton(PanelResult, "BitBtnCancel", full ? "Закрыть"_cp : "Отмена"_cp,
                           full ? "Закрыть список"_cp : "Отказаться от выбора карточки"_cp,
                           {right - 132, 4, 120, kButtonHeight}, &TFormMain::MenuFileCancelClick);
  BitBtnCancel->setIcon(ToolIcon(TQXToolImage::Close));
  for (QPushButton* button : {BitBtnOK, BitBtnCancel}) {
    TQXAlign::SetAnchors(button, TQXAnchor::Top | TQXAnchor::Right);
  }
  TQXAlign::SetAlign(PanelResult, TQXAlignKind::Bottom);
}

QSize TFormMain::FitTexts(QSize size) {
  // The edit panel as wide as its widest button (anchored, they follow the panel).
  int widest = kEditWidth - 8;
  // findChildren also finds buttons nested deeper; widest starts at 120, so the panel never
  // becomes narrower than kEditWidth.
  for (const QPushButton* button : PanelEdit->findChildren<QPushButton*>()) {
    widest = std::max(widest, button->sizeHint().width());
  }
  PanelEdit->resize(widest + 8, PanelEdit->height());
  // The result panel's left buttons as wide as their captions, side by side.
  int left = 0;
  // Each left button keeps at least its own x and width and moves right of the one before, with a
  // 7-pixel gap. For example, Rtf at x 4 and 85 wide ends at 88, so left becomes 96 and Button1
  // stays at 96. If Rtf's caption needed 100 pixels, Button1 would move to 111. Without these
  // buttons, left stays 0.
  for (QPushButton* button : {BitBtnRtf, Button1}) {
    if (button == nullptr) continue;
    button->setGeometry(std::max(button->x(), left), button->y(),
                        std::max(button->width(), button->sizeHint().width()), button->height());
    left = button->geometry().right() + 1 + 7;
  }
  // OK and Cancel keep their places at the right edge, clear of those.
  const int resultWidth = left + PanelResult->width() - BitBtnOK->x();
  // The 0 height makes expandedTo keep the height unchanged, so only the width can grow.
  return size.expandedTo({std::max(ToolBar1->sizeHint().width(), resultWidth), 0});
}

void TFormMain::FormCreate(const ViewFactory& makeView) {
  View = makeView(PanelMain);
  View->OwnerForm = this;
  // Selecting or entering a row updates the commands as if the list has the focus; leaving it
  // updates them with the focus gone.
  View->OnSelectCard = [this](TQXBVisIt*, int, int kind, const std::string& code) {
    UpdateCommands(kind, code, true);
  };
  View->OnEnterCard = View->OnSelectCard;
  View->OnExitCard = [this](TQXBVisIt*, int, int kind, const std::string& code) {
    UpdateCommands(kind, code, false);
  };
  if (layout_ == TQXListLayout::Full) {
    // Only in the full layout does picking a card close the window as if OK had been chosen.
    View->OnPickCard = [this](TQXBVisIt*, int, int, const std::string&) { accept(); };
  }
  // The view's pictures are the window's.
  View->Images.Clear();
  std::unique_ptr<TQXImageItem> chain;
  QLabel* pictures[] = {Image09, Image90, ImageNormal, ImageEdit, ImageBusy, ImageDel};
  // The chain is built from the last index down to 0, each Add taking the rest of the chain, so
  // index 0 ends up at its head; the loop covers indexes 0 to 5 when ImageDel exists, otherwise 0
  // to 4.
  for (int index = ImageDel != nullptr ? 5 : 4; index >= 0; --index) {
    chain =
        TQXImageList::Add(index, pictures[index]->pixmap(), std::move(chain), kTransparentOlive);
  }
  View->Images.Hang(std::move(chain));
  // DefineColumns runs between BeginUpdate and EndUpdate, so the columns are set up in a single
  // update.
  View->BeginUpdate();
  View->DefineColumns();
  View->EndUpdate();
  if (layout_ != TQXListLayout::Full) {
    // Outside the full layout, quick search uses column 1 with the given caption, hint and prompt
    // texts.
    View->SetSearchColumn(1);
    View->SetSearchTexts("Быстрый поиск"_cp, "Поиск по коду"_cp, "Код, который требуется найти"_cp);
    View->EnableSearch();
  }
}

}  // namespace qx
