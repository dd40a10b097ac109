#pragma once

#include <optional>
#include <pugixml.hpp>

#include "core/ooxml/QName.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// A WordprocessingML on/off property element read the one way the converter
// reads them all: no element gives no value, an element without w:val is on,
// "true"/"on"/"1" and "false"/"off"/"0" give their value, and any other text
// does not parse and so counts as no value.
std::optional<bool> ReadNativeOnOff(pugi::xml_node element);

// The on/off property of the given kind in the paragraph's own w:pPr; no
// value when the paragraph has no element or no w:pPr.
std::optional<bool> ReadNativeDirectParagraphOnOff(const word::WordParagraph& paragraph,
                                                   core::ooxml::QName kind);

}  // namespace marlune::convert
