#pragma once
// The record worker of a catalog list: moves an entry between its card and the card window.

#include "modules/TQXMainRob.h"

namespace lexicary {

class TMainRob : public qx::TQXMainRob {
 public:
  // 0, not accepted, as the job item answers: the list offers no copy, and a card is stored
  // only from its window.
  int AcceptWithoutWindow(int kind, qx::TQXForm* window, bool adding) override;
  // Name, value kind and protection mark into the window (a TFormMainCard).
  void CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // And back: "НАЗ" trimmed, "ПРМ" the chosen position, "СПОТЧ" "T" or "F".
  void WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
};

}  // namespace lexicary
