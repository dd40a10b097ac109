#pragma once

#include <string>

namespace marlune::core::text {

// Automatic hyphenation of a drawing paragraph: the language whose patterns
// break its words. Nothing in this system sets one, so drawing text is
// never hyphenated.
struct OfficeRichTextHyphenation {
  std::string Language;
};

}  // namespace marlune::core::text
