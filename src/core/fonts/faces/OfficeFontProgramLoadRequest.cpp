#include "core/fonts/faces/OfficeFontProgramLoadRequest.h"

#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {

OfficeFontProgramLoadRequest::OfficeFontProgramLoadRequest(std::u16string_view familyName,
                                                           const std::optional<Coordinates>& coordinates,
                                                           std::int32_t maximumDecodedBytes,
                                                           OfficeFontContainerFormat containerFormat,
                                                           std::int32_t style, std::string_view fontData)
    : familyName_(text::Trim(familyName)),
      fontData_(std::make_shared<const std::string>(fontData)),
      coordinates_(std::make_shared<const Coordinates>(coordinates ? *coordinates : Coordinates())),
      style_(style),
      containerFormat_(containerFormat),
      maximumDecodedBytes_(maximumDecodedBytes) {}

}  // namespace marlune::core::fonts
