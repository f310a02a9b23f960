/*
 * Implements the sticky-error file on top of the current FileSystem. Every transfer goes through
 * Ready(), so once a bit is set, later reads and writes return without touching the file. Seek
 * clears the transfer bits, an open clears its own bits, and SetFileName clears them all.
 * position_ mirrors the handle's offset, so a failed transfer can seek back to where it began.
 * Numbers are built byte by byte as little-endian, whatever the host order.
 */
#include "storage/QXFile.h"

#include <algorithm>
#include <cerrno>

namespace qx {

std::string FileNameWithExtension(const std::string& name, std::string_view extension) {
  const std::size_t element = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  // A dot counts only after the last separator. "dir.v1/base" gets the extension appended, while
  // "data/base.QXb" with ".QXi" becomes "data/base.QXi".
  const bool hasExtension =
      dot != std::string::npos && (element == std::string::npos || dot > element);
  return name.substr(0, hasExtension ? dot : name.size()) + std::string(extension);
}

TQXFile::~TQXFile() {
  Close();
}

void TQXFile::SetFileName(const std::string& name) {
  // Closing first keeps a handle from outliving the name it was opened under.
  Close();
  error_.ClearErrors();
  fileName_ = name;
}

bool TQXFile::Exists() const {
  return CurrentFileSystem().Exists(fileName_);
}

void TQXFile::CreateEmpty() {
  Close();
  error_.ClearErrors();
  FileSystem& fileSystem = CurrentFileSystem();
  if (fileSystem.Exists(fileName_)) {
    // Emptied in place under its lock, never unlinked: a program that holds the file keeps
    // writing to the file everyone sees, and this one is refused like an open (kOpen).
    fileSystem.ClearAttributes(fileName_);
    const FileSystem::Handle held = fileSystem.OpenReadWrite(fileName_);
    if (held == FileSystem::kNoHandle) {
      Fail(TQXFileError::kOpen, true);
      return;
    }
    // A failed truncation counts as a failed create, and the handle is closed either way.
    const bool emptied = fileSystem.Truncate(held, 0);
    if (!emptied) Fail(TQXFileError::kCreate, true);
    fileSystem.Close(held);
    return;
  }
  const FileSystem::Handle handle = fileSystem.Create(fileName_);
  if (handle == FileSystem::kNoHandle) {
    Fail(TQXFileError::kCreate, true);
    return;
  }
  fileSystem.Close(handle);
}

void TQXFile::OpenReadWrite() {
  if (open_) {
    Close();
    error_.ClearErrors();
  }
  // On a closed file, only kOpen is cleared; other pending bits are kept.
  error_.KeepErrors(~TQXFileError::kOpen);
  Opened(CurrentFileSystem().OpenReadWrite(fileName_), TQXFileError::kOpen);
}

void TQXFile::OpenCreating() {
  if (open_) {
    Close();
    error_.ClearErrors();
  }
  error_.KeepErrors(~(TQXFileError::kOpen | TQXFileError::kCreate));
  FileSystem& fileSystem = CurrentFileSystem();
  const FileSystem::Handle handle = fileSystem.CreateLocked(fileName_);
  // EWOULDBLOCK from CreateLocked means another program holds the lock. It is reported as kOpen,
  // so callers wait as they would for a held open, rather than as kCreate.
  const bool held = handle == FileSystem::kNoHandle && fileSystem.LastError() == EWOULDBLOCK;
  Opened(handle, held ? TQXFileError::kOpen : TQXFileError::kCreate);
}

void TQXFile::Opened(FileSystem::Handle handle, uint32_t failure) {
  if (handle == FileSystem::kNoHandle) {
    Fail(failure, true);
    return;
  }
  open_ = true;
  handle_ = handle;
  position_ = 0;
}

void TQXFile::Close() {
  if (!open_) return;
  CurrentFileSystem().Close(handle_);
  open_ = false;
  handle_ = FileSystem::kNoHandle;
}

void TQXFile::CloseIfOk() {
  if (!open_) return;
  // With an error pending, the handle stays open and kClose records that the close did not happen.
  if (error_.Ok()) {
    Close();
  } else {
    error_.AddErrors(TQXFileError::kClose);
  }
}

void TQXFile::Seek(int64_t position) {
  if (!open_) return;
  error_.KeepErrors(~(TQXFileError::kSeek | TQXFileError::kRead | TQXFileError::kWrite));
  const int64_t landed = CurrentFileSystem().Seek(handle_, position);
  // A refused seek leaves the handle where it was.
  if (landed >= 0) position_ = landed;
  // Example: Seek(1024) landing at 1000 sets position_ to 1000 and kSeek with no system reason. A
  // result of -1 leaves position_ unchanged and keeps errno.
  if (landed != position) Fail(TQXFileError::kSeek, landed < 0);
}

int64_t TQXFile::Size() {
  if (!Ready()) return 0;
  // A negative size from the system is clamped to 0, the same answer as when the file is not
  // ready.
  return std::max<int64_t>(CurrentFileSystem().Size(handle_), 0);
}

void TQXFile::Truncate() {
  if (!Ready()) return;
  if (!CurrentFileSystem().Truncate(handle_, position_)) Fail(TQXFileError::kTruncate, true);
}

void TQXFile::Sync() {
  if (!Ready()) return;
  if (!CurrentFileSystem().Sync(handle_)) Fail(TQXFileError::kWrite, true);
}

void TQXFile::SyncFolder() {
  if (!Ready()) return;
  if (!CurrentFileSystem().SyncFolder(fileName_)) Fail(TQXFileError::kWrite, true);
}

void TQXFile::WriteString(const std::string& bytes) {
  Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TQXFile::WritePadded(const std::string& bytes, int width, char pad) {
  // Example: "ab" at width 4 with ' ' gives "ab  ", "abcdef" gives "abcd", and a negative width
  // writes nothing.
  const auto size = static_cast<size_t>(std::max(width, 0));
  std::string padded = bytes.substr(0, size);
  padded.resize(size, pad);
  WriteString(padded);
}

void TQXFile::WriteInt32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Low byte first: -2 is written as FE FF FF FF.
  const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
  Write(bytes, 4);
}

void TQXFile::WriteInt16(int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  const uint8_t bytes[2] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8)};
  Write(bytes, 2);
}

