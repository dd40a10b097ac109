#pragma once

#include <cstdint>
#include <optional>

namespace marlune::word {
class WordCoverPage;
class WordSection;
class WordStructuredDocumentTag;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The deepest block content control nesting a conversion follows.
inline constexpr std::int32_t kNativeMaxContentControlLevels = 128;

// InvalidDataError for a control depth of 128 or more.
void EnsureNativeContentControlDepth(std::int32_t depth);

// Writes a block content control's content into the flow as the body
// writes its own: paragraphs joined by hidden marks as one, tables as
// tables, nested controls likewise. A control bound to a built-in document
// property (title, subject, author, company, date) is one plain paragraph
// of the property's value instead, while the property has one. Controls nested 128 deep or more (on
// this thread) are an InvalidDataError, raised before anything of the
// deepest one is written.
void RenderNativeStructuredDocumentTag(INativePdfFlow& flow, const word::WordStructuredDocumentTag& control,
                                       const word::WordSection& section, WordPdfExportOptions* options,
                                       std::optional<double> contentWidth,
                                       const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                       const NativeListMarkerLookup* listMarkers);

// A cover page: its VML drawings on a canvas of the page, then its content
// as a block control's without the paragraphs that only carry the drawn
// drawings (with none drawn, those paragraphs show them as the body
// would), then a page break when body content follows it.
void RenderNativeCoverPage(INativePdfFlow& flow, const word::WordCoverPage& cover,
                           const word::WordSection& section, WordPdfExportOptions* options,
                           std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers);

}  // namespace marlune::convert
