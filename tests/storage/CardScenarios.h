#pragma once
// Card operations on small files, one of each kind the engine writes, for the tests that break
// an operation at every step (failing I/O, crashes, power losses, a killed process).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"

namespace qx {

enum class OperationKind { kAdd, kSameSize, kGrow, kShrink, kRecode, kDelete };

struct CardScenario {
  std::string name;
  OperationKind kind;
  std::function<void(const CardWriter&)> setup;
  std::function<bool(TQXBase&)> operation;  // on the file open in base
};

std::vector<CardScenario> CardScenarios();

// Cards of two and three blocks, each value different, so that a mix of old and new slices
// would show as neither.
Card ThreeBlocks(char fill);

}  // namespace qx
