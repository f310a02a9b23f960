#include "ledgery/MainUse.h"

#include "ledgery/Fields.h"
#include "schema/Dictionaries.h"
#include "services/CardWords.h"

namespace ledgery {
namespace {

// Form 4 is the same word as the plural's form 2, as the journal's messages have it.
constexpr qx::TCardWords kCardWords = {
    {"расход/доход"_cp, "расхода/дохода"_cp, "расходу/доходу"_cp, "расход/доход"_cp,
     "расходам/доходам"_cp, "расход/доход"_cp},
    {"расходы/доходы"_cp, "расходов/доходов"_cp, "расходам/доходам"_cp, "расходы/доходы"_cp,
     "расходами/доходами"_cp, "расходах/доходах"_cp}};

}  // namespace

std::string TMainUse::CardWord(int /*kind*/, int form) {
  return kCardWords.Of(form);
}

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return card.GetField(kFieldKind) + " " + card.GetField(kFieldName) + "/";
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  if (n != 1) return;
  qx::schema::ApplyDictionary(card, qx::schema::LedgerDictionary());
}

}  // namespace ledgery
