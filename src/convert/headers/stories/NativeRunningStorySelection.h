#pragma once

#include <map>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfCreateOptions;
class PdfPageMargins;
}  // namespace marlune::pdf

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Content only a running story can show: a table, a section page count or
// a SmartArt diagram. False for null.
bool RequiresNativeRunningStory(const word::WordHeaderFooter* story, const NativeDocumentDefaults& defaults);

// A visible "{sectionpages}" page field in one of the story's paragraphs.
bool NativeRunningStoryUsesSectionPageCount(const word::WordHeaderFooter* story,
                                            const NativeDocumentDefaults& defaults);

// The section's present stories: default, first (with w:titlePg) and even
// (under w:evenAndOddHeaders) headers and footers, header before footer.
std::vector<const word::WordHeaderFooter*> EnumerateNativeActiveRunningStories(
    const word::WordSection& section);

// Whether one of the section's present stories counts the section's pages.
bool UsesNativeSectionPageCounts(const word::WordSection& section, const NativeDocumentDefaults& defaults);

// Whether the caller's PDF options restyle the simple header (or footer)
// zones: an offset other than 18 pt, an explicit font or family, a size
// other than 9 pt, a colour or an alignment other than centre.
bool HasNativeRunningStoryOverrides(const pdf::PdfCreateOptions* options, bool footer);

// A w:sdt whose content holds only paragraphs and such controls.
bool IsNativeParagraphOnlyRunningBlock(pugi::xml_node sdt);

// A w:drawing the running way can place: a DrawingML picture with one
// child in its graphic data, outside a picture content control, inline or
// anchored without text wrap where the body's placement resolves it
// (margins are the section's own).
bool IsNativeRunningPictureDrawing(pugi::xml_node drawing, const word::WordSection& section,
                                   const WordPdfExportOptions& options, const pdf::PdfPageMargins& margins);

// Whether the side's stories (default, first, even; null where absent)
// are rendered per page through the body converter rather than as text
// zones: stories that require it, a side with a visible list marker, or
// plain paragraph stories (no objects, alternate content or breaks,
// pictures that can be placed, text boxes only where each one stands at its
// page position) that fit the page. Options, list markers and the font map
// may be null; without a font map no text box can be placed.
bool UsesNativeRunningStories(const word::WordSection& section, const WordPdfExportOptions* options,
                              const NativeDocumentDefaults& defaults,
                              const std::vector<const word::WordHeaderFooter*>& stories, bool footer,
                              const NativeListMarkerLookup* listMarkers = nullptr,
                              const NativeFontMap* fontMap = nullptr);

// The decision of each (section, side), made once per conversion: the
// text-zone and running configurations, the margin expansion and the
// section grouping read it from here, so that they agree.
class NativeRunningStoryDecisions {
 public:
  NativeRunningStoryDecisions(const WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                              const NativeListMarkerLookup* listMarkers, const NativeFontMap* fontMap)
      : options_(options), defaults_(defaults), listMarkers_(listMarkers), fontMap_(fontMap) {}

  bool UsesRunningHeader(const word::WordSection& section) { return Get(section, false); }
  bool UsesRunningFooter(const word::WordSection& section) { return Get(section, true); }
  bool UsesRunning(const word::WordSection& section, bool footer) { return Get(section, footer); }

 private:
  bool Get(const word::WordSection& section, bool footer);

  const WordPdfExportOptions* options_;
  const NativeDocumentDefaults& defaults_;
  const NativeListMarkerLookup* listMarkers_;
  const NativeFontMap* fontMap_;
  std::map<std::pair<const word::WordSection*, bool>, bool> decisions_;
};

}  // namespace marlune::convert
