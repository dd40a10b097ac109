/*
 * Looks up Windows known folders through the shell and answers the platform questions with
 * constants. A failed lookup gives an empty path, not an exception.
 */
#include "platform/FontFolders.h"

// windows.h first: the shell headers build on it.
#include <shlobj.h>

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* found = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found)) && found != nullptr) {
    folder = std::filesystem::path(found);
  }
  // The shell's buffer must be released whether or not the call succeeded; null is accepted, so no
  // branch skips this.
  CoTaskMemFree(found);
  return folder;
}

}  // namespace

bool IsWindows() noexcept {
  return true;
}

bool IsMacOS() noexcept {
  return false;
}

std::filesystem::path WindowsFolder() {
  return KnownFolder(FOLDERID_Windows);
}

std::filesystem::path LocalApplicationDataFolder() {
  return KnownFolder(FOLDERID_LocalAppData);
}

std::filesystem::path UserProfileFolder() {
  return KnownFolder(FOLDERID_Profile);
}

}  // namespace marlune::platform
