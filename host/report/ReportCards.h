#pragma once
// What the four reports share in reading the cage and rabbit card files: the cage map, the sex
// letter, dates moved by a number of days, and the lines that head a rabbit's block.
// All texts are Windows-1251.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "report/ReportState.h"
#include "storage/QXBase.h"

namespace rabbit {

// The names of the cages by their codes, read from "Klet.QXB" as stored (not trimmed).
class TCageMap {
 public:
  // Reads every cage of the data folder; a missing file gives an empty map.
  void Read(const std::string& pathData);
  // The name of the first cage whose code is exactly `cage`, or `cage` itself when none is.
  std::string Name(const std::string& cage) const;

 private:
  std::unordered_map<std::string, std::string> names_;
};

// Calls `visit` with each rabbit card of the data folder ("Rabbit.QXB"), in file order; the file
// is open only during the walk.
void ForEachRabbit(const std::string& pathData, const std::function<void(qx::TQXBase&)>& visit);
// A value of a rabbit card without its leading and trailing blanks.
std::string RabbitField(qx::TQXBase& card, std::string_view code);

// "М" for a male, "Ж" for a female, "???" otherwise.
std::string SexLetter(const std::string& sex);
// The display date DD.MM.YYYY moved forward by `days` (0 or less: the same date), in display
// form with points; empty for a date that is not a valid ten-character display date.
std::string ShiftedDate(const std::string& date, int days);
// A display date in the compact form YYYYMMDD, empty when it is not valid.
std::string CompactDate(const std::string& date);

// The separator between the rabbits' blocks of a report.
inline constexpr const char* kBlockSeparator = "--------------";
// "Клетка -- " + the cage's name.
std::string CageLine(const std::string& cageName);
// "Кличка -- " + the nickname.
std::string NicknameLine(const std::string& nickname);

}  // namespace rabbit
