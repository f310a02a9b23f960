/*
 * Holds at most one dlopen handle, and Symbol answers nullptr while none is held.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/Cp1251.h"

namespace qx {

SharedLibrary::~SharedLibrary() {
  Release();
}

bool SharedLibrary::Load(const std::string& path) {
  // Done before dlopen, so a failed load leaves the object empty rather than still holding the old
  // library.
  Release();
  handle_ = ::dlopen(Cp1251ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr;
}

bool SharedLibrary::Release() {
  if (handle_ == nullptr) return true;
  const bool released = ::dlclose(handle_) == 0;
  handle_ = nullptr;
  return released;
}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace qx
