/*
 * Opens an existing file for reading while others may still write, rename or delete it, then hands
 * the handle over to a descriptor; a failed open raises SystemError.
 */
#include "platform/OpenForReading.h"

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {

FileHandle OpenForReading(const std::filesystem::path& path) {
  windows::ScopedHandle handle(CreateFileW(windows::ExtendedPath(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) windows::ThrowSystemError(GetLastError());
  return FileHandle(windows::DescriptorOf(handle));
}

}  // namespace marlune::platform
