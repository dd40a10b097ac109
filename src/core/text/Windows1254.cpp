/*
 * Converts between UTF-16 and Windows-1254 through one Tables object that GetTables builds on
 * first use. Its constructor asks ICU what each byte decodes to and then inverts that answer into
 * a 65,536-entry reverse table. Decoding is a plain lookup per byte; encoding sends each code
 * point through Lookup, which tries the reverse table, then the base letter, then a question mark.
 */
#include "core/text/Windows1254.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <array>
#include <vector>

#include "core/Errors.h"
#include "core/text/CodePoints.h"

namespace marlune::core::text {
namespace {

constexpr std::uint8_t kNoByte = 0;  // 0x00 only ever maps from U+0000

struct Tables {
  std::array<char16_t, 256> decode{};
  std::vector<std::uint8_t> encode = std::vector<std::uint8_t>(0x10000, kNoByte);
  const icu::Normalizer2* nfd = nullptr;

  Tables() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("cp1254", &status);
    if (U_FAILURE(status)) throw InvalidOperationError("The Windows-1254 code page is not available.");
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      UChar unit = 0;
      status = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(converter, &unit, 1, &byte, 1, &status);
      // The one-unit buffer leaves no room for a terminator, which ICU reports as a warning that
      // U_SUCCESS accepts. A byte that does not give exactly one unit decodes to its own number.
      decode[b] = (U_SUCCESS(status) && n == 1) ? unit : static_cast<char16_t>(b);
    }
    ucnv_close(converter);
    // Counting down lets the lowest byte win when two bytes decode to the same unit. Byte 0 is
    // left out because 0 marks an empty entry.
    for (int b = 255; b >= 1; --b) encode[decode[b]] = static_cast<std::uint8_t>(b);
    status = U_ZERO_ERROR;
    nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) nfd = nullptr;
  }

  std::uint8_t Lookup(UChar32 c) const {
    if (c == 0) return 0;
    if (c < 0x10000 && encode[c] != kNoByte) return encode[c];
    // Our own best-fit step: ICU's table has none.
    if (nfd != nullptr) {
      icu::UnicodeString decomposed;
      if (nfd->getDecomposition(c, decomposed) && decomposed.length() > 0) {
        const UChar32 base = decomposed.char32At(0);
        // For ő (U+0151) the decomposition is o and U+030B, so the byte is 0x6F.
        if (base != c && base > 0 && base < 0x10000 && encode[base] != kNoByte) return encode[base];
      }
    }
    return '?';
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

std::u16string DecodeWindows1254(std::string_view bytes) {
  const auto& tables = GetTables();
  std::u16string out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = tables.decode[static_cast<std::uint8_t>(bytes[i])];
  return out;
}

std::string EncodeWindows1254(std::u16string_view text) {
  const auto& tables = GetTables();
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](UChar32 c) { out.push_back(static_cast<char>(tables.Lookup(c))); });
  return out;
}

}  // namespace marlune::core::text
