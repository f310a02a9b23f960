#pragma once
// The use item of the expenses and income journal: its field dictionary, its words for a card
// and the title of a card.

#include <string>

#include "storage/QXBUseIt.h"

namespace ledgery {

class TMainUse : public qx::TQXBUseIt {
 public:
  // "расход/доход", "расхода/дохода", ...; the empty text for any other form.
  std::string CardWord(int kind, int form) override;
  // "КОД", a blank, "НАЗ" and "/".
  std::string CardTitle(int kind, qx::TQXBFields& card) override;

 protected:
  // Record 1: after the framework's entries, the journal's fields with their names.
  void FillSystemRecord(qx::TQXBase& card, int n) override;
};

}  // namespace ledgery
