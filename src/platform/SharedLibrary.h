#pragma once

#include <string>

namespace marlune::platform {

// A shared library opened by its name at run time, for a dependency whose
// load-time set-up only some documents need. The library stays loaded for
// the rest of the process: what it hands out (functions, static tables) may
// be in use on any thread. Built where dependencies are shared libraries;
// the Windows DLL links its dependencies in.
class SharedLibrary {
 public:
  // Opens the library, or gives the system's reason in `error` and an
  // unopened handle.
  static SharedLibrary Open(const std::string& name, std::string& error);

  explicit operator bool() const noexcept { return handle_ != nullptr; }
  // The address of an exported symbol, or null.
  void* Symbol(const char* name) const noexcept;

 private:
  explicit SharedLibrary(void* handle) noexcept : handle_(handle) {}
  void* handle_ = nullptr;
};

}  // namespace marlune::platform
