#pragma once
// The field codes of the rabbit card file, as the schema names them.

#include "schema/RabbitCard.h"

namespace herdary {

using namespace qx::schema;
using namespace qx::schema::rabbit;

}  // namespace herdary
