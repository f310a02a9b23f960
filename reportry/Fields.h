#pragma once
// The field codes of the report definition card file, as the schema names them.

#include "schema/ReportCard.h"

namespace reportry {

using namespace qx::schema;
using namespace qx::schema::report;

}  // namespace reportry
