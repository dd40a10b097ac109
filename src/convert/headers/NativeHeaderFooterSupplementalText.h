#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// What a header or footer paragraph shows beyond its run text: its
// equations (AppendNativeHeaderFooterEquationText); its check boxes as
// "[x]" or "[ ]" and the values its date pickers and lists show; the
// strings of its VML text paths (WordArt); then the items of its repeating
// sections. Each is appended after one space, the values, strings and items
// unless the text already holds them. Watermark text paths and those
// switched off add nothing.
std::u16string AppendNativeHeaderFooterSupplementalText(std::u16string_view text,
                                                        const word::WordParagraph& paragraph);

// The paragraph with its equations when that shows anything, else the text
// with the equations' text appended (unless the text holds it already).
std::u16string AppendNativeHeaderFooterEquationText(std::u16string_view text,
                                                    const word::WordParagraph& paragraph);

// The text path's VML shape names a watermark in its id, name or title.
bool IsNativeHeaderFooterWatermarkTextPath(pugi::xml_node textPath);

}  // namespace marlune::convert
