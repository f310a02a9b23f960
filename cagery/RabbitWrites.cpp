/*
 * Creates and changes rabbit cards in the rabbit card file. RegisterLitter opens the file once,
 * gathers every card code through CardCodes, takes the year from the birth date and the first free
 * running number from FirstRunningNumber, then appends one card per kit. UpdateRabbits walks the
 * cards in file order, loads only each card's code and edit lock, and stores the change in every
 * marked card that no other program holds open. Once OpenCardFile succeeds, each function closes
 * the base before it returns.
 */
#include "cagery/RabbitWrites.h"

#include <algorithm>

#include "cagery/CardFileWalk.h"
#include "schema/RabbitCard.h"
#include "services/Numbers.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace cagery {
namespace {

namespace rabbit = qx::schema::rabbit;

// A parent's part of a kit's pedigree code: its code with its own pedigree code in brackets.
std::string PedigreePart(const std::string& code, const std::string& pedigree) {
  // Example: code "M1" with pedigree code "P" gives "M1(P)"; an empty pedigree code still leaves
  // the empty brackets.
  return code + "(" + pedigree + ")";
}

// The codes of every card, in file order, on an open base.
std::vector<std::string> CardCodes(qx::TQXBase& base) {
  std::vector<std::string> codes;
  // When the walk cannot start, the list is empty, so FirstRunningNumber gives 0.
  if (!GoBeforeFirstCard(base)) return codes;
  // A list of field codes, each followed by a NUL, so that LoadCardFields reads only the code.
  const std::string wanted = std::string(rabbit::kFieldCode) + '\0';
  while (base.GoNextRecord()) {
    // A card whose code cannot be loaded is left out, and unlike UpdateRabbits the codes here are
    // not trimmed.
    if (base.LoadCardFields(wanted)) codes.push_back(base.GetField(rabbit::kFieldCode));
  }
  return codes;
}

}  // namespace

int FirstRunningNumber(const std::vector<std::string>& codes, const std::string& year) {
  // Starting at -1 makes one code without the year give max(-1, 0) = 0, so the first number is 1.
  int largest = -1;
  for (const std::string& code : codes) {
    // Example: year "2023" with the codes "20235" and "202312" gives 5 and 12, so the kits start
    // at 13.
    const int number = qx::FindText(code, year) > 0 ? qx::ParseIntLenient(qx::After(code, year)) : 0;
    largest = std::max(largest, number);
  }
  return largest + 1;
}

TLitterResult RegisterLitter(const std::string& rabbitFile, const TLitterRequest& litter) {
  TLitterResult result;
  qx::TQXBase base;
  if (!OpenCardFile(base, rabbitFile)) return result;
  result.opened = true;
  // Example: "05.06.2023" is cut to ten characters, and dropping the first six leaves "2023".
  const std::string year = qx::DropFirst(qx::Left(litter.birthDate, 10), 6);
  // The numbers are counted and the cards written while the same base is open, so no code can be
  // taken in between.
  const int first = FirstRunningNumber(CardCodes(base), year);
  // Every kit gets the same pedigree code, "mother(pedigree)&father(pedigree)".
  const std::string pedigree = PedigreePart(litter.motherCode, litter.motherPedigree) + "&" +
                               PedigreePart(litter.fatherCode, litter.fatherPedigree);
  // A count of 0 or less writes nothing, and the result is opened with no codes.
  for (int number = first; number < first + litter.count; ++number) {
    const std::string running = qx::IntText(number);
    // Clearing before each kit keeps the previous kit's fields out of the new card.
    base.ClearFields();
    base.SetField(rabbit::kFieldCode, year + running);
    base.SetField(rabbit::kFieldNickname, litter.motherName + running + litter.fatherName);
    base.SetField(rabbit::kFieldBirthDate, litter.birthDate);
    base.SetField(rabbit::kFieldCage, litter.cageCode);
    base.SetField(rabbit::kFieldPedigree, pedigree);
    base.SetField(rabbit::kFieldSex, rabbit::kSexUnknown);
    // When a card fails, the cards already added stay in the file, and the result lists only
    // those.
    if (!base.AddCard()) break;
    result.codes.push_back(year + running);
  }
  base.BaseClose();
  return result;
}

// `codes` is taken by value because each found code is erased; the walk stops once the list is
// empty. A code listed once updates only the first card that carries it.
TRabbitUpdate UpdateRabbits(const std::string& rabbitFile, std::vector<std::string> codes,
                            const TRabbitChange& change) {
  TRabbitUpdate result;
  qx::TQXBase base;
  if (!OpenCardFile(base, rabbitFile)) return result;
  result.opened = true;
  const std::string wanted =
      std::string(rabbit::kFieldCode) + '\0' + std::string(qx::kFieldEdit) + '\0';
  if (GoBeforeFirstCard(base)) {
    while (!codes.empty() && base.GoNextRecord()) {
      // The code and the edit lock are read without loading the whole card.
      if (!base.LoadCardFields(wanted)) continue;
      const auto marked =
          std::find(codes.begin(), codes.end(), qx::Trim(base.GetField(rabbit::kFieldCode)));
      if (marked == codes.end()) continue;
      // A locked card is counted and dropped from the list without being written.
      if (base.CounterIsSet(qx::kFieldEdit)) {
        ++result.beingEdited;
        codes.erase(marked);
        continue;
      }
      // When BeginEdit fails, the code stays in the list, so a later card with the same code can
      // still be changed.
      if (!base.BeginEdit()) continue;
      if (change.move) base.SetField(rabbit::kFieldCage, change.cageCode);
      if (change.setSex) base.SetField(rabbit::kFieldSex, change.sex);
      if (change.vaccinate) {
        // AddField appends a new vaccination row and leaves the existing rows in place.
        base.AddField(rabbit::kFieldVaccinationDate, change.vaccinationDate);
        base.AddField(rabbit::kFieldVaccinationName, change.vaccinationName);
      }
      base.GroupCodes();
      // A card whose store fails is not counted, but its code is still erased.
      if (base.StoreCard()) ++result.updated;
      codes.erase(marked);
    }
  }
  base.BaseClose();
  return result;
}

}  // namespace cagery
