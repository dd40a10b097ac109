#pragma once

#include <cstdint>
#include <string>

#include "word/lists/WordParagraphReference.h"
#include "word/lists/WordResolvedListMarkers.h"

namespace marlune::word {

class WordDocument;

// A list paragraph's marker text and its level.
struct ListMarkerText {
  std::u16string Text;
  std::int32_t Level = 0;
};
using ListMarkerTexts = ParagraphReferenceMap<ListMarkerText>;

// A list paragraph's level and the number it got there.
struct ListIndex {
  std::int32_t Level = 0;
  std::int32_t Number = 0;
};
using ListIndices = ParagraphReferenceMap<ListIndex>;

namespace WordDocumentTraversal {

// The (text, level) of each resolved marker.
ListMarkerTexts ToListMarkerTexts(const ResolvedListMarkers& markers);
// The markers of every list paragraph of every story of the document.
ListMarkerTexts BuildListMarkers(WordDocument& document);
// The (level, number) of every list paragraph of every story of the
// document, counted as the markers are; no markers are built.
ListIndices BuildListIndices(WordDocument& document);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
