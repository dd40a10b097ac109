/*
 * Answers the folder questions for POSIX: the two Windows folders are always empty, and the home
 * folder comes from the environment or else from the user database.
 */
#include "platform/FontFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace marlune::platform {

bool IsWindows() noexcept {
  return false;
}

bool IsMacOS() noexcept {
#if defined(__APPLE__)
  return true;
#else
  return false;
#endif
}

std::filesystem::path WindowsFolder() {
  return {};
}

std::filesystem::path LocalApplicationDataFolder() {
  return {};
}

std::filesystem::path UserProfileFolder() {
  if (const char* home = std::getenv("HOME")) {
    const std::string_view text(home);
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) return std::filesystem::path(text);
  }
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size. The strings of the
  // entry lie in this buffer, so pw_dir is copied into a path before the buffer goes.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return {};
  }
  return std::filesystem::path(found->pw_dir);
}

}  // namespace marlune::platform
