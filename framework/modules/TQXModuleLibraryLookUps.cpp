// The list window and the look-ups of TQXModuleLibrary.

#include "modules/EntryBuffer.h"
#include "modules/TQXModuleLibrary.h"
#include "schema/CommonFields.h"
#include "services/QXLog.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace qx {
namespace {

// The card kind passed to every use-object call in this file.
constexpr int kCardKind = 0;
// Passed with kCardKind to CardWord to make the list window's caption.
constexpr int kPluralNominative = 256;

// The fields FindDataset1OfNU reads, in order.
using schema::kDatasetFields;
using schema::kFieldTax;

// Appends a value that is not empty and the separator, unless the list already holds the value.
void AppendDistinct(std::string& list, const std::string& value, const std::string& separator) {
  // Empty values never enter the list.
  if (value.empty()) return;
  const std::string item = value + separator;
  // Matches only whole items: an item at the start, or one preceded by the separator. With list
  // "5;13;" and separator ";", the value "13" finds ";13;" and is skipped, while "3" finds neither
  // and is appended.
  if (list.starts_with(item) || list.find(separator + item) != std::string::npos) return;
  list += item;
}

}  // namespace

bool TQXModuleLibrary::ShowList(THeadVarItem& clone, TQXListRequest::Purpose purpose,
                                std::string& code) const {
  // Without a showList in the description, every list call answers false and leaves code as it
  // was.
  if (!description_.showList) return false;
  // CardWord goes through clone.Use, so callers pass only alarmed clones, whose use object exists.
  const std::string caption = description_.captionFromCardWord
                                  ? Capitalize(clone.Use->CardWord(kCardKind, kPluralNominative)) +
                                        description_.captionSuffix
                                  : std::string();
  TQXListRequest request{clone, purpose, caption, code, appIcon_};
  if (!description_.showList(request)) return false;
  // The code is copied back only on confirmation, so a cancelled window leaves the caller's code
  // unchanged.
  code = request.code;
  return true;
}

bool TQXModuleLibrary::Execute(int32_t cloneId) {
  THeadVarItem* clone = Alarmed(cloneId);
  std::string code;
  // The code starts empty and the confirmed code is dropped: only the confirmation is answered.
  return clone != nullptr && ShowList(*clone, TQXListRequest::Purpose::Browse, code);
}

bool TQXModuleLibrary::ExecuteCard(int32_t cloneId, char* buffer, int32_t* length) {
  // Read before the clone is checked, so an unknown or unalarmed clone writes the same value back,
  // cut to capacity.
  std::string code = BufferValue(buffer, length);
  THeadVarItem* clone = Alarmed(cloneId);
  const bool chosen = clone != nullptr && ShowList(*clone, TQXListRequest::Purpose::Choose, code);
  SetBufferValue(code, buffer, length);
  return chosen;
}

bool TQXModuleLibrary::ExecuteBy(int32_t cloneId, const char* fieldCode, char* buffer,
                                 int32_t* length) {
  const std::string value = BufferValue(buffer, length);
  std::string answer = value;
  bool chosen = false;
  if (THeadVarItem* clone = Alarmed(cloneId)) {
    std::string code;
    // Turns the field value into the code of a starting card, as the header describes.
    clone->Use->FindByFieldOr(kCardKind, fieldCode, code, "", value);
    chosen = ShowList(*clone, TQXListRequest::Purpose::Choose, code);
    // Only a confirmed choice replaces the answer with the chosen card's value of fieldCode.
    // Otherwise the caller's value goes back.
    if (chosen) clone->Use->FindFieldOfCardOr(kCardKind, code, answer, value, fieldCode);
  }
  SetBufferValue(answer, buffer, length);
  return chosen;
}

bool TQXModuleLibrary::FindValueOfKField(int32_t cloneId, const char* code, const char* fieldCode,
                                         char* buffer, int32_t* length) {
  // Preloaded from the buffer, so a card without the field leaves the buffer's old value in place.
  std::string value = BufferValue(buffer, length);
  THeadVarItem* clone = Alarmed(cloneId);
  // An empty code answers false before any search. The search is on the use object's key field.
  const bool found = clone != nullptr && *code != '\0' &&
                     clone->Use->RunFindField(clone->Use->KeyFieldCode(kCardKind), code,
                                              fieldCode, value);
  SetBufferValue(value, buffer, length);
  return found;
}

bool TQXModuleLibrary::FindValueBy(int32_t cloneId, const char* byField, const char* value,
                                   const char* fieldCode, char* buffer, int32_t* length) {
  // Stays empty when the clone is not alarmed, the value is empty or no card matches.
  // FindValueOfKField then answers false and writes the buffer back unchanged.
  std::string code;
  if (THeadVarItem* clone = Alarmed(cloneId); clone != nullptr && *value != '\0') {
    clone->Use->FindByField(kCardKind, byField, code, value);
  }
  return FindValueOfKField(cloneId, code.c_str(), fieldCode, buffer, length);
}

int32_t TQXModuleLibrary::FindDataset1OfNU(int32_t cloneId, const char* nu,
                                           const std::array<char*, 5>& buffers,
                                           const std::array<int32_t*, 5>& lengths) {
  THeadVarItem* clone = Alarmed(cloneId);
  std::string code;
  // No card with this kFieldNU: answers 0 with no log line.
  if (clone == nullptr || !clone->Use->FindByField(kCardKind, kFieldNU, code, nu)) return 0;
  std::array<std::string, 5> values;
  std::size_t read = 0;
  TQXBFields card;
  if (clone->Use->FindCard(kCardKind, code, card)) {
    // Stops at the first missing field, so read counts the fields present from the start. If the
    // third is missing, read is 2 and all is false.
    while (read < values.size() && card.Find(kDatasetFields[read])) {
      values[read++] = card.CurrentValue();
    }
  }
  const bool all = read == values.size();
  LogWrite(0, "FindDataset1OfNU:=" + std::string(all ? "True" : "False") + ": sNU=" + nu +
                  " sK=" + code + " " + " sPro=" + values[0] + " sRed=" + values[1] +
                  " sJoin=" + values[2] + " sSum=" + values[3] + " sTax=" + values[4]);
  // Partial reads are only logged. No buffer is touched unless all five were read.
  if (!all) return 0;
  for (std::size_t i = 0; i < values.size(); ++i) SetBufferValue(values[i], buffers[i], lengths[i]);
  return 1;
}

bool TQXModuleLibrary::Taxrates(int32_t cloneId, const char* separator, char* buffer,
                                int32_t* length) {
  std::string rates;
  bool complete = false;
  if (THeadVarItem* clone = Alarmed(cloneId)) {
    TQXBase base;
    // Reads the card file directly through the storage engine, using the file name from the
    // clone's use object.
    base.SetFileName(clone->Use->DbFileName());
    if (base.BaseOpen()) {
      complete = true;
      // Starts from the record numbered by SystemCount, so the loop visits the records after it.
      if (base.GoRecord(clone->Use->SystemCount())) {
        while (complete && base.GoNextRecord()) {
          // A field that fails to load ends the loop with false. The rates gathered so far are
          // still written.
          complete = base.LoadCardFields(kFieldTax);
          if (complete) AppendDistinct(rates, base.GetField(kFieldTax), separator);
        }
      }
      // The loop also ends when GoNextRecord fails, and the engine's error state then decides the
      // answer.
      complete = complete && base.Error().Ok();
      base.BaseClose();
    }
  }
  // Always written; it is empty when the clone is not alarmed or the file does not open.
  SetBufferValue(rates, buffer, length);
  return complete;
}

}  // namespace qx
