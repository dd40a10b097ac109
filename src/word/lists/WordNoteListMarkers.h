#pragma once

#include <memory>
#include <pugixml.hpp>

#include "core/CancellationToken.h"
#include "word/lists/WordListMarkerMaps.h"
#include "word/lists/WordListScopes.h"
#include "word/lists/WordResolvedListMarkers.h"

namespace marlune::word {

class WordDocument;

// The list markers of one note, installed while the note is drawn: list
// questions about any paragraph are answered from them until the scope ends,
// when the markers installed before are current again.
class NoteListMarkerScope {
 public:
  NoteListMarkerScope(std::shared_ptr<const ResolvedListMarkers> markers, ListInfoSnapshotScope installed)
      : markers_(std::move(markers)),
        markerTexts_(WordDocumentTraversal::ToListMarkerTexts(*markers_)),
        installed_(std::move(installed)) {}

  const std::shared_ptr<const ResolvedListMarkers>& Markers() const noexcept { return markers_; }
  // Each note paragraph's (marker text, level).
  const ListMarkerTexts& MarkerTexts() const noexcept { return markerTexts_; }

 private:
  std::shared_ptr<const ResolvedListMarkers> markers_;
  ListMarkerTexts markerTexts_;
  ListInfoSnapshotScope installed_;
};

namespace WordDocumentTraversal {

// A note's lists number themselves within the note: the paragraphs below the
// note element (in tables, content controls and text boxes too) that carry
// their own w:numPr form one story, whose markers are built and installed.
// Paragraphs numbered only through their style are no list items there.
NoteListMarkerScope BuildNoteListMarkersForRendering(WordDocument& document, pugi::xml_node note,
                                                     const core::CancellationToken& token);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
