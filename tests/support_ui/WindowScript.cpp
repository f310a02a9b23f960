/*
 * Drives the windows that code under test shows: WindowScript filters the application's events,
 * and when a top-level window is shown it takes the next queued step if the window's class or
 * object name matches, then runs it from the event loop with a ShownWindow. ShownWindow finds
 * controls by object name and class and clicks, types, hovers or closes them through QTest and
 * synthesized events. Steps must be queued with OnShow, in order, before their windows appear; an
 * unexpected modal window fails the test and is closed.
 */
#include "support_ui/WindowScript.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace qx {

QApplication& EnsureApplication() {
  // A test that already made an application reuses it, since a process has only one.
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  // The offscreen platform lets widgets show without a display; a platform set in the environment
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps argc and argv for its whole life, so they are static.
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: it must outlive every widget and Qt's own globals at exit.
  static auto* application = new QApplication(argc, argv);
  return *application;
}

bool HasClassName(const QObject* object, const QString& className) {
  // Matches the bare name or a namespace-qualified one ("Form" matches "a::Form"), for the class
  // or any base class up the superclass chain.
  const QString qualified = "::" + className;
  for (const QMetaObject* meta = object->metaObject(); meta != nullptr; meta = meta->superClass()) {
    const QString name = QString::fromLatin1(meta->className());
    if (name == className || name.endsWith(qualified)) return true;
  }
  return false;
}

QWidget* ShownWindow::Find(const QString& objectName, const QString& className) const {
  // Of the children with that object name, the first of the wanted class wins; if none matches,
  // the test fails and null is returned.
  for (QWidget* child : window_->findChildren<QWidget*>(objectName)) {
    if (HasClassName(child, className)) return child;
  }
  ADD_FAILURE() << "no " << className.toStdString() << " named " << objectName.toStdString()
                << " in " << window_->metaObject()->className();
  return nullptr;
}

QString ShownWindow::Text(const QString& objectName) const {
  QWidget* control = Find(objectName);
  // Read through the "text" property, so any control that has one works; others give an empty
  // string.
  return control != nullptr ? control->property("text").toString() : QString();
}

QRect ShownWindow::Geometry(const QString& objectName) const {
  QWidget* control = Find(objectName);
  return control != nullptr ? control->geometry() : QRect();
}

void ShownWindow::Click(const QString& buttonName) const {
  // QAbstractButton is Qt's own class, one copy in the process, so the cast is safe.
  if (auto* button = qobject_cast<QAbstractButton*>(Find(buttonName, "QAbstractButton"))) {
    button->click();
  }
}

void ShownWindow::Key(int key, Qt::KeyboardModifiers modifiers) const {
  // Keys go where a user's would: the focused control, or the window when none has focus.
  QWidget* target = window_->focusWidget() != nullptr ? window_->focusWidget() : window_;
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void ShownWindow::Type(const QString& objectName, const QString& text) const {
  QWidget* control = Find(objectName);
  if (control == nullptr) return;
  control->setFocus();
  for (const QChar character : text) {
    // Letters of any alphabet: the key is unknown, the text is the character.
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

void ShownWindow::ClickAt(QWidget* control, QPoint at) {
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

void ShownWindow::Drag(QWidget* control, QPoint from, QPoint to) {
  QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, from);
  // Press, move and release as separate events, so the control sees a drag rather than a click.
  QTest::mouseMove(control, to);
  QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, to);
}

void ShownWindow::Hover(const QString& objectName) const {
  QWidget* control = Find(objectName);
  QWindow* handle = window_->windowHandle();
  if (control == nullptr || handle == nullptr) return;
  const QPointF local = control->mapTo(window_, control->rect().center());
  const QPointF global = window_->mapToGlobal(local);
  // The widgets see the pointer enter before it moves, unless the window is under the mouse
  // already.
  if (!window_->underMouse()) {
    QEnterEvent enter(local, local, global);
    QCoreApplication::sendEvent(handle, &enter);
  }
  QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &move);
}

void ShownWindow::Close() const {
  window_->close();
}

WindowScript::WindowScript() {
  // An application-wide filter sees the show event of every widget, including windows the code
  // under test makes itself.
  EnsureApplication().installEventFilter(this);
}

WindowScript::~WindowScript() {
  for (const auto& [name, step] : steps_) {
    ADD_FAILURE() << "window never shown: " << name.toStdString();
  }
}

void WindowScript::OnShow(const QString& windowName, Step step) {
  steps_.emplace_back(windowName, std::move(step));
}

bool WindowScript::eventFilter(QObject* watched, QEvent* event) {
  // Only the program's own show counts, not the window system's; tooltips and popups are let
  // through unscripted.
  if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && widget->windowType() != Qt::ToolTip &&
        widget->windowType() != Qt::Popup) {
      Shown(widget);
    }
  }
  // The event is never consumed, so the window shows as usual.
  return QObject::eventFilter(watched, event);
}

void WindowScript::Shown(QWidget* window) {
  const bool expected = !steps_.empty() && (HasClassName(window, steps_.front().first) ||
                                            window->objectName() == steps_.front().first);
  if (!expected && !window->isModal()) return;  // a window the test shows itself
  Step step;
  if (expected) {
    step = std::move(steps_.front().second);
    steps_.pop_front();
  } else {
    ADD_FAILURE() << "unexpected window " << window->metaObject()->className() << " \""
                  << window->windowTitle().toStdString() << "\"";
    // Closing ends the modal window's exec loop so the test can go on.
    step = [](ShownWindow& shown) { shown.Close(); };
  }
  // Queued: the show event comes before exec() runs its loop, and closing the window now
  // would leave that loop waiting for ever.
  QMetaObject::invokeMethod(
      window,
      [window, step] {
        // Guards against the window being deleted while the pending events run.
        const QPointer<QWidget> alive(window);
        QCoreApplication::processEvents();  // the platform's activation of the new window
        if (alive.isNull()) return;
        ShownWindow shown(window);
        step(shown);
      },
      Qt::QueuedConnection);
}

}  // namespace qx
