#pragma once
// A run of look-ups: many cards asked of one file in a row, as when a list's fill asks a sibling
// module for the name of every cage. The run checks the file's stamp once, for its first
// look-up; after its first miss it reads, in one walk of the file, the answers of one field of
// every card found by one key field, and answers the rest of the run from that table. The table
// lives only while the run lasts, and a change another program makes meanwhile is seen by the
// next run.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qx {

class TQXBase;

class TQXBLookUpRun {
 public:
  // Starts a run (again): nothing checked, no miss, no table.
  void Begin();
  // Ends the run and frees its table.
  void End();
  bool Active() const { return active_; }

  // Whether the stamp is still to be checked in this run; the first call answers true.
  bool TakeStampCheck();
  // Counts a miss of the cache; true for the second one of the run, when the table is due
  // (once: a file that cannot be read is not walked again and again).
  bool SecondMiss() { return ++misses_ == 2; }

  // Whether the table holds the answers of fieldCode for cards found by keyCode.
  bool Holds(std::string_view keyCode, std::string_view fieldCode) const;
  // Fills the table from the cards after the base's first systemCount records, as a search by
  // keyCode would find them: for each key, the first card whose first keyCode group holds that
  // one value, and the first value of its first fieldCode group (none when it has no such
  // group). False, with no table, after a file error.
  bool Read(TQXBase& base, int systemCount, std::string_view keyCode,
            std::string_view fieldCode);
  // From the table: whether a card has that key, and then value := its field's value when it
  // has the field.
  bool Answer(std::string_view key, std::string& value) const;

 private:
  void ClearTable();

  bool active_ = false;
  bool checked_ = false;
  int misses_ = 0;
  bool read_ = false;
  std::string keyCode_;
  std::string fieldCode_;
  std::unordered_map<std::string, std::optional<std::string>> table_;
};

}  // namespace qx
