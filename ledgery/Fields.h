#pragma once
// The field codes of the expenses and income card file, as the schema names them.

#include "schema/LedgerCard.h"

namespace ledgery {

using namespace qx::schema;
using namespace qx::schema::ledger;

}  // namespace ledgery
