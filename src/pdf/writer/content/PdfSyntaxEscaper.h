#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// The one place where values become PDF tokens. Inputs are document text
// (UTF-16) or bytes; outputs are PDF syntax bytes (every char 0 to 255),
// never broken over lines. Upper-case hexadecimal digits throughout.
namespace PdfSyntaxEscaper {

// "n g R". An object number below 1 is "PDF object number must be positive."
// for "objectNumber", a negative generation "PDF generation number cannot be
// negative." for "generation" (both ArgumentOutOfRangeError).
std::string IndirectReference(std::int32_t objectNumber, std::int32_t generation = 0);
void AppendIndirectReference(std::string& out, std::int32_t objectNumber, std::int32_t generation = 0);

// "(" escaped text ")"; a text holding a character above 255 is written as
// a hexadecimal text string instead.
std::string LiteralString(std::u16string_view value, const core::CancellationToken& token = {});
void AppendLiteralStringCancellable(std::string& out, std::u16string_view value,
                                    const core::CancellationToken& token);
// A literal string for printable ASCII, a text string otherwise.
std::string LiteralTextString(std::u16string_view value, const core::CancellationToken& token = {});
// "(" escaped bytes ")".
void AppendLiteralBytesCancellable(std::string& out, std::string_view bytes,
                                   const core::CancellationToken& token);
// The escaped characters without parentheses.
void AppendLiteralContentCancellable(std::string& out, std::u16string_view value,
                                     const core::CancellationToken& token);
void AppendLiteralCharacter(std::string& out, char16_t c);

// "<" hexadecimal of the text-string bytes ">": ASCII bytes for printable
// ASCII, else FE FF and UTF-16 high byte first.
std::string TextString(std::u16string_view value, const core::CancellationToken& token = {});
void AppendTextStringCancellable(std::string& out, std::u16string_view value,
                                 const core::CancellationToken& token);

std::string HexString(std::string_view bytes, const core::CancellationToken& token = {});
void AppendHexStringCancellable(std::string& out, std::string_view bytes,
                                const core::CancellationToken& token);
void AppendHexByte(std::string& out, std::uint8_t byte);

// A validated URI as a literal string: blank is "Parameter 'value' cannot be
// empty or whitespace."; control characters or a text that is no URI
// reference "Parameter 'value' must be an absolute URI or a relative URI
// action target." (ArgumentError for "value"). An internationalised host
// takes its ASCII form; bytes of 0x80 and above and spaces are
// percent-encoded.
std::string UriString(std::u16string_view value);

// The body of a name without its "/": bytes 0x21 to 0x7E other than the
// delimiters stay, every other byte (of the UTF-8 form when the text is not
// ASCII) becomes "#" and two hexadecimal digits.
std::string Name(std::u16string_view value);
void AppendName(std::string& out, std::u16string_view value, const core::CancellationToken& token = {});
void AppendNameByte(std::string& out, std::uint8_t byte);
bool IsNameDelimiter(char16_t c) noexcept;

}  // namespace PdfSyntaxEscaper
}  // namespace marlune::pdf
