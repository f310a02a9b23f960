/*
 * Recovers a database file's pre-images from its rollback journal, and produces the bytes of such
 * a journal. JournalWriter::Header must be called before any Batch, because it seeds the checksum
 * chain that each Batch extends and then stores. ParseJournal repeats the same chain over the
 * bytes it reads. It keeps batches only up to the first one that is cut short, malformed or
 * wrongly summed.
 */
#include "storage/QXBJournal.h"

#include "storage/QXBFormat.h"
#include "storage/QXFile.h"

namespace qx {
namespace {

constexpr std::string_view kMagic = "QXBase journal 1";
constexpr std::size_t kJournalHeaderSize = 32;
// Pre-images are blocks (at most 256 bytes) or header parts; anything longer is not ours.
constexpr std::int64_t kMaxEntry = 1 << 16;

// The standard 64-bit FNV-1a offset basis and prime.
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;

// The seed carries the previous checksum, so chained calls hash as one stream. Each byte is XORed
// in before the multiply, which is the FNV-1a order.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= kFnvPrime;
  }
  return hash;
}

// Writes the low byte first; for example, 0x0102 with 4 bytes becomes 02 01 00 00.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads little-endian integers from a journal, failing past its end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Reads from the highest byte down so that the low byte ends lowest. On failure the position
  // does not move.
  bool Get(std::uint64_t& value, int bytes) {
    if (at_ + static_cast<std::size_t>(bytes) > bytes_.size()) return false;
    value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
      value = value << 8 | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
    }
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  bool Take(std::size_t count, std::string& out) {
    if (at_ + count > bytes_.size()) return false;
    out.assign(bytes_.substr(at_, count));
    at_ += count;
    return true;
  }
  std::size_t At() const { return at_; }
  // The raw bytes read since from, so a batch is hashed exactly as it lay in the journal.
  std::string_view Since(std::size_t from) const { return bytes_.substr(from, at_ - from); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string JournalFileName(const std::string& databaseFileName) {
  return FileNameWithExtension(databaseFileName, ".QXj");
}

// Makes 16 + 8 + 4 + 4 = 32 bytes. Resetting chain_ here starts a fresh chain for each journal.
std::string JournalWriter::Header(std::int64_t fileSize, std::int32_t blockSize) {
  std::string header(kMagic);
  Put(header, static_cast<std::uint64_t>(fileSize), 8);
  Put(header, static_cast<std::uint32_t>(blockSize), 4);
  Put(header, 0, 4);
  chain_ = Fnv(header, kFnvOffset);
  return header;
}

// The checksum covers the count and the entries but not itself. The checksum then becomes the seed
// of the next batch.
std::string JournalWriter::Batch(const std::vector<JournalEntry>& entries) {
  std::string batch;
  Put(batch, entries.size(), 4);
  for (const JournalEntry& entry : entries) {
    Put(batch, static_cast<std::uint64_t>(entry.offset), 8);
    Put(batch, entry.bytes.size(), 4);
    batch += entry.bytes;
  }
  chain_ = Fnv(batch, chain_);
  Put(batch, chain_, 8);
  return batch;
}

JournalContents ParseJournal(std::string_view bytes) {
  JournalContents contents;
  if (bytes.size() < kJournalHeaderSize || !bytes.starts_with(kMagic)) return contents;
  Reader reader(bytes);
  std::string magic;
  std::uint64_t size = 0;
  std::uint64_t unused = 0;
  reader.Take(kMagic.size(), magic);
  // Reads the block size and the zero word as one 8-byte value, so neither is checked.
  reader.Get(size, 8);
  reader.Get(unused, 8);
  contents.fileSize = static_cast<std::int64_t>(size);
  // A size below the 48-byte file header cannot be a file this journal belongs to.
  if (contents.fileSize < kHeaderSize) return contents;
  contents.valid = true;
  // The same seed that Header gives the writer.
  std::uint64_t chain = Fnv(bytes.substr(0, kJournalHeaderSize), kFnvOffset);
  for (;;) {
    const std::size_t start = reader.At();
    std::uint64_t count = 0;
    if (!reader.Get(count, 4)) break;
    std::vector<JournalEntry> batch;
    bool whole = true;
    for (std::uint64_t i = 0; whole && i < count; ++i) {
      std::uint64_t offset = 0;
      std::uint64_t length = 0;
      JournalEntry entry;
      whole = reader.Get(offset, 8) && reader.Get(length, 4) &&
              static_cast<std::int64_t>(length) <= kMaxEntry &&
              reader.Take(static_cast<std::size_t>(length), entry.bytes);
      entry.offset = static_cast<std::int64_t>(offset);
      // A pre-image lies inside the file as it was; anything else is no pre-image of ours.
      whole = whole && entry.offset >= 0 &&
              entry.offset + static_cast<std::int64_t>(length) <= contents.fileSize;
      batch.push_back(std::move(entry));
    }
    // Hashing from start covers the count word and every entry as read.
    const std::uint64_t expected = Fnv(reader.Since(start), chain);
    std::uint64_t checksum = 0;
    // The first bad batch ends reading, so any later batches are dropped even when they are whole.
    if (!whole || !reader.Get(checksum, 8) || checksum != expected) break;
    chain = checksum;
    for (JournalEntry& entry : batch) contents.entries.push_back(std::move(entry));
  }
  return contents;
}

}  // namespace qx
