#pragma once
// The sibling libraries a module calls for cards of other modules. A clone loads them quietly
// at its outermost Alarm (a missing one is noticed only when a window needs it) and shuts them
// down at its outermost Retreat; every call to a sibling is its own Alarm ... Retreat bracket
// on the clone this module holds there.

#include <functional>
#include <string>
#include <vector>

#include "modules/HeadVar.h"

class QIcon;

namespace qx {

enum class Sibling { Cagery, Herdary, Lexicary };

// What the calling library hands on to each sibling besides the clone's settings.
struct SiblingSettings {
  const std::string& logPath;
  int32_t logLevel;
  const QIcon& icon;
};

// For each sibling in the order given: creates the clone's wrapper for the libraries' folder
// PathApp, loads it quietly, and hands it the log settings, the icon and the clone's folders,
// year, month and printing settings (a sibling lacking one of these simply does not get it).
void SetUpSiblings(THeadVarItem& clone, const std::vector<Sibling>& siblings,
                   const SiblingSettings& settings);
// Each wrapper the clone holds: LogDisable, Unload, free.
void ReleaseSiblings(THeadVarItem& clone);

// A call to a sibling from a window: when the sibling is not loaded, the message naming its
// library ("Сообщение", "Отмена") and false; otherwise FileNameSet with fileName when it is not
// empty, then Alarm, and when that succeeds the calls, then Retreat, also when the calls fail or
// throw. The answer is that of the calls (false when the sibling could not be alarmed).
bool CallSibling(TLordDll& sibling, const std::string& fileName,
                 const std::function<bool()>& calls);

}  // namespace qx
