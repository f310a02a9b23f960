#pragma once
// The record worker of the journal list: moves a card between the file and the card window.

#include "modules/TQXMainRob.h"

namespace ledgery {

class TMainRob : public qx::TQXMainRob {
 public:
  // 0, not accepted, as the job item answers: the list offers no copy, and a card is stored
  // only from its window.
  int AcceptWithoutWindow(int kind, qx::TQXForm* window, bool adding) override;
  // Kind, name, amount, date, price and quantity into the window (a TFormMainCard).
  void CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // And back: "КОД" the chosen position, the rest trimmed (an empty box removes its field).
  void WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
};

}  // namespace ledgery
