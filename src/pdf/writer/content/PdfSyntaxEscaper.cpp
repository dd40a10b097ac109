/*
 * Turns text, bytes, object numbers and URIs into the bytes of PDF tokens. Functions that return a
 * string mostly check the token, reserve room and pass on to an Append function that writes to the
 * caller's string. String bodies end in one of two encoders: AppendLiteralCharacter between
 * parentheses, or AppendHexByte between angle brackets, which also serves the "#" escapes of
 * names. The form is picked by scanning the whole text before its first byte is written. Nothing
 * is rolled back, so cancellation inside a loop leaves a partial token in the caller's string.
 */
#include "pdf/writer/content/PdfSyntaxEscaper.h"

#include <unicode/uidna.h>

#include <charconv>
#include <memory>

#include "core/Errors.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "pdf/model/text/PdfTextString.h"

namespace marlune::pdf::PdfSyntaxEscaper {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// Both the number of loop steps between two looks at the token and the chunk size for names
// converted to UTF-8.
constexpr std::size_t kCancellationInterval = 1024;

// Polls at index 0, 1024, 2048 and so on. An empty input never gets here, so only functions that
// check the token up front notice cancellation then.
void Check(const core::CancellationToken& token, std::size_t index) {
  if (index % kCancellationInterval == 0) token.ThrowIfCancellationRequested();
}

// Empty text counts as printable, so it becomes "()" or "<>" without a byte order mark. Tabs and
// line breaks do not count, which sends a text such as "a", line feed, "b" to the hexadecimal form
// in LiteralTextString.
bool IsPrintableAscii(std::u16string_view value) {
  for (const char16_t c : value) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

bool IsControl(char16_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

std::string UriArgumentError() {
  return "Parameter 'value' must be an absolute URI or a relative URI action target.";
}

// The ASCII (IDNA) form of a host, or none when ICU refuses it.
bool TryHostToAscii(std::u16string_view host, std::u16string& ascii) {
  UErrorCode status = U_ZERO_ERROR;
  // The holder closes the ICU object on every return path.
  std::unique_ptr<UIDNA, decltype(&uidna_close)> idna(
      uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII, &status), &uidna_close);
  if (U_FAILURE(status)) return false;
  UIDNAInfo info = UIDNA_INFO_INITIALIZER;
  // A guess at the room needed, 104 units for a host of 10. If the result is longer still, ICU
  // sets a failure status and the host is treated as refused.
  ascii.assign(host.size() * 4 + 64, u'\0');
  const int32_t length = uidna_nameToASCII(idna.get(), host.data(), static_cast<int32_t>(host.size()),
                                           ascii.data(), static_cast<int32_t>(ascii.size()), &info, &status);
  // ICU reports problems with the name itself in info.errors while status stays successful, so
  // both have to be looked at.
  if (U_FAILURE(status) || info.errors != 0) return false;
  ascii.resize(static_cast<std::size_t>(length));
  return true;
}

// An absolute URI with an authority gets the ASCII form of its host.
std::u16string WithAsciiHost(std::u16string_view uri) {
  std::u16string result(uri);
  const std::size_t colon = uri.find(u':');
  // URIs without an authority, such as mailto ones, pass through unchanged.
  if (colon == std::u16string_view::npos || uri.substr(colon + 1, 2) != u"//") return result;
  const std::size_t authorityStart = colon + 3;
  std::size_t authorityEnd = uri.find_first_of(u"/?#", authorityStart);
  if (authorityEnd == std::u16string_view::npos) authorityEnd = uri.size();
  std::size_t hostStart = authorityStart;
  // User information ends at the last "@" of the authority. The search runs on a substring, so the
  // position found is relative to authorityStart.
  const std::size_t at = uri.substr(authorityStart, authorityEnd - authorityStart).rfind(u'@');
  if (at != std::u16string_view::npos) hostStart = authorityStart + at + 1;
  std::size_t hostEnd = authorityEnd;
  if (hostStart < authorityEnd && uri[hostStart] != u'[') {
    const std::size_t portColon = uri.substr(hostStart, authorityEnd - hostStart).rfind(u':');
    if (portColon != std::u16string_view::npos) hostEnd = hostStart + portColon;
  }
  const std::u16string_view host = uri.substr(hostStart, hostEnd - hostStart);
  // An ASCII host is kept exactly as given, without going through ICU.
  if (host.empty() || IsPrintableAscii(host)) return result;
  std::u16string ascii;
  if (!TryHostToAscii(host, ascii)) throw core::ArgumentError(UriArgumentError(), "value");
  result.replace(hostStart, host.size(), ascii);
  return result;
}

}  // namespace

std::string IndirectReference(std::int32_t objectNumber, std::int32_t generation) {
  std::string text;
  AppendIndirectReference(text, objectNumber, generation);
  return text;
}

// Both numbers are checked before anything is appended, so a refused reference leaves the output
// untouched.
void AppendIndirectReference(std::string& out, std::int32_t objectNumber, std::int32_t generation) {
  if (objectNumber <= 0)
    throw core::ArgumentOutOfRangeError("objectNumber", "PDF object number must be positive.");
  if (generation < 0)
    throw core::ArgumentOutOfRangeError("generation", "PDF generation number cannot be negative.");
  // The largest 32-bit value has ten digits and the checks above rule out a sign, so to_chars
  // cannot run out of room.
  char digits[11];
  auto result = std::to_chars(digits, digits + sizeof digits, objectNumber);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
  out.push_back(' ');
  result = std::to_chars(digits, digits + sizeof digits, generation);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
  out.append(" R");
}

void AppendLiteralCharacter(std::string& out, char16_t c) {
  switch (c) {
    case 8:
      out.append("\\b");
      return;
    case 9:
      out.append("\\t");
      return;
    case 10:
      out.append("\\n");
      return;
    case 12:
      out.append("\\f");
      return;
    // A bare carriage return inside a literal string is read back as a line feed, so it has to be
    // escaped to survive.
    case 13:
      out.append("\\r");
      return;
    case u'(':
      out.append("\\(");
      return;
    case u')':
      out.append("\\)");
      return;
    case u'\\':
      out.append("\\\\");
      return;
    default:
      break;
  }
  // Always three octal digits, so that a digit following in the text is not read as part of the
  // escape: 27 gives "\033" and 127 gives "\177".
  if (c < 32 || c == 127) {
    const auto byte = static_cast<std::uint8_t>(c);
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + ((byte >> 6) & 7)));
    out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
    out.push_back(static_cast<char>('0' + (byte & 7)));
    return;
  }
  // Only the low byte is kept, so callers must pass characters up to 255; U+0141 would come out as
  // "A". Values from 128 to 255 are written as raw bytes.
  out.push_back(static_cast<char>(static_cast<std::uint8_t>(c)));
}

