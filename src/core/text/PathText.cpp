/*
 * Both directions go through std::u8string, which std::filesystem treats as UTF-8 on every
 * platform; the bytes are copied unchanged.
 */
#include "core/text/PathText.h"

namespace marlune::core::text {

std::filesystem::path Utf8ToPath(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace marlune::core::text
