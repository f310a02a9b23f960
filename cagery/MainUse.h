#pragma once
// The use item of the cage card file: its field dictionary and the title of a cage card. Its
// words for a card are the framework's ("карточка", ...), which are this module's.

#include <string>

#include "storage/QXBUseIt.h"

namespace cagery {

class TMainUse : public qx::TQXBUseIt {
 public:
  // As a rabbit card's title (qx::schema::PersonTitle); cage cards carry none of its fields, so
  // the title is two blanks.
  std::string CardTitle(int kind, qx::TQXBFields& card) override;

 protected:
  // Record 1: after the framework's entries, "НМР" and "КОД" with their names.
  void FillSystemRecord(qx::TQXBase& card, int n) override;
};

}  // namespace cagery
