/*
 * Converts between UTF-8 and UTF-16 with ICU, after a shortcut that copies pure ASCII unit by
 * unit. Both converters check the length first, allocate for the worst case, and shrink to what
 * was written. Strict decoding validates first, then uses the same lenient converter, which by
 * then finds nothing to replace.
 */
#include "core/text/Utf.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Errors.h"

namespace marlune::core::text {
namespace {

// ICU lengths are int32_t, and UTF-8 output may take three bytes per UTF-16 unit, so the limit is
// a third of the maximum.
void CheckLength(std::size_t length) {
  if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) {
    throw InvalidDataError("Text is too long to convert.");
  }
}

template <typename Char>
bool IsAscii(std::basic_string_view<Char> text) {
  // Where char is signed, a byte such as 0xC3 is negative and widens to a huge unsigned value, so
  // it still fails the test.
  return std::all_of(text.begin(), text.end(), [](Char c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  CheckLength(utf8.size());
  // Names, numbers and most document text are ASCII: no converter needed.
  if (IsAscii(utf8)) return std::u16string(utf8.begin(), utf8.end());
  // UTF-16 never needs more units than the UTF-8 had bytes, even with U+FFFD substituted.
  std::u16string out(utf8.size(), u'\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw InvalidDataError("Text could not be converted from UTF-8.");
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  CheckLength(utf16.size());
  if (IsAscii(utf16)) {
    std::string out(utf16.size(), '\0');
    std::transform(utf16.begin(), utf16.end(), out.begin(), [](char16_t c) { return static_cast<char>(c); });
    return out;
  }
  // Three bytes per unit suffice: a surrogate pair takes four bytes for two units, and U+FFFD for
  // a lone surrogate takes three.
  std::string out(utf16.size() * 3, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written,
                     reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), 0xFFFD,
                     nullptr, &status);
  if (U_FAILURE(status)) throw InvalidDataError("Text could not be converted to UTF-8.");
  out.resize(static_cast<std::size_t>(written));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int64_t>(bytes.size());
  int64_t i = 0;
  while (i < length) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    // U8_NEXT works on 32-bit indices; walk in windows so long inputs are fine.
    int32_t offset = 0;
    // Four bytes hold the longest UTF-8 sequence. Near the end the window shrinks, so a truncated
    // sequence yields a negative c.
    const int32_t window = static_cast<int32_t>(std::min<int64_t>(length - i, 4));
    UChar32 c = 0;
    U8_NEXT(s + i, offset, window, c);
    if (c < 0) return false;
    i += offset;
  }
  return true;
}

std::optional<std::u16string> TryDecodeUtf8Strict(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return std::nullopt;
  return Utf8ToUtf16(bytes);
}

}  // namespace marlune::core::text