void AppendLiteralContentCancellable(std::string& out, std::u16string_view value,
                                     const core::CancellationToken& token) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    Check(token, i);
    AppendLiteralCharacter(out, value[i]);
  }
}

// Characters from 128 to 255 stay single raw bytes here, so "é" is the byte E9, whereas
// LiteralTextString writes it as UTF-16. The scan comes before the opening parenthesis because one
// character above 255 changes the form of the whole string.
void AppendLiteralStringCancellable(std::string& out, std::u16string_view value,
                                    const core::CancellationToken& token) {
  for (const char16_t c : value) {
    if (c > 255) {
      AppendTextStringCancellable(out, value, token);
      return;
    }
  }
  out.push_back('(');
  AppendLiteralContentCancellable(out, value, token);
  out.push_back(')');
}

std::string LiteralString(std::u16string_view value, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::string text;
  text.reserve(value.size() + 2);
  AppendLiteralStringCancellable(text, value, token);
  return text;
}

std::string LiteralTextString(std::u16string_view value, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (!IsPrintableAscii(value)) return TextString(value, token);
  std::string text;
  text.reserve(value.size() + 2);
  text.push_back('(');
  AppendLiteralContentCancellable(text, value, token);
  text.push_back(')');
  return text;
}

void AppendLiteralBytesCancellable(std::string& out, std::string_view bytes,
                                   const core::CancellationToken& token) {
  out.push_back('(');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    Check(token, i);
    // Every byte maps to a character of at most 255, so the narrowing in AppendLiteralCharacter
    // loses nothing.
    AppendLiteralCharacter(out, static_cast<std::uint8_t>(bytes[i]));
  }
  out.push_back(')');
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0x0F]);
}

void AppendHexStringCancellable(std::string& out, std::string_view bytes,
                                const core::CancellationToken& token) {
  out.push_back('<');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    Check(token, i);
    AppendHexByte(out, static_cast<std::uint8_t>(bytes[i]));
  }
  out.push_back('>');
}

std::string HexString(std::string_view bytes, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::string text;
  text.reserve(bytes.size() * 2 + 2);
  AppendHexStringCancellable(text, bytes, token);
  return text;
}

// Encodes to bytes first and then to hexadecimal, while AppendTextStringCancellable writes the
// digits directly. The two are meant to give the same text, so change them together.
std::string TextString(std::u16string_view value, const core::CancellationToken& token) {
  return HexString(PdfTextString::Encode(value, token), token);
}

