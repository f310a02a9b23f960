#pragma once
// A fresh folder under /tmp for one test, removed with everything in it at the end, and the
// raw bytes of files, read and written without the code under test.

#include <string>

namespace qx {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending with '/', as the program's paths do.
  const std::string& Path() const { return path_; }
  // Path() + name; name is Windows-1251 like every path inside the program.
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// The whole content of a file (Windows-1251 path); empty when it cannot be read.
std::string FileBytes(const std::string& path);
// Replaces the content of a file, creating it when needed.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace qx
