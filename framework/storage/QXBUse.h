#pragma once
// The use manager of one database file: what must happen to the file before cards are used
// (create it, check it, release a hold left by a crash, write its system records and the cards
// a new file starts with), and the card cache with the stamp that keeps it valid. It holds no
// file open between operations: each one works on a fresh TQXBase and closes it again.
//
// The use item derives from it and each module derives its field dictionary from that: the
// virtual operations below are what a module overrides (or replaces by assigning the event of
// the same role).

#include <functional>
#include <string>
#include <string_view>

#include "services/DateStamp.h"
#include "storage/QXBCache.h"
#include "storage/QXBLookUpRun.h"
#include "storage/QXBase.h"
#include "storage/QXIndx.h"

namespace qx {

class TQXBUse {
 public:
  using CardEvent = std::function<void(TQXBase& card)>;
  using RecordEvent = std::function<void(TQXBase& card, int n)>;
  // A look-up through the cache: whether a cached card is the wanted one; the search in the
  // file, which starts on the last system record and, when it answers true, has left the base
  // on the wanted card's first block with the card loaded; and what to do with the card found.
  using CachedMatch = std::function<bool(TQXBFields& card)>;
  using FileSearch = std::function<bool(TQXBase& base)>;
  using CardAnswer = std::function<void(TQXBFields& card)>;

  TQXBUse() = default;
  virtual ~TQXBUse() = default;
  TQXBUse(const TQXBUse&) = delete;
  TQXBUse& operator=(const TQXBUse&) = delete;

  // The database file's full path; empty means no database, and every operation does nothing.
  void SetFileName(const std::string& name) { dbFileName_ = name; }
  const std::string& DbFileName() const { return dbFileName_; }
  // The number of system records at the head of the record list (the first is the field
  // dictionary), and of the cards written into a new file after them.
  int SystemCount() const { return systemCount_; }
  void SetSystemCount(int count) { systemCount_ = count; }
  int InitCount() const { return initCount_; }
  void SetInitCount(int count) { initCount_ = count; }
  // The file's stamp when this program last read or validated the file.
  const TD_Class& LastStamp() const { return lastStamp_; }
  void SetLastStamp(const TD_Class& stamp) { lastStamp_ = stamp; }
  TQXBUseCache& Cache() { return cache_; }
  // Where the file's record list ended when this manager's operations last closed it: lent to
  // each database object an operation makes (TQXBase::ShareLastRecord), so that adds find the
  // end without walking the list while no other program changes the file.
  TQXBLastRecord& LastRecord() { return lastRecord_; }
  // Keep the use index file beside the database current (off in every module of this system).
  bool UseIndex() const { return useIndex_; }
  void SetUseIndex(bool use) { useIndex_ = use; }

  // When assigned, each replaces the virtual operation of the same role.
  CardEvent OnSystemDone;
  RecordEvent OnSystemRecord;
  CardEvent OnInitDone;
  RecordEvent OnInitRecord;

  // Makes the database ready for use: creates a missing file with its system and initial
  // records; with checkHeader, refuses a file that is not a database and, with checkOpen, opens
  // it once, offering to release a hold left by a crash; with refreshSystem, rewrites the system
  // records. Every failure ends with the "Системная ошибка" message; true when ready.
  bool PrepareDatabase(bool checkHeader, bool checkOpen, bool refreshSystem);
  // Before a card operation: only a missing file is created.
  bool EnsureDatabase() { return PrepareDatabase(false, false, false); }
  // When a window opens on the file: every check, and the system records written anew.
  bool PrepareDatabaseFully() { return PrepareDatabase(true, true, true); }
  // Each opens the file once; true when it opened and no file error was left.
  bool WriteSystemRecords();
  bool WriteInitRecords();

  // True when the file's stamp could be read and differs from the last one seen.
  bool StampChanged();
  // Re-reads every cached card from the file; false after a file error (the caller then empties
  // the cache, so that a stale card is never served).
  bool FindCacheUpdate();
  // When the stamp changed: FindCacheUpdate, emptying the cache when it fails.
  void CacheCheck();
  void CacheClearAll() { cache_.CacheClear(); }

  // The cache check, then the first cached card that matches, which gets a hit; on a miss the
  // file is searched and the card found joins the cache with one hit. answer gets the card.
  // True when a card was found.
  bool CacheLookUp(const CachedMatch& cached, const FileSearch& search, const CardAnswer& answer);
  // CacheLookUp for the card whose first entry with the code has exactly that value (in the
  // file: whose first group with the code holds that one value).
  bool CacheFindByField(std::string_view code, std::string_view value, const CardAnswer& answer);

  // A run of look-ups (TQXBLookUpRun): between BeginLookUpRun and EndLookUpRun, RunFindField
  // opens the file a few times however many cards it is asked for: the stamp check of its
  // first look-up (and the cache's validation when the stamp changed), its first miss, and the
  // walk that reads the answers of the rest. Begin starts a run again when one is going on.
  void BeginLookUpRun() { run_.Begin(); }
  void EndLookUpRun() { run_.End(); }
  // value := the first value of fieldCode in the card CacheFindByField (keyCode, key) finds,
  // kept as it was when that card has no such field; true when there is such a card. Outside a
  // run, exactly CacheFindByField.
  bool RunFindField(std::string_view keyCode, std::string_view key, std::string_view fieldCode,
                    std::string& value);

 protected:
  // Called after the system records were written, with the card last written.
  virtual void SystemRecordDone(TQXBase& card);
  // Fills system record n (1 = the field dictionary: code = display name): on the stored
  // record when it exists, on an empty card that is then added otherwise.
  virtual void FillSystemRecord(TQXBase& card, int n);
  // Called after the initial cards were written, with the card last written.
  virtual void InitRecordsDone(TQXBase& card);
  // Fills initial card n of InitCount on an empty card (a module's reserved entries).
  virtual void FillInitRecord(TQXBase& card, int n);
  // Sets up the use index that a new file's initial cards are entered in, before they are
  // written (it is named after the database already).
  virtual void PrepareIndex(TQXIndx& index);

 private:
  bool OpenFresh(TQXBase& base);
  // The two halves of CacheLookUp after the cache check: the cached cards, then the file.
  bool FindInCache(const CachedMatch& cached, const CardAnswer& answer);
  bool SearchFile(const FileSearch& search, const CardAnswer& answer);
  static CachedMatch FieldMatch(std::string_view code, std::string_view value);
  static FileSearch FieldSearch(std::string_view code, std::string_view value);
  // Fills the run's table from the file; false when the file could not be read.
  bool ReadRunTable(std::string_view keyCode, std::string_view fieldCode);

  std::string dbFileName_;
  int systemCount_ = 1;
  int initCount_ = 0;
  TD_Class lastStamp_;
  TQXBUseCache cache_;
  TQXBLastRecord lastRecord_;
  bool useIndex_ = false;
  TQXBLookUpRun run_;
};

}  // namespace qx
