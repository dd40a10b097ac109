#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"

namespace marlune::core::ooxml {
class Part;
}
namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The image part a VML picture's relationship id names: looked up on the
// part that holds the element, then on the main document part, each
// header part and each footer part. A relationship that names no image
// part, or none by that id, moves the search on; none when no part has it.
core::ooxml::Part* TryGetNativeVmlImagePart(word::WordDocument& document, pugi::xml_node element,
                                            std::string_view id);

// The bytes of the picture of the shape's first v:imagedata, whose id is
// its r:id or, without one, any attribute named id (any namespace, any
// case); none for a blank id, a part that cannot be found, or one empty or
// larger than 32 MiB.
std::optional<core::images::ImageBytes> TryGetNativeVmlImageBytes(
    word::WordDocument& document, pugi::xml_node shape, const core::CancellationToken& cancellation);

}  // namespace marlune::convert
