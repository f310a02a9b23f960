#include "storage/QXIndx.h"

#include <utility>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "services/QXMsg.h"
#include "storage/QXBFormat.h"  // the hold byte values, as in the database header

// The index file's life cycle: creating it, holding it from IndxOpen to IndxClose, and keeping
// its stamp in step with the database.

namespace qx {
namespace {

constexpr int kLogLevel = 20;
constexpr const char* kCaption = "QXIndx - Сообщение"_cp;
constexpr int kOpenRetryMs = 2000;
// Widths beyond this come from a damaged header, not from any card: taking them would size every
// entry in memory by them.
constexpr std::int32_t kMaxWidth = 1 << 24;

RetryPrompt TimedPrompt(const char* failure, const std::string& file, const char* action) {
  return {kCaption, failure + file + "\r\rЧерез 2 сек. будет осуществлена"_cp + action,
          kOpenRetryMs};
}

std::int32_t WidthAt(const std::string& header, int offset) {
  return LoadInt32LE(header.data() + offset);
}

bool IsWidth(std::int32_t width) {
  return width >= 0 && width <= kMaxWidth;
}

// A whole header with the signature and widths an entry can be built from. A shorter file is
// no index either: retrying could never make its header complete.
bool IsIndexHeader(const std::string& header) {
  return header.size() == static_cast<std::size_t>(TQXIndx::kHeaderSize) &&
         std::string_view(header).starts_with(TQXIndx::kSignature) &&
         IsWidth(WidthAt(header, TQXIndx::kKeyWidthOffset)) &&
         IsWidth(WidthAt(header, TQXIndx::kValueWidthOffset));
}

}  // namespace

TQXIndx::TQXIndx() : TQXIndx(std::string()) {}

TQXIndx::TQXIndx(std::string codes) : codes_(std::move(codes)) {
  expectedStamp_.SetNow();
}

TQXIndx::~TQXIndx() {
  // Left held, the file would make every later opener wait, and nothing releases an index.
  if (opened_ != 0) IndxClose();
}

void TQXIndx::Trace(const std::string& line) {
  if (LogActive(kLogLevel)) LogWrite(kLogLevel, line);
}

void TQXIndx::TraceAnswer(const std::string& operation, bool answer) {
  Trace("QXIndx: " + operation + (answer ? "=True" : "=False"));
}

std::string TQXIndx::StampText(const TD_Class& stamp) {
  return stamp.Format('.', " ", ':', '.');
}

RetryPrompt TQXIndx::CreateFailed() const {
  return TimedPrompt("\rОшибка создания индексного файла!\r"_cp, FileName(),
                     "\rновая попытка создания файла.\r"_cp);
}

RetryPrompt TQXIndx::OpenFailed() const {
  return TimedPrompt("\rОшибка открытия индексного файла!\r"_cp, FileName(),
                     "\rновая попытка открытия файла.\r"_cp);
}

RetryPrompt TQXIndx::PlainPrompt(const char* failure) const {
  return {kCaption, failure + FileName() + "\r", 0};
}

void TQXIndx::SetFileFor(const std::string& databaseFileName) {
  SetFileName(FileNameWithExtension(databaseFileName, ".QXi"));
}

bool TQXIndx::IndxCreate() {
  Trace("QXIndx: IndxCreate...");
  bool created = false;
  for (;;) {
    created = TrySilently(*this, [this] { CreateEmpty(); });
    if (created) {
      created = TrySilently(*this, [this] {
        OpenReadWrite();
        WritePadded(std::string(kSignature), static_cast<int>(kSignature.size()), ' ');
        WriteInt32(keyWidth_);
        WriteInt32(valueWidth_);
        indexStamp_ = expectedStamp_;
        WriteString(indexStamp_.ToBytes());
        WriteInt16(0);  // the reserved byte and the hold byte
        Close();
      });
    }
    // A file that another program holds is waited for like an open.
    const bool held = Error().Bits() & TQXFileError::kOpen;
    if (created || !AskRetry(*this, held ? OpenFailed() : CreateFailed())) break;
  }
  Trace("QXIndx: IndxCreate Done");
  return created;
}

bool TQXIndx::EnsureExists() {
  return Exists() || IndxCreate();
}

TQXIndx::HeaderResult TQXIndx::OpenAndReadHeader(std::string& header) {
  for (;;) {
    const bool read = TrySilently(*this, [&] {
      OpenReadWrite();
      header = ReadString(kHeaderSize);
    });
    if (read) return IsIndexHeader(header) ? HeaderResult::kRead : HeaderResult::kWrongFile;
    Close();
    if (!AskRetry(*this, OpenFailed())) return HeaderResult::kGaveUp;
  }
}

bool TQXIndx::IndxOpen() {
  Trace("QXIndx: IndxOpen...");
  bool opened = false;
  for (;;) {
    std::string header;
    const HeaderResult result = OpenAndReadHeader(header);
    if (result == HeaderResult::kGaveUp) break;
    if (result == HeaderResult::kWrongFile) {
      Close();
      ShowWrongFile(kCaption, "\rФайл: "_cp + FileName() +
                                  "\rне является индексным файлом формата QXIndx!\r"_cp);
      break;
    }
    const auto hold = static_cast<std::uint8_t>(header[kHoldByteOffset]);
    if (hold != kHoldFree) {
      Close();
      if (AskHeldRetry(kCaption,
                       "\rИндексный файл\r"_cp + FileName() +
                           "\rуже открыт и используется для работы!\r"_cp,
                       "\rновая попытка открытия файла.\r"_cp, hold)) {
        continue;
      }
      break;
    }
    SetWidths(WidthAt(header, kKeyWidthOffset), WidthAt(header, kValueWidthOffset));
    indexStamp_.FromBytes(std::string_view(header).substr(kStampOffset, 6));
    if (!TrySilently(*this, [this] {
          Seek(kHoldByteOffset);
          WriteByte(kHoldHeld);
        })) {
      Close();
      if (AskRetry(*this, PlainPrompt("\rОшибка резервирования прав доступа (захвата)!\r"_cp))) {
        continue;
      }
      break;
    }
    opened_ = kHoldHeld;
    opened = true;
    break;
  }
  Trace("QXIndx: IndxOpen Done");
  return opened;
}

bool TQXIndx::IndxClose() {
  Trace("QXIndx: IndxClose...");
  const bool closed =
      ReleaseAndClose(*this, {kHoldByteOffset, kStampOffset}, indexStamp_.ToBytes(), false,
                      PlainPrompt("\rОшибка возвращения прав доступа (освобождения)!\r"_cp),
                      PlainPrompt("\rОшибка закрытия индексного файла!\r"_cp));
  if (!IsOpen()) opened_ = 0;
  Trace("QXIndx: IndxClose Done");
  return closed;
}

bool TQXIndx::IndxStampUpdate(const TD_Class& stamp) {
  Trace("QXIndx: IndxStampUpdate...");
  bool set = false;
  if (Exists() && IndxOpen()) {
    if (IsCurrent()) {
      indexStamp_ = stamp;
      set = true;
      Trace("QXIndx: IndxStampUpdate: Stamp:=" + StampText(stamp));
    }
    IndxClose();
  }
  const bool updated = set && Error().Ok();
  TraceAnswer("IndxStampUpdate", updated);
  Trace("QXIndx: IndxStampUpdate Done");
  return updated;
}

bool TQXIndx::IndxBuild(TQXBase& /*database*/) {
  Trace("QXIndx: IndxBuild...");
  Trace("QXIndx: IndxBuild Done");
  return true;
}

}  // namespace qx
