#pragma once
// The field codes of the catalog card files, as the schema names them.

#include "schema/CatalogCard.h"

namespace lexicary {

using namespace qx::schema;
using namespace qx::schema::catalog;

}  // namespace lexicary
