#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace marlune::core::fonts {

// The size bound on every font file or font byte block that enters the system.
namespace PdfFontInput {

inline constexpr std::int64_t kMaxFontInputBytes = 134'217'728;

// Raises InvalidDataError "Font input is N bytes and exceeds the 134217728
// byte limit." for a length above the limit; exactly the limit is accepted.
void EnsureWithinLimit(std::int64_t length);

// The bytes of a font file. The length is checked before the file is opened,
// and the read stops at the limit should the file grow meanwhile. A blank
// path raises ArgumentError "Parameter 'path' cannot be empty or whitespace.";
// file-system failures raise IoError.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace PdfFontInput
}  // namespace marlune::core::fonts
