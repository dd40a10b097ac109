#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::pdf::PdfWriter {

// Whether content bytes use the name: its bytes followed by white space or
// the end, wherever they stand (the byte before is not looked at). An empty
// name counts as used.
bool UsesPdfResource(std::string_view content, std::string_view name);

// The two tests that let a page keep its content bytes as they are: a
// background prefix that is empty, or ends with white space and holds only
// characters below 128; content whose every byte is below 128.
bool IsAsciiPrefix(std::u16string_view prefix);
bool IsAsciiContent(std::string_view content);

// The distinct numbers after "/MCID" (white space allowed between), in
// ascending order; an "/MCID" without digits is passed over, a number too
// large for 32 bits is an OverflowError.
std::vector<std::int32_t> ExtractMarkedContentIds(std::string_view content);

// Running or background content marked as an artifact with the given
// properties ("/Type /Pagination", ...) when the output is tagged; untagged
// output and empty content come back unchanged.
std::string WrapArtifactContent(std::string content, bool tagged, std::string_view properties);

}  // namespace marlune::pdf::PdfWriter
