#include "storage/QXBase.h"

#include <algorithm>
#include <cerrno>

#include "services/QXMsg.h"
#include "storage/QXBaseMessages.h"

// The life cycle of the object and the operations on the database header.

namespace qx {
namespace {

using qxbase::kCaption;
using qxbase::kLogLevel;
using qxbase::PlainPrompt;
using qxbase::Trace;

constexpr int kOpenRetryMs = 2000;

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

RetryPrompt TimedPrompt(const char* failure, const std::string& file, const char* action) {
  return {kCaption,
          failure + file + "\r\rЧерез 2 сек. будет осуществлена"_cp + action, kOpenRetryMs};
}

RetryPrompt CreateFailed(const std::string& file) {
  return TimedPrompt("\rОшибка создания Базы Данных!\r"_cp, file,
                     "\rновая попытка создания Базы Данных.\r"_cp);
}

RetryPrompt OpenFailed(const std::string& file) {
  return TimedPrompt("\rОшибка открытия Базы Данных!\r"_cp, file,
                     "\rновая попытка открытия Базы Данных.\r"_cp);
}

// A wrong file is told once and never retried.
void ReportWrongFile(const std::string& file) {
  ShowWrongFile(kCaption, "\rФайл: "_cp + file + "\rне является Базой Данных формата QXBase!\r"_cp);
}

}  // namespace

TQXBase::TQXBase() : signature_(kSignatureField) {}

TQXBase::~TQXBase() {
  if (opened_ != 0) BaseClose();
}

void TQXBase::SetRecordSize(std::int32_t size) { recordSize_ = ClampRecordSize(size); }

void TQXBase::ResetBlockState() {
  position_ = 0;
  current_ = TQXBRec{};
}

bool TQXBase::BaseCreate() {
  Trace("BaseCreate...");
  Close();
  lastRecord_->Forget();
  Error().ClearErrors();
  createdByAnother_ = false;
  FileSystem& fileSystem = CurrentFileSystem();
  // A file that is there already is replaced (once no other program holds it); a name that is
  // free is taken only while it still is.
  const bool replacing = Exists();
  TQXFile temp;
  temp.SetFileName(FileNameWithExtension(FileName(), ".QXn"));
  bool created = false;
  for (;;) {
    // The whole new file under its temporary name first, so that a crash leaves no half-made
    // database; its lock keeps two programs that create the file at once apart.
    const bool made = TrySilently(temp, [&] {
      temp.OpenCreating();
      temp.Seek(0);
      temp.Truncate();
      temp.WritePadded(signature_, kSignatureSize, ' ');
      temp.WriteInt32(recordSize_);
      temp.WriteInt32(0);
      stamp_.SetNow();
      temp.WriteString(stamp_.ToBytes());
      temp.WriteInt16(0);  // byte 46 and the hold byte
      temp.WriteString(std::string(recordSize_, '\0'));  // block 0: empty header and data
      temp.Sync();
      if (temp.Error().Failed()) temp.Close();
    });
    const bool placed = made && TrySilently(*this, [&] {
      if (replacing) {
        fileSystem.ClearAttributes(FileName());
        OpenReadWrite();
        if (Error().Ok() && !fileSystem.Rename(temp.FileName(), FileName())) {
          Error().AddErrors(TQXFileError::kCreate);
        }
        Close();
      } else if (!fileSystem.RenameNoReplace(temp.FileName(), FileName())) {
        createdByAnother_ = fileSystem.LastError() == EEXIST;
        Error().AddErrors(TQXFileError::kCreate);
      }
      if (Error().Ok() && !fileSystem.SyncFolder(FileName())) {
        Error().AddErrors(TQXFileError::kCreate);
      }
    });
    temp.Close();
    ResetBlockState();
    if (placed) {
      created = true;
      break;
    }
    if (createdByAnother_) {
      // Another program made the file meanwhile: it is theirs, and this one is not needed.
      fileSystem.Remove(temp.FileName());
      break;
    }
    // A file that another program holds (or is making) is waited for like an open.
    TQXFile& failed = made ? static_cast<TQXFile&>(*this) : temp;
    const bool held = failed.Error().Bits() & TQXFileError::kOpen;
    if (!AskRetry(failed, held ? OpenFailed(FileName()) : CreateFailed(FileName()))) {
      Error().AddErrors(failed.Error().Bits());
      break;
    }
    temp.Error().ClearErrors();
    Error().ClearErrors();
  }
  Trace("BaseCreate Done");
  return created;
}

TQXBase::HeaderResult TQXBase::OpenAndReadHeader(HeaderRead& header, bool wholeHeader) {
  for (;;) {
    const bool read = TrySilently(*this, [&] {
      OpenReadWrite();
      // One read: on a network folder every call is a round trip.
      const std::string bytes = ReadString(wholeHeader ? kHeaderSize : kSignatureSize);
      header.signature = bytes.substr(0, kSignatureSize);
      // A file that is not a database is told apart by what could be read: a foreign file, or
      // one cut inside its header, gets the wrong-file notice, not endless open retries.
      if (Error().Ok() && Size() < kHeaderSize) header.signature.clear();
      if (!wholeHeader || !IsDatabaseSignature(header.signature)) return;
      if (bytes.size() != static_cast<std::size_t>(kHeaderSize)) {
        Error().AddErrors(TQXFileError::kRead);
        return;
      }
      header.blockSize = LoadInt32LE(bytes.data() + kBlockSizeOffset);
      header.stamp = bytes.substr(kStampOffset, kStampSize);
      header.hold = static_cast<std::uint8_t>(bytes[kHoldByteOffset]);
    });
    if (read) return IsDatabaseSignature(header.signature) ? HeaderResult::kRead
                                                          : HeaderResult::kWrongFile;
    Close();
    if (!AskRetry(*this, OpenFailed(FileName()))) return HeaderResult::kGaveUp;
  }
}

void TQXBase::TakeHeader(const HeaderRead& header) {
  signature_ = header.signature;
  recordSize_ = ClampRecordSize(header.blockSize);
  // A block area cut in the middle of a block still gets new blocks on block boundaries (when
  // it may be written at all), and one larger than the format can reach is read only so far.
  const std::int64_t area = std::max<std::int64_t>(Size() - kHeaderSize, 0);
  const std::int64_t rounded = (area + recordSize_ - 1) / recordSize_ * recordSize_;
  dataSize_ = static_cast<std::int32_t>(std::min<std::int64_t>(rounded, MaxAreaSize(recordSize_)));
  areaWhole_ = rounded == area && area <= MaxAreaSize(recordSize_);
  stamp_.FromBytes(header.stamp);
}

bool TQXBase::BaseOpen() {
  Trace("BaseOpen...");
  ResetBlockState();
  bool opened = false;
  for (;;) {
    HeaderRead header;
    const HeaderResult result = OpenAndReadHeader(header, true);
    if (result == HeaderResult::kGaveUp) break;
    if (result == HeaderResult::kWrongFile) {
      Close();
      ReportWrongFile(FileName());
      break;
    }
    if (header.hold != kHoldFree) {
      Close();
      if (AskHeldRetry(kCaption,
                       "\rБаза Данных\r"_cp + FileName() +
                           "\rуже открыта и используется для работы!\r"_cp,
                       "\rновая попытка открытия Базы Данных.\r"_cp, header.hold)) {
        continue;
      }
      break;
    }
    // The file is taken: a period another program left unfinished is undone first.
    bool rolledBack = false;
    if (!RollBackJournal(rolledBack)) {
      Close();
      break;
    }
    TakeHeader(header);
    if (!TrySilently(*this, [this] {
          Seek(kHoldByteOffset);
          WriteByte(kHoldHeld);
        })) {
      Close();
      if (AskRetry(*this,
                   PlainPrompt("\rОшибка резервирования прав доступа (захвата)!\r"_cp, FileName()))) {
        continue;
      }
      break;
    }
    opened_ = kHoldHeld;
    openStamp_ = stamp_;
    changed_ = false;
    ResetJournal();
    periodFileSize_ = Size();
    if (rolledBack) {
      // Other programs must read the file again.
      NewStamp();
      changed_ = true;
    }
    // The same stamp as at this program's last close: no other program has changed the file.
    if (!rolledBack && areaWhole_ && lastRecord_->Fits(FileName(), openStamp_, dataSize_)) {
      knownLast_ = lastRecord_->position;
      noLinkPastEnd_ = lastRecord_->noLinkPastEnd;
    } else {
      ForgetKnownLinks();
    }
    cache_.Reset(recordSize_);
    opened = true;
    break;
  }
  Trace("BaseOpen Done");
  return opened;
}

bool TQXBase::BaseClose() {
  Trace("BaseClose...");
  journal_.Close();
  // An operation that stopped half-way is undone now; what cannot be undone now stays in the
  // journal for the next program.
  bool keepJournal = false;
  const bool endKnown = knownLast_ >= 0 && !torn_;
  if (torn_ && IsOpen()) {
    Error().ClearErrors();
    bool rolledBack = false;
    keepJournal = !RollBackJournal(rolledBack);
  }
  const bool removeJournal = journalMade_ && !keepJournal;
  const bool closed = ReleaseAndClose(
      *this, {kHoldByteOffset, kStampOffset}, stamp_.ToBytes(), changed_ || removeJournal,
      PlainPrompt("\rОшибка возвращения прав доступа (освобождения)!\r"_cp, FileName()),
      PlainPrompt("\rОшибка закрытия Базы Данных!\r"_cp, FileName()),
      // Once every change is on the disk the journal goes, before the lock is given up.
      [this, removeJournal] {
        if (removeJournal && !RemoveJournal()) Error().AddErrors(TQXFileError::kWrite);
      });
  if (!IsOpen()) {
    // The memory holds the file as it is on the disk now, under the stamp just written.
    if (closed && endKnown) {
      *lastRecord_ = {FileName(), stamp_, dataSize_, knownLast_, noLinkPastEnd_, true};
    } else {
      lastRecord_->Forget();
    }
    ForgetKnownLinks();
    ResetJournal();
    opened_ = 0;
    cache_.Reset(recordSize_);
    nodes_.Clear();
    chain_.clear();
    freeChain_.clear();
    prevLink_ = nextLink_ = nullptr;
  }
  Trace("BaseClose Done");
  return closed;
}

bool TQXBase::BaseCheckHeader() {
  Trace("BaseCheckHeader...");
  HeaderRead header;
  const bool isDatabase = OpenAndReadHeader(header, false) == HeaderResult::kRead;
  Close();
  if (LogActive(kLogLevel)) Trace("BaseCheckHeader="_cp + TrueFalse(isDatabase));
  Trace("BaseCheckHeader Done");
  return isDatabase;
}

bool TQXBase::BaseStampRead() {
  Trace("BaseStampRead...");
  stamp_.Clear();
  HeaderRead header;
  const HeaderResult result = OpenAndReadHeader(header, true);
  Close();
  if (result == HeaderResult::kRead) {
    stamp_.FromBytes(header.stamp);
    if (LogActive(kLogLevel)) Trace("BaseStampRead="_cp + stamp_.Format('.', " ", ':', '.'));
  } else if (result == HeaderResult::kWrongFile) {
    ReportWrongFile(FileName());
  }
  Trace("BaseStampRead Done");
  return result == HeaderResult::kRead;
}

bool TQXBase::BaseHoldCheck() {
  Trace("BaseHoldCheck...");
  HeaderRead header;
  const HeaderResult result = OpenAndReadHeader(header, true);
  Close();
  if (result == HeaderResult::kWrongFile) {
    ReportWrongFile(FileName());
  }
  const bool held = result == HeaderResult::kRead && header.hold != kHoldFree;
  if (LogActive(kLogLevel)) Trace("BaseHoldCheck="_cp + TrueFalse(held));
  Trace("BaseHoldCheck Done");
  return held;
}

bool TQXBase::BaseHoldFree() {
  Trace("BaseHoldFree...");
  ResetBlockState();
  HeaderRead header;
  const HeaderResult result = OpenAndReadHeader(header, true);
  bool free = false;
  bool rolledBack = false;
  if (result == HeaderResult::kRead && !RollBackJournal(rolledBack)) {
    Close();
  } else if (result == HeaderResult::kRead) {
    TakeHeader(header);
    if (header.hold == kHoldFree && !rolledBack) {
      Close();
      free = true;
    } else {
      ResetJournal();
      openStamp_ = stamp_;
      changed_ = rolledBack;
      // After a rollback other programs must read the file again.
      if (rolledBack) NewStamp();
      free = BaseClose();
    }
  } else {
    Close();
    if (result == HeaderResult::kWrongFile) {
      ReportWrongFile(FileName());
    }
  }
  if (LogActive(kLogLevel)) Trace("BaseHoldFree="_cp + TrueFalse(free));
  Trace("BaseHoldFree Done");
  return free;
}

}  // namespace qx
