#include "fuzz/StorageFuzz.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "qxbcheck/Checker.h"
#include "qxbcheck/RawDatabase.h"
#include "services/QXMsg.h"
#include "storage/QXBFormat.h"
#include "storage/QXBJournal.h"
#include "storage/QXBase.h"
#include "support/WrappingFileSystem.h"

namespace qx::fuzz {
namespace {

using Entry = std::pair<std::string, std::string>;
using Card = std::vector<Entry>;

// Every question gets its negative answer at once, and nothing is printed: a fuzz run shows
// thousands of damaged-file notices.
class SilentMessages : public MessageHandler {
 public:
  SilentMessages() { SetMessageHandler(this); }
  ~SilentMessages() override { SetMessageHandler(nullptr); }
  int Ask(const MessageRequest& request) override {
    return request.kind == MessageKind::Ok ? kAnswerOk : NegativeAnswer(request.kind);
  }
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}
};

// The real files, without waiting for the disk at the barriers: what reaches the disk after a
// crash is the crash tests' business, not this one's.
class FastFiles : public WrappingFileSystem {
 public:
  FastFiles() { SkipRealBarriers(); }
};

// The choice byte: which operation, on which card, with a new card of which size.
struct Choice {
  enum Operation { kAdd, kStore, kDelete } operation;
  std::size_t target;  // index into the cards read, modulo their number
  bool recode;         // a store gives the card a new code
  std::size_t length;  // of the new card's second value

