#include "platform/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/ProcessLiveness.h"
#include "platform/StagingFiles.h"
#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), wanted, &written, nullptr)) return GetLastError();
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

// Windows refuses a rename onto a file that another rename is replacing at
// that moment (access denied), so two threads writing one report would fail
// each other now and then. This process's replacements take turns; a rename
// is quick. Another process writing the same file can still collide, and then
// gets the write error, as for a file held open.
BOOL MoveReplacing(const std::wstring& staging, const std::wstring& target) {
  static std::mutex renaming;
  const std::lock_guard<std::mutex> turn(renaming);
  return MoveFileExW(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const std::wstring target = windows::ExtendedPath(path);
  // A staging name can be taken by a file that an earlier process with the
  // same id left (ids are reused): the next sequence number is tried then.
  std::wstring staging;
  HANDLE created = INVALID_HANDLE_VALUE;
  DWORD failure = ERROR_SUCCESS;
  for (int attempt = 0; created == INVALID_HANDLE_VALUE && attempt < kStagingNameAttempts; ++attempt) {
    staging = windows::ExtendedPath(StagingPathFor(path, CurrentProcessId(), counter.fetch_add(1)));
    created =
        CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && (failure = GetLastError()) != ERROR_FILE_EXISTS) break;
  }
  if (created == INVALID_HANDLE_VALUE) windows::ThrowSystemError(failure);
  {
    const windows::ScopedHandle file(created);
    failure = WriteAll(file.get(), bytes);
  }
  if (failure == ERROR_SUCCESS &&
      !MoveReplacing(staging, target)) {
    failure = GetLastError();
  }
  if (failure != ERROR_SUCCESS) {
    DeleteFileW(staging.c_str());
    windows::ThrowSystemError(failure);
  }
  RemoveStaleStagingFiles(path);
}

}  // namespace marlune::platform
