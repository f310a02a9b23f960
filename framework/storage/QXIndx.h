#pragma once
// An index file (.QXi) beside a database file: (field code, value) -> the position of the
// card's first block in the database. It describes one state of the database, named by the
// database stamp it carries, and is used only while that stamp is the database's current one.
//
//   offset size
//    0     16   signature "QXIndx  20071112"
//   16      4   key width kw          20  4  value width vw
//   24      6   the database stamp the index describes
//   30      1   reserved, 0           31  1  hold byte: 0 free, 255 held, 1..254 in use, retry
//                                            after that many seconds
//   32          entries of kw + vw + 16 bytes: the key and the value, each padded with 0 bytes
//               and ending at its first 0 byte, then four int32 columns (column 0: the card's
//               first block; columns 1..3 reserved, 0 in every entry this system makes)
//
// The file is held like a database file, for one operation: exclusively opened and its hold
// byte set from IndxOpen to IndxClose. Every step runs in the retry pattern of the database
// steps (caption "QXIndx - Сообщение") and writes its trace at log level 20.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/DateStamp.h"
#include "storage/QXFile.h"
#include "storage/QXRetry.h"

namespace qx {

class TQXBase;

class TQXIndx : public TQXFile {
 public:
  static constexpr std::string_view kSignature = "QXIndx  20071112";
  static constexpr int kHeaderSize = 32;
  static constexpr int kKeyWidthOffset = 16;
  static constexpr int kValueWidthOffset = 20;
  static constexpr int kStampOffset = 24;
  static constexpr int kHoldByteOffset = 31;
  static constexpr int kColumnCount = 4;
  static constexpr int kDefaultKeyWidth = 2;
  static constexpr int kDefaultValueWidth = 14;

  // Widths 2 and 14, no entries, empty index stamp, expected stamp := now.
  TQXIndx();
  ~TQXIndx() override;  // gives the file back first when it is held

  // --- State ---
  int KeyWidth() const { return keyWidth_; }
  int ValueWidth() const { return valueWidth_; }
  int EntrySize() const { return keyWidth_ + valueWidth_ + 4 * kColumnCount; }
  std::uint8_t Opened() const { return opened_; }  // 255 while held
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const std::string& Key(int entry) const { return entries_[entry].key; }
  const std::string& Value(int entry) const { return entries_[entry].value; }
  std::int32_t Column(int entry, int column) const { return entries_[entry].columns[column]; }
  void SetColumn(int entry, int column, std::int32_t value) {
    entries_[entry].columns[column] = value;
  }
  // The stamp the file carries (read by IndxOpen, written by IndxClose).
  const TD_Class& IndexStamp() const { return indexStamp_; }
  TD_Class& IndexStamp() { return indexStamp_; }
  // The database's stamp, set by the caller right after opening the database.
  const TD_Class& ExpectedStamp() const { return expectedStamp_; }
  TD_Class& ExpectedStamp() { return expectedStamp_; }
  // The codes whose first group a build enters, each followed by a 0 byte.
  const std::string& Codes() const { return codes_; }

  // --- The file ---
  // The database's file name with its extension replaced by ".QXi".
  void SetFileFor(const std::string& databaseFileName);
  // A new file of the header alone, stamped with the expected stamp.
  bool IndxCreate();
  bool EnsureExists();
  // Opens, reads the header and holds the file; the handle stays open until IndxClose.
  bool IndxOpen();
  // Frees the hold byte, writes the index stamp and closes.
  bool IndxClose();
  bool IsCurrent() const { return indexStamp_.Compare(expectedStamp_) == 0; }
  // On the held file: replaces the entries in memory by the file's, in file order.
  bool IndxLoad();
  // On the held file: writes the widths and every entry, and cuts the file after the last one.
  bool IndxSave();
  // Opens the file when it exists; a current index takes the stamp (the change it follows did
  // not move cards). True when the stamp was set and no error is pending.
  bool IndxStampUpdate(const TD_Class& stamp);

  // --- Entries in memory ---
  void ClearEntries() { entries_.clear(); }
  // Widens the widths for the key and the value with their 0 bytes; columns 0. Its number.
  int AddEntry(std::string_view key, std::string_view value);
  // The number of the entry with this key and value (letter case ignored), or -1.
  int FindEntry(std::string_view key, std::string_view value) const;
  // Widens the widths to hold a key of keyNeed and a value of valueNeed bytes, so that an entry
  // is the next multiple of 16 bytes above keyNeed + valueNeed + 16.
  void FitWidths(int keyNeed, int valueNeed);

  // Fills the index from a database open and placed on its last system record. This class
  // indexes nothing and answers true; the use index fills it.
  virtual bool IndxBuild(TQXBase& database);

 protected:
  explicit TQXIndx(std::string codes);

  // Trace lines at level 20: a whole line; "QXIndx: " + operation + "=True" or "=False".
  static void Trace(const std::string& line);
  static void TraceAnswer(const std::string& operation, bool answer);
  // A stamp as the trace shows it: 2007.11.12 14:05:09.250.
  static std::string StampText(const TD_Class& stamp);

 private:
  struct Entry {
    std::string key;
    std::string value;
    std::array<std::int32_t, kColumnCount> columns{};
    std::string lookup;  // key padded to kw, then value padded to vw, with 0 bytes
  };
  enum class HeaderResult { kRead, kWrongFile, kGaveUp };

  // Opens the file and reads its header with the silent tries and the timed open question; on
  // kRead the file stays open.
  HeaderResult OpenAndReadHeader(std::string& header);
  void SetWidths(int keyWidth, int valueWidth);
  std::string LookupOf(std::string_view key, std::string_view value) const;
  std::string EntryBytes() const;
  void TakeEntries(std::string_view bytes);
  // The plain retry question naming the file.
  RetryPrompt PlainPrompt(const char* failure) const;
  // The timed questions of a failed create and of a failed open (or a file held elsewhere).
  RetryPrompt CreateFailed() const;
  RetryPrompt OpenFailed() const;

  int keyWidth_ = kDefaultKeyWidth;
  int valueWidth_ = kDefaultValueWidth;
  std::uint8_t opened_ = 0;
  std::vector<Entry> entries_;
  TD_Class indexStamp_;
  TD_Class expectedStamp_;
  std::string codes_;
};

}  // namespace qx
