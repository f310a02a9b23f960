// Writes the seed inputs of the storage fuzz target into a folder, one file each:
//   storage_fuzz_seeds FOLDER

#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/StorageSeeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: storage_fuzz_seeds FOLDER\n", stderr);
    return 2;
  }
  for (const auto& [name, input] : qx::fuzz::StorageSeeds()) {
    std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
    out << input;
    if (!out) {
      std::fprintf(stderr, "cannot write %s into %s\n", name.c_str(), argv[1]);
      return 1;
    }
  }
  return 0;
}
