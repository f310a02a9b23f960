#include "storage/QXBUseIt.h"

#include "platform/Cp1251.h"
#include "services/CardWords.h"
#include "services/QXLog.h"
#include "storage/QXKey.h"

// What makes a card a card: its key, its words, a new code, finding and changing one card on an
// open file, and counting the cards.

namespace qx {
namespace {

constexpr TCardWords kCardWords = {
    {"карточка"_cp, "карточки"_cp, "карточке"_cp, "карточку"_cp, "карточкой"_cp, "карточке"_cp},
    {"карточки"_cp, "карточек"_cp, "карточкам"_cp, "карточки"_cp, "карточками"_cp,
     "карточках"_cp}};

void Log(int level, const std::string& text) {
  if (LogActive(level)) LogWrite(level, text);
}

// Whether a position read from an index names a block of the open file other than block 0; a
// stray one must not leave a seek error on the base that the walk after it would trip over.
bool IsCardBlock(const TQXBase& base, std::int32_t position) {
  return position > 0 && position % base.RecordSize() == 0 && position < base.DataSize();
}

// Puts the cache's cursor on the entry whose card has that key value.
bool MoveCacheCursorTo(TQXBUseCache& cache, std::string_view keyCode, std::string_view code) {
  for (TQXBFields* entry = cache.CacheFirst(); entry != nullptr; entry = cache.CacheNext()) {
    if (entry->Find(keyCode) && entry->CurrentValue() == code) return true;
  }
  return false;
}

}  // namespace

std::string TQXBUseIt::CardWord(int /*kind*/, int form) {
  return kCardWords.Of(form);
}

std::string TQXBUseIt::KeyFieldCode(int /*kind*/) {
  return kFieldCode;
}

void TQXBUseIt::ClearCard(int /*kind*/, TQXBFields& card) {
  card.ClearFields();
}

std::string TQXBUseIt::CardTitle(int kind, TQXBFields& card) {
  return card.GetField(KeyFieldCode(kind), "Ну, в общем, вот эта вот :-)"_cp);
}

void TQXBUseIt::FillSystemRecord(TQXBase& card, int n) {
  FillKeyName(card, n);
  if (n != 1) return;
  card.SetField(kFieldClaim, kFieldClaimName);
  card.SetField(kFieldEdit, kFieldEditName);
  card.SetField(kFieldBusy, kFieldBusyName);
}

void TQXBUseIt::FillKeyName(TQXBase& card, int n) {
  if (n == 1) card.SetField(kFieldCode, kFieldCodeName);
}

std::string TQXBUseIt::NewCode(int kind, TQXBase& card) {
  if (!card.IsOpen()) return {};
  TQXKey key(CodeMinLength, CodeHighChar, CodeLowChar, CodeMaxLength);
  const std::string keyCode = KeyFieldCode(kind);
  std::string code;
  if (card.GoRecord(SystemCount())) {
    while (card.GoNextRecord()) {
      // Codes outside the allocator's lengths or characters are refused by it, and so ignored.
      if (card.FindFieldInRecord(keyCode, code)) key.MarkUsed(code);
    }
  }
  return card.Error().Ok() ? key.FreeCode() : std::string();
}

int TQXBUseIt::ItemCount(int kind) {
  const std::string call = "ItemCount(" + std::to_string(kind) + ")";
  Log(11, call + "...");
  int count = -1;
  TQXBase base;
  base.SetFileName(DbFileName());
  if (!DbFileName().empty() && base.BaseOpen()) {
    const std::string keyCode = KeyFieldCode(kind);
    std::string code;
    count = 0;
    if (base.GoRecord(SystemCount())) {
      while (base.GoNextRecord()) {
        if (base.FindFieldInRecord(keyCode, code)) ++count;
      }
    }
    // A walk cut short by a read error would give a count that is plainly wrong.
    if (base.Error().Failed()) count = -1;
    base.BaseClose();
  }
  Log(10, call + "=" + std::to_string(count));
  return count;
}

bool TQXBUseIt::FindForChange(TQXBase& card, TQXIndx& index, std::string_view code,
                              std::string_view keyCode) {
  if (code.empty() || !card.IsOpen()) return false;
  if (UseIndex() && FindByIndex(card, index, code, keyCode)) return true;
  return card.GoRecord(SystemCount()) && card.FindRecordByField(keyCode, code);
}

bool TQXBUseIt::FindByIndex(TQXBase& card, TQXIndx& index, std::string_view code,
                            std::string_view keyCode) {
  index.SetFileFor(card.FileName());
  index.ExpectedStamp() = card.Stamp();
  if (!index.Exists() || !index.IndxOpen()) return false;
  bool found = false;
  if (index.IsCurrent() && index.IndxLoad()) {
    const int entry = index.FindEntry(keyCode, code);
    const std::int32_t position = entry < 0 ? 0 : index.Column(entry, 0);
    std::string values;
    // The index only points the way: the card there must really carry the code.
    found = IsCardBlock(card, position) && card.MoveToBlock(position) &&
            card.FindFieldInRecord(keyCode, values) && values == code;
  }
  index.IndxClose();
  return found;
}

bool TQXBUseIt::SetFieldByCode(int kind, std::string_view code, std::string_view value,
                               std::string_view fieldCode) {
  if (DbFileName().empty() || code.empty()) return false;
  CacheCheck();
  TQXBase base;
  base.SetFileName(DbFileName());
  if (!base.BaseOpen()) return false;
  // The change gives the file a new stamp. It may be taken as seen only when no other program
  // changed the file since the cache check; otherwise the next look-up validates the cache.
  const bool takeStamp = Cache().IsEmpty() || base.Stamp().Compare(LastStamp()) == 0;
  const std::string keyCode = KeyFieldCode(kind);
  TQXIndx index;
  bool stored = FindForChange(base, index, code, keyCode) && base.BeginEdit();
  if (stored) {
    base.SetField(fieldCode, value);
    stored = base.StoreCard();
  }
  if (stored) {
    if (UseIndex()) index.IndxStampUpdate(base.Stamp());
    TQXBUseCache& cache = Cache();
    if (MoveCacheCursorTo(cache, keyCode, code)) {
      cache.CacheUpdate(base, true);
      cache.CacheMoveUp();
    } else {
      cache.CacheAdd(1, base, true);
    }
  }
  const bool closed = base.BaseClose();
  if (takeStamp) SetLastStamp(base.Stamp());
  return stored && closed;
}

}  // namespace qx
