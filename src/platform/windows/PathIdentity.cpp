#include "platform/PathIdentity.h"

#include <limits>
#include <string>

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {

std::filesystem::path::string_type PathIdentity(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return text;
  // The invariant upper-casing maps each UTF-16 unit to one unit, as the
  // file system's own case folding does.
  std::wstring upper(text.size(), L'\0');
  const int length = static_cast<int>(text.size());
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), length, upper.data(), length,
                    nullptr, nullptr, 0) != length) {
    return text;
  }
  return upper;
}

}  // namespace marlune::platform
