#pragma once
// The base of every window of the module libraries and of the information window: the
// system's font and a status bar that shows the hint of the control under the mouse while
// this window is the active one (so in a stack of modal windows only the top one follows it).

#include <QStatusBar>

#include "ui/TQXApplicationEvents.h"
#include "ui/TQXForm.h"

namespace qx {

class TQXFormMain : public TQXForm {
  Q_OBJECT

 public:
  explicit TQXFormMain(QWidget* owner = nullptr);

  virtual bool IsActiveWindow() const;
  // Puts the application's hint into the status bar when IsActiveWindow.
  virtual void ShowHint();

  TQXApplicationEvents* ApplicationEventsQX;
  QStatusBar* StatusBarQX;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A window made active again (a chooser over it closed) shows the hint of now.
  void changeEvent(QEvent* event) override;
};

}  // namespace qx
