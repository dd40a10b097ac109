#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/containers/OfficeFontContainerDecoder.h"

namespace marlune::core::fonts {

// What a face collection hands to a font-program provider or a variation
// selector for one registration: private copies of the (decoded) bytes and
// of the variation coordinates, so that nothing the callee keeps changes
// with the caller's buffers. Immutable.
class OfficeFontProgramLoadRequest {
 public:
  using Coordinates = std::map<std::string, float>;

  OfficeFontProgramLoadRequest(std::u16string_view familyName, const std::optional<Coordinates>& coordinates,
                               std::int32_t maximumDecodedBytes, OfficeFontContainerFormat containerFormat,
                               std::int32_t style, std::string_view fontData);

  const std::u16string& FamilyName() const noexcept { return familyName_; }
  // Shared, so that a provider can hand the bytes to the program loaders.
  const FontBytes& FontData() const noexcept { return fontData_; }
  // Axis tag to value, ordinal keys; empty when none were given.
  const Coordinates& VariationCoordinates() const noexcept { return *coordinates_; }
  std::int32_t Style() const noexcept { return style_; }  // 1 bold, 2 italic
  OfficeFontContainerFormat ContainerFormat() const noexcept { return containerFormat_; }
  std::int32_t MaximumDecodedBytes() const noexcept { return maximumDecodedBytes_; }

 private:
  std::u16string familyName_;
  FontBytes fontData_;
  std::shared_ptr<const Coordinates> coordinates_;
  std::int32_t style_;
  OfficeFontContainerFormat containerFormat_;
  std::int32_t maximumDecodedBytes_;
};

}  // namespace marlune::core::fonts
