#include "ledgery/MainUse.h"

#include <utility>

#include "ledgery/Fields.h"
#include "schema/Dictionaries.h"

namespace ledgery {
namespace {

// The word for each form (case 0..5, plus 256 for the plural). Form 4 is the same word as
// 258, as the journal's messages have it.
constexpr std::pair<int, const char*> kCardWords[] = {
    {0, "расход/доход"_cp},     {1, "расхода/дохода"_cp},       {2, "расходу/доходу"_cp},
    {3, "расход/доход"_cp},     {4, "расходам/доходам"_cp},     {5, "расход/доход"_cp},
    {256, "расходы/доходы"_cp}, {257, "расходов/доходов"_cp},   {258, "расходам/доходам"_cp},
    {259, "расходы/доходы"_cp}, {260, "расходами/доходами"_cp}, {261, "расходах/доходах"_cp},
};

}  // namespace

std::string TMainUse::CardWord(int /*kind*/, int form) {
  for (const auto& [wordForm, word] : kCardWords) {
    if (wordForm == form) return word;
  }
  return {};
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
