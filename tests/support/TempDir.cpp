/*
 * Makes a unique folder under /tmp with mkdtemp and removes it with its contents in the
 * destructor; the file helpers convert Windows-1251 paths to UTF-8 for the standard streams.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Cp1251.h"

namespace qx {

TempDir::TempDir() {
  std::string pattern = "/tmp/rabbit-test-XXXXXX";
  // mkdtemp replaces the X's in place, so the string then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(Cp1251ToUtf8(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write " << Cp1251ToUtf8(path);
}

}  // namespace qx
