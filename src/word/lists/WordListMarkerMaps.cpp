/*
 * Builds lookup maps from list paragraphs to their marker text or their number, leaving the
 * counting to VisitListCounters and the marker building to BuildResolvedListMarkers.
 */
#include "word/lists/WordListMarkerMaps.h"

#include "word/lists/WordListCounters.h"
#include "word/lists/WordListStories.h"

namespace marlune::word::WordDocumentTraversal {

ListMarkerTexts ToListMarkerTexts(const ResolvedListMarkers& markers) {
  ListMarkerTexts texts;
  texts.reserve(markers.size());
  for (const auto& [paragraph, marker] : markers)
    texts.emplace(paragraph, ListMarkerText{marker.Text, marker.Level});
  return texts;
}

ListMarkerTexts BuildListMarkers(WordDocument& document) {
  return ToListMarkerTexts(BuildResolvedListMarkers(document, EnumerateListStories(document), {}));
}

ListIndices BuildListIndices(WordDocument& document) {
  ListIndices indices;
  // The null story list makes the walk enumerate the document's own stories. An InvalidDataError
  // from the count passes through, and no partial map is returned.
  VisitListCounters(document,
                    [&](pugi::xml_node paragraph, const ListLevelFormats&, const ListLevelCounters&,
                        std::int32_t number, const ListInfo& info) {
                      // If a paragraph is visited twice, the later number stays.
                      indices.insert_or_assign(paragraph, ListIndex{info.Level, number});
                    },
                    nullptr, {});
  return indices;
}

}  // namespace marlune::word::WordDocumentTraversal
