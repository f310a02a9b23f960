#include "ui/TQXApplicationEvents.h"

#include <QCoreApplication>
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
  const bool enter = event->type() == QEvent::Enter;
  if ((enter || event->type() == QEvent::Leave) && watched->isWidgetType()) {
    // Qt sends the leaves before the enters, so after a move the last event names the control
    // now under the mouse; leaving a child puts the mouse back over its parent.
    const auto* widget = static_cast<const QWidget*>(watched);
    const QWidget* under = enter ? widget : (widget->isWindow() ? nullptr : widget->parentWidget());
    const QString hint = HintOf(under);
    if (hint != hint_) {
      hint_ = hint;
      emit HintChanged();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qx
