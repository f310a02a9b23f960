#include "storage/QXBase.h"

#include "services/QXMsg.h"
#include "storage/QXBaseMessages.h"

// The life cycle of the object and the operations on the database header.

namespace qx {
namespace {

using qxbase::kCaption;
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
  bool created = false;
  for (;;) {
    created = TrySilently(*this, [this] { CreateEmpty(); });
    if (created) {
      created = TrySilently(*this, [this] {
        OpenReadWrite();
        WritePadded(signature_, kSignatureSize, ' ');
        WriteInt32(recordSize_);
        WriteInt32(0);
        stamp_.SetNow();
        WriteString(stamp_.ToBytes());
        WriteInt16(0);  // byte 46 and the hold byte
        ResetBlockState();
        WriteString(std::string(recordSize_, '\0'));  // block 0: empty header and data
        Sync();
        if (Error().Failed()) Close();
        CloseIfOk();
      });
    }
    // A file that another program holds is waited for like an open.
    const bool held = Error().Bits() & TQXFileError::kOpen;
    if (created || !AskRetry(*this, held ? OpenFailed(FileName()) : CreateFailed(FileName()))) {
      break;
    }
  }
  Trace("BaseCreate Done");
  return created;
}

TQXBase::HeaderResult TQXBase::OpenAndReadHeader(HeaderRead& header, bool wholeHeader) {
  for (;;) {
    const bool read = TrySilently(*this, [&] {
      OpenReadWrite();
      header.signature = ReadString(kSignatureSize);
      // A file that is not a database is told apart by what could be read: a foreign file, or
      // one cut inside its header, gets the wrong-file notice, not endless open retries.
      if (Error().Ok() && Size() < kHeaderSize) header.signature.clear();
      if (!wholeHeader || !IsDatabaseSignature(header.signature)) return;
      header.blockSize = ReadInt32();
      ReadInt32();
      header.stamp = ReadString(kStampSize);
      ReadByte();
      header.hold = ReadByte();
      if (header.stamp.size() != static_cast<std::size_t>(kStampSize)) {
        Error().AddErrors(TQXFileError::kRead);
      }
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
  // A block area cut in the middle of a block still gets new blocks on block boundaries.
  const std::int64_t area = Size() - kHeaderSize;
  dataSize_ = static_cast<std::int32_t>((area + recordSize_ - 1) / recordSize_ * recordSize_);
  if (dataSize_ < 0) dataSize_ = 0;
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
    opened_ = 255;
    openStamp_ = stamp_;
    changed_ = false;
    unsynced_ = true;  // the hold byte must reach the disk before the first change
    cache_.Reset(recordSize_);
    opened = true;
    break;
  }
  Trace("BaseOpen Done");
  return opened;
}

bool TQXBase::BaseClose() {
  Trace("BaseClose...");
  const bool closed = ReleaseAndClose(
      *this, {kHoldByteOffset, kStampOffset}, stamp_.ToBytes(), changed_,
      PlainPrompt("\rОшибка возвращения прав доступа (освобождения)!\r"_cp, FileName()),
      PlainPrompt("\rОшибка закрытия Базы Данных!\r"_cp, FileName()));
  if (!IsOpen()) {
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
  Trace("BaseCheckHeader="_cp + TrueFalse(isDatabase));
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
    Trace("BaseStampRead="_cp + stamp_.Format('.', " ", ':', '.'));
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
  Trace("BaseHoldCheck="_cp + TrueFalse(held));
  Trace("BaseHoldCheck Done");
  return held;
}

bool TQXBase::BaseHoldFree() {
  Trace("BaseHoldFree...");
  ResetBlockState();
  HeaderRead header;
  const HeaderResult result = OpenAndReadHeader(header, true);
  bool free = false;
  if (result == HeaderResult::kRead) {
    TakeHeader(header);
    if (header.hold == kHoldFree) {
      Close();
      free = true;
    } else {
      free = BaseClose();
    }
  } else {
    Close();
    if (result == HeaderResult::kWrongFile) {
      ReportWrongFile(FileName());
    }
  }
  Trace("BaseHoldFree="_cp + TrueFalse(free));
  Trace("BaseHoldFree Done");
  return free;
}

}  // namespace qx
