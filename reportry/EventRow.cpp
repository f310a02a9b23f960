/*
 * Builds a window for one event row of a rabbit: an event button, a read-only code box, an
 * editable name box, and save and cancel buttons placed from the size the caller passes. The event
 * button opens the catalogs module's chooser through CallSibling, and a choice writes the code and
 * the catalog's name for it. Saving closes the window with OK and does nothing else here.
 */
#include "reportry/EventRow.h"

#include "modules/LordDll.h"
#include "modules/Siblings.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace reportry {
namespace {

using namespace qx::literals;

constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 25;

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(qx::ToQString(caption), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

TFormEventRow::TFormEventRow(QWidget* owner, qx::TDllLexicary* catalog, const char* buttonName,
                             QSize size)
    : qx::TQXFormMain(owner), catalog_(catalog) {
  // Named after what it asks for, as its button is.
  setWindowTitle(qx::ToQString("Событие"_cp));
  // The given size is also the minimum, because every box and button sits at a position computed
  // from it once.
  resize(size);
  setMinimumSize(size);

  ButtonEvent = NewButton(this, buttonName, "Событие"_cp);
  ButtonEvent->setGeometry(8, 12, 100, kButtonHeight);
  // Not auto-default, so Enter in a box reaches OK, the default button, rather than this button.
  ButtonEvent->setAutoDefault(false);
  connect(ButtonEvent, &QPushButton::clicked, this, &TFormEventRow::ChooseEvent);
  EditKod = new QLineEdit(this);
  EditKod->setObjectName("EditKod");
  EditKod->setReadOnly(true);
  EditKod->setGeometry(116, 14, 64, 22);
  EditSob = new QLineEdit(this);
  EditSob->setObjectName("EditSob");
  // Example: a width of 400 gives the name box 212 pixels, ending 8 pixels short of the right
  // edge.
  EditSob->setGeometry(188, 14, size.width() - 196, 22);

  const int buttonsTop = size.height() - 70;
  BitBtnOK = NewButton(this, "BitBtnOK", "Сохранить"_cp);
  // Buttons sit 70 pixels above the bottom, right-aligned. Example: a width of 400 puts OK at x
  // 400 − 184 − 16 = 200 and Cancel at x 400 − 92 − 8 = 300, leaving 8 pixels between them.
  BitBtnOK->setGeometry(size.width() - 2 * kButtonWidth - 16, buttonsTop, kButtonWidth,
                        kButtonHeight);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormEventRow::BitBtnOKClick);
  BitBtnCancel = NewButton(this, "BitBtnCancel", "Отменить"_cp);
  BitBtnCancel->setGeometry(size.width() - kButtonWidth - 8, buttonsTop, kButtonWidth,
                            kButtonHeight);
  BitBtnCancel->setAutoDefault(false);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEventRow::ChooseEvent() {
  // Without a catalog, the button does nothing.
  if (catalog_ == nullptr) return;
  // The catalogs module keeps its default catalog, the events.
  qx::CallSibling(*catalog_, "", [this] {
    // The current code goes in by reference and is shown as ExecuteProf leaves it. When
    // ExecuteProf answers false, both boxes stay as they were.
    std::string code = qx::FromQString(EditKod->text());
    if (!catalog_->ExecuteProf(code)) return false;
    EditKod->setText(qx::ToQString(code));
    EditSob->setText(qx::ToQString(catalog_->FindNameOfProf(code, "")));
    return true;
  });
}

void TFormEventRow::BitBtnOKClick() {
  accept();
}

void TFormEventRow::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // Focus starts on the event button, so Space opens the chooser at once.
  ButtonEvent->setFocus();
}

}  // namespace reportry
