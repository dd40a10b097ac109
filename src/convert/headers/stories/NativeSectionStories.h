#pragma once

#include <vector>

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

// The stories of one side of a section, in variant order default, first
// page, even pages: the first-page one only with w:titlePg, the even-page
// one only under the document's w:evenAndOddHeaders; null where absent.
struct NativeSectionStories {
  const word::WordHeaderFooter* Default = nullptr;
  const word::WordHeaderFooter* First = nullptr;
  const word::WordHeaderFooter* Even = nullptr;
  bool DifferentFirstPage = false;
  bool DifferentOddAndEven = false;

  std::vector<const word::WordHeaderFooter*> All() const { return {Default, First, Even}; }
};

NativeSectionStories GetNativeSectionStories(const word::WordSection& section, bool footer);

}  // namespace marlune::convert
