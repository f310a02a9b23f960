/*
 * Supplies the use item of the cage card file. Card titles come from qx::schema::PersonTitle, and
 * system record 1 receives the cage dictionary after the base class has filled it.
 */
#include "cagery/MainUse.h"

#include "cagery/Fields.h"
#include "schema/Dictionaries.h"
#include "schema/PersonTitle.h"

namespace cagery {

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return qx::schema::PersonTitle(card);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  // Only record 1 gets the dictionary.
  if (n != 1) return;
  qx::schema::ApplyDictionary(card, qx::schema::CageDictionary());
}

}  // namespace cagery
