#pragma once
// A file with a sticky error state: the base of the database and index files. No operation
// fails loudly; each failure sets a bit, and every read or write does nothing while a bit is
// set, so a group of steps can run without tests in between and be judged once at its end.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace qx {

// A file name with its extension (the part of the last path element from its last dot)
// replaced, or the extension added when it has none: the files that belong to a database file.
std::string FileNameWithExtension(const std::string& name, std::string_view extension);

class TQXFileError {
 public:
  static constexpr uint32_t kCreate = 1;      // creating the file failed
  static constexpr uint32_t kOpen = 2;        // opening the file failed
  static constexpr uint32_t kClose = 4;       // a close was asked for while an error was pending
  static constexpr uint32_t kSeek = 16;       // a seek did not land on the asked position
  static constexpr uint32_t kRead = 32;       // a read failed or was short for a fixed-size value
  static constexpr uint32_t kWrite = 64;      // a write was short, or a write barrier failed
  static constexpr uint32_t kTruncate = 128;  // cutting the file failed

  bool Failed() const { return bits_ != 0; }
  bool Ok() const { return bits_ == 0; }
  uint32_t Bits() const { return bits_; }
  void ClearErrors() { bits_ = 0; }
  void KeepErrors(uint32_t mask) { bits_ &= mask; }
  void AddErrors(uint32_t bits) { bits_ |= bits; }

 private:
  uint32_t bits_ = 0;
};

class TQXFile {
 public:
  TQXFile() = default;
  virtual ~TQXFile();
  TQXFile(const TQXFile&) = delete;
  TQXFile& operator=(const TQXFile&) = delete;

  TQXFileError& Error() { return error_; }
  const TQXFileError& Error() const { return error_; }
  // The system's reason (errno) for the failure that set the pending error bits, kept past the
  // calls that followed it; 0 when that failure had none (a value cut off by the end of the
  // file).
  int SystemError() const { return systemError_; }
  bool IsOpen() const { return open_; }
  const std::string& FileName() const { return fileName_; }

  // Closes the file if open, clears the error state and stores the name (cp1251 path).
  void SetFileName(const std::string& name);
  bool Exists() const;
  // Makes the file empty (a read-only one too) or creates it, and leaves it closed. An existing
  // file is emptied under its lock: while another program holds it, this fails with kOpen.
  void CreateEmpty();
  // Opens the existing file for reading and writing; while it is held, no one else can open it
  // this way. Every database and index file is opened like this.
  void OpenReadWrite();
  // The same, creating the file when it is missing (an existing one is not emptied): for a
  // file that is being made. Refused while another holds it (kOpen), or not made (kCreate).
  void OpenCreating();
  // Releases the handle; the error state is left as it is.
  void Close();
  // Closes only when no error is pending; otherwise adds kClose and keeps the handle.
  void CloseIfOk();

  // Clears kSeek, kRead and kWrite, then moves to an absolute byte offset.
  void Seek(int64_t position);
  // The file's size while open with no error pending, else 0.
  int64_t Size();
  // Cuts the file at the current position.
  void Truncate();
  // Write barrier: what was written before reaches the disk before what is written after.
  void Sync();
  // The same for the file's name in its folder (a file just made).
  void SyncFolder();

  void WriteString(const std::string& bytes);
  // Cuts the text to width bytes or pads it on the right with pad, then writes it.
  void WritePadded(const std::string& bytes, int width, char pad);
  void WriteInt32(int32_t value);  // little-endian, as all numbers
  void WriteInt16(int16_t value);
  void WriteByte(uint8_t value);

  // Up to count bytes: near the end of the file fewer, and that is no failure.
  std::string ReadString(int64_t count);
  // The same into the caller's buffer; answers how many bytes were read (0 on failure).
  int64_t ReadInto(void* buffer, int64_t count);
  // Fewer bytes than the value needs is a failure (kRead); the value then holds the bytes read.
  int32_t ReadInt32();
  uint8_t ReadByte();

 private:
  bool Ready() const { return open_ && error_.Ok(); }
  void Opened(FileSystem::Handle handle, uint32_t failure);
  // Reads or writes count bytes at the current position. A failure (and, for a write or an
  // exact read, a short count) sets the bit and moves back, so a retry repeats the same bytes.
  int64_t Read(void* buffer, int64_t count, bool exact);
  void Write(const void* buffer, int64_t count);
  void MoveBack();
  // Sets the bit; a failed system call also keeps its reason.
  void Fail(uint32_t bit, bool systemCall);

  bool open_ = false;
  FileSystem::Handle handle_ = FileSystem::kNoHandle;
  int64_t position_ = 0;  // where the handle stands, without asking the system
  std::string fileName_;
  TQXFileError error_;
  int systemError_ = 0;
};

}  // namespace qx
