#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
class WordTextBox;
}

namespace marlune::pdf {
class PdfPageCanvas;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// A header or footer paragraph whose own text flows as one left-aligned
// line and whose text boxes stand at their page positions: the text runs
// (the boxes left out), the paragraph's style, and the canvas of the boxes
// that goes before the paragraph.
// The style and the canvas compare by identity, the runs by value.
struct NativeAnchoredRunningTextBoxParagraph {
  std::vector<word::WordParagraph> Runs;
  std::shared_ptr<pdf::PdfParagraphStyle> Style;
  std::shared_ptr<pdf::PdfCanvasBlock> Canvas;

  std::int32_t GetHashCode() const;
  // "NativeAnchoredRunningTextBoxParagraph { Runs = [text, ...], Style = ...,
  // Canvas = ... }": the runs by their text, the style and the canvas by
  // their kind (nothing when absent).
  std::string ToString() const;

  friend bool operator==(const NativeAnchoredRunningTextBoxParagraph&,
                         const NativeAnchoredRunningTextBoxParagraph&) = default;
};

// The paragraph prepared that way, or none when it, or one of its boxes,
// cannot be: outside a running story, when the story's boxes must not be
// placed one by one, for list items, equations, alignments other than
// left, text that needs more than one line, and boxes that are not simple
// one-line page-anchored rectangles clear of the text and of the body.
// Only cancellation raises.
std::optional<NativeAnchoredRunningTextBoxParagraph> TryPrepareNativeAnchoredRunningTextBoxParagraph(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const pdf::PdfPageSize& pageSize, const WordPdfExportOptions* options,
    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);

// While a running story renders a page: the prepared paragraph's canvas and
// text go to the flow. False (nothing added) when it cannot be prepared.
bool TryRenderNativeAnchoredRunningTextBoxParagraph(
    INativePdfFlow& flow, const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const WordPdfExportOptions* options, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
    const word::WordParagraph* next);

// Adds one box at its frame when it can be drawn as a canvas text box: one
// paragraph of plain text on one line, at most one trailing line break,
// plain paint, clear of the text band [bandStart, bandStart + bandWidth]
// with its wrap distances, and, in front of the text, ending above the
// body's first ink.
bool TryAddNativeRunningTextBox(pdf::PdfPageCanvas& canvas, const word::WordTextBox& box,
                                const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
                                double bandStart, double bandWidth, const WordPdfExportOptions& options,
                                const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeAnchoredRunningTextBoxParagraph> : marlune::core::GetHashCodeHasher {
};
