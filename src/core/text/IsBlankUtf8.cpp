#include "core/text/IsBlankUtf8.h"

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::text {

bool IsBlankUtf8(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return IsBlank(Utf8ToUtf16(text));
    if (!IsWhiteSpace(byte)) return false;
  }
  return true;
}

}  // namespace marlune::core::text
