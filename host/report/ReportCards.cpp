/*
 * Implements the helpers the reports share. The cage map is filled through ForEachCard once per
 * report, before the rabbit walk that looks names up in it. The date helpers turn the display form
 * into the compact form and back with the services' date functions.
 */
#include "report/ReportCards.h"

#include "CardFileReader.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "services/DateFunctions.h"
#include "services/Strings.h"

namespace rabbit {

using namespace qx::literals;
namespace cage = qx::schema::cage;
namespace rabbits = qx::schema::rabbit;

void TCageMap::Read(const std::string& pathData) {
  // Clearing first lets one map be read again without keeping cages from an earlier data folder.
  names_.clear();
  ForEachCard(pathData + qx::schema::kCageFile.FileName(), [this](qx::TQXBase& card) {
    // The first cage of a code wins, as a search from the start of the file finds it.
    names_.try_emplace(card.GetField(cage::kFieldCode), card.GetField(cage::kFieldCageName));
  });
}

std::string TCageMap::Name(const std::string& cage) const {
  const auto found = names_.find(cage);
  // An unknown code is shown as the code itself, so a rabbit whose cage has no card still gets a
  // cage line.
  return found == names_.end() ? cage : found->second;
}

void ForEachRabbit(const std::string& pathData, const std::function<void(qx::TQXBase&)>& visit) {
  ForEachCard(pathData + qx::schema::kRabbitFile.FileName(), visit);
}

std::string RabbitField(qx::TQXBase& card, std::string_view code) {
  return qx::Trim(card.GetField(code));
}

std::string SexLetter(const std::string& sex) {
  if (sex == rabbits::kSexMale) return "М"_cp;
  if (sex == rabbits::kSexFemale) return "Ж"_cp;
  return "???";
}

std::string ShiftedDate(const std::string& date, int days) {
  // A negative or zero count is raised to 0, so a count of -3 gives the date itself. An invalid
  // date compacts to an empty text before any days are added.
  return qx::YmdToDmy(qx::AddDaysYmd(CompactDate(date), days > 0 ? days : 0, ""), "");
}

std::string CompactDate(const std::string& date) {
  return qx::DmyToYmd(date, "");
}

std::string CageLine(const std::string& cageName) {
  return "Клетка -- "_cp + cageName;
}

std::string NicknameLine(const std::string& nickname) {
  return "Кличка -- "_cp + nickname;
}

}  // namespace rabbit
