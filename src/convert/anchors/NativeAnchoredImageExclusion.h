#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "pdf/model/images/PdfImageTextExclusion.h"

namespace marlune::convert {

// The value of the element's first attribute without namespace whose local
// name is the name.
std::optional<std::string_view> ReadNativeImageWrapAttribute(pugi::xml_node element, std::string_view name);

// A text distance: an unsigned 32-bit EMU count in points; none when the
// attribute is missing or does not parse.
std::optional<double> TryReadNativeImageWrapDistance(pugi::xml_node element, std::string_view name);

// Whether every wp:effectExtent below the anchor has four sides of 0 (true
// without any).
bool HasZeroNativeImageWrapEffectExtents(pugi::xml_node anchor);

// The text exclusion an anchor's one wrap element asks for: none for
// wp:wrapNone. False with the reason when the wrap is not rectangular, is
// declared more than once or not at all, or its distances are not the
// anchor's own.
bool TryReadNativeAnchoredImageExclusion(pugi::xml_node anchor,
                                         std::optional<pdf::PdfImageTextExclusion>& exclusion,
                                         std::string& reason);

}  // namespace marlune::convert
