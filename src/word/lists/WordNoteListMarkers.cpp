/*
 * Builds the markers of a single note and makes them current for its document. EnumerateStory runs
 * with a fresh visited set, so paragraphs met in other enumerations do not matter.
 */
#include "word/lists/WordNoteListMarkers.h"

#include <utility>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/lists/WordListStories.h"

namespace marlune::word::WordDocumentTraversal {

NoteListMarkerScope BuildNoteListMarkersForRendering(WordDocument& document, pugi::xml_node note,
                                                     const core::CancellationToken& token) {
  namespace ox = core::ooxml;
  namespace w = ox::names::w;
  WordVisitedParagraphs visited;
  WordListStory story;
  for (pugi::xml_node paragraph : EnumerateStory(note, visited)) {
    if (ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::numPr)) story.push_back(paragraph);
  }
  auto markers = std::make_shared<const ResolvedListMarkers>(
      BuildResolvedListMarkers(document, std::vector<WordListStory>{std::move(story)}, token));
  // Installed only after the build has succeeded, so an error or cancellation there leaves the
  // previous markers current. The returned scope takes over the slot, and discarding it uninstalls
  // the markers at once.
  ListInfoSnapshotScope installed = UseResolvedListMarkers(document, markers);
  return NoteListMarkerScope(std::move(markers), std::move(installed));
}

}  // namespace marlune::word::WordDocumentTraversal
