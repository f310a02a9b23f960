#include "storage/QXBUse.h"

// A run of look-ups of the use manager (TQXBLookUpRun): one stamp check, one search, then one
// walk that answers the rest of the run.

namespace qx {

bool TQXBUse::RunFindField(std::string_view keyCode, std::string_view key,
                           std::string_view fieldCode, std::string& value) {
  const CardAnswer answer = [&](TQXBFields& card) {
    if (card.Find(fieldCode)) value = card.CurrentValue();
  };
  if (!run_.Active()) return CacheFindByField(keyCode, key, answer);
  if (dbFileName_.empty()) return false;
  if (run_.TakeStampCheck()) CacheCheck();
  if (run_.Holds(keyCode, fieldCode)) return run_.Answer(key, value);
  if (FindInCache(FieldMatch(keyCode, key), answer)) return true;
  // One miss is searched as always: a run of one look-up costs no more than before.
  if (!run_.SecondMiss() || !ReadRunTable(keyCode, fieldCode)) {
    return SearchFile(FieldSearch(keyCode, key), answer);
  }
  return run_.Answer(key, value);
}

bool TQXBUse::ReadRunTable(std::string_view keyCode, std::string_view fieldCode) {
  TQXBase base;
  if (!OpenFresh(base)) return false;
  const bool read = run_.Read(base, systemCount_, keyCode, fieldCode);
  return base.BaseClose() && read;
}

}  // namespace qx
