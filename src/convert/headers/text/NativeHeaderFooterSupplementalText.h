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
// equations (AppendNativeHeaderFooterEquationText), its check boxes and form
// fields, the text of its VML text paths (WordArt) and the items of its
// repeating sections, each appended after one space unless the text already
// holds it (a check box's mark always). Watermark text paths and those
// switched off add nothing.
std::u16string AppendNativeHeaderFooterSupplementalText(std::u16string_view text,
                                                        const word::WordParagraph& paragraph);

// Each check box as "[x]" or "[ ]", then each form field's display value: a
// date picker's as it shows, a list's item of its value.
std::u16string AppendNativeHeaderFooterFormControlText(std::u16string_view text,
                                                       const word::WordParagraph& paragraph);

// The item texts of the paragraph's repeating sections.
std::u16string AppendNativeHeaderFooterRepeatingSectionText(std::u16string_view text,
                                                            const word::WordParagraph& paragraph);

// The paragraph with its equations when that shows anything, else the text
// with the equations' text appended (unless the text holds it already).
std::u16string AppendNativeHeaderFooterEquationText(std::u16string_view text,
                                                    const word::WordParagraph& paragraph);

// The strings of the paragraph's VML text paths (WordArt) that are
// switched on and belong to no watermark, each once.
std::u16string AppendNativeHeaderFooterTextPathText(std::u16string_view text,
                                                    const word::WordParagraph& paragraph);
// The text path's VML shape names a watermark in its id, name or title.
bool IsNativeHeaderFooterWatermarkTextPath(pugi::xml_node textPath);

}  // namespace marlune::convert
