#pragma once
// The use item of the rabbit card file: its field dictionary and the title of a rabbit card.
// Its words for a card are the framework's ("карточка", ...), which are this module's.

#include <string>

#include "storage/QXBUseIt.h"

namespace herdary {

class TMainUse : public qx::TQXBUseIt {
 public:
  // The nickname followed by two blanks (see NameTitle).
  std::string CardTitle(int kind, qx::TQXBFields& card) override;

 protected:
  // Record 1: after the framework's entries, the names of the rabbit fields; the names of the
  // person's-card fields that rabbit cards do not use are removed.
  void FillSystemRecord(qx::TQXBase& card, int n) override;
};

}  // namespace herdary
