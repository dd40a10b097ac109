#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::word {
class WordBreak;
class WordElement;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

using NativeElementList = std::vector<std::unique_ptr<word::WordElement>>;

// The one content call of the element walks: converts one body element into
// blocks of the flow, or records a warning for what is not mapped. The
// options and the font map may be null; the content width is the section's
// page width less its side margins, at least 1 pt; next is the next
// renderable element of the caller's list, or null; listMarkers (may be
// null) give list paragraphs their markers. Defined by the element dispatch
// of the paragraph stage.
void RenderNativeElement(INativePdfFlow& flow, const word::WordElement& element,
                         const word::WordSection& section, WordPdfExportOptions* options,
                         std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                         NativeFontMap* fontMap, const word::WordElement* next,
                         const NativeListMarkerLookup* listMarkers = nullptr);

// A break standing as an element: a page break is taken even on an empty
// page, a column break goes to the next column (a page in a single-column
// flow), a text-wrapping break does nothing here.
void RenderNativeBreak(INativePdfFlow& flow, const word::WordBreak& element);

// What a walk hands each element to: the element and the next renderable one.
using NativeElementRenderer =
    std::function<void(const word::WordElement& element, const word::WordElement* next)>;

// The model gives one paragraph facade per inline item of a w:p; this keeps
// one facade per w:p, at the place of the first, preferring the facade that
// can register the paragraph's bookmark (ShouldReplaceNativeParagraphElement).
// Other elements and facades without a w:p are kept as they are.
NativeElementList CollapseNativeParagraphElements(NativeElementList elements);

// True when the kept paragraph facade carries no named bookmark start and
// the later one does.
bool ShouldReplaceNativeParagraphElement(const word::WordElement& kept, const word::WordElement& later);

// The first element after index k that is not a footnote or endnote
// facade, or null at the end of the list.
const word::WordElement* GetNextNativeRenderableElement(const NativeElementList& elements, std::size_t k);

// What may write a run of elements from index on as one block: true when it
// did, with index left on the last element it took.
using NativeElementRunRenderer = std::function<bool(std::size_t& index)>;

// Hands every element of the list to the renderer in order, testing the
// token before each; footnote and endnote facades, and an element that the
// run renderer (when given) takes and those it takes with it, are not
// handed on.
void WalkNativeElements(const NativeElementList& elements, const NativeElementRenderer& render,
                        const core::CancellationToken& token, const NativeElementRunRenderer& renderRun = {});

// Elements written into the flow as a body writes its own: paragraphs joined
// by hidden marks as one, every other element through the dispatch; with
// native lists and list markers, runs of list paragraphs become lists. The
// options, the font map and the markers may be null.
void WalkNativeBodyElements(INativePdfFlow& flow, const word::WordSection& section,
                            const NativeElementList& elements, WordPdfExportOptions* options,
                            std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                            NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers,
                            bool nativeLists);

// The body of one section written into the flow with native lists, then the
// empty paragraph Word shows after a final table with bar tabs.
void WalkNativeSectionBody(INativePdfFlow& flow, const word::WordSection& section,
                           const NativeElementList& elements, WordPdfExportOptions* options,
                           std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers = nullptr);

}  // namespace marlune::convert
