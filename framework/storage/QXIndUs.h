#pragma once
// The use index: an index file filled from the cards' key fields. For each card it holds the
// first group of the card whose code is "К" or "Г", with that group's first value and the
// position of the card's first block.

#include "storage/QXIndx.h"

namespace qx {

class TQXBase;

class TQXIndUs : public TQXIndx {
 public:
  TQXIndUs();

  // Rebuilds the whole index from a database open and placed on its last system record: every
  // following card is entered, the index takes the database's stamp and is saved (only when the
  // database has no error pending). True when saved and the index has no error pending.
  bool IndxBuild(TQXBase& database) override;
};

}  // namespace qx
