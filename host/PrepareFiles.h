#pragma once
// The start-up step that makes sure the card files holding reserved entries exist: the events
// catalog "Sob.QXB" (the reserved events) and the report definitions "Otch.QXB" (the built-in
// reports). The program has no other way to create those entries, so a first start asks the
// modules that own the files to create them, and the main window lists the built-in reports
// at once.

#include "RabbitPaths.h"

namespace rabbit {

// For each of the two files missing from the data folder: loads its module quietly from the
// program folder, hands it the log settings and the folders, names the file and lets it
// prepare it, then releases the module. A module that cannot be loaded leaves its file
// missing without a message: its button says so when it is pressed.
void PrepareReservedFiles(const RabbitPaths& paths);

}  // namespace rabbit
