#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace marlune::fonttest {

// Points the user profile at a test folder for the life of the object, so
// that the font search reads the user font folders under it.
class HomeOverride {
 public:
  explicit HomeOverride(const std::filesystem::path& home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    setenv("HOME", home.c_str(), 1);
  }
  ~HomeOverride() {
    if (old_) {
      setenv("HOME", old_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  HomeOverride(const HomeOverride&) = delete;
  HomeOverride& operator=(const HomeOverride&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace marlune::fonttest
