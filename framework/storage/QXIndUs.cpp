/*
 * Builds the use index by scanning the database's cards in order. For each card with a К or Г
 * group, it enters that group's code and first value, with the card's position in column 0.
 */
#include "storage/QXIndUs.h"

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"
#include "storage/QXBase.h"
#include "storage/RecordStream.h"

namespace qx {
namespace {

// A second identifying field of a card, indexed when it comes before the card code.
constexpr const char* kFieldG = "Г"_cp;

}  // namespace

TQXIndUs::TQXIndUs() : TQXIndx(MakeCodeList({kFieldCode, kFieldG})) {}

bool TQXIndUs::IndxBuild(TQXBase& database) {
  Trace("QXIndUs: IndxBuild...");
  if (!Exists()) IndxCreate();
  bool saved = false;
  if (IndxOpen()) {
    ClearEntries();
    std::string code;
    std::string values;
    while (database.GoNextRecord()) {
      const std::int32_t position = database.Position();
      if (database.FindFirstOfCodes(Codes(), code, values)) {
        // Only the text up to the first '\0' of values is kept, so the entry holds the group's
        // first value.
        const int entry = AddEntry(code, values.substr(0, values.find('\0')));
        SetColumn(entry, 0, position);
      }
    }
    // The stamp is taken before saving, so the written index carries the stamp of the database it
    // was built from.
    IndexStamp() = database.Stamp();
    Trace("QXIndUs: IndxBuild: Stamp:=" + StampText(IndexStamp()));
    if (database.Error().Ok()) saved = IndxSave();
    IndxClose();
  }
  const bool built = saved && Error().Ok();
  Trace("QXIndUs: IndxBuild Done");
  return built;
}

}  // namespace qx