void AppendTextStringCancellable(std::string& out, std::u16string_view value,
                                 const core::CancellationToken& token) {
  const bool ascii = IsPrintableAscii(value);
  out.push_back('<');
  // The byte order mark tells a reader that UTF-16 follows: "A" gives "<41>", "é" gives
  // "<FEFF00E9>". Surrogate pairs need no special care, as their two units are written in order.
  if (!ascii) out.append("FEFF");
  for (std::size_t i = 0; i < value.size(); ++i) {
    Check(token, i);
    const char16_t c = value[i];
    if (!ascii) AppendHexByte(out, static_cast<std::uint8_t>(c >> 8));
    AppendHexByte(out, static_cast<std::uint8_t>(c & 0xFF));
  }
  out.push_back('>');
}

std::string UriString(std::u16string_view value) {
  // Stays true for an empty value. This test precedes the one for control characters because tabs
  // and line breaks belong to both groups, and a text of nothing else is to be reported as blank.
  bool blank = true;
  for (const char16_t c : value) {
    if (c != u' ' && !(c >= 9 && c <= 13) && c != 0x85 && c != 0xA0 && c != 0x3000 &&
        !(c >= 0x2000 && c <= 0x200A) && c != 0x1680 && c != 0x2028 && c != 0x2029 && c != 0x202F &&
        c != 0x205F) {
      blank = false;
      break;
    }
  }
  if (blank) throw core::ArgumentError("Parameter 'value' cannot be empty or whitespace.", "value");
  for (const char16_t c : value) {
    if (IsControl(c)) throw core::ArgumentError(UriArgumentError(), "value");
  }
  if (!core::text::IsUriReference(value)) throw core::ArgumentError(UriArgumentError(), "value");
  // Only the host of an absolute URI is converted; characters outside ASCII that remain elsewhere
  // are percent-encoded below.
  const std::u16string uri = core::text::IsAbsoluteUri(value) ? WithAsciiHost(value) : std::u16string(value);
  const std::string utf8 = core::text::Utf16ToUtf8(uri);
  std::u16string encoded;
  encoded.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<std::uint8_t>(c);
    // An existing "%" is left alone, so "%20" is not escaped twice. A space becomes "%20" and "é",
    // two bytes in UTF-8, becomes "%C3%A9".
    if (byte >= 0x80 || byte == 0x20) {
      encoded.push_back(u'%');
      encoded.push_back(static_cast<char16_t>(kHex[byte >> 4]));
      encoded.push_back(static_cast<char16_t>(kHex[byte & 0x0F]));
    } else {
      encoded.push_back(byte);
    }
  }
  // All characters are now ASCII, so LiteralString takes its parenthesised form and escapes any
  // parentheses in the URI.
  return LiteralString(encoded);
}

// "#" is listed although it delimits nothing in PDF: it starts an escape, so a literal one has to
// be written as "#23".
bool IsNameDelimiter(char16_t c) noexcept {
  switch (c) {
    case u'#':
    case u'%':
    case u'(':
    case u')':
    case u'/':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'{':
    case u'}':
      return true;
    default:
      return false;
  }
}

void AppendNameByte(std::string& out, std::uint8_t byte) {
  if (byte >= 0x21 && byte <= 0x7E && !IsNameDelimiter(byte)) {
    out.push_back(static_cast<char>(byte));
    return;
  }
  out.push_back('#');
  AppendHexByte(out, byte);
}

void AppendName(std::string& out, std::u16string_view value, const core::CancellationToken& token) {
  bool ascii = true;
  for (const char16_t c : value) {
    if (c > 127) {
      ascii = false;
      break;
    }
  }
  // ASCII text is its own UTF-8 form, so it needs no conversion.
  if (ascii) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      Check(token, i);
      AppendNameByte(out, static_cast<std::uint8_t>(value[i]));
    }
    return;
  }
  // UTF-8 in chunks of 1,024 characters, never splitting a surrogate pair.
  std::size_t start = 0;
  while (start < value.size()) {
    token.ThrowIfCancellationRequested();
    std::size_t end = std::min(value.size(), start + kCancellationInterval);
    // When the unit at index 1023 is a high surrogate, the chunk takes 1,025 units and the next
    // one starts after the pair. Converted apart, the two halves would not give the character's
    // UTF-8 bytes.
    if (end < value.size() && value[end - 1] >= 0xD800 && value[end - 1] <= 0xDBFF) ++end;
    for (const char byte : core::text::Utf16ToUtf8(value.substr(start, end - start))) {
      AppendNameByte(out, static_cast<std::uint8_t>(byte));
    }
    start = end;
  }
}

std::string Name(std::u16string_view value) {
  std::string text;
  text.reserve(value.size());
  AppendName(text, value);
  return text;
}

}  // namespace marlune::pdf::PdfSyntaxEscaper
