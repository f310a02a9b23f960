#include "storage/QXBase.h"
#include "storage/QXBaseMessages.h"

// The rollback journal of an open period: the pre-images of the blocks it overwrites, written
// and synced before the first change; undone by whichever program takes the file next when the
// period never ended.

namespace qx {
namespace {

using qxbase::kReadDataFailed;
using qxbase::PlainPrompt;
using qxbase::Trace;

constexpr const char* kJournalWriteFailed = "\rОшибка записи журнала изменений!\r"_cp;
constexpr const char* kJournalReadFailed = "\rОшибка чтения журнала изменений!\r"_cp;
constexpr const char* kWriteDataFailed = "\rОшибка сохранения данных записи!\r"_cp;

}  // namespace

void TQXBase::ResetJournal() {
  journal_.Close();
  journalWriter_ = JournalWriter();
  journalEnd_ = 0;
  journalMade_ = false;
  journaled_.clear();
  wroteInOperation_ = false;
  torn_ = false;
}

bool TQXBase::JournalBeforeWriting() {
  std::vector<JournalEntry> entries;
  std::vector<std::int32_t> added;
  const auto take = [&](const TQXBRecList* node) {
    if (node == nullptr || !(node->headerDirty || node->dataDirty)) return;
    // A block appended in this period goes when the file is cut back to its old size.
    if (std::int64_t{node->position} + recordSize_ > PeriodArea()) return;
    if (!journaled_.insert(node->position).second) return;
    added.push_back(node->position);
    entries.push_back({kHeaderSize + node->position,
                       std::string(BlockBytes(node->position, kReadDataFailed))});
  };
  for (const TQXBRecList* node : chain_) take(node);
  for (const TQXBRecList* node : freeChain_) take(node);
  take(prevLink_);
  take(nextLink_);
  const bool first = journalEnd_ == 0;
  JournalWriter writer = journalWriter_;
  std::string bytes;
  if (Error().Ok() && !entries.empty()) {
    if (first) bytes = writer.Header(periodFileSize_, recordSize_);
    bytes += writer.Batch(entries);
    if (first) journal_.SetFileName(JournalName());
    journal_.Error().ClearErrors();
    journalMade_ = true;
  }
  const bool written =
      Error().Ok() &&
      (entries.empty() ||
       RunWithDialog(
           journal_,
           [&] {
             if (first && !journal_.IsOpen()) {
               journal_.CreateEmpty();
               if (journal_.Error().Ok()) journal_.OpenReadWrite();
             }
             journal_.Seek(journalEnd_);
             journal_.WriteString(bytes);
             journal_.Sync();
             // A new journal's name must be on the disk as well before the file changes.
             if (first) journal_.SyncFolder();
           },
           PlainPrompt(kJournalWriteFailed, JournalName())));
  if (!written) {
    for (const std::int32_t position : added) journaled_.erase(position);
    return false;
  }
  journalWriter_ = writer;
  journalEnd_ += static_cast<std::int64_t>(bytes.size());
  return true;
}

bool TQXBase::RemoveJournal() {
  FileSystem& fileSystem = CurrentFileSystem();
  return fileSystem.Remove(JournalName()) || !fileSystem.Exists(JournalName());
}

bool TQXBase::RollBackJournal(bool& rolledBack) {
  rolledBack = false;
  const std::string name = JournalName();
  if (!CurrentFileSystem().Exists(name)) return true;
  journal_.Close();
  journal_.SetFileName(name);
  std::string bytes;
  if (!RunWithDialog(
          journal_,
          [&] {
            journal_.OpenReadWrite();
            bytes = journal_.ReadString(journal_.Size());
            journal_.Close();
          },
          PlainPrompt(kJournalReadFailed, name))) {
    return false;
  }
  const JournalContents contents = ParseJournal(bytes);
  // Without a whole batch the period had not changed the file yet.
  if (contents.valid && !contents.entries.empty()) {
    if (!RunWithDialog(
            *this,
            [&] {
              for (const JournalEntry& entry : contents.entries) {
                Seek(entry.offset);
                WriteString(entry.bytes);
              }
              if (Size() > contents.fileSize) {
                Seek(contents.fileSize);
                Truncate();
              }
              Sync();
            },
            PlainPrompt(kWriteDataFailed, FileName()))) {
      return false;
    }
    rolledBack = true;
    Trace("Journal rolled back");
  }
  // Should the journal stay, putting the same bytes back once more changes nothing.
  RemoveJournal();
  return true;
}

}  // namespace qx
