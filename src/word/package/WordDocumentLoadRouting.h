#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace marlune::word::WordDocumentLoadRouting {

bool HasZipSignature(std::span<const std::uint8_t> bytes) noexcept;
bool HasLegacyDocExtension(std::string_view fileName) noexcept;
// True for a legacy binary Word document: compound files that hold a Word
// stream, or (without either signature) a file named *.doc or *.dot. Other
// compound files raise the routing errors of RouteCompoundDocument.
bool IsLegacyDoc(std::span<const std::uint8_t> bytes, std::string_view fileName);
// True for a Word document stream; every other outcome raises InvalidDataError.
bool RouteCompoundDocument(std::span<const std::uint8_t> bytes);

}  // namespace marlune::word::WordDocumentLoadRouting
