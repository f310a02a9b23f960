#pragma once
// Damaged database files, one of each kind of damage that a write could make worse, for the
// tests that every card operation refuses them and that repair rebuilds them.
//
// Every case starts from the same file: the field dictionary at 128, card A (К=1) at 256, card
// B (К=2, two blocks) at 384 and 512, card C (К=3, the last card) at 640, and the block of a
// deleted card at 768 in the free chain. Each damage touches what an add (which links after C
// and takes blocks from the free chain), a change of C and a delete of C rely on.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/DatabaseFixture.h"

namespace qx {

struct DamagedFile {
  const char* name;
  std::function<void(std::string& bytes)> damage;
  // The cards repair keeps, as indexes into BaseCards().
  std::vector<std::size_t> kept;
};

// Writes the base file through the writer (the file must be new) and answers its cards in
// record order; the position of C is kLastCard.
std::vector<Card> MakeBaseFile(const CardWriter& file);
inline constexpr std::int32_t kLastCard = 640;

std::vector<DamagedFile> DamagedFiles();
// Names a case in parameterised tests.
void PrintTo(const DamagedFile& damaged, std::ostream* out);

}  // namespace qx
