#pragma once

#include <stdexcept>
#include <string>

namespace marlune::platform {

// A failed call of the operating system: the system's message and its error
// code (errno, or the Windows error code; 0 when none). The layers above map
// it onto their own error types.
class SystemError : public std::runtime_error {
 public:
  SystemError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

}  // namespace marlune::platform
