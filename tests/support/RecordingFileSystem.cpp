/*
 * Records each successful change made through the real file system as an Event. It keeps each open
 * handle's offset so that a write knows where its bytes land. Opens and reads change nothing on
 * disk; they only move the tracked offsets. Free functions then work on the recorded list.
 * VolatileChanges finds the changes in a prefix of the events that no later sync makes durable.
 * StateAfter replays a prefix onto a saved folder state, leaving out chosen changes.
 * ReadFolderState and WriteFolderState save and restore the files. WriteOrderProblems and
 * DescribeWrites split the writes to one file into block pieces to check and show their order.
 */
#include "support/RecordingFileSystem.h"

#include <algorithm>
#include <sstream>

#include "support/TempDir.h"

namespace qx {

// --- Recording ---

namespace {

// offset and bytes default to empty for events that need neither.
RecordingFileSystem::Event Change(RecordingFileSystem::Event::Kind kind, const std::string& path,
                                  std::int64_t offset = 0, std::string bytes = {}) {
  RecordingFileSystem::Event event;
  event.kind = kind;
  event.path = path;
  event.offset = offset;
  event.bytes = std::move(bytes);
  return event;
}

RecordingFileSystem::Event Renamed(const std::string& from, const std::string& to) {
  // path holds the destination, and from holds the source.
  RecordingFileSystem::Event event = Change(RecordingFileSystem::Event::kRename, to);
  event.from = from;
  return event;
}

}  // namespace

// A linear search. It answers null for handles not opened through this object.
RecordingFileSystem::OpenFile* RecordingFileSystem::Find(Handle handle) {
  for (OpenFile& file : open_) {
    if (file.handle == handle) return &file;
  }
  return nullptr;
}

FileSystem::Handle RecordingFileSystem::Opened(Handle handle, const std::string& path) {
  // Each tracked handle starts at offset 0.
  if (handle != kNoHandle) open_.push_back({handle, path, 0});
  return handle;
}

FileSystem::Handle RecordingFileSystem::Create(const std::string& path) {
  const Handle handle = real_.Create(path);
  // Only a successful create is recorded. kCreate empties an existing file on replay, whereas the
  // kCreateIfMissing of CreateLocked keeps its bytes.
  if (handle != kNoHandle) events_.push_back(Change(Event::kCreate, path));
  return Opened(handle, path);
}

FileSystem::Handle RecordingFileSystem::CreateLocked(const std::string& path) {
  const Handle handle = real_.CreateLocked(path);
  if (handle != kNoHandle) events_.push_back(Change(Event::kCreateIfMissing, path));
  return Opened(handle, path);
}

FileSystem::Handle RecordingFileSystem::OpenReadWrite(const std::string& path) {
  // Opening changes nothing on disk, so no event is added. The handle is still tracked so its
  // writes get offsets.
  return Opened(real_.OpenReadWrite(path), path);
}

void RecordingFileSystem::Close(Handle handle) {
  std::erase_if(open_, [handle](const OpenFile& file) { return file.handle == handle; });
  real_.Close(handle);
}

int64_t RecordingFileSystem::Read(Handle handle, void* buffer, int64_t count) {
  const int64_t done = real_.Read(handle, buffer, count);
  // A successful read moves the tracked offset, so a later write is recorded at the right place. A
  // result of 0 or -1 leaves it.
  if (OpenFile* file = Find(handle); file != nullptr && done > 0) file->offset += done;
  return done;
}

int64_t RecordingFileSystem::Write(Handle handle, const void* buffer, int64_t count) {
  const int64_t done = real_.Write(handle, buffer, count);
  OpenFile* file = Find(handle);
  if (file != nullptr && done > 0) {
    // Records only the bytes actually written, which can be fewer than count, at the offset before
    // the write.
    events_.push_back(Change(Event::kWrite, file->path, file->offset,
                             std::string(static_cast<const char*>(buffer), static_cast<size_t>(done))));
    file->offset += done;
  }
  return done;
}

int64_t RecordingFileSystem::Seek(Handle handle, int64_t offset) {
  const int64_t at = real_.Seek(handle, offset);
  // A failed seek leaves the tracked offset unchanged.
  if (OpenFile* file = Find(handle); file != nullptr && at >= 0) file->offset = at;
  return at;
}

bool RecordingFileSystem::Truncate(Handle handle, int64_t size) {
  const bool done = real_.Truncate(handle, size);
  if (OpenFile* file = Find(handle); file != nullptr && done) {
    // For a truncate, the offset field holds the new size.
    events_.push_back(Change(Event::kTruncate, file->path, size));
  }
  return done;
}

bool RecordingFileSystem::Sync(Handle handle) {
  const bool done = PassSync(handle);
  // Syncs are recorded only for handles tracked here.
  if (OpenFile* file = Find(handle); file != nullptr && done) {
    events_.push_back(Change(Event::kSync, file->path));
  }
  return done;
}

bool RecordingFileSystem::SyncFolder(const std::string& path) {
  const bool done = PassSyncFolder(path);
  if (done) events_.push_back(Change(Event::kSyncFolder, path));
  return done;
}

bool RecordingFileSystem::Remove(const std::string& path) {
  const bool done = real_.Remove(path);
  if (done) events_.push_back(Change(Event::kRemove, path));
  return done;
}

bool RecordingFileSystem::Rename(const std::string& from, const std::string& to) {
  const bool done = real_.Rename(from, to);
  if (done) events_.push_back(Renamed(from, to));
  return done;
}

bool RecordingFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  const bool done = real_.RenameNoReplace(from, to);
  if (done) events_.push_back(Renamed(from, to));
  // Recorded like Rename, so replay treats both the same.
  return done;
}

