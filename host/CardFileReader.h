#pragma once
// Reading a module's card file directly, as the host does for its main window and its reports:
// every card in file order, the field dictionary record at the head of the file passed over.

#include <functional>
#include <string>

#include "storage/QXBase.h"

namespace rabbit {

// Calls `visit` with the base holding each card of the card file at `path` (loaded, file
// open), in file order; records that do not load are passed over. A file that does not exist
// is left alone without a message (opening it would only ask to retry); false when the file
// does not exist or does not open, so nothing was visited.
bool ForEachCard(const std::string& path, const std::function<void(qx::TQXBase& card)>& visit);

}  // namespace rabbit
