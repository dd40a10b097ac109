#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace marlune::platform {

SharedLibrary SharedLibrary::Open(const std::string& name, std::string& error) {
  // Every symbol is resolved now and kept out of the global namespace, so a
  // missing function shows at opening and the library cannot stand in for
  // another one's symbols.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = reason ? reason : "the library could not be opened";
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::Symbol(const char* name) const noexcept {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace marlune::platform
