#include "cagery/MainUse.h"

#include "cagery/Fields.h"
#include "herdary/NameTitle.h"

namespace cagery {

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return herdary::NameTitle(card);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  if (n != 1) return;
  card.SetField(kFieldCageName, "Номер или название клетки"_cp);
  card.SetField(kFieldRabbit, "код кролика"_cp);
}

}  // namespace cagery
