#pragma once
// The rabbits of a cage and the litter that can be registered for them, worked out from the
// rabbit card file each time a cage card is opened: a rabbit belongs to the cage whose code is
// in its "КЛТ".

#include <string>
#include <vector>

#include "storage/QXBFields.h"

namespace cagery {

struct TCageRabbit {
  std::string code;      // "К", trimmed
  std::string nickname;  // "ФМ", trimmed
};

// A litter the doe alone in a cage can have registered; the parents' codes and pedigree codes
// go into the kits' pedigree code.
struct TLitterState {
  std::string birthDate;  // the latest birth event's date, DD.MM.YYYY
  std::string fatherCode;
  std::string fatherPedigree;
  std::string motherCode;
  std::string motherName;
  std::string motherPedigree;

  // A litter is offered when the scan leaves a father's code.
  bool Offered() const { return !fatherCode.empty(); }
  // Forgets the date of birth and both parents' codes: no litter.
  void Withdraw();
};

// The doe's latest events (event rows compared by their dates as YYYYMMDD text; a date that
// does not convert is earlier than every valid one, and among equal dates the first row wins):
// the latest birth gives the date of birth, the latest mating the father's code and pedigree
// code; the litter is withdrawn when that mating or the latest end-of-litter event is later
// than the birth. The mother's part is the doe's own code, nickname and pedigree code.
TLitterState LitterOfDoe(qx::TQXBFields& doe);

struct TCageScan {
  std::vector<TCageRabbit> rabbits;  // in the order of the rabbit file
  TLitterState litter;               // offered only for a cage holding one rabbit, a doe
};

// The rabbits whose "КЛТ" is `cageCode` in the rabbit card file at `rabbitFile`, and their
// litter. A file that cannot be opened gives no rabbits and no litter; a card that cannot be
// read is passed over.
TCageScan ScanCage(const std::string& rabbitFile, const std::string& cageCode);

}  // namespace cagery
