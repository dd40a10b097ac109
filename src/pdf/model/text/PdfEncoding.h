#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// PDF syntax is built as text and written by the low-byte rule: each UTF-16
// code unit becomes its low eight bits, with no replacement character.
// Text being built (a std::u16string) is read through the same views.
namespace PdfEncoding {

// One byte per code unit; the token is tested first and every 4,096 units.
std::string Latin1GetBytes(std::u16string_view text, const core::CancellationToken& token = {});
std::string Latin1GetBytesCancellable(std::u16string_view text, const core::CancellationToken& token);
// Writes the low bytes into target from offset on and returns their count;
// a target too short is an ArgumentOutOfRangeError ("offset").
std::size_t Latin1GetBytes(std::u16string_view text, std::span<char> target, std::size_t offset);

// The units of text from start for length, copied 4,096 at a time with a
// token test per slice. A negative start or length, or a range past the
// end, is an ArgumentOutOfRangeError ("start").
std::u16string StringBuilderToStringCancellable(std::u16string_view text, std::int64_t start,
                                                std::int64_t length, const core::CancellationToken& token);
std::u16string StringSliceCancellable(std::u16string_view text, std::int64_t start, std::int64_t length,
                                      const core::CancellationToken& token);

}  // namespace PdfEncoding
}  // namespace marlune::pdf
