#pragma once
// The generated herd the storage benchmarks run on: rabbit-like cards made from their index
// alone, so every run measures the same herd. A card carries the single fields of a rabbit card
// and its event and vaccination rows, 1 to 3 blocks of 128 bytes in our file. The same card is
// also an SQLite row with the same information: one column per single field, each row group as
// one text column (rows joined by '\n', cells by '\t').

#include <array>
#include <string>
#include <vector>

#include "storage/QXBFields.h"

namespace qx::bench {

struct RabbitEvent {
  std::string date;  // DD.MM.YYYY
  std::string name;
  std::string code;  // the events catalog's code
};

struct RabbitVaccination {
  std::string date;
  std::string name;
};

struct Rabbit {
  std::string code;  // decimal: index + 1, unique in the herd
  std::string cage;
  std::string birth;
  std::string sex;
  std::string pedigree;
  std::string nickname;
  std::vector<RabbitEvent> events;              // 0 to 3 rows
  std::vector<RabbitVaccination> vaccinations;  // 0 to 2 rows
};

Rabbit MakeRabbit(int index);

// The card's entries as the rabbit card window stores them: the single fields, then every row
// group row by row, one entry per cell. Replaces what the card held.
void FillCard(const Rabbit& rabbit, TQXBFields& card);

// The SQLite table: no index at all, so a search by code reads every row as ours does.
inline constexpr int kSqlColumnCount = 8;
inline constexpr const char* kSqlCreateTable =
    "CREATE TABLE rabbit (k TEXT, klt TEXT, drzh TEXT, pol TEXT, dnk TEXT, fm TEXT, "
    "events TEXT, vaccinations TEXT)";
inline constexpr const char* kSqlInsert =
    "INSERT INTO rabbit VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
inline constexpr const char* kSqlSelectAll = "SELECT * FROM rabbit";
inline constexpr const char* kSqlSelectByCode = "SELECT * FROM rabbit WHERE k = ?1";

// The card's values in the table's column order.
std::array<std::string, kSqlColumnCount> SqlRow(const Rabbit& rabbit);

}  // namespace qx::bench
