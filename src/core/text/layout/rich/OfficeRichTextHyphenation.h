#pragma once

#include <string>

namespace marlune::core::text {

// Automatic hyphenation of a drawing paragraph: the language tag whose
// built-in patterns break its words ("en-US", "de-DE"); a language without
// built-in patterns hyphenates nothing. The converter sets none, so the
// drawing text of documents is not hyphenated; a caller of the layout may.
struct OfficeRichTextHyphenation {
  std::string Language;
};

}  // namespace marlune::core::text
