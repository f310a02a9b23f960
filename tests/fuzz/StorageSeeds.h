#pragma once
// The seed inputs of the storage fuzz target, made by the engine itself: small database files of
// each block size and shape the engine writes (no cards, one card, cards of several blocks, a
// free chain left by a shrink and a delete), each with the choice bytes of an add, a store and a
// delete.

#include <string>
#include <utility>
#include <vector>

namespace qx::fuzz {

// (name, input) pairs; the names are usable as file names.
std::vector<std::pair<std::string, std::string>> StorageSeeds();

}  // namespace qx::fuzz
