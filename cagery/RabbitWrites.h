#pragma once
// The two actions of a cage window that write rabbit cards directly: registering a newborn
// litter as new cards, and changing cage, sex and vaccinations of chosen rabbits in one step.
// Each opens the rabbit card file once and writes every card in that one open period, while
// other programs are kept from writing the file.

#include <string>
#include <vector>

namespace cagery {

struct TLitterRequest {
  int count = 0;               // number of kits
  std::string birthDate;       // "ДРЖ" of every kit, as typed; its characters 7-10 are the year
  std::string cageCode;        // "КЛТ" of every kit
  std::string motherName;      // the kits' nicknames: mother, running number, father
  std::string fatherName;
  std::string motherCode;      // the kits' pedigree code: mother part "&" father part
  std::string motherPedigree;
  std::string fatherCode;
  std::string fatherPedigree;
};

struct TLitterResult {
  bool opened = false;             // the rabbit file could be opened
  std::vector<std::string> codes;  // the kits' codes, in the order written
};

// The first running number of kits born in `year`: over every card code, the number after the
// first occurrence of the year (0 for a code without it), the largest plus 1; 0 when there is
// no card.
int FirstRunningNumber(const std::vector<std::string>& codes, const std::string& year);

// Writes one card per kit into the rabbit file: "К" the year followed by the running number,
// "ФМ", "ДРЖ", "КЛТ", "ДНК" (mother part first) and "ПОЛ" "0". The running numbers are found
// and the cards written in one open period, so no other program can take a code in between.
// The first card that cannot be written ends the registration.
TLitterResult RegisterLitter(const std::string& rabbitFile, const TLitterRequest& litter);

// What the bulk update does to each marked rabbit.
struct TRabbitChange {
  bool move = false;
  std::string cageCode;  // "КЛТ"; empty removes it
  bool setSex = false;
  std::string sex;  // "ПОЛ"
  bool vaccinate = false;
  std::string vaccinationDate;  // a row "ДТПР", "ПРВ" appended
  std::string vaccinationName;
};

struct TRabbitUpdate {
  bool opened = false;
  int updated = 0;
  // Marked rabbits left unchanged because another program has their card open for editing
  // (its "И" is set): writing them now would be undone when that program saves the card.
  int beingEdited = 0;
};

// Applies the change to every card whose trimmed "К" is one of `codes`, in file order.
TRabbitUpdate UpdateRabbits(const std::string& rabbitFile, std::vector<std::string> codes,
                            const TRabbitChange& change);

}  // namespace cagery
