#pragma once
// The commands of qxb; each answers the exit status and prints its own messages.

#include "CommandLine.h"

namespace qx::qxb {

// Reading: the raw bytes only, so nothing is written and a damaged file is shown as it is.
int Dump(const Invocation& invocation);
int Check(const Invocation& invocation);
// Rebuilds a damaged file (the shared repair), keeping a copy of it beside it.
int Repair(const Invocation& invocation);

// Editing: through the engine, with the file held for one operation as the program holds it.
int Create(const Invocation& invocation);
int Add(const Invocation& invocation);
int Set(const Invocation& invocation);
int Delete(const Invocation& invocation);
int NewCode(const Invocation& invocation);
int Release(const Invocation& invocation);

}  // namespace qx::qxb
