#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/ooxml/QName.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// On/off text: "true"/"on"/"1" and "false"/"off"/"0" give their value; no
// text and any other text give no value.
std::optional<bool> ParseNativeOnOff(std::optional<std::string_view> text);

// A WordprocessingML on/off property element read the one way the converter
// reads them all: no element gives no value, an element without w:val is on,
// and its w:val otherwise as on/off text.
std::optional<bool> ReadNativeOnOff(pugi::xml_node element);

// The on/off property of the given kind in the paragraph's own w:pPr; no
// value when the paragraph has no element or no w:pPr.
std::optional<bool> ReadNativeDirectParagraphOnOff(const word::WordParagraph& paragraph,
                                                   core::ooxml::QName kind);

}  // namespace marlune::convert
