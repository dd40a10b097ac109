#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

// What the Windows implementations share: texts of system errors, UTF-16 to
// UTF-8, and the extended-length form of paths.
namespace marlune::platform::windows {

// The system's own text for an error code (FormatMessageW), without the line
// break it ends with, as UTF-8.
std::string SystemMessage(DWORD code);

// Raises SystemError with the system's text and the code.
[[noreturn]] void ThrowSystemError(DWORD code);

std::string ToUtf8(std::wstring_view text);

// The full path with the extended-length prefix ("\\?\", or "\\?\UNC\" for a
// network path), so that paths longer than MAX_PATH open too. A path that
// already has such a prefix is kept as it is.
std::wstring ExtendedPath(const std::filesystem::path& path);

// Closes a handle when it goes out of scope.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) noexcept : handle_(handle) {}
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const noexcept { return handle_; }
  HANDLE release() noexcept {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

// A C runtime descriptor that owns the handle, for platform::FileHandle;
// closes the handle and raises SystemError when the runtime has no
// descriptor left.
int DescriptorOf(ScopedHandle& handle);

}  // namespace marlune::platform::windows
