/*
 * Defines metadata kinds as single bits, with constexpr operators that go through the underlying
 * integer, so that sets of kinds can be combined and tested without casts at the call site.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace marlune::core::images {

// The kinds of picture metadata, as flags.
enum class OfficeImageMetadataKinds : std::int32_t {
  None = 0,
  Exif = 1,
  Xmp = 2,
  Icc = 4,
  Orientation = 8,  // an orientation other than 1
  Comments = 16,
  Resolution = 32,
  // The union of the six bits above; a new kind has to be added here too.
  All = 63,
};

constexpr OfficeImageMetadataKinds operator|(OfficeImageMetadataKinds a,
                                             OfficeImageMetadataKinds b) noexcept {
  return static_cast<OfficeImageMetadataKinds>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr OfficeImageMetadataKinds operator&(OfficeImageMetadataKinds a,
                                             OfficeImageMetadataKinds b) noexcept {
  return static_cast<OfficeImageMetadataKinds>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr OfficeImageMetadataKinds& operator|=(OfficeImageMetadataKinds& a,
                                               OfficeImageMetadataKinds b) noexcept {
  return a = a | b;
}
constexpr bool HasKind(OfficeImageMetadataKinds kinds, OfficeImageMetadataKinds kind) noexcept {
  // Requires every bit of kind: Exif|Icc (5) tested for Xmp|Icc (6) leaves 4, so false. Testing
  // for None is true.
  return (kinds & kind) == kind;
}

}  // namespace marlune::core::images