// --- Crashes and power losses ---

namespace {

using Event = RecordingFileSystem::Event;

std::string FolderOf(const std::string& path) {
  // The folder is the path up to and including the last '/'. For "d/A.QXB" that is "d/". With no
  // slash, rfind answers npos and adding 1 wraps to 0, which gives an empty string.
  return path.substr(0, path.rfind('/') + 1);
}

bool ChangesBytes(const Event& event) {
  return event.kind == Event::kWrite || event.kind == Event::kTruncate;
}

bool ChangesNames(const Event& event) {
  return event.kind == Event::kCreate || event.kind == Event::kCreateIfMissing ||
         event.kind == Event::kRemove || event.kind == Event::kRename;
}

}  // namespace

FolderState ReadFolderState(const std::vector<std::string>& paths) {
  FolderState state;
  for (const std::string& path : paths) {
    // Files that do not exist are left out of the map, so a missing file differs from an empty
    // one.
    if (RealFileSystem().Exists(path)) state[path] = FileBytes(path);
  }
  return state;
}

void WriteFolderState(const FolderState& state, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const auto file = state.find(path);
    if (file == state.end()) {
      // Paths absent from the state are removed, so a file made by the operation disappears again.
      RealFileSystem().Remove(path);
    } else {
      WriteFileBytes(path, file->second);
    }
  }
}

std::vector<std::size_t> VolatileChanges(const std::vector<Event>& events, std::size_t count) {
  std::vector<std::size_t> changes;
  // Only the first count events are looked at. A change counts as durable only if a barrier after
  // it, still inside that prefix, covers it.
  for (std::size_t i = 0; i < count; ++i) {
    const Event& change = events[i];
    if (!ChangesBytes(change) && !ChangesNames(change)) continue;
    const bool durable = std::any_of(events.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                     events.begin() + static_cast<std::ptrdiff_t>(count),
                                     [&](const Event& barrier) {
      // A byte change needs a later Sync of the same path. A name change needs a later SyncFolder
      // in the same folder. A write to d/A followed by a Sync of d/A is durable; the same write
      // followed by a sync of another file is not.
      if (ChangesBytes(change)) return barrier.kind == Event::kSync && barrier.path == change.path;
      return barrier.kind == Event::kSyncFolder && FolderOf(barrier.path) == FolderOf(change.path);
    });
    if (!durable) changes.push_back(i);
  }
  return changes;
}

