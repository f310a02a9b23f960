/*
 * Wraps the base class's card display in a resume and suspend of the list's refresh.
 */
#include "ui/TQXBVisItJobIt.h"

#include "ui/TQXBVisIt.h"

namespace qx {

int TQXBVisItJobIt::ShowCard(int kind, TQXForm* window, bool adding) {
  if (VisItem == nullptr) return TQXBJobIt::ShowCard(kind, window, adding);
  VisItem->Resume();
  const int result = TQXBJobIt::ShowCard(kind, window, adding);
  // Suspended again only once the modal window has closed.
  VisItem->Suspend();
  return result;
}

}  // namespace qx
