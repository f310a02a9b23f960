#pragma once
// Where a database file's record list ends, as this program left the file at the end of an
// open period: the last record's first block (0 when the list is empty), with the file's stamp
// and block area at that moment. While the stamp read at the next open is the same, no other
// program has changed the file, so an add links its card after that record without walking
// the list. One is kept by a database object, or lent to it by the use manager so that the
// fresh objects of its operations share it.

#include <cstdint>
#include <string>

#include "services/DateStamp.h"

namespace qx {

struct TQXBLastRecord {
  std::string fileName;
  TD_Class stamp;
  std::int32_t area = 0;      // the block area in bytes
  std::int32_t position = 0;  // the last record's first block
  // No block of the file links past the end of its area, where a new block would go.
  bool noLinkPastEnd = false;
  bool known = false;

  bool Fits(const std::string& name, const TD_Class& fileStamp, std::int32_t fileArea) const {
    return known && fileName == name && stamp.Compare(fileStamp) == 0 && area == fileArea;
  }
  void Forget() { known = false; }
};

}  // namespace qx
