/*
 * Maps UTF-16 units to single bytes and back through one table for 0x80 to 0x9F and identity
 * elsewhere. TryGetByte alone decides what encodes; the search and the encoder both run it unit by
 * unit, polling the token as they go. When the encoder meets a refused unit, the error builder
 * looks at the surrounding text again to name the whole character.
 */
#include "core/text/PdfWinAnsiEncoding.h"

#include <array>
#include <charconv>

#include "core/text/Utf.h"

namespace marlune::core::text {

namespace {

// 0x80 to 0x9F of code page 1252; the unassigned positions hold the C1
// control of the same value. Everything else decodes to itself.
constexpr std::array<char16_t, 32> kHighControls{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// Units handled between two polls of the token, which keeps the cost of polling low in long texts.
constexpr std::size_t kCancellationSlice = 1024;

bool IsUnassigned(unsigned char byte) noexcept {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

std::string CodePointText(char32_t codePoint) {
  char digits[8];
  // Eight hex digits hold any 32-bit value, so to_chars can't run out of room.
  const auto end =
      std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(codePoint), 16).ptr;
  std::string hex(digits, end);
  for (char& c : hex) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  // Pads to at least four digits: 9 gives "U+0009", while 0x1F600 stays "U+1F600".
  if (hex.size() < 4) hex.insert(0, 4 - hex.size(), '0');
  return "U+" + hex;
}

}  // namespace

char16_t PdfWinAnsiEncoding::Decode(unsigned char byte) noexcept {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

// Not the full inverse of Decode: control characters decode from their bytes but give none here.
// Surrogates match nothing in the table, so characters beyond the Basic Multilingual Plane are
// refused at their first unit.
std::optional<unsigned char> PdfWinAnsiEncoding::TryGetByte(char16_t c) noexcept {
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // The index gives the byte: U+20AC sits at 0 and becomes 0x80. U+0080 isn't in the table and
  // falls through to none.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    const auto byte = static_cast<unsigned char>(0x80 + i);
    if (kHighControls[i] == c) {
      // The table lists U+0081 and its like for decoding only, so a match there is still refused.
      if (IsUnassigned(byte)) return std::nullopt;
      return byte;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> PdfWinAnsiEncoding::FindUnencodable(std::u16string_view text,
                                                               const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    if (!TryGetByte(text[i])) return i;
  }
  return std::nullopt;
}

std::string PdfWinAnsiEncoding::Encode(std::u16string_view text, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    const auto byte = TryGetByte(text[i]);
    if (!byte) throw CreateUnsupportedCharacterException(text, i);
    bytes[i] = static_cast<char>(*byte);
  }
  return bytes;
}

ArgumentError PdfWinAnsiEncoding::CreateUnsupportedCharacterException(std::u16string_view text,
                                                                      std::size_t index) {
  // An index past the end reads as U+0000 and is reported as a control character; the start is
  // clamped below because substr throws beyond the size.
  const char16_t unit = index < text.size() ? text[index] : u'\0';
  char32_t codePoint = unit;
  std::u16string_view shown = text.substr(index < text.size() ? index : text.size(), 1);
  if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF) {
    // Joins a surrogate pair so the message names one character: D83D DE00 gives 0x10000 + 0xF400
    // + 0x200 = 0x1F600. A lone surrogate keeps its own value.
    codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    shown = text.substr(index, 2);
  }
  const std::string at = " at index " + std::to_string(index);
  if (codePoint < 0x20 || codePoint == 0x7F) {
    return ArgumentError("Text contains control character " + CodePointText(codePoint) + at +
                             ". PDF text output cannot render control characters directly; use paragraphs, "
                             "line breaks, tables, or spacing primitives for layout.",
                         "text");
  }
  // C1 controls have no visible form, so the message gives only their code point.
  const bool c1Control = codePoint >= 0x80 && codePoint <= 0x9F;
  const std::string character = c1Control ? std::string() : " '" + Utf16ToUtf8(shown) + "'";
  return ArgumentError("Text contains character " + CodePointText(codePoint) + character + at +
                           " that cannot be encoded with PDF WinAnsiEncoding. Vantrelox.Pdf currently writes "
                           "standard PDF fonts for generated text; embedded Unicode fonts are required for "
                           "this text.",
                       "text");
}

}  // namespace marlune::core::text
