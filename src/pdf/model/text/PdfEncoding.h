#pragma once

#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// PDF syntax is built as text and written by the low-byte rule: each UTF-16
// code unit becomes its low eight bits, with no replacement character.
namespace PdfEncoding {

// One byte per code unit; the token is tested first and every 4,096 units.
std::string Latin1GetBytes(std::u16string_view text, const core::CancellationToken& token = {});

}  // namespace PdfEncoding
}  // namespace marlune::pdf
