#include "fuzz/StorageSeeds.h"

#include <stdlib.h>

#include <cstdint>
#include <functional>

#include "fuzz/StorageFuzz.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "storage/QXBase.h"

namespace qx::fuzz {
namespace {

// One open period of the seed file with one card operation in it; the seeds are the engine's
// own files, so every step must succeed.
void Period(const std::string& path, const std::function<bool(TQXBase&)>& operation) {
  TQXBase base;
  base.SetFileName(path);
  if (!base.BaseOpen()) abort();
  const bool done = operation(base);
  if (!base.BaseClose() || !done) abort();
}

void Add(const std::string& path, const std::string& code, std::size_t length) {
  Period(path, [&](TQXBase& base) {
    base.ClearFields();
    base.AddField(kFieldCode, code);
    base.AddField("Н"_cp, std::string(length, 'a'));
    return base.AddCard();
  });
}

// The card at the record's place in the list (counted from 1) gets a value of the length; a
// length of 0 deletes it.
void Store(const std::string& path, int record, std::size_t length) {
  Period(path, [&](TQXBase& base) {
    if (!base.GoRecord(record) || !base.BeginEdit()) return false;
    if (length == 0) {
      base.ClearFields();
    } else {
      base.SetField("Н"_cp, std::string(length, 's'));
    }
    return base.StoreCard();
  });
}

struct Shape {
  const char* name;
  std::function<void(const std::string&)> build;  // on a new empty file
};

}  // namespace

std::vector<std::pair<std::string, std::string>> StorageSeeds() {
  SetClockForTests([] { return LocalDateTime{2024, 5, 17, 9, 0, 0, 0}; });
  const std::string path = FuzzFolder() + "Seed.QXB";
  const Shape shapes[] = {
      {"empty", [](const std::string&) {}},
      {"one-card", [](const std::string& file) { Add(file, "1", 10); }},
      {"three-cards",
       [](const std::string& file) {
         Add(file, "1", 10);
         Add(file, "2", 300);
         Add(file, "3", 40);
       }},
      {"free-chain",
       [](const std::string& file) {
         Add(file, "1", 300);
         Add(file, "2", 200);
         Add(file, "3", 20);
         Store(file, 1, 5);  // three blocks to one
         Store(file, 2, 0);  // deleted
       }},
  };
  const std::int32_t blockSizes[] = {kDefaultRecordSize, kMinRecordSize, kMaxRecordSize};
  // An add, a store of the second card (grown, with a new code) and a delete of the first.
  const unsigned char choices[] = {0x00, 0xC4, 0x02};
  std::vector<std::pair<std::string, std::string>> seeds;
  for (const std::int32_t blockSize : blockSizes) {
    for (const Shape& shape : shapes) {
      RealFileSystem().Remove(path);
      TQXBase base;
      base.SetFileName(path);
      base.SetRecordSize(blockSize);
      if (!base.BaseCreate()) abort();
      shape.build(path);
      const std::string file = FileBytes(path);
      if (file.empty()) abort();
      for (const unsigned char choice : choices) {
        seeds.emplace_back(std::string(shape.name) + "-" + std::to_string(blockSize) + "-" +
                               std::to_string(choice),
                           std::string(1, static_cast<char>(choice)) + file);
      }
    }
  }
  RealFileSystem().Remove(path);
  SetClockForTests({});
  return seeds;
}

}  // namespace qx::fuzz
