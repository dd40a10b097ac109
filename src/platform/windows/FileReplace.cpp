#include "platform/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

std::wstring Widened(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), wanted, &written, nullptr)) return GetLastError();
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const std::wstring target = windows::ExtendedPath(path);
  const std::wstring staging =
      windows::ExtendedPath(path.parent_path() / (L"." + path.filename().native() + L"." +
                                                  Widened(std::to_string(GetCurrentProcessId())) + L"." +
                                                  Widened(std::to_string(counter.fetch_add(1))) + L".tmp"));
  DWORD failure = ERROR_SUCCESS;
  {
    windows::ScopedHandle file(
        CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) windows::ThrowSystemError(GetLastError());
    failure = WriteAll(file.get(), bytes);
  }
  if (failure == ERROR_SUCCESS &&
      !MoveFileExW(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = GetLastError();
  }
  if (failure != ERROR_SUCCESS) {
    DeleteFileW(staging.c_str());
    windows::ThrowSystemError(failure);
  }
}

}  // namespace marlune::platform