void TQXFile::WriteByte(uint8_t value) {
  Write(&value, 1);
}

std::string TQXFile::ReadString(int64_t count) {
  if (!Ready() || count <= 0) return {};
  std::string bytes(static_cast<size_t>(count), '\0');
  // The string is shrunk to the bytes actually read. A failed read yields an empty string, since
  // Read answers 0 for it.
  bytes.resize(static_cast<size_t>(Read(bytes.data(), count, false)));
  return bytes;
}

int64_t TQXFile::ReadInto(void* buffer, int64_t count) {
  if (!Ready() || count <= 0) return 0;
  const int64_t got = Read(buffer, count, false);
  // Any pending error after the read, including one the read itself set, turns the count into 0.
  return Error().Ok() ? got : 0;
}

int32_t TQXFile::ReadInt32() {
  // Zeroing first means a short read leaves the missing high bytes at 0. Example: bytes 34 12 and
  // then the end give 0x1234 with kRead set.
  uint8_t bytes[4] = {};
  Read(bytes, 4, true);
  return static_cast<int32_t>(bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                              (uint32_t{bytes[3]} << 24));
}

uint8_t TQXFile::ReadByte() {
  uint8_t value = 0;
  Read(&value, 1, true);
  return value;
}

int64_t TQXFile::Read(void* buffer, int64_t count, bool exact) {
  if (!Ready()) return 0;
  const int64_t got = CurrentFileSystem().Read(handle_, buffer, count);
  // A short exact read is a failure without a system reason, because got is not negative.
  if (got < 0 || (exact && got < count)) {
    Fail(TQXFileError::kRead, got < 0);
    // Stepping back to position_ discards the partial transfer. A retry then reads or writes the
    // same bytes from the same place.
    MoveBack();
    return std::max<int64_t>(got, 0);
  }
  position_ += got;
  return got;
}

void TQXFile::Write(const void* buffer, int64_t count) {
  if (!Ready()) return;
  const int64_t written = CurrentFileSystem().Write(handle_, buffer, count);
  if (written != count) {
    Fail(TQXFileError::kWrite, written < 0);
    MoveBack();
    return;
  }
  position_ += written;
}

void TQXFile::Fail(uint32_t bit, bool systemCall) {
  // The first failure is the reason; what follows it while it is pending only follows from it.
  if (error_.Ok()) systemError_ = systemCall ? CurrentFileSystem().LastError() : 0;
  error_.AddErrors(bit);
}

void TQXFile::MoveBack() {
  // The result is ignored, and position_ stays where the last good transfer left it.
  CurrentFileSystem().Seek(handle_, position_);
}

}  // namespace qx
