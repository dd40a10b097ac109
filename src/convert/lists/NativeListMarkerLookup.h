#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "word/lists/WordResolvedListMarkers.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class WordPdfExportOptions;

// A paragraph's list marker as the paragraph stages write it: the text
// (empty for a level without a marker) and the level it was resolved for.
struct NativeListMarker {
  std::u16string Text;
  std::int32_t Level = 0;
};

// The resolved markers of one conversion, built once: the marker of a
// paragraph, and its level and number for the list blocks.
class NativeListMarkerLookup {
 public:
  explicit NativeListMarkerLookup(std::shared_ptr<const word::ResolvedListMarkers> markers)
      : markers_(std::move(markers)) {}

  const std::shared_ptr<const word::ResolvedListMarkers>& Markers() const noexcept { return markers_; }
  // None for a paragraph that is no list item.
  std::optional<NativeListMarker> Find(const word::WordParagraph& paragraph) const;
  const word::ResolvedListMarker* FindResolved(const word::WordParagraph& paragraph) const;

 private:
  std::shared_ptr<const word::ResolvedListMarkers> markers_;
};

// Whether the paragraph is drawn with a section: it lies in the body, or in
// a header or footer that some section shows (not in notes, nor in header
// parts no section uses).
bool IsNativeRenderedListStoryParagraph(word::WordDocument& document, pugi::xml_node paragraph);

// Records "native-picture-bullet-text-fallback" once per picture bullet id
// of a drawn paragraph of the stories, in story order: such bullets are
// written as "•".
void ReportNativePictureBulletFallbacks(word::WordDocument& document,
                                        const std::vector<word::WordListStory>& stories,
                                        const word::ResolvedListMarkers& markers,
                                        WordPdfExportOptions& options);

}  // namespace marlune::convert
