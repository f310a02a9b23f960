// The control matings: for each mating of a doe that a control-mating event of the same date
// confirms, the days 10 and 20 after it and the male.

#include <unordered_map>
#include <vector>

#include "report/CardRows.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportCards.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "services/Strings.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace rabbits = qx::schema::rabbit;
namespace catalog = qx::schema::catalog;

constexpr int kFirstCheck = 10;
constexpr int kSecondCheck = 20;

struct TMating {
  std::string date;
  std::string male;  // the male's code
};

struct TDoe {
  std::string cage;  // the cage's name
  std::string nickname;
  std::vector<TMating> matings;
  std::vector<std::string> checks;  // the dates of the control matings
};

}  // namespace

void SluRabit(TReportState& state, const std::string& pathData) {
  TCageMap cages;
  cages.Read(pathData);
  const std::string eventColumns = ColumnList(rabbits::kEventRow);
  std::unordered_map<std::string, std::string> males;  // code -> nickname and cage
  std::vector<TDoe> does;
  ForEachRabbit(pathData, [&](qx::TQXBase& card) {
    const std::string sex = RabbitField(card, rabbits::kFieldSex);
    const std::string cage = cages.Name(RabbitField(card, rabbits::kFieldCage));
    if (sex == rabbits::kSexMale) {
      // The first male of a code is the one found.
      males.try_emplace(RabbitField(card, rabbits::kFieldCode),
                        RabbitField(card, rabbits::kFieldNickname) + " " + CageLine(cage));
      return;
    }
    if (sex != rabbits::kSexFemale) return;
    TDoe& doe = does.emplace_back();
    doe.cage = cage;
    doe.nickname = RabbitField(card, rabbits::kFieldNickname);
    ForEachRow(card, eventColumns, [&] {
      const std::string code = qx::Trim(card.GetMapColumn(rabbits::kFieldEventCode));
      const std::string date = qx::Trim(card.GetMapColumn(rabbits::kFieldEventDate));
      if (code == catalog::kEventMating) {
        doe.matings.push_back({date, qx::Trim(card.GetMapColumn(rabbits::kFieldEventValue))});
      } else if (code == catalog::kEventControlMating) {
        doe.checks.push_back(date);
      }
    });
  });

  for (const TDoe& doe : does) {
    for (const std::string& check : doe.checks) {
      for (const TMating& mating : doe.matings) {
        if (mating.date != check) continue;
        state.PutLine(kBlockSeparator);
        state.PutLine(CageLine(doe.cage));
        state.PutLine(NicknameLine(doe.nickname));
        for (const int days : {kFirstCheck, kSecondCheck}) {
          state.PutLine(check + "->Контрольная случка->"_cp + ShiftedDate(check, days));
        }
        const auto male = males.find(mating.male);
        state.PutLine("Самец-> "_cp + (male == males.end() ? std::string() : male->second));
      }
    }
  }
}

}  // namespace rabbit
