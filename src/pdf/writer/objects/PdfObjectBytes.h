#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// The three byte segments of a stream object: the header with the
// dictionary and "stream", the data, and "endstream endobj". The store keeps
// them apart so stream data are never copied into an envelope.
using PdfStreamSegments = std::array<std::string, 3>;

// The exact bytes of indirect objects and stream objects. Object text is PDF
// syntax already escaped, one byte per character (std::string holds bytes).
namespace PdfObjectBytes {

// number, " 0 obj\n", the body, then "endobj\n" directly after a body that
// ends in a line feed or carriage return, else "\nendobj\n". A number below 1
// is an ArgumentOutOfRangeError "PDF object number must be positive." for
// "objectNumber". One allocation of the final size.
std::string WrapIndirectObject(std::int32_t objectNumber, std::string_view body);
// The same with a generation; a negative one is "PDF object generation cannot
// be negative." for "generation".
std::string WrapIndirectObject(std::int32_t objectNumber, std::int32_t generation, std::string_view body);

// Digits of the number + 7 (" 0 obj\n").
int GetObjectHeaderLength(std::int32_t objectNumber);
// Writes the number's digits and " 0 obj\n" into the first `headerLength`
// bytes of the target (GetObjectHeaderLength of the number).
void WriteObjectHeader(std::int32_t objectNumber, std::span<char> target, int headerLength);
// "endobj\n" after a body that ends in a line feed or carriage return, else
// "\nendobj\n".
std::string_view CreateIndirectObjectSuffix(std::string_view body) noexcept;

// The bytes around a stream's data: the prefix ends in "\nstream\n", the
// suffix is "\nendstream\nendobj\n".
struct PdfStreamEnvelope {
  std::string Prefix;
  std::string Suffix;
};
// Checks the dictionary and the number as CreateStreamObjectSegments does.
PdfStreamEnvelope CreateStreamObjectEnvelope(std::int32_t objectNumber, std::string_view dictionary,
                                             const core::CancellationToken& token = {});
// header, the dictionary without trailing white space, "\nstream\n"; a
// prefix past 2 GiB is an OverflowError.
std::string CreateStreamPrefix(std::string_view header, std::string_view dictionary,
                               const core::CancellationToken& token = {});

// Checks the dictionary (not blank, no "stream" keyword) and builds the
// segments: number " 0 obj\n", the dictionary without trailing white space,
// "\nstream\n" | data | "\nendstream\nendobj\n".
PdfStreamSegments CreateStreamObjectSegments(std::int32_t objectNumber, std::string_view dictionary,
                                             std::string data, const core::CancellationToken& token = {});

// Refuses a blank dictionary ("Value cannot be null or whitespace.") and one
// holding the stream keyword as a token ("Stream dictionaries must not
// include stream markers."), both for "dictionary".
void ValidateStreamDictionary(std::string_view dictionary, const core::CancellationToken& token = {});
// True when "stream" occurs delimited by white space or the text's ends.
bool ContainsStreamMarker(std::string_view dictionary, const core::CancellationToken& token = {});

std::string Concat(const PdfStreamSegments& segments);

// White space as the Unicode property has it within one byte: tab to
// carriage return, space, U+0085 and U+00A0.
bool IsWhiteSpaceByte(char c) noexcept;

}  // namespace PdfObjectBytes
}  // namespace marlune::pdf
