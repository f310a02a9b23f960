#pragma once
// Every change that programs make to files, in order, as the disk would take it: writes,
// truncations, files made, removed and renamed, and the write barriers (a file's sync, a
// folder's sync). The record serves two kinds of tests:
//
//  - the order of one operation's writes (WriteOrderProblems, DescribeWrites);
//  - crashes and power losses (FolderState, StateAfter): the files as they were before the
//    recording, with only a prefix of the changes applied (the program was killed there), and
//    of those any chosen subset of the changes that no barrier had yet made durable (the power
//    went off there).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/QXBFormat.h"
#include "support/WrappingFileSystem.h"

namespace qx {

// Passes every call to the real file system and records each change. Installed as the current
// file system while it lives.
class RecordingFileSystem : public WrappingFileSystem {
 public:
  struct Event {
    enum Kind {
      kWrite,            // bytes at offset of path
      kTruncate,         // path cut (or grown) to offset bytes
      kCreate,           // path made empty, or made when missing
      kCreateIfMissing,  // path made when missing; an existing file is kept
      kRemove,           // path removed
      kRename,           // from renamed to path
      kSync,             // barrier for path's bytes
      kSyncFolder        // barrier for the names in path's folder
    };
    Kind kind = kWrite;
    std::string path;
    std::string from;
    std::int64_t offset = 0;
    std::string bytes;

    bool IsBarrier() const { return kind == kSync || kind == kSyncFolder; }
  };

  const std::vector<Event>& Events() const { return events_; }
  void Clear() { events_.clear(); }

  Handle Create(const std::string& path) override;
  Handle CreateLocked(const std::string& path) override;
  Handle OpenReadWrite(const std::string& path) override;
  void Close(Handle handle) override;
  int64_t Read(Handle handle, void* buffer, int64_t count) override;
  int64_t Write(Handle handle, const void* buffer, int64_t count) override;
  int64_t Seek(Handle handle, int64_t offset) override;
  bool Truncate(Handle handle, int64_t size) override;
  bool Sync(Handle handle) override;
  bool SyncFolder(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;

 private:
  struct OpenFile {
    Handle handle;
    std::string path;
    std::int64_t offset = 0;
  };
  OpenFile* Find(Handle handle);
  Handle Opened(Handle handle, const std::string& path);

  std::vector<OpenFile> open_;
  std::vector<Event> events_;
};

// --- Crashes and power losses ---

// Files by path; a path that is missing has no entry.
using FolderState = std::map<std::string, std::string>;

// The files of these paths as they are now.
FolderState ReadFolderState(const std::vector<std::string>& paths);
// Makes the files of these paths what the state says (writing them, or removing them).
void WriteFolderState(const FolderState& state, const std::vector<std::string>& paths);

// The changes among the first count events that no barrier among them covers yet: a file's
// bytes are durable after its sync, a name after its folder's sync.
std::vector<std::size_t> VolatileChanges(const std::vector<RecordingFileSystem::Event>& events,
                                         std::size_t count);
// The files after the first count events applied to before, leaving out the volatile changes
// listed in lost (indexes into events).
FolderState StateAfter(const FolderState& before,
                       const std::vector<RecordingFileSystem::Event>& events, std::size_t count,
                       const std::vector<std::size_t>& lost = {});

// --- Write order of one operation ---

// Checks recorded writes to one database file against groups of block positions that must be
// written in this order: every block of a group after every block of the groups before it, no
// block outside the groups, and no block header written twice (one header per block). Writes to
// the file header (offsets below 48) and to other files are left out. Empty when all holds.
struct WriteGroup {
  std::vector<std::int32_t> blocks;
};
std::string WriteOrderProblems(const std::vector<RecordingFileSystem::Event>& events,
                               const std::string& path, const std::vector<WriteGroup>& groups,
                               std::int32_t recordSize = kDefaultRecordSize);
// The events in readable form for messages: "hold | 256h 256d | J+ Jw J| ...", where "|" is a
// sync of the database, "256h" / "256d" a write to the header / data of the block at 256, and
// J... the journal's events (made, written, synced, folder synced "J/", removed "J-").
std::string DescribeWrites(const std::vector<RecordingFileSystem::Event>& events,
                           const std::string& path,
                           std::int32_t recordSize = kDefaultRecordSize);

}  // namespace qx
