#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
struct NativeDocumentDefaults;

// A Word paragraph written as paragraphs without spacing of their own: a
// text box's paragraph inside its panel, or the text between the objects of
// a paragraph that holds text boxes. The paragraph's style, tab stops and
// marker metrics are resolved once; each piece is a copy of that style with
// no spacing before or after, the inline list marker only when given.
class NativeTextPieceWriter {
 public:
  // The runs decide the paragraph's font metrics; the marker's text is
  // measured once when it has one.
  NativeTextPieceWriter(const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
                        const std::optional<NativeListMarker>& marker, const NativeDocumentDefaults& defaults,
                        NativeFontMap* fontMap);

  const word::WordParagraph& Paragraph() const noexcept { return paragraph_; }
  // The paragraph's own style, spacing included.
  const pdf::PdfParagraphStyle& Style() const noexcept { return *style_; }

  // One paragraph of the runs (their text when no run is projected), with
  // the list marker in front when withMarker is set and the paragraph has
  // one that shows, and the given pictures in their lines. A piece of a
  // paragraph cut around its objects holds its share of the paragraph's
  // equations as runs (equationsInRuns); otherwise a paragraph with
  // equations is written whole in reading order.
  void Write(INativePdfFlow& flow, const std::vector<word::WordParagraph>& runs, std::u16string_view text,
             bool withMarker, pdf::PdfAlign alignment, const NativeInlineImages* inlineImages = nullptr,
             bool equationsInRuns = false) const;
  // One empty line at the paragraph's font size, without spacing: the
  // paragraph that carries a drawing placed against it.
  void WriteEmptyLine(INativePdfFlow& flow, pdf::PdfAlign alignment) const;

 private:
  word::WordParagraph paragraph_;
  const NativeDocumentDefaults& defaults_;
  NativeFontMap* fontMap_;
  std::shared_ptr<pdf::PdfParagraphStyle> style_;
  std::vector<word::WordTabStop> textTabStops_;
  std::optional<NativeListMarker> marker_;
  std::optional<NativeListMarkerMetrics> markerMetrics_;
};

}  // namespace marlune::convert
