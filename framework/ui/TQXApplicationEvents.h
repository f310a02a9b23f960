#pragma once
// The application's hint: the hint of the control under the mouse (its status tip, else its
// tool tip, else the nearest parent's in the same window; empty when none has one). Every
// window that shows hints owns one of these; it follows the mouse through an event filter on
// the application and signals each change of the hint.

#include <QObject>
#include <QString>

namespace qx {

class TQXApplicationEvents : public QObject {
  Q_OBJECT

 public:
  explicit TQXApplicationEvents(QObject* owner);
  const QString& Hint() const { return hint_; }

 signals:
  void HintChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetHint(const QString& hint);

  QString hint_;
};

}  // namespace qx
