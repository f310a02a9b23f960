#pragma once
// Drives windows in GUI tests without timers or sleeps. A WindowScript watches every window
// the program shows; a queued step runs against the next window of its name as soon as that
// window's (modal) event loop is running, and may click, press keys, hover, read texts and
// geometry, and close it:
//
//   WindowScript script;
//   script.OnShow("TFormQXMsg", [&](ShownWindow& w) { w.Key(Qt::Key_Escape); });
//   const int answer = AskYesNo(...);
//
// Windows and controls are found by object name and class-name text, never by C++ type: each
// library keeps its own copy of the framework's classes, so a cast across libraries fails.
// A modal window that no step expects fails the test and is closed, so a test never hangs on
// it; steps still queued when the script is destroyed fail the test too.

#include <QApplication>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <ostream>

namespace qx {

// The application of a test program (offscreen unless QT_QPA_PLATFORM says otherwise),
// created on the first call and kept until the process ends.
QApplication& EnsureApplication();

// True when `object`'s class or one of its bases is named `className`, with or without its
// namespace ("TFormQXMsg" matches qx::TFormQXMsg).
bool HasClassName(const QObject* object, const QString& className);

// A shown window as a step sees it. Every lookup that finds nothing fails the test.
class ShownWindow {
 public:
  explicit ShownWindow(QWidget* window) : window_(window) {}
  QWidget* window() const { return window_; }

  // The control named `objectName` of class (or with a base class) `className`, or nullptr.
  QWidget* Find(const QString& objectName, const QString& className = "QWidget") const;
  // The "text" property of a control (labels, buttons, edits).
  QString Text(const QString& objectName) const;
  // A control's geometry inside its parent.
  QRect Geometry(const QString& objectName) const;

  void Click(const QString& buttonName) const;
  // Presses and releases a key on the control that has the window's focus, as the keyboard
  // does: the window's shortcuts are tried first, unless the focused control claims the key.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
  // Focuses a control and types `text` into it, one key per character.
  void Type(const QString& objectName, const QString& text) const;
  // The left mouse button clicked at `at` (the control's own coordinates), or pressed at `from`,
  // moved to `to` while held and released there; as the mouse does, so a disabled control
  // takes nothing.
  static void ClickAt(QWidget* control, QPoint at);
  static void Drag(QWidget* control, QPoint from, QPoint to);
  // Moves the mouse over a control, through the window as the platform's mouse would.
  void Hover(const QString& objectName) const;
  // As the window's close box.
  void Close() const;

 private:
  QWidget* window_;
};

class WindowScript : public QObject {
 public:
  using Step = std::function<void(ShownWindow&)>;

  WindowScript();
  ~WindowScript() override;
  WindowScript(const WindowScript&) = delete;
  WindowScript& operator=(const WindowScript&) = delete;

  // Queues `step` for the next window shown whose class or object name is `windowName`.
  void OnShow(const QString& windowName, Step step);
  std::size_t pending() const { return steps_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Shown(QWidget* window);

  std::deque<std::pair<QString, Step>> steps_;
};

}  // namespace qx

// Lets test failures print Qt's strings as text (found by argument-dependent lookup).
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
