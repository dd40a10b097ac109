#include "platform/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/ProcessLiveness.h"
#include "platform/StagingFiles.h"
#include "platform/TemporaryFiles.h"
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
// that moment (access denied), and refuses opening or reading the
// permissions of a file while it is replaced, so two threads writing one
// report would fail each other now and then. This process's checks and
// replacements take turns; they are quick. Another process writing the same
// file can still collide, and then gets the write error, as for a file held
// open.
std::mutex& ReplacementTurn() {
  static std::mutex turn;
  return turn;
}

// The file a write to the path reaches: a symbolic link or junction is
// followed to its final target, as opening the path for writing would.
std::filesystem::path FinalTarget(const std::filesystem::path& path, HANDLE existing) {
  const DWORD attributes = GetFileAttributesW(windows::ExtendedPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  std::wstring resolved(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(existing, resolved.data(), static_cast<DWORD>(resolved.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) windows::ThrowSystemError(GetLastError());
    if (length < resolved.size()) {
      resolved.resize(length);
      return std::filesystem::path(resolved);
    }
    resolved.resize(length);
  }
}

// The caller must be allowed to write a file it replaces, as it would be to
// overwrite it in place: a read-only report, one held open without sharing
// or a folder standing there is refused, not swapped for a new file. The
// path to replace comes back: the link's target when the path is a link.
struct Replaceable {
  std::filesystem::path target;
  bool exists = false;
};

Replaceable CheckReplaceable(const std::filesystem::path& path) {
  const std::lock_guard<std::mutex> turn(ReplacementTurn());
  const windows::ScopedHandle existing(CreateFileW(windows::ExtendedPath(path).c_str(), GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!existing.valid()) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_FILE_NOT_FOUND) return {path, false};
    windows::ThrowSystemError(failure);
  }
  return {FinalTarget(path, existing.get()), true};
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& requested, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const Replaceable replaceable = CheckReplaceable(requested);
  const std::filesystem::path& path = replaceable.target;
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
  if (failure == ERROR_SUCCESS) {
    const std::lock_guard<std::mutex> turn(ReplacementTurn());
    if (replaceable.exists) {
      // The new file takes the old one's DACL, so that whoever could (or
      // could not) open the report still can (or cannot).
      try {
        CopyPermissions(path, std::filesystem::path(staging));
      } catch (...) {
        DeleteFileW(staging.c_str());
        throw;
      }
    }
    if (!MoveFileExW(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      failure = GetLastError();
  }
  if (failure != ERROR_SUCCESS) {
    DeleteFileW(staging.c_str());
    windows::ThrowSystemError(failure);
  }
  RemoveStaleStagingFiles(path);
}

}  // namespace marlune::platform
