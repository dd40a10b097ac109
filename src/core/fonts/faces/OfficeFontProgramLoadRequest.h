#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {

// The container the bytes of a registered face came in.
enum class OfficeFontContainerFormat : std::int32_t { Sfnt = 0, Woff = 1, Woff2 = 2, Collection = 3 };

// What a face collection hands to a font-program provider or a variation
// selector for one registration: private copies of the (decoded) bytes and
// of the variation coordinates, so that nothing the callee keeps changes
// with the caller's buffers. Immutable.
class OfficeFontProgramLoadRequest {
 public:
  using Coordinates = std::map<std::string, float>;

  OfficeFontProgramLoadRequest(std::u16string_view familyName, const std::optional<Coordinates>& coordinates,
                               std::int32_t maximumDecodedBytes, OfficeFontContainerFormat containerFormat,
                               std::int32_t style, const std::vector<std::uint8_t>& fontData)
      : familyName_(text::Trim(familyName)),
        fontData_(std::make_shared<const std::vector<std::uint8_t>>(fontData)),
        coordinates_(std::make_shared<const Coordinates>(coordinates ? *coordinates : Coordinates())),
        style_(style),
        containerFormat_(containerFormat),
        maximumDecodedBytes_(maximumDecodedBytes) {}

  const std::u16string& FamilyName() const noexcept { return familyName_; }
  const std::vector<std::uint8_t>& FontData() const noexcept { return *fontData_; }
  // Axis tag to value, ordinal keys; empty when none were given.
  const Coordinates& VariationCoordinates() const noexcept { return *coordinates_; }
  std::int32_t Style() const noexcept { return style_; }  // 1 bold, 2 italic
  OfficeFontContainerFormat ContainerFormat() const noexcept { return containerFormat_; }
  std::int32_t MaximumDecodedBytes() const noexcept { return maximumDecodedBytes_; }

 private:
  std::u16string familyName_;
  std::shared_ptr<const std::vector<std::uint8_t>> fontData_;
  std::shared_ptr<const Coordinates> coordinates_;
  std::int32_t style_;
  OfficeFontContainerFormat containerFormat_;
  std::int32_t maximumDecodedBytes_;
};

}  // namespace marlune::core::fonts
