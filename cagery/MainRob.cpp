/*
 * Copies a cage card into the card window and back. Each direction first runs the base worker and
 * returns early for any window that is not a TFormMainCard. CardToWindow fills the number and
 * code, scans the rabbit file for the cage's rabbits and litter, and loads all four lists.
 * WindowToCard stores the number, one rabbit field per listed rabbit, and the three row groups.
 */
#include "cagery/MainRob.h"

#include "cagery/Fields.h"
#include "cagery/MainCard.h"
#include "cagery/FormLayout.h"
#include "cagery/RowGroups.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace cagery {

void TMainRob::CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::CardToWindow(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  form->EditNom->setText(qx::ToQString(qx::Trim(card.GetField(kFieldCageName))));
  CageCode = qx::Trim(card.GetField(kFieldCode));
  // The code is kept on the form too, because BitBtnAddClick sends it with the litter.
  form->CageCode = CageCode;
  form->EditKod->setText(qx::ToQString(CageCode));

  TCageScan scan;
  // A card without a code skips the scan, so the list is empty and no litter is offered.
  if (!CageCode.empty()) scan = ScanCage(form->RabbitFile(), CageCode);
  Litter = scan.litter;
  if (Litter.Offered()) form->ShowLitter(Litter);
  std::vector<TRow> rabbits;
  // Every rabbit is loaded with an empty mark cell, so nothing is marked after a load.
  for (const TCageRabbit& rabbit : scan.rabbits) rabbits.push_back({rabbit.code, rabbit.nickname, ""});
  form->Rabbits->SetRows(rabbits);

  form->Documents->SetRows(ReadRows(card, kDocumentRow));
  form->FormerNames->SetRows(ReadRows(card, kFormerNameRow));
  form->Extras->SetRows(ReadRows(card, kExtraRow));
}

void TMainRob::WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::WindowToCard(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  card.SetField(kFieldCageName, TrimmedText(form->EditNom));
  card.TrimOccurrences(kFieldRabbit, 0);
  // Only the trimmed code of each row is stored, in list order; the nickname and the mark are not.
  for (const TRow& row : form->Rabbits->Rows()) card.AddField(kFieldRabbit, qx::Trim(row[0]));
  WriteRows(card, kDocumentRow, form->Documents->Rows());
  WriteRows(card, kFormerNameRow, form->FormerNames->Rows());
  WriteRows(card, kExtraRow, form->Extras->Rows());
}

}  // namespace cagery
