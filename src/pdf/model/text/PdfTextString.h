#pragma once

#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// The bytes of a PDF text string (name-tree keys, labels, form values):
// printable ASCII stays one byte per character; any other text is UTF-16BE
// behind the byte-order mark FE FF. How the bytes are written into PDF
// syntax (literal or hexadecimal) is the escaper's business.
class PdfTextString {
 public:
  // Empty text gives no bytes. The token is tested every 1,024 characters
  // of the UTF-16 form (every 4,096 of the ASCII form).
  static std::string Encode(std::u16string_view text, const core::CancellationToken& token = {});
  // True when every character lies in 32 to 126.
  static bool CanEncodeAsAscii(std::u16string_view text, const core::CancellationToken& token = {});
};

}  // namespace marlune::pdf
