// dump: the header, every record in the order of the record list with its blocks and fields,
// and the free chain, as text or as JSON.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Output.h"
#include "qxbcheck/RawDatabase.h"

namespace qx::qxb {
namespace {

using namespace qxbcheck;

// One card as found: the block where the record list reached it, its chain of blocks and the
// fields read from them.
struct Record {
  std::int32_t position = 0;
  std::vector<std::int32_t> blocks;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct Contents {
  std::vector<Record> records;
  std::vector<std::int32_t> freeChain;
  // Each entry is the text from DescribeStop for a walk that did not end normally; an empty
  // description is never stored.
  std::vector<std::string> stops;  // why a walk ended early, for a damaged file
};

// Follows the record list from block 0 by its record links; for each record, follows that record's
// block chain. Then it walks the free chain from block 0 by block links. Stops are gathered in
// this order: each card's chain, then the record list, then the free chain.
Contents ReadContents(const RawDatabase& db) {
  Contents contents;
  const Walk list = db.Follow(0, LinkKind::NextRecord, false);
  for (const std::int32_t position : list.blocks) {
    const Walk chain = db.Follow(position, LinkKind::NextBlock, true);
    // Fields are read from however many blocks the walk reached, so a card whose chain broke is
    // still shown in part.
    contents.records.push_back({position, chain.blocks, db.Fields(chain.blocks)});
    const std::string stop = DescribeStop(chain, LinkKind::NextBlock, "the card's chain");
    if (!stop.empty()) contents.stops.push_back(stop);
  }
  const std::string stop = DescribeStop(list, LinkKind::NextRecord, "the record list");
  if (!stop.empty()) contents.stops.push_back(stop);
  const Walk free = db.Follow(0, LinkKind::NextBlock, false);
  contents.freeChain = free.blocks;
  const std::string freeStop = DescribeStop(free, LinkKind::NextBlock, "the free chain");
  if (!freeStop.empty()) contents.stops.push_back(freeStop);
  return contents;
}

std::string StampText(const RawDatabase& db) {
  return db.Stamp().Format('.', " ", ':', '.');
}

// Built in a string stream and written to standard output in one piece.
void PrintText(const std::string& file, const RawDatabase& db, const Contents& contents) {
  std::ostringstream out;
  out << "file:       " << file << "\n"
      << "signature:  " << Shown(db.Signature()) << "\n"
      << "block size: " << db.RecordSize() << "\n"
      << "stamp:      " << StampText(db) << "\n"
      << "hold byte:  " << int{db.Hold()} << "\n"
      << "size:       " << db.FileSize() << " bytes, " << db.BlockCount() << " blocks\n";
  for (const Record& record : contents.records) {
    out << "\nrecord at " << record.position << " (blocks "
        << DescribeBlocks(record.blocks, db.RecordSize()) << ")\n";
    for (const auto& [code, value] : record.fields) {
      out << "  " << Shown(code) << " = " << Shown(value) << "\n";
    }
  }
  out << "\nfree chain: "
      << (contents.freeChain.empty() ? "empty"
                                     : DescribeBlocks(contents.freeChain, db.RecordSize()))
      << "\n";
  std::cout << out.str();
}

// For example {3, 7} gives "[3, 7]" and an empty list gives "[]".
std::string JsonNumbers(const std::vector<std::int32_t>& numbers) {
  std::string out = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    out += (i ? ", " : "") + std::to_string(numbers[i]);
  }
  return out + "]";
}

// The file name is UTF-8 as given, so it goes through JsonUtf8String, while the file's own texts
// are Windows-1251 and go through JsonString. Fields are written as [code, value] pairs, which
// keeps their order and any repeated codes.
void PrintJson(const std::string& file, const RawDatabase& db, const Contents& contents) {
  std::ostringstream out;
  out << "{\n"
      << "  \"file\": " << JsonUtf8String(file) << ",\n"
      << "  \"signature\": " << JsonString(db.Signature()) << ",\n"
      << "  \"blockSize\": " << db.RecordSize() << ",\n"
      << "  \"stamp\": " << JsonString(StampText(db)) << ",\n"
      << "  \"hold\": " << int{db.Hold()} << ",\n"
      << "  \"size\": " << db.FileSize() << ",\n"
      << "  \"records\": [";
  for (std::size_t i = 0; i < contents.records.size(); ++i) {
    const Record& record = contents.records[i];
    out << (i ? ",\n" : "\n") << "    {\"position\": " << record.position
        << ", \"blocks\": " << JsonNumbers(record.blocks) << ", \"fields\": [";
    for (std::size_t f = 0; f < record.fields.size(); ++f) {
      out << (f ? ", " : "") << "[" << JsonString(record.fields[f].first) << ", "
          << JsonString(record.fields[f].second) << "]";
    }
    out << "]}";
  }
  // With no records the array closes on the same line as "records": [, giving "[]"; otherwise it
  // closes on its own line.
  out << (contents.records.empty() ? "],\n" : "\n  ],\n")
      << "  \"freeChain\": " << JsonNumbers(contents.freeChain) << "\n"
      << "}\n";
  std::cout << out.str();
}

}  // namespace

int Dump(const Invocation& invocation) {
  RawDatabase db;
  std::string error;
  // The raw bytes are loaded and checked for a signature and a complete header before any walk
  // starts.
  if (!db.Load(invocation.file, error)) return Fail(error, kExitFailed);
  if (!db.HasSignature()) return Fail(invocation.file + ": not a database file", kExitFailed);
  if (!db.HasHeader()) {
    return Fail(invocation.file + ": the file is cut short inside its header", kExitFailed);
  }
  const Contents contents = ReadContents(db);
  if (invocation.json) {
    PrintJson(invocation.file, db, contents);
  } else {
    PrintText(invocation.file, db, contents);
  }
  // Stops go to standard error after the output, so the JSON on standard output stays whole; the
  // exit status is still 0.
  for (const std::string& stop : contents.stops) Note(stop + " (see qxb check)");
  return kExitOk;
}

}  // namespace qx::qxb
