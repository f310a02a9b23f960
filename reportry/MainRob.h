#pragma once
// The record worker of the report definitions list: moves a definition between its card and the
// card window, and makes a copy that is not protected.

#include "modules/TQXMainRob.h"

namespace reportry {

class TMainRob : public qx::TQXMainRob {
 public:
  // A copy starts as the framework's copy of its source, without the protection mark: the
  // window then stores it as not protected.
  void PrepareCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // Name, code, reminder periods, algorithm layout, protection, algorithm text and the four
  // row groups into the window (a TFormMainCard).
  void CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // And back, always: the boxes trimmed, "АЛГ" and "СПОТЧ" "T" or "F", "ТКСТ" as typed, and
  // the row groups rewritten from their lists.
  void WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
};

}  // namespace reportry
