#pragma once
// Folder checks: whether a folder can be entered, creating missing folders level by level
// (asking first unless quiet), and asking the user to retry while a disk is unavailable.
// Folders are only probed; the process's current folder is never changed, so there is nothing
// to restore afterwards. Paths are Windows-1251 text with '/' as separator; a path beginning
// with "//" is a network path "//server/share/...", whose share root is never created.

#include <string>

namespace qx {

class TQXDir {
 public:
  // Path is the process's current folder, LastError 0, Quiet true.
  TQXDir();

  // The folder in work: absolute and ending with '/'.
  const std::string& Path() const { return path_; }
  // The system's error code of the last attempt; 0 = success.
  int LastError() const { return lastError_; }
  // Quiet: never ask; fail, or create, silently.
  bool Quiet() const { return quiet_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  // Whether the folder can be entered; unless quiet, a failure asks "Повтор"/"Отмена" and
  // tries again while the answer is "Повтор".
  bool ChangeTo(const std::string& folder);
  // Path := name made absolute against the process's current folder, with a trailing '/'.
  void SetPath(const std::string& name);
  // Whether Path and then name (relative names resolve against Path) can be entered; on
  // success Path becomes the absolute form of name, on failure it stays.
  bool Enter(const std::string& name);
  // As Enter, but creates every missing level of name, asking first unless quiet.
  bool CreatePath(const std::string& name);

 private:
  void SetPathFrom(const std::string& name, const std::string& base);
  // Probes without asking; keeps the error code.
  bool Probe(const std::string& folder);
  bool EnterOrCreateLevel(const std::string& folder);

  std::string path_;
  int lastError_ = 0;
  bool quiet_ = true;
};

// Enters base (asking to retry while it cannot be entered), then sub relative to it; when sub
// is missing and allowCreate is set, creates it level by level (asking first unless quiet). On
// success base becomes the absolute base/sub/ and the result is true; otherwise base stays.
bool EnsureFolder(std::string& base, const std::string& sub, bool allowCreate, bool quiet);

}  // namespace qx
