/*
 * Builds a master list inside a host panel: a client-aligned panel with the column list, and a
 * right-aligned panel with three buttons. Button clicks run commands 1, 2 and 3, forwarded to
 * OnAdd, OnEdit and OnDelete when these are set. Columns come from OnDefineColumns when it is set,
 * otherwise from a default three-column layout. Widget names are the host's object name plus a
 * fixed suffix. The destructor deletes the widgets through the copies taken at the end of
 * construction.
 */
#include "ui/TQXMaster.h"

#include "platform/Cp1251.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace qx {
namespace {

constexpr int kButtonPanelWidth = 108;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;

}  // namespace

TQXMaster::TQXMaster(QWidget* hostPanel) : name_(hostPanel->objectName()) {
  PanelMain = new TQXPanel(hostPanel, name_ + "QXMasterPanelMain");
  TQXAlign::SetAlign(PanelMain, TQXAlignKind::Client);
  PanelButton = new TQXPanel(hostPanel, name_ + "QXMasterPanelButton");
  PanelButton->resize(kButtonPanelWidth, PanelButton->height());
  TQXAlign::SetAlign(PanelButton, TQXAlignKind::Right);
  // Tops 4, 32 and 60 with height 25 leave 3 pixels between the buttons.
  BitBtnAdd = MakeButton("QXMasterBitBtnAdd", "Добавить"_cp, 4, 1);
  BitBtnEdit = MakeButton("QXMasterBitBtnEdit", "Исправить"_cp, 32, 2);
  BitBtnDel = MakeButton("QXMasterBitBtnDel", "Удалить"_cp, 60, 3);
  PanelMain->show();  // also on a host already shown
  PanelButton->show();

  List = new TQXMasterColLi(PanelMain, this);
  // The update bracket lets the list take all column changes of DefineMasterColumns at once.
  List->BeginUpdate();
  DefineMasterColumns();
  List->EndUpdate();
  // Master lists have no totals.
  List->HeaderDown->hide();
  List->HeaderDown->setEnabled(false);
  // The list (with its search bar) comes first in tab order, the buttons after it.
  QWidget::setTabOrder(List->EditSearch, BitBtnAdd);
  QWidget::setTabOrder(BitBtnAdd, BitBtnEdit);
  QWidget::setTabOrder(BitBtnEdit, BitBtnDel);

  listAlive_ = List;
  mainAlive_ = PanelMain;
  buttonsAlive_ = PanelButton;
  List->RaiseSelectionChange();
}

TQXMaster::~TQXMaster() {
  delete listAlive_.data();
  delete buttonsAlive_.data();
  delete mainAlive_.data();
}

QPushButton* TQXMaster::MakeButton(const char* suffix, const char* caption, int top, int command) {
  auto* button = new QPushButton(ToQString(caption), PanelButton);
  button->setObjectName(name_ + suffix);
  button->setToolTip(ToQString(caption));
  button->setAutoDefault(false);  // Enter in a card window is not a click on these
  button->setGeometry(4, top, kButtonWidth, kButtonHeight);
  TQXAlign::SetAnchors(button, TQXAnchor::Left | TQXAnchor::Top | TQXAnchor::Right);
  // The button is the connection's context, so the connection ends with the button.
  QObject::connect(button, &QPushButton::clicked, button, [this, command] { Command(command); });
  return button;
}

void TQXMaster::DefineMasterColumns() {
  if (OnDefineColumns) {
    OnDefineColumns(this, List);
    return;
  }
  List->ShowNotice("Ожидайте..."_cp);
  List->BeginUpdate();
  List->RemoveColumns();
  // The chain is built from the last column to the first, behind the head of Columns. Column 0 is
  // 16 wide with computed image cells, column 1 takes weight 100 and starts sorted ascending, and
  // column 2 is 10 wide.
  List->Columns->Next = TQXColLi::AddColumn(
      0, {.WidthValue = 16, .ValueMode = TQXValueMode::Computed, .CellImage = 2},
      TQXColLi::AddColumn(1,
                          {.WidthKind = TQXWidthKind::Weight,
                           .WidthValue = 100,
                           .SortMode = TQXSortMode::ToggleAscending,
                           .SortState = 1,
                           .CaptionAlign = TQXCellAlign::Centre,
                           .ValueMode = TQXValueMode::Stored},
                          TQXColLi::AddColumn(2, {.WidthValue = 10}, nullptr)));
  // Sections are rebuilt before the layout, while the update bracket is still open.
  List->BuildSections();
  List->LayoutColumns();
  List->EndUpdate();
}

void TQXMaster::Command(int command) {
  const std::function<void(TQXMaster*)>* event = command == 1   ? &OnAdd
                                                 : command == 2 ? &OnEdit
                                                 : command == 3 ? &OnDelete
                                                                : nullptr;
  // Unknown commands and unset handlers do nothing.
  if (event != nullptr && *event) (*event)(this);
}

}  // namespace qx
