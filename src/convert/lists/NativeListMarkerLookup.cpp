/*
 * Finds the list marker resolved for a paragraph, and warns about picture bullets that the PDF
 * shows as text. Lookups use the paragraph's XML node as the key into a marker map that is shared
 * and not changed here. The warning pass walks the list stories, keeps the picture bullets whose
 * paragraphs are really drawn, and adds its warnings to the export options.
 */
#include "convert/lists/NativeListMarkerLookup.h"

#include <vector>

#include "convert/NativeExportWarnings.h"
#include "core/ooxml/Elements.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// The climb starts at the element itself, so an element counts as lying within itself. An empty
// ancestor matches nothing.
bool IsNativeDescendantOf(pugi::xml_node element, pugi::xml_node ancestor) {
  if (!ancestor) return false;
  for (pugi::xml_node node = element; node; node = ox::ParentElement(node)) {
    if (node == ancestor) return true;
  }
  return false;
}

bool InStory(pugi::xml_node paragraph, const word::WordHeaderFooter* story) {
  return story != nullptr && IsNativeDescendantOf(paragraph, story->Root());
}

}  // namespace

// The pointer leads into the shared map and must not be used once that map is gone. Null stands
// both for a missing map and for a paragraph that is not in it.
const word::ResolvedListMarker* NativeListMarkerLookup::FindResolved(
    const word::WordParagraph& paragraph) const {
  if (!markers_) return nullptr;
  const auto found = markers_->find(paragraph.Paragraph());
  return found == markers_->end() ? nullptr : &found->second;
}

// Text and level are copied out, so the result may outlive the map. A level without a marker still
// gives a value, with empty text, which is different from none.
std::optional<NativeListMarker> NativeListMarkerLookup::Find(const word::WordParagraph& paragraph) const {
  const word::ResolvedListMarker* marker = FindResolved(paragraph);
  if (marker == nullptr) return std::nullopt;
  return NativeListMarker{marker->Text, marker->Level};
}

// The body is tried first, which spares its paragraphs the walk over the sections.
bool IsNativeRenderedListStoryParagraph(word::WordDocument& document, pugi::xml_node paragraph) {
  if (IsNativeDescendantOf(paragraph, document.TryGetBodyRoot())) return true;
  for (const auto& section : document.Sections()) {
    const bool first = section->PageSetup().DifferentFirstPage();
    const bool even = section->PageSetup().DifferentOddAndEvenPages();
    // Default headers and footers count for any section, first-page and even-page ones only where
    // the section turns them on. A paragraph in a first-page header is therefore not drawn if no
    // section that resolves to it has a different first page.
    for (const auto& [type, shown] :
         {std::pair{"default", true}, std::pair{"first", first}, std::pair{"even", even}}) {
      if (shown && (InStory(paragraph, section->ResolveHeader(type)) ||
                    InStory(paragraph, section->ResolveFooter(type))))
        return true;
    }
  }
  return false;
}

void ReportNativePictureBulletFallbacks(word::WordDocument& document,
                                        const std::vector<word::WordListStory>& stories,
                                        const word::ResolvedListMarkers& markers,
                                        WordPdfExportOptions& options) {
  std::vector<const word::ResolvedListMarker*> rendered;
  for (const word::WordListStory& story : stories) {
    for (pugi::xml_node paragraph : story) {
      const auto found = markers.find(paragraph);
      // The cheap tests come first, so the search through body and sections runs only for
      // paragraphs that have a picture bullet. The collected pointers lead into markers, which
      // stays unchanged meanwhile.
      if (found != markers.end() && found->second.Info.PictureBulletId &&
          IsNativeRenderedListStoryParagraph(document, paragraph))
        rendered.push_back(&found->second);
    }
  }
  for (const std::int32_t id : word::WordDocumentTraversal::GetPictureBulletFallbackIds(rendered)) {
    AddNativeExportWarning(
        options, "native-picture-bullet-text-fallback", "list marker",
        "Picture bullet " + std::to_string(id) + " is represented by a portable text bullet in PDF output.");
  }
}

}  // namespace marlune::convert
