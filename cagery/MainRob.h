#pragma once
// The record worker of the cage list: moves a cage card between the file and the card window.
// Loading a card with a code also lists the rabbits of the cage from the rabbit card file and
// works out whether a doe alone in it has a litter that can be registered.

#include <string>

#include "cagery/RabbitScan.h"
#include "modules/TQXMainRob.h"

namespace cagery {

class TMainRob : public qx::TQXMainRob {
 public:
  // "НМР" and "К" into the window (a TFormMainCard), the rabbits of the cage with their litter
  // (none for a card without a code: a new card or a copy), and the three extra row groups.
  void CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // And back: "НМР", one "КОД" per listed rabbit from top to bottom, and the extra row groups.
  void WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;

  // The open card's cage code and litter state, as the last load found them.
  std::string CageCode;
  TLitterState Litter;
};

}  // namespace cagery
