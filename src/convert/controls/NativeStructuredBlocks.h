#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "convert/document/NativeElementWalk.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordCoverPage;
class WordDocument;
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

// The model elements of a block control's content (w:sdt), uncollapsed;
// with skipCanvasOnlyParagraphs, without the paragraphs that only carry a
// cover drawing already drawn on the page's canvas.
NativeElementList GetNativeStructuredBlockElements(word::WordDocument& document, pugi::xml_node control,
                                                   bool skipCanvasOnlyParagraphs,
                                                   const core::CancellationToken& token = {});

// The content of the block control (w:sdt) written as the body writes its
// own, or its bound property's value as one plain paragraph; coverOnCanvas
// leaves out the paragraphs that only carry the cover drawing drawn on the
// canvas. No depth is counted here.
void RenderNativeStructuredBlockContent(INativePdfFlow& flow, word::WordDocument& document,
                                        pugi::xml_node control, const word::WordSection& section,
                                        WordPdfExportOptions* options, std::optional<double> contentWidth,
                                        bool coverOnCanvas, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers);

// A cover page: its VML drawings on a canvas of the page, then its content
// as a block control's without the paragraphs that only carry the drawn
// drawings (with none drawn, those paragraphs show them as the body
// would), then a page break when body content follows it.
void RenderNativeCoverPage(INativePdfFlow& flow, const word::WordCoverPage& cover,
                           const word::WordSection& section, WordPdfExportOptions* options,
                           std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers);

}  // namespace marlune::convert
