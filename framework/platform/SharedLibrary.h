#pragma once
// A shared library loaded at run time by path (Windows-1251, reaching the system as UTF-8).
// Loading binds every symbol at once and keeps the library's symbols to itself
// (RTLD_NOW | RTLD_LOCAL). Loading a file that is already loaded gives the same instance with
// its reference count raised; it leaves memory when the last holder releases it.

#include <string>

namespace qx {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();  // releases a library still held
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Releases a library still held, then loads the file; false when it cannot be loaded.
  bool Load(const std::string& path);
  // Drops this holder's reference. The object is empty afterwards even when the system
  // refuses; the answer tells whether it agreed.
  bool Release();
  bool IsLoaded() const { return handle_ != nullptr; }

  // The address of an exported name, or nullptr when not loaded or not exported.
  void* Symbol(const char* name) const;
  // The exported function of the given type, or nullptr.
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace qx
