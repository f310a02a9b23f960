#pragma once
// Card files of other modules read and written by this module directly: each operation opens
// the file once, walks its cards after the system records in file order, and closes it again.
// A file that does not exist is left alone without a message (opening it would only ask to
// retry); such a file, like one that does not open, counts as one that cannot be opened.

#include <functional>
#include <string>
#include <vector>

#include "storage/QXBase.h"

namespace cagery {

// Opens the file at `path` into `base` when it exists; false when it does not exist or does
// not open.
bool OpenCardFile(qx::TQXBase& base, const std::string& path);

// On an open base: places it on the last system record, so that the next record walk starts
// with the first card. False when the file has no records at all.
bool GoBeforeFirstCard(qx::TQXBase& base);

// Calls `visit` with the base standing on each card that loads, in file order, while `visit`
// answers true. False when the file cannot be opened.
bool ForEachCard(const std::string& path, const std::function<bool(qx::TQXBase& card)>& visit);

// The non-empty trimmed values of a field over every card, in file order (none when the file
// cannot be opened).
std::vector<std::string> FieldValues(const std::string& path, const char* field);

// The trimmed "К" of the first card whose trimmed field equals value; empty when there is none
// or the file cannot be opened.
std::string FindCodeByField(const std::string& path, const char* field, const std::string& value);

}  // namespace cagery
