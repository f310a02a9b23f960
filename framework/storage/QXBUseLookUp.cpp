#include <cstdint>
#include <unordered_set>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXBUse.h"

// The card cache of the use manager: its validation by the file's stamp and the look-up of a
// card through it.

namespace qx {
namespace {

constexpr int kLogLevel = 20;

void Trace(const std::string& text) {
  if (LogActive(kLogLevel)) LogWrite(kLogLevel, "QXBUse: " + text);
}

// Block 0 and every block of the free chain. A chain that loops in a corrupt file ends at the
// first block it reaches again.
std::unordered_set<std::int32_t> FreeBlocks(TQXBase& base) {
  std::unordered_set<std::int32_t> blocks;
  if (!base.GoSystemBlock()) return blocks;
  blocks.insert(0);
  while (base.GoNextBlock() && blocks.insert(base.Position()).second) {
  }
  return blocks;
}

// Drops the entries whose block is free now or lies beyond the end of the file, and reloads
// every other one from the card whose chain now holds its block.
void ReloadEntries(TQXBase& base, TQXBUseCache& cache) {
  const std::unordered_set<std::int32_t> free = FreeBlocks(base);
  const std::int64_t fileSize = base.Size();
  for (bool more = cache.CacheFirst() != nullptr; more && base.Error().Ok();
       more = cache.CacheNext() != nullptr) {
    const std::int32_t position = cache.CachePosition();
    if (fileSize < std::int64_t{cache.HeaderSize()} + position + cache.RecordSize() ||
        free.contains(position)) {
      cache.CacheDelete();
      cache.CachePrev();  // the next step lands on the entry that followed the dropped one
      continue;
    }
    // The entry keeps the position of the chain's first block: the card that owns the block.
    if (base.MoveToBlock(position) && base.GoChainStart() && base.LoadCard()) {
      cache.CacheUpdate(base, true);
    }
  }
}

}  // namespace

bool TQXBUse::StampChanged() {
  if (dbFileName_.empty()) return false;
  TQXBase base;
  base.SetFileName(dbFileName_);
  return base.BaseStampRead() && base.Stamp().Compare(lastStamp_) != 0;
}

bool TQXBUse::FindCacheUpdate() {
  if (dbFileName_.empty()) return false;
  if (cache_.IsEmpty()) return true;
  Trace("FindCacheUpdate...");
  TQXBase base;
  bool updated = OpenFresh(base);
  if (updated) {
    if (base.HeaderSize() != cache_.HeaderSize() || base.RecordSize() != cache_.RecordSize()) {
      Trace("FindCacheUpdate: Зафиксировано изменение HeaderSize или RecordSize"_cp);
      cache_.CacheClear();
      cache_.SetSizes(base.HeaderSize(), base.RecordSize());
    } else {
      ReloadEntries(base, cache_);
    }
    updated = base.Error().Ok();
    updated = base.BaseClose() && updated;
    lastStamp_ = base.Stamp();
  }
  Trace("FindCacheUpdate Done");
  return updated;
}

void TQXBUse::CacheCheck() {
  if (StampChanged() && !FindCacheUpdate()) CacheClearAll();
}

bool TQXBUse::CacheLookUp(const CachedMatch& cached, const FileSearch& search,
                          const CardAnswer& answer) {
  if (dbFileName_.empty()) return false;
  CacheCheck();
  return FindInCache(cached, answer) || SearchFile(search, answer);
}

bool TQXBUse::FindInCache(const CachedMatch& cached, const CardAnswer& answer) {
  for (TQXBFields* card = cache_.CacheFirst(); card != nullptr; card = cache_.CacheNext()) {
    if (cached(*card)) {
      cache_.CacheMoveUp();
      answer(*card);
      return true;
    }
  }
  return false;
}

bool TQXBUse::SearchFile(const FileSearch& search, const CardAnswer& answer) {
  TQXBase base;
  if (!OpenFresh(base)) return false;
  // Another program may have changed the file since the cache check: its stamp may then be
  // taken as seen only when the cache holds no card older than this open.
  const bool takeStamp = cache_.IsEmpty();
  const bool found = base.GoRecord(systemCount_) && search(base);
  if (found) answer(cache_.CacheAdd(1, base, true));
  base.BaseClose();
  if (takeStamp) lastStamp_ = base.Stamp();
  return found;
}

bool TQXBUse::CacheFindByField(std::string_view code, std::string_view value,
                               const CardAnswer& answer) {
  return CacheLookUp(FieldMatch(code, value), FieldSearch(code, value), answer);
}

TQXBUse::CachedMatch TQXBUse::FieldMatch(std::string_view code, std::string_view value) {
  return [code, value](TQXBFields& card) {
    return card.Find(code) && card.CurrentValue() == value;
  };
}

TQXBUse::FileSearch TQXBUse::FieldSearch(std::string_view code, std::string_view value) {
  return [code, value](TQXBase& base) {
    return base.FindRecordByField(code, value) && base.LoadCard();
  };
}

}  // namespace qx
