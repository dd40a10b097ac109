#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"
#include "core/Errors.h"

namespace marlune::core::text {

// The single-byte encoding of text drawn with the standard PDF fonts:
// Windows code page 1252, with its five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) standing for the C1 controls of the same value. Only the
// printable characters encode; every control character, C0 or C1, is refused.
// The tables are immutable, so every function is safe from any thread.
class PdfWinAnsiEncoding {
 public:
  // The character a byte decodes to.
  static char16_t Decode(unsigned char byte) noexcept;
  static std::optional<unsigned char> TryGetByte(char16_t c) noexcept;

  // The index of the first code unit that fails, or none when all encode.
  static std::optional<std::size_t> FindUnencodable(std::u16string_view text, const CancellationToken& token);
  static bool CanEncode(std::u16string_view text, const CancellationToken& token) {
    return !FindUnencodable(text, token).has_value();
  }

  // One byte per UTF-16 code unit; the first unit that fails raises the
  // error of CreateUnsupportedCharacterException.
  static std::string Encode(std::u16string_view text, const CancellationToken& token);

  // The ArgumentError ("text") that names the character at index.
  static ArgumentError CreateUnsupportedCharacterException(std::u16string_view text, std::size_t index);
};

}  // namespace marlune::core::text
