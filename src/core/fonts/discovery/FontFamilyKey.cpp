/*
 * Decodes the name one code point at a time with ICU and encodes the kept ones again, so damaged
 * UTF-8 cannot reach the key.
 */
#include "core/fonts/discovery/FontFamilyKey.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace marlune::core::fonts {

std::string NormalizeFamilyKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto length = static_cast<std::int32_t>(name.size());
  std::int32_t index = 0;
  while (index < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, index, length, c);
    // U8_NEXT moves past an ill-formed sequence and yields a negative value, so damaged bytes are
    // skipped.
    if (c < 0 || !u_isalnum(c)) continue;
    c = u_tolower(c);
    char encoded[U8_MAX_LENGTH];
    std::int32_t encodedLength = 0;
    U8_APPEND_UNSAFE(encoded, encodedLength, c);
    key.append(encoded, static_cast<std::size_t>(encodedLength));
  }
  return key;
}

}  // namespace marlune::core::fonts
