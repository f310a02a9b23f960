#include "cagery/RabbitScan.h"

#include <algorithm>

#include "cagery/CardFileWalk.h"
#include "cagery/RowGroups.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "services/DateFunctions.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace cagery {
namespace {

namespace rabbit = qx::schema::rabbit;
namespace catalog = qx::schema::catalog;

// The latest event row of one kind seen so far, by its date as YYYYMMDD ("" when the date does
// not convert, which sorts before every valid date).
struct TLatest {
  bool found = false;
  std::string ymd;
  std::string date;
  std::string value;
  std::string pedigree;

  void Offer(const std::string& rowYmd, const std::string& rowDate, const std::string& rowValue,
             const std::string& rowPedigree) {
    if (found && rowYmd <= ymd) return;  // the first of equal dates wins
    found = true;
    ymd = rowYmd;
    date = rowDate;
    value = rowValue;
    pedigree = rowPedigree;
  }
};

}  // namespace

void TLitterState::Withdraw() {
  birthDate.clear();
  fatherCode.clear();
  motherCode.clear();
}

TLitterState LitterOfDoe(qx::TQXBFields& doe) {
  TLitterState litter;
  litter.motherCode = qx::Trim(doe.GetField(rabbit::kFieldCode));
  litter.motherName = qx::Trim(doe.GetField(rabbit::kFieldNickname));
  litter.motherPedigree = qx::Trim(doe.GetField(rabbit::kFieldPedigree));

  // The event row's cells, in the group's column order.
  const auto column = [](const char* code) {
    const auto& row = rabbit::kEventRow;
    return static_cast<std::size_t>(std::find(row.begin(), row.end(), code) - row.begin());
  };
  TLatest birth;
  TLatest mating;
  TLatest closed;
  for (const TRow& row : ReadRows(doe, rabbit::kEventRow)) {
    const std::string& date = row[column(rabbit::kFieldEventDate)];
    const std::string& kind = row[column(rabbit::kFieldEventCode)];
    const std::string ymd = qx::DmyToYmd(date, "");
    if (kind == catalog::kEventBirth) {
      birth.Offer(ymd, date, "", "");
    } else if (kind == catalog::kEventMating) {
      mating.Offer(ymd, date, row[column(rabbit::kFieldEventValue)],
                   row[column(rabbit::kFieldEventPedigree)]);
    } else if (kind == catalog::kEventLitterClosed) {
      closed.Offer(ymd, date, "", "");
    }
  }

  litter.birthDate = birth.date;
  litter.fatherCode = mating.value;
  litter.fatherPedigree = mating.pedigree;
  if (mating.ymd > birth.ymd || closed.ymd > birth.ymd) litter.Withdraw();
  return litter;
}

TCageScan ScanCage(const std::string& rabbitFile, const std::string& cageCode) {
  TCageScan scan;
  qx::TQXBase base;
  if (!OpenCardFile(base, rabbitFile)) return scan;
  if (GoBeforeFirstCard(base)) {
    while (base.FindRecordByField(rabbit::kFieldCage, cageCode)) {
      if (!base.LoadCard()) continue;
      const bool first = scan.rabbits.empty();
      scan.rabbits.push_back({qx::Trim(base.GetField(rabbit::kFieldCode)),
                              qx::Trim(base.GetField(rabbit::kFieldNickname))});
      // Only a doe found first can start a litter; any other rabbit ends it.
      if (first && qx::Trim(base.GetField(rabbit::kFieldSex)) == rabbit::kSexFemale) {
        scan.litter = LitterOfDoe(base);
      } else {
        scan.litter.Withdraw();
      }
    }
  }
  base.BaseClose();
  return scan;
}

}  // namespace cagery
