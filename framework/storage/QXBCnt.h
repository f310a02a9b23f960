#pragma once
// The counters updater: changes of the claim counter "В" and the busy counter "З" of cards in
// other databases, queued while a card is edited and applied in one run, database by database.
// A change names the database file, a field code and a value: it applies to the card whose
// first entry with that code has that value. A run first uses each database's index file where
// one is current, then walks the records of every database for the changes still left. A change
// whose card does not exist is kept with both changes set to 0. An index file beside a database
// (same name, extension ".QXi") is used only while it is current, and kept current.
// Lives for one card job: created empty, filled, run, destroyed.

#include <string>
#include <vector>

#include "platform/Cp1251.h"

namespace qx {

class TQXBase;
class TQXIndx;

// The texts the card jobs give ExecuteWithDialogs.
inline constexpr const char* kCountersErrorText =
    "\rОшибка изменения счетчиков!\r\rСкорее всего произошла файловая ошибка.\r\rНажмите "
    "\"Повтор\" для повторения операции.\rЕсли ошибка не исчезает,\rсообщите обслуживающему "
    "персоналу\rи выполняйте их рекомендации.\r"_cp;
inline constexpr const char* kMissingCardsText =
    "\rОбнаружены несуществующие коды карточек!\r\rТакая ошибка может возникать только "
    "при\rкаком-либо программном или аппаратном сбое.\r\rСообщите об ошибке\rобслуживающему "
    "персоналу\rи выполняйте их рекомендации.\r"_cp;

class TQXBCnt {
 public:
  // Indices into the lists of database names, codes and values.
  struct Change {
    int database = -1;
    int code = -1;
    int value = -1;
    int claim = 0;
    int busy = 0;
  };

  // Queues a change; a second change of the same card is added to the first, so that the walk
  // over the records, which meets each card once, applies both.
  void AddChange(const std::string& databaseName, const std::string& code, const std::string& value,
                 int claim, int busy);
  void ClearChanges() { changes_.clear(); }
  // The changes left (after a run: those that could not be applied).
  const std::vector<Change>& Changes() const { return changes_; }
  const std::string& DatabaseName(const Change& change) const {
    return databases_[change.database];
  }
  const std::string& Code(const Change& change) const { return codes_[change.code]; }
  const std::string& Value(const Change& change) const { return values_[change.value]; }

  // One run of both passes; true when no change is left.
  bool Execute();
  // Runs until no change is left or the user gives up: after a run that leaves changes it shows
  // each change that could not be applied and offers to repeat (errorText), then each change
  // whose card does not exist and missingText. True when no change was left.
  bool ExecuteWithDialogs(const std::string& errorText, const std::string& missingText);

 private:
  // The databases that have changes, in the order of the first change of each.
  std::vector<int> DatabaseOrder() const;
  // Removes the changes of a database from the list and answers them, in order.
  std::vector<Change> TakeChanges(int database);
  // Puts a change that left the list back, unless both its changes are 0.
  void Keep(const Change& change, const char* pass);
  std::string Describe(const char* prefix, const Change& change) const;
  std::string ChangeText(const Change& change) const;
  void IndexPass(int database);
  void ApplyByIndex(TQXBase& base, TQXIndx& index, Change& change);
  void ScanPass(int database);
  // The walk of the scan pass: applies each pending change on its card, marking it met.
  void ApplyInWalk(TQXBase& base, std::vector<Change>& pending, std::vector<bool>& met);
  // Puts the changes the walk did not meet back: zeroed after a whole walk (the card does not
  // exist), as they were after a file error.
  void KeepUnmet(std::vector<Change>& pending, const std::vector<bool>& met, bool walked);
  // Changes the counters of the card the base stands on; on success both changes become 0.
  bool ApplyOnCard(TQXBase& base, Change& change, const char* pass);

  std::vector<std::string> databases_;
  std::vector<std::string> codes_;
  std::vector<std::string> values_;
  std::vector<Change> changes_;
};

}  // namespace qx
