/*
 * Reads a heading level from the style id by exact, case-sensitive match: "Heading3" gives 3,
 * while "Heading10", "Heading0" and "heading1" give 0.
 */
#include "convert/headings/NativeHeadingLevel.h"

#include <string_view>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

int GetNativeTableOfContentsHeadingLevel(const word::WordParagraph& paragraph) {
  const std::optional<std::string_view> id = paragraph.StyleIdView();
  if (!id || id->size() != 8 || !id->starts_with("Heading")) return 0;
  const char digit = (*id)[7];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace marlune::convert
