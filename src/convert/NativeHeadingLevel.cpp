/*
 * Reads a heading level from 1 to 9 out of the style id; 0 stands for no heading.
 */
#include "convert/NativeHeadingLevel.h"

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

int GetNativeTableOfContentsHeadingLevel(const word::WordParagraph& paragraph) {
  const std::optional<std::string> id = paragraph.StyleId();
  // "Heading2" gives 2, while "Heading10" has nine characters and gives 0.
  if (!id || id->size() != 8 || id->compare(0, 7, "Heading") != 0) return 0;
  const char digit = (*id)[7];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace marlune::convert
