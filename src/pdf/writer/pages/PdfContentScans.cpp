/*
 * Scans finished content bytes for resource names, marked-content ids and characters beyond ASCII,
 * and wraps content as an artifact. The scans are plain byte searches, not a parse of the
 * content's operators, so text inside strings counts as well.
 */
#include "pdf/writer/pages/PdfContentScans.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf::PdfWriter {
namespace {

bool IsPdfWhiteSpace(unsigned char c) noexcept {
  return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ' || c == 0x85 || c == 0xA0;
}

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

}  // namespace

bool UsesPdfResource(std::string_view content, std::string_view name) {
  if (name.empty()) return true;
  // Resuming one byte on keeps overlapping matches. For "F1", the bytes "/F12 " fail because '2'
  // follows, while "/F1 " succeeds.
  for (std::size_t at = content.find(name); at != std::string_view::npos; at = content.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if (end == content.size() || IsPdfWhiteSpace(static_cast<unsigned char>(content[end]))) return true;
  }
  return false;
}

bool IsAsciiPrefix(std::u16string_view prefix) {
  if (prefix.empty()) return true;
  const char16_t last = prefix.back();
  // The range test comes first because the white-space test would also accept 0x85 and 0xA0, and
  // the cast would cut a larger character down to one byte.
  if (!(last < 128 && IsPdfWhiteSpace(static_cast<unsigned char>(last)))) return false;
  return std::all_of(prefix.begin(), prefix.end(), [](char16_t c) { return c < 128; });
}

bool IsAsciiContent(std::string_view content) {
  return std::all_of(content.begin(), content.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::vector<std::int32_t> ExtractMarkedContentIds(std::string_view content) {
  constexpr std::string_view kKey = "/MCID";
  std::vector<std::int32_t> ids;
  for (std::size_t at = content.find(kKey); at != std::string_view::npos; at = content.find(kKey, at + 1)) {
    std::size_t i = at + kKey.size();
    while (i < content.size() && IsPdfWhiteSpace(static_cast<unsigned char>(content[i]))) ++i;
    if (i == content.size() || !IsDigit(content[i])) continue;
    std::int64_t value = 0;
    for (; i < content.size() && IsDigit(content[i]); ++i) {
      value = value * 10 + (content[i] - '0');
      // Checking after each digit keeps the 64-bit value from overflowing, however long the digit
      // run is.
      if (value > INT32_MAX)
        throw core::OverflowError("Value was either too large or too small for an Int32.");
    }
    ids.push_back(static_cast<std::int32_t>(value));
  }
  // Sorting first puts equal ids side by side, which std::unique needs: 3, 1, 3 becomes 1, 3.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::string WrapArtifactContent(std::string content, bool tagged, std::string_view properties) {
  if (!tagged || content.empty()) return content;
  std::string wrapped = "/Artifact << ";
  // EMC follows the content directly, so the content must end with white space to keep its last
  // operator apart.
  wrapped.append(properties).append(" >> BDC\n").append(content).append("EMC\n");
  return wrapped;
}

}  // namespace marlune::pdf::PdfWriter
