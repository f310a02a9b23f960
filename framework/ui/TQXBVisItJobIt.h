#pragma once
// The job item of a visible item: while a card window is open, the list behind it goes on
// refreshing itself when another program changes the file; before and after, the row action
// that opened the window keeps the refresh paused.

#include "ui/TQXBJobIt.h"

namespace qx {

class TQXBVisIt;

class TQXBVisItJobIt : public TQXBJobIt {
 public:
  // The list whose refresh the card window resumes; not owned, may be none.
  TQXBVisIt* VisItem = nullptr;

  // Resumes the list's refresh, shows the window modally, suspends the refresh again.
  int ShowCard(int kind, TQXForm* window, bool adding) override;
};

}  // namespace qx
