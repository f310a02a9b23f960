/*
 * Folder probing, creation and the current folder, with each path converted from Windows-1251 to
 * UTF-8 for the system and back for the answer.
 */
#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/Cp1251.h"

namespace qx {

int ProbeFolder(const std::string& path) {
  const std::string name = Cp1251ToUtf8(path);
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return errno;
  // A path that exists but is not a folder gives ENOTDIR even though stat succeeded.
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  // Entering a folder needs the right to search it.
  return ::access(name.c_str(), X_OK) == 0 ? 0 : errno;
}

int MakeFolder(const std::string& path) {
  // The process umask narrows the 0777 mode.
  return ::mkdir(Cp1251ToUtf8(path).c_str(), 0777) == 0 ? 0 : errno;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  std::string folder = Utf8ToCp1251(buffer);
  // The root "/" already ends with a slash, so it is returned unchanged.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace qx
