#pragma once
// Paces the work a long loop does for the user interface (progress shown, pending events
// processed): Due answers true at most once per interval, so a loop over a big herd spends its
// time on the loop, not on the screen.

#include <QElapsedTimer>

namespace qx {

class TQXPacer {
 public:
  explicit TQXPacer(int intervalMs = 30) : intervalMs_(intervalMs) { clock_.start(); }

  bool Due() {
    // The clock is read every 16th step only: a step may take well under a microsecond.
    if ((++steps_ & 15u) != 0) return false;
    if (clock_.elapsed() < intervalMs_) return false;
    clock_.restart();
    return true;
  }

 private:
  QElapsedTimer clock_;
  qint64 intervalMs_;
  unsigned steps_ = 0;
};

}  // namespace qx
