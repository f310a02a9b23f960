/*
 * Gives every module's record worker its shared behaviour: copies are stored without a card
 * window, and a copied card starts from the source's fields, minus its key and use fields.
 */
#include "modules/TQXMainRob.h"

#include "platform/Cp1251.h"
#include "schema/CommonFields.h"
#include "services/DateFunctions.h"
#include "storage/QXBase.h"

namespace qx {

int TQXMainRob::AcceptWithoutWindow(int /*kind*/, TQXForm* /*window*/, bool /*adding*/) {
  return 1;
}

void TQXMainRob::PrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window) {
  TQXBVisItJobIt::PrepareCard(kind, card, copy, window);
  // Without a copy source, a copied card stays as the base class prepared it.
  if (!copy || CopySource == nullptr) return;
  card.CopyFields(*CopySource);
  for (const char* code : {kFieldCode, kFieldClaim, kFieldEdit, kFieldBusy})
    card.TrimOccurrences(code, 0);
  const std::string end = card.GetField(schema::kFieldPeriodEnd);
  card.SetField(schema::kFieldPeriodStart, YmdToDmy(AddDaysYmd(DmyToYmd(end, ""), 1, ""), ""));
  card.TrimOccurrences(schema::kFieldPeriodEnd, 0);
}

}  // namespace qx
