#pragma once
// The field codes of the cage card file, as the schema names them.

#include "schema/CageCard.h"

namespace cagery {

using namespace qx::schema;
using namespace qx::schema::cage;

}  // namespace cagery
