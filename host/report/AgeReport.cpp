// The age report: every young or adult rabbit with its age on the report date.

#include "report/ReportAlgorithms.h"
#include "report/ReportCards.h"
#include "schema/RabbitCard.h"
#include "services/DateFunctions.h"
#include "services/Numbers.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace rabbits = qx::schema::rabbit;

// Characters `from`..`from + count - 1` (from 1), as many as the text has.
std::string_view Chars(std::string_view text, std::size_t from, std::size_t count) {
  return from - 1 < text.size() ? text.substr(from - 1, count) : std::string_view();
}

// The year, month and day characters of a display date put together as YYYYMMDD; a date of
// another length gives a text that is no compact date.
std::string CompactFromChars(std::string_view date) {
  std::string compact(Chars(date, 7, 4));
  compact.append(Chars(date, 4, 2)).append(Chars(date, 1, 2));
  return compact;
}

// Years, months and days from the birth to the report date, e.g. "1г.2мес.3дн."; "0дн." when
// either date is not valid.
std::string AgeLine(const std::string& birth, const std::string& reportDate) {
  int years = 0;
  int months = 0;
  int days = 0;
  if (!qx::DiffYMD(CompactFromChars(birth), CompactFromChars(reportDate), years, months, days)) {
    years = months = days = 0;
  }
  std::string line;
  if (years > 0) line += qx::IntText(years) + "г."_cp;
  if (months > 0) line += qx::IntText(months) + "мес."_cp;
  return line + qx::IntText(days) + "дн."_cp;
}

}  // namespace

void VozRabit(TReportState& state, const std::string& pathData, TGroupAnswer group) {
  TCageMap cages;
  cages.Read(pathData);
  const bool young = group == TGroupAnswer::Left;
  ForEachRabbit(pathData, [&](qx::TQXBase& card) {
    const std::string sex = RabbitField(card, rabbits::kFieldSex);
    if ((sex == rabbits::kSexUnknown) != young) return;
    state.PutLine(kBlockSeparator);
    state.PutLine(CageLine(cages.Name(RabbitField(card, rabbits::kFieldCage))));
    state.PutLine(
        NicknameLine(RabbitField(card, rabbits::kFieldNickname) + "(" + SexLetter(sex) + ")"));
    state.PutLine(AgeLine(RabbitField(card, rabbits::kFieldBirthDate), state.ReportDate));
  });
}

}  // namespace rabbit
