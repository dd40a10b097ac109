/*
 * Writes one Word paragraph as any number of PDF paragraphs that share a style resolved once. The
 * constructor works out font metrics, style, tab stops and marker metrics; Write and
 * WriteEmptyLine then each change a clone, so the stored style stays as it was and pieces cannot
 * affect one another. Spacing is zeroed in every piece and is left to the caller, who can read it
 * from Style().
 */
#include "convert/textboxes/NativeTextPieces.h"

#include <algorithm>

#include "convert/document/INativePdfFlow.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/lists/NativeInlineListMarker.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::convert {

NativeTextPieceWriter::NativeTextPieceWriter(const word::WordParagraph& paragraph,
                                             const std::vector<word::WordParagraph>& runs,
                                             const std::optional<NativeListMarker>& marker,
                                             const NativeDocumentDefaults& defaults, NativeFontMap* fontMap)
    : paragraph_(paragraph), defaults_(defaults), fontMap_(fontMap) {
  NativeRunStyleCache styles(paragraph_, defaults, fontMap);
  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(paragraph_, runs, defaults, fontMap, styles);
  style_ = CreateNativeParagraphStyle(paragraph_, metrics, defaults);
  const std::vector<word::WordTabStop> effective = GetNativeParagraphEffectiveTabStops(paragraph_);
  // The stops depend on the indents, so the style must exist first. The style gets the resolved
  // stops, while the text content works with the separate selection kept in textTabStops_.
  style_->TabStops() = ResolveNativeParagraphTabStops(
      paragraph_, effective, style_->FirstLineIndent().ToPoints(), style_->LeftIndent().ToPoints());
  textTabStops_ = SelectNativeRenderableTabStops(effective);
  // A marker with empty text is not stored, so Write shows none even when withMarker is set.
  if (marker && !marker->Text.empty()) {
    marker_ = marker;
    markerMetrics_ = ResolveNativeListMarkerMetrics(paragraph_, marker->Text, defaults, fontMap);
  }
}

void NativeTextPieceWriter::Write(INativePdfFlow& flow, const std::vector<word::WordParagraph>& runs,
                                  std::u16string_view text, bool withMarker, pdf::PdfAlign alignment,
                                  const NativeInlineImages* inlineImages, bool equationsInRuns) const {
  std::shared_ptr<pdf::PdfParagraphStyle> style = style_->Clone();
  NativeInlineListMarker marker;
  const bool markerShown = withMarker && marker_.has_value();
  if (markerShown) {
    // These steps build on each other: the indent changes the style, the alignment may adjust it
    // again, and the column width is read from the result. The metrics pointer refers to the
    // member, so the writer must outlive the call.
    ApplyNativeInlineListIndent(paragraph_, *style);
    if (markerMetrics_)
      ApplyNativeInlineListMarkerAlignment(paragraph_, *markerMetrics_, defaults_, fontMap_, *style);
    marker.Marker = *marker_;
    marker.Metrics = markerMetrics_ ? &*markerMetrics_ : nullptr;
    marker.ColumnWidth =
        ResolveNativeInlineListMarkerColumnWidth(paragraph_, marker.Metrics, defaults_, *style);
    marker.AlignMarker = true;
  }
  style->SetSpacingBefore(core::OfficeLength());
  style->SetSpacingAfter(core::OfficeLength());
  // Pictures in line are placed among the runs, so they force the runs to be projected even when
  // none has text to show. Otherwise, with no renderable run, the plain text is written.
  const bool projectRuns = (inlineImages != nullptr && !inlineImages->empty()) ||
                           std::any_of(runs.begin(), runs.end(), [&](const word::WordParagraph& run) {
                             return IsNativeRenderableTextRun(run, paragraph_);
                           });
  flow.Paragraph(
      [&](pdf::PdfParagraph& target) {
        AddNativeParagraphContent(target, paragraph_, runs, textTabStops_, projectRuns, text, defaults_,
                                  fontMap_, false, nullptr, markerShown ? &marker : nullptr, inlineImages,
                                  nullptr, equationsInRuns);
      },
      alignment, ResolveNativeParagraphDefaultColor(paragraph_), style);
}

void NativeTextPieceWriter::WriteEmptyLine(INativePdfFlow& flow, pdf::PdfAlign alignment) const {
  std::shared_ptr<pdf::PdfParagraphStyle> style = style_->Clone();
  style->SetSpacingBefore(core::OfficeLength());
  style->SetSpacingAfter(core::OfficeLength());
  flow.Paragraph(
      [&](pdf::PdfParagraph& target) {
        // Neither runs nor text are given; the last argument, which Write leaves false, asks for
        // the line all the same. The list marker is left out.
        AddNativeParagraphContent(target, paragraph_, {}, textTabStops_, false, u"", defaults_, fontMap_,
                                  true);
      },
      alignment, ResolveNativeParagraphDefaultColor(paragraph_), style);
}

}  // namespace marlune::convert
