#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// What a header or footer paragraph shows beyond its run text: the text of
// its equations, then that of its VML text paths (WordArt), each appended
// after one space unless the text already holds it. Watermark text paths
// and those switched off add nothing.
std::u16string AppendNativeHeaderFooterSupplementalText(std::u16string_view text,
                                                        const word::WordParagraph& paragraph);

// The paragraph's math text (nested at most 256 levels deep); none when
// it is blank.
std::optional<std::u16string> GetNativeEquationText(const word::WordParagraph& paragraph);

// The text path's VML shape names a watermark in its id, name or title.
bool IsNativeHeaderFooterWatermarkTextPath(pugi::xml_node textPath);

}  // namespace marlune::convert
