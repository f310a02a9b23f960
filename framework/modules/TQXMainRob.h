#pragma once
// The base of every module's record worker (the job item of its list): what the five modules
// share. A copy is accepted without showing its card window, and a new card made as a copy
// starts from the copy source the list window hands over, without the source's key and use
// counters. The module moves the fields between card and window itself (CardToWindow,
// WindowToCard).

#include "ui/TQXBVisItJobIt.h"

namespace qx {

class TQXBFields;

class TQXMainRob : public TQXBVisItJobIt {
 public:
  // The card a copy starts from; not owned, set only while the list window's copy runs.
  TQXBFields* CopySource = nullptr;

  // 1: a copy is stored at once.
  int AcceptWithoutWindow(int kind, TQXForm* window, bool adding) override;
  // ClearCard; for a copy then every entry of the source, in order, without "К", "В", "И" and
  // "З"; "НАЧ" becomes the day after "КОН" (removed when "КОН" is not a valid date) and "КОН"
  // goes.
  void PrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window) override;
};

}  // namespace qx
