/*
 * Gives a window the first installed of three fonts and a status bar pinned along its bottom edge
 * that shows the application's hint. Hint changes reported by ApplicationEventsQX and activation
 * changes both go through ShowHint. ShowHint writes only while the window is active, so a window
 * made active again picks up the current hint.
 */
#include "ui/TQXFormMain.h"

#include <QEvent>
#include <QFontDatabase>

namespace qx {
namespace {

// The first installed of the system's fonts, 8 points bold; without any of them the window
// keeps the default font.
void ApplySystemFont(QWidget& form) {
  const QStringList installed = QFontDatabase::families();
  // Families are tried in this order, matched without case; the first one installed wins.
  for (const char* family : {"Microsoft Sans Serif", "MS Sans Serif", "Arial"}) {
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      QFont font(QString::fromLatin1(family), 8);
      font.setBold(true);
      form.setFont(font);
      return;
    }
  }
}

}  // namespace

TQXFormMain::TQXFormMain(QWidget* owner)
    : TQXForm(owner),
      ApplicationEventsQX(new TQXApplicationEvents(this)),
      StatusBarQX(new QStatusBar(this)) {
  ApplySystemFont(*this);
  StatusBarQX->setObjectName("StatusBarQX");
  connect(ApplicationEventsQX, &TQXApplicationEvents::HintChanged, this, [this] { ShowHint(); });
}

bool TQXFormMain::IsActiveWindow() const {
  return isActiveWindow();
}

void TQXFormMain::ShowHint() {
  if (IsActiveWindow()) StatusBarQX->showMessage(ApplicationEventsQX->Hint());
}

void TQXFormMain::changeEvent(QEvent* event) {
  TQXForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) ShowHint();
}

void TQXFormMain::resizeEvent(QResizeEvent* event) {
  TQXForm::resizeEvent(event);
  // The bar keeps the height of its size hint and spans the full width at every resize.
  const int barHeight = StatusBarQX->sizeHint().height();
  StatusBarQX->setGeometry(0, height() - barHeight, width(), barHeight);
}

}  // namespace qx
