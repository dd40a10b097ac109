#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The text a w:sym shows, drawn in its run's font (or that font's
// fallback): a code of the Symbol or Wingdings font (w:font) as the Unicode
// character it stands for, as the symbol bullets of lists are; in another
// font the character of w:char itself. None for another element, for a
// symbol font's code no table maps, a control, surrogate or private-use
// code, or a w:char that is no hexadecimal number.
std::optional<std::u16string> ReadNativeSymbolText(pugi::xml_node element);
// The run's text with its symbols where they stand, for the stories that
// draw a run's text at once (the run's own text leaves them out).
std::u16string ReadNativeRunTextWithSymbols(const word::WordParagraph& run);

}  // namespace marlune::convert
