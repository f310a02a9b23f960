#pragma once
// Folders as the operating system sees them. Paths are Windows-1251 text and reach the system
// as UTF-8. Nothing here changes the process's current folder: a folder that "can be made
// current" is one that exists as a folder and may be entered (searched).

#include <string>

namespace qx {

// 0 when the path names a folder that can be entered, else the system's error code
// (ENOENT, ENOTDIR, EACCES, ...).
int ProbeFolder(const std::string& path);
// Creates the last level of the path; 0 on success, else the system's error code (EEXIST when
// something of that name is already there, ENOENT when a level above is missing).
int MakeFolder(const std::string& path);
// The process's current folder, ending with '/'; empty when the system cannot tell it.
std::string CurrentFolder();

}  // namespace qx