FolderState StateAfter(const FolderState& before, const std::vector<Event>& events,
                       std::size_t count, const std::vector<std::size_t>& lost) {
  // Replays the first count events onto a copy of before, skipping the indices listed in lost.
  FolderState state = before;
  for (std::size_t i = 0; i < count; ++i) {
    if (std::find(lost.begin(), lost.end(), i) != lost.end()) continue;
    const Event& event = events[i];
    const auto file = state.find(event.path);
    switch (event.kind) {
      case Event::kWrite:
        // The bytes of a file whose making was lost are lost with it.
        if (file != state.end()) {
          std::string& bytes = file->second;
          const auto end = static_cast<std::size_t>(event.offset) + event.bytes.size();
          // A write past the end fills the gap with zeros. For a 10-byte file, writing 4 bytes at
          // offset 12 gives 16 bytes, with bytes 10 and 11 set to zero.
          if (bytes.size() < end) bytes.resize(end, '\0');
          bytes.replace(static_cast<std::size_t>(event.offset), event.bytes.size(), event.bytes);
        }
        break;
      case Event::kTruncate:
        // Truncating to a larger size pads with zeros.
        if (file != state.end()) file->second.resize(static_cast<std::size_t>(event.offset), '\0');
        break;
      case Event::kCreate:
        // operator[] makes the entry if it is missing, and clear empties an existing file.
        state[event.path].clear();
        break;
      case Event::kCreateIfMissing:
        state.try_emplace(event.path);
        break;
      case Event::kRemove:
        state.erase(event.path);
        break;
      case Event::kRename: {
        // A rename whose source is absent, for example because its create was lost, does nothing,
        // so the target keeps its bytes.
        const auto source = state.find(event.from);
        if (source != state.end()) {
          std::string bytes = std::move(source->second);
          state.erase(source);
          state[event.path] = std::move(bytes);
        }
        break;
      }
      // Barriers change no bytes. Their effect is shown only by which indices are in lost.
      case Event::kSync:
      case Event::kSyncFolder:
        break;
    }
  }
  return state;
}

// --- Write order ---

namespace {

// One write to one block: which block, and which header bytes (from..to) or the data.
struct BlockWrite {
  // The index of the write's event in the event list.
  std::size_t event;
  // The block's offset from kHeaderSize, a multiple of recordSize, rather than its ordinal.
  std::int32_t block;
  bool header;
  int from = 0;
  int to = 0;
};

// Splits each write to path into one piece per block it touches. Blocks follow kHeaderSize, each
// is recordSize bytes long, and each begins with kBlockHeaderSize header bytes. Bytes before
// kHeaderSize are skipped. With recordSize 64, a write from kHeaderSize+60 to kHeaderSize+70
// touches block 0 and block 64.
std::vector<BlockWrite> BlockWrites(const std::vector<Event>& events, const std::string& path,
                                    std::int32_t recordSize) {
  std::vector<BlockWrite> writes;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& event = events[i];
    if (event.kind != Event::kWrite || event.path != path) continue;
    const std::int64_t end = event.offset + static_cast<std::int64_t>(event.bytes.size());
    for (std::int64_t at = std::max<std::int64_t>(event.offset, kHeaderSize); at < end;) {
      // Integer division rounds down to the start of the block that holds at.
      const auto block = static_cast<std::int32_t>((at - kHeaderSize) / recordSize * recordSize);
      const std::int64_t dataStart = kHeaderSize + block + kBlockHeaderSize;
      if (at < dataStart) {
        const std::int64_t blockStart = kHeaderSize + block;
        // from and to are byte positions inside the block header, with to exclusive.
        writes.push_back({i, block, true, static_cast<int>(at - blockStart),
                          static_cast<int>(std::min(end, dataStart) - blockStart)});
      }
      // A data piece carries no byte range.
      if (end > dataStart) writes.push_back({i, block, false});
      // Jumps to the start of the next block.
      at = kHeaderSize + block + recordSize;
    }
  }
  return writes;
}

}  // namespace

