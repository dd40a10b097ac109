#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace marlune::core {

// A package that carries the source it was made from: beside its own parts
// it holds the source's metadata and payload under two fixed entry names.
namespace OfficeCompatibilitySourceCarrier {

inline constexpr std::string_view kMetadataEntry = "VantreloxCompatibility/SourceMetadata";
inline constexpr std::string_view kPayloadEntry = "VantreloxCompatibility/SourcePayload";

// True when the bytes open as a ZIP archive holding both entries (names
// compared exactly); false for empty input and for anything else.
bool ContainsPackageCarrier(std::span<const std::uint8_t> bytes);

}  // namespace OfficeCompatibilitySourceCarrier
}  // namespace marlune::core
