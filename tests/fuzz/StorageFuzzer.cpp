// The libFuzzer entry of the storage engine's fuzz target (scripts/fuzz.sh builds and runs it).
// A fault found in an input ends the run, and libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/StorageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string faults =
      qx::fuzz::RunStorageInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!faults.empty()) {
    std::fputs(faults.c_str(), stderr);
    std::abort();
  }
  return 0;
}