// Answers an empty string when there are no problems. It reports header bytes written twice,
// blocks written that belong to no group, and group blocks never written. It also reports a group
// whose first write comes before the last write of the group before it.
std::string WriteOrderProblems(const std::vector<Event>& events, const std::string& path,
                               const std::vector<WriteGroup>& groups, std::int32_t recordSize) {
  std::ostringstream out;
  const auto groupOf = [&](std::int32_t block) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // If a block is listed in several groups, the first group wins.
      if (std::ranges::count(groups[g].blocks, block)) return static_cast<int>(g);
    }
    return -1;
  };
  constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  std::vector<std::size_t> firstWrite(groups.size(), kNever);
  std::vector<std::size_t> lastWrite(groups.size(), kNever);
  std::map<std::int32_t, std::vector<bool>> headerBytes;  // header bytes written so far
  std::map<std::int32_t, bool> written;
  for (const BlockWrite& write : BlockWrites(events, path, recordSize)) {
    // Marked as written even when the block belongs to no group.
    written[write.block] = true;
    if (write.header) {
      auto& done = headerBytes[write.block];
      done.resize(kBlockHeaderSize, false);
      // Each header byte may be written only once over the whole event list.
      if (std::any_of(done.begin() + write.from, done.begin() + write.to,
                      [](bool b) { return b; })) {
        out << "the header of block " << write.block << " is written more than once\n";
      }
      std::fill(done.begin() + write.from, done.begin() + write.to, true);
    }
    const int g = groupOf(write.block);
    if (g < 0) {
      out << "block " << write.block << " is written, but no write to it was expected\n";
      continue;
    }
    // These are event indices, so pieces of one event share an index. A single event that ends
    // group g-1 and starts group g is not reported, because the comparison below is strict.
    if (firstWrite[g] == kNever) firstWrite[g] = write.event;
    lastWrite[g] = write.event;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const std::int32_t block : groups[g].blocks) {
      if (!written.contains(block)) out << "block " << block << " is never written\n";
    }
    // Group 0 has no predecessor. A group that was never written is already reported block by
    // block above.
    if (g == 0 || firstWrite[g] == kNever || lastWrite[g - 1] == kNever) continue;
    // If group 0 was last written at event 5 and group 1 first at event 3, this is reported.
    if (firstWrite[g] < lastWrite[g - 1]) {
      out << "write group " << g << " starts before group " << g - 1 << " is done\n";
    }
  }
  return out.str();
}

// Makes one token per event as a compact trace. Events on other paths get a mark by kind. A sync
// is "|", a folder sync is "/", and other non-write events on path are "?". A write lists its
// block pieces.
std::string DescribeWrites(const std::vector<Event>& events, const std::string& path,
                           std::int32_t recordSize) {
  std::ostringstream out;
  const std::vector<BlockWrite> writes = BlockWrites(events, path, recordSize);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& event = events[i];
    if (event.path != path) {
      const char* marks[] = {"Jw ", "Jt ", "J+ ", "J+ ", "J- ", "J> ", "J| ", "J/ "};
      // The kind's value is used as the index, so the order of marks must match the order of
      // Event::Kind.
      out << marks[event.kind];
      continue;
    }
    switch (event.kind) {
      case Event::kSync:
        out << "| ";
        continue;
      case Event::kSyncFolder:
        out << "/ ";
        continue;
      case Event::kWrite:
        break;
      default:
        out << "? ";
        continue;
    }
    // Only a write starting exactly at these offsets is marked. A write that merely covers them is
    // not.
    if (event.offset == kHoldByteOffset) out << "hold ";
    if (event.offset == kStampOffset) out << "stamp ";
    for (const BlockWrite& write : writes) {
      // Lists every piece of this event, for example "0h 0d ".
      if (write.event == i) out << write.block << (write.header ? "h " : "d ");
    }
  }
  return out.str();
}

}  // namespace qx
