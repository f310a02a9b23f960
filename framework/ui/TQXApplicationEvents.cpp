#include "ui/TQXApplicationEvents.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace qx {
namespace {

QString HintOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (!widget->statusTip().isEmpty()) return widget->statusTip();
    if (!widget->toolTip().isEmpty()) return widget->toolTip();
    if (widget->isWindow()) break;
  }
  return {};
}

}  // namespace

TQXApplicationEvents::TQXApplicationEvents(QObject* owner) : QObject(owner) {
  setObjectName("ApplicationEventsQX");
  QCoreApplication::instance()->installEventFilter(this);
}

bool TQXApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
  const auto* widget = static_cast<const QWidget*>(watched);
  const bool enter = event->type() == QEvent::Enter;
  if (enter || event->type() == QEvent::Leave) {
    // Qt sends the leaves before the enters, so after a move the last event names the control
    // now under the mouse; leaving a child puts the mouse back over its parent.
    SetHint(HintOf(enter ? widget : (widget->isWindow() ? nullptr : widget->parentWidget())));
  } else if (event->type() == QEvent::Hide && widget->isWindow()) {
    // A window that closes under a resting mouse (a chooser closed by its button) sends its
    // controls no leave: the hint is what is under the mouse now, not the closed button's.
    SetHint(HintOf(QApplication::widgetAt(QCursor::pos())));
  }
  return QObject::eventFilter(watched, event);
}

void TQXApplicationEvents::SetHint(const QString& hint) {
  if (hint != hint_) {
    hint_ = hint;
    emit HintChanged();
  }
}

}  // namespace qx