  explicit Choice(std::uint8_t byte)
      : operation(static_cast<Operation>(byte % 3)),
        target((byte / 3) % 4),
        recode((byte & 0x40) != 0),
        length(1 + ((byte >> 4) & 0x0F) * 23u) {}
};

Card CardOf(TQXBFields& fields) {
  Card card;
  if (fields.IsEmpty()) return card;
  fields.FirstField();
  do {
    card.emplace_back(fields.CurrentCode(), fields.CurrentValue());
  } while (fields.NextField());
  return card;
}

void Fill(TQXBFields& fields, const Card& card) {
  fields.ClearFields();
  for (const auto& [code, value] : card) fields.AddField(code, value);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  FileSystem& files = RealFileSystem();
  const FileSystem::Handle handle = files.Create(path);
  if (handle == FileSystem::kNoHandle) abort();
  if (files.Write(handle, bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) abort();
  files.Close(handle);
}

// The bytes with the stamp left out: a period rewrites the stamp as it read it.
std::string WithoutStamp(std::string bytes) {
  if (bytes.size() >= static_cast<std::size_t>(kHeaderSize)) {
    bytes.replace(kStampOffset, kStampSize, kStampSize, '\0');
  }
  return bytes;
}

bool Sound(const std::string& bytes) {
  const qxbcheck::RawDatabase db(bytes);
  return db.HasHeader() && db.Hold() == kHoldFree &&
         !qxbcheck::CheckDatabase(db, qxbcheck::CheckLevel::kFull).Damaged();
}

// The codes of the cards this target writes, as a 0-separated list.
std::string Codes() {
  return "Н"_cp + std::string(1, '\0') + kFieldCode;
}

struct Reading {
  bool opened = false;
  bool allLoaded = true;
  std::vector<std::int32_t> positions;
  std::vector<Card> cards;
};

// A reading period: the record list forwards (loading every card) and backwards, and the
// searches by the first card's code.
Reading Read(const std::string& path, int bound, std::string& faults) {
  Reading reading;
  TQXBase base;
  base.SetFileName(path);
  if (!base.BaseOpen()) return reading;
  reading.opened = true;
  bool more = base.GoFirstRecord();
  int steps = 0;
  for (; more && steps < bound; ++steps) {
    reading.positions.push_back(base.Position());
    const bool loaded = base.LoadCard();
    reading.allLoaded = reading.allLoaded && loaded;
    reading.cards.push_back(loaded ? CardOf(base) : Card{});
    more = base.GoNextRecord();
  }
  if (more) faults += "the record list walked forwards does not end\n";
  more = base.GoLastRecord();
  for (steps = 0; more && steps < bound; ++steps) {
    base.LoadCardFields(Codes());
    more = base.GoPrevRecord();
  }
  if (more) faults += "the record list walked backwards does not end\n";
  if (!reading.cards.empty() && !reading.cards.front().empty()) {
    const std::string value = reading.cards.front().front().second;
    std::string values;
    std::string code;
    base.GoSystemBlock();
    if (base.FindRecordByField(kFieldCode, value)) {
      base.FindFieldInRecord(kFieldCode, values);
      base.FindFirstOfCodes(Codes(), code, values);
    }
  }
  base.GoRecord(static_cast<int>(reading.positions.size() / 2));
  if (!base.BaseClose()) faults += "a reading period does not close\n";
  return reading;
}

Card NewCard(const Choice& choice, const Card& old) {
  std::string code = "F" + std::to_string(choice.length);
  if (choice.operation == Choice::kStore && !choice.recode && !old.empty() &&
      old.front().first == kFieldCode) {
    code = old.front().second;
  }
  return {{kFieldCode, code}, {"Н"_cp, std::string(choice.length, 'v')}};
}

}  // namespace

std::string FileBytes(const std::string& path) {
  FileSystem& files = RealFileSystem();
  std::string bytes;
  const FileSystem::Handle handle = files.OpenReadWrite(path);
  if (handle == FileSystem::kNoHandle) return bytes;
  bytes.resize(static_cast<std::size_t>(files.Size(handle)));
  const std::int64_t read = files.Read(handle, bytes.data(), std::ssize(bytes));
  bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
  files.Close(handle);
  return bytes;
}

const std::string& FuzzFolder() {
  // Made on first use, in memory where the machine offers it; removed with what it holds when
  // the program ends.
  struct Folder {
    std::string path;
    Folder() {
      std::error_code error;
      path = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
      path += "/qxb-fuzz-XXXXXX";
      if (mkdtemp(path.data()) == nullptr) abort();
      path += '/';
    }
    ~Folder() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  };
  static const Folder folder;
  return folder.path;
}

std::string RunStorageInput(std::string_view input) {
  if (input.empty()) return {};
  static const std::string path = FuzzFolder() + "Fuzz.QXB";
  SilentMessages messages;
  FastFiles files;
  SetClockForTests([] { return LocalDateTime{2024, 5, 17, 10, 30, 0, 0}; });
  const Choice choice(static_cast<std::uint8_t>(input.front()));
  const std::string file(input.substr(1));
  RealFileSystem().Remove(JournalFileName(path));
  WriteBytes(path, file);
  // No walk may take more steps than the smallest blocks the file could hold.
  const int bound = static_cast<int>(file.size() / kMinRecordSize) + 2;
  std::string faults;

  const Reading before = Read(path, bound, faults);
  const std::string read = FileBytes(path);
  if (before.opened && WithoutStamp(read) != WithoutStamp(file)) {
    faults += "a reading period changed the file\n";
  }
  if (!before.opened) {
    SetClockForTests({});
    return faults;
  }

  // The writing period.
  const bool sound = Sound(read) && before.allLoaded;
  const std::size_t count = before.positions.size();
  const std::size_t target = count == 0 ? 0 : choice.target % count;
  const Card old = count == 0 ? Card{} : before.cards[target];
  const Card card = NewCard(choice, old);
  std::vector<Card> expected = before.cards;
  bool written = false;
  {
    TQXBase base;
    base.SetFileName(path);
    if (base.BaseOpen()) {
      if (choice.operation == Choice::kAdd || count == 0) {
        Fill(base, card);
        written = base.AddCard();
        expected.push_back(card);
      } else if (base.MoveToBlock(before.positions[target]) && base.BeginEdit()) {
        if (choice.operation == Choice::kStore) {
          Fill(base, card);
          expected[target] = card;
        } else {
          base.ClearFields();
          expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(target));
        }
        written = base.StoreCard();
      }
      if (!base.BaseClose()) faults += "the writing period does not close\n";
    }
  }
  const std::string after = FileBytes(path);
  if (RealFileSystem().Exists(JournalFileName(path))) faults += "a journal was left\n";
  if (!written && WithoutStamp(after) != WithoutStamp(read)) {
    faults += "a refused write changed the file\n";
  }
  if (written && sound) {
    const qxbcheck::RawDatabase db(after);
    faults += qxbcheck::CheckDatabase(db, qxbcheck::CheckLevel::kFull).Text(false);
  }

  const Reading again = Read(path, bound, faults);
  if (written && sound && (!again.opened || again.cards != expected)) {
    faults += "the cards after the write are not the ones expected\n";
  }
  SetClockForTests({});
  return faults;
}

}  // namespace qx::fuzz
