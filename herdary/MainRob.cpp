/*
 * Moves a rabbit card between the card file and TFormMainCard. CardToWindow and WindowToCard first
 * run the base worker's step, then do nothing more unless the window is a TFormMainCard; single
 * fields go through trimmed boxes, and the four row groups through GroupRows and StoreGroup, which
 * read and write a group's codes column by column. ShowCard and AfterDelete wrap the base steps in
 * the use-counter batch.
 */
#include "herdary/MainRob.h"

#include <span>

#include "herdary/Controls.h"
#include "herdary/CounterBatch.h"
#include "herdary/Fields.h"
#include "herdary/MainCard.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace herdary {
namespace {

// The separator of the pedigree code's father and mother parts.
constexpr const char* kPedigreeJoin = "&";

std::string Trimmed(const QLineEdit* box) {
  return qx::Trim(BoxText(box));
}

void LoadBox(qx::TQXBase& card, const char* code, QLineEdit* box) {
  SetBoxText(box, qx::Trim(card.GetField(code)));
}

// The rows of a group: row n holds the n-th value of each code (empty where a code has run
// out), trimmed.
std::vector<TRow> GroupRows(qx::TQXBase& card, std::span<const char* const> codes) {
  std::string list;
  // Each code is followed by a NUL, so {"A", "B"} becomes "A\0B\0" for SetMapColumns.
  for (const char* code : codes) list.append(code).push_back('\0');
  card.SetMapColumns(list);
  std::vector<TRow> rows;
  // One row per step of the map, until NextMapValues answers false; the map is cleared afterwards.
  for (bool more = card.BindMapColumns(); more; more = card.NextMapValues()) {
    TRow& row = rows.emplace_back();
    for (const char* code : codes) row.push_back(qx::Trim(card.GetMapColumn(code)));
  }
  card.ClearMapColumns();
  return rows;
}

// Every occurrence of the group's codes removed, then each row appended: one entry per code
// per row, trimmed, an empty cell as " ".
void StoreGroup(qx::TQXBase& card, std::span<const char* const> codes,
                const std::vector<TRow>& rows) {
  for (const char* code : codes) card.TrimOccurrences(code, 0);
  for (const TRow& row : rows) {
    for (std::size_t column = 0; column < codes.size(); ++column) {
      // A row shorter than the group gets empty cells for the missing codes, so every code still
      // gets one entry per row.
      card.AddField(codes[column], column < row.size() ? qx::Trim(row[column]) : std::string());
    }
  }
}

}  // namespace

int TMainRob::ShowCard(int kind, qx::TQXForm* window, bool adding) {
  return RunInCounterBatch(
      [&](qx::TQXBCnt&) { return qx::TQXMainRob::ShowCard(kind, window, adding); });
}

void TMainRob::CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::CardToWindow(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  LoadBox(card, kFieldCode, form->EditKod);
  LoadBox(card, kFieldCage, form->EditKodKlet);
  LoadBox(card, kFieldNickname, form->EditF);
  LoadBox(card, kFieldBirthDate, form->EditDR);
  LoadBox(card, kFieldPedigree, form->EditDNK);
  // Longer than one character: a lone "&", made from two empty parts, does not count as a pedigree
  // code.
  const bool pedigree = Trimmed(form->EditDNK).size() > 1;
  if (!pedigree) {
    LoadBox(card, kFieldFatherName, form->EditFather);
    LoadBox(card, kFieldMotherName, form->EditMothe);
  }
  form->ShowParents(pedigree);
  form->SetSex(qx::Trim(card.GetField(kFieldSex)));
  form->ListEvents->SetRows(GroupRows(card, kEventRow));
  form->ListVaccinations->SetRows(GroupRows(card, kVaccinationRow));
  form->ListData->SetRows(GroupRows(card, kDataRow));
  form->ListExtra->SetRows(GroupRows(card, kExtraRow));
}

void TMainRob::WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::WindowToCard(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  card.SetField(kFieldBirthDate, Trimmed(form->EditDR));
  card.SetField(kFieldNickname, Trimmed(form->EditF));
  card.SetField(kFieldCage, Trimmed(form->EditKodKlet));
  // With only the pedigree code shown, the names stay as stored.
  if (!form->PedigreeOnly()) {
    card.SetField(kFieldFatherName, Trimmed(form->EditFather));
    card.SetField(kFieldMotherName, Trimmed(form->EditMothe));
  }
  // Only while the card has no personal code: each part is the pedigree box's text, else the
  // parent's name; father box "K1(A&B)" and an empty mother box with name "Mia" give
  // "K1(A&B)&Mia".
  if (Trimmed(form->EditKod).empty()) {
    const std::string father =
        Trimmed(form->EditDNK).empty() ? Trimmed(form->EditFather) : Trimmed(form->EditDNK);
    const std::string mother =
        Trimmed(form->EditDNK2).empty() ? Trimmed(form->EditMothe) : Trimmed(form->EditDNK2);
    // Written into the box first, since the next line stores the box's text.
    SetBoxText(form->EditDNK, father + kPedigreeJoin + mother);
  }
  card.SetField(kFieldPedigree, Trimmed(form->EditDNK));
  card.SetField(kFieldSex, form->Sex());
  StoreGroup(card, kEventRow, form->ListEvents->Rows());
  StoreGroup(card, kVaccinationRow, form->ListVaccinations->Rows());
  StoreGroup(card, kDataRow, form->ListData->Rows());
  StoreGroup(card, kExtraRow, form->ListExtra->Rows());
}

void TMainRob::AfterDelete(int kind, qx::TQXBase& card, qx::TQXBCnt* counters) {
  qx::TQXMainRob::AfterDelete(kind, card, counters);
  // The batch passed in by the delete job is applied after the base step.
  ApplyCounterBatch(counters);
}

}  // namespace herdary
