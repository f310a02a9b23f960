#pragma once
// The card files of the system: each is a database file "<base><ext>" in the data folder.
// Every module, the host, the maintenance tool and the tests take these names from here.

#include <string>

namespace qx::schema {

inline constexpr const char* kDatabaseExt = ".QXB";
// Every card file begins with this many system records (the first is its field dictionary);
// the cards follow them.
inline constexpr int kSystemRecords = 1;

struct TCardFile {
  const char* base;  // the base name, as the host hands it to a module through FileNameSet

  // "<base>.QXB"
  std::string FileName() const { return std::string(base) + kDatabaseExt; }
};

inline constexpr TCardFile kRabbitFile{"Rabbit"};         // rabbit cards (rabbits module)
inline constexpr TCardFile kLegacyRabbitFile{"Rabit"};    // the rabbit file's former name
inline constexpr TCardFile kCageFile{"Klet"};             // cage cards (cages module)
inline constexpr TCardFile kEventsFile{"Sob"};            // events catalog (catalogs module)
inline constexpr TCardFile kVaccinationsFile{"Vacsina"};  // vaccinations catalog (catalogs module)
inline constexpr TCardFile kLedgerFile{"Balans"};         // expenses and income (ledger module)
inline constexpr TCardFile kReportFile{"Otch"};           // report definitions (reports module)

}  // namespace qx::schema
