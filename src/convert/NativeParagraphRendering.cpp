/*
 * Turns one body paragraph into calls on a PDF flow. It gathers the runs, measures their fonts,
 * builds a paragraph style and adjusts that same style object for tabs, lists and contextual
 * spacing. The paragraph then leaves by one of three exits: as an empty paragraph, as a heading or
 * as plain text. The style must be complete before any of these exits, since each one hands it on.
 */
#include "convert/NativeParagraphRendering.h"

#include <memory>
#include <string>
#include <vector>

#include "convert/INativePdfFlow.h"
#include "convert/NativeBodyParagraphDiagnostics.h"
#include "convert/NativeContentRuns.h"
#include "convert/NativeDirectText.h"
#include "convert/NativeDocumentStartSpacing.h"
#include "convert/NativeEmptyParagraphs.h"
#include "convert/NativeFlowBreaks.h"
#include "convert/NativeHeadingLevel.h"
#include "convert/NativeHeadingRendering.h"
#include "convert/NativeHeadingText.h"
#include "convert/NativeParagraphContent.h"
#include "convert/NativeParagraphFontSizes.h"
#include "convert/NativeParagraphStyle.h"
#include "convert/NativeParagraphStyleDefaults.h"
#include "convert/NativeRunStyleCache.h"
#include "convert/NativeTabStops.h"
#include "convert/NativeTextRunFont.h"
#include "convert/lists/NativeInlineListMarker.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "core/office/OfficeLength.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

// A heading without a colour of its own is drawn black.
const core::OfficeColor kHeadingDefaultColor{0, 0, 0, 255};

}  // namespace

void RenderNativeParagraph(INativePdfFlow& flow, const word::WordParagraph& element,
                           WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const word::WordParagraph* next,
                           const std::optional<NativeListMarker>& listMarker) {
  if (!element.Paragraph()) return;
  // The element list gives one facade per w:p, bound to its first item;
  // the paragraph itself is the whole w:p.
  const word::WordParagraph paragraph(element.Document(), element.Paragraph());
  // A paragraph that just carries a section mark draws nothing, so it returns before any break or
  // diagnostic is produced.
  if (word::WordParagraph::IsSectionMarkOnly(paragraph.Paragraph())) return;
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  // A true result means the paragraph has already been rendered around its breaks; going on would
  // draw it twice.
  if (TryRenderNativeParagraphFlowBreaks(flow, paragraph, runs, options, defaults, fontMap, next)) return;
  if (HasNativePageBreakBefore(paragraph)) flow.PageBreak(false);
  RecordNativeBodyParagraphDiagnostics(paragraph, runs, options, "body paragraph");

  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, fontMap, styles);
  const std::shared_ptr<pdf::PdfParagraphStyle> style =
      CreateNativeParagraphStyle(paragraph, metrics, defaults);
  // Tab stops depend on the indents, so the style has to exist first; they are resolved from the
  // indents as they stand before the list branches below change them.
  style->TabStops() = ResolveNativeParagraphTabStops(paragraph, style->FirstLineIndent().ToPoints(),
                                                     style->LeftIndent().ToPoints());
  const bool inlineMarker = listMarker && !listMarker->Text.empty();
  std::optional<NativeListMarkerMetrics> markerMetrics;
  // A list item whose marker has no text still gets its list indent, but no marker column. With
  // marker text the inline indent is applied first and the marker's alignment then works on that
  // indented style.
  if (listMarker && !inlineMarker) ApplyNativeMarkerlessListIndent(paragraph, *style);
  if (inlineMarker) {
    markerMetrics = ResolveNativeListMarkerMetrics(paragraph, listMarker->Text, defaults, fontMap);
    ApplyNativeInlineListIndent(paragraph, *style);
    if (markerMetrics)
      ApplyNativeInlineListMarkerAlignment(paragraph, *markerMetrics, defaults, fontMap, *style);
  }

  bool renderableRuns = false;
  for (const word::WordParagraph& run : runs)
    renderableRuns = renderableRuns || IsNativeRenderableTextRun(run, paragraph);
  const std::u16string text = paragraph.Text();
  // The whole text is kept when some run can be rendered or when the direct text check asks for
  // it. An empty string here means there is nothing to draw but perhaps a marker.
  const std::u16string directText =
      renderableRuns || ShouldRenderNativeDirectText(paragraph, runs, text) ? text : std::u16string();

  // Contextual spacing must be cleared before the empty paragraph exit, so that empty paragraphs
  // drop it too.
  if (ShouldSuppressNativeContextualSpacingAfter(element, next)) {
    style->SetSpacingAfter(core::OfficeLength());
  }
  if (ShouldSuppressNativeContextualSpacingBefore(element)) style->SetSpacingBefore(core::OfficeLength());

  // A list item with a visible marker is not treated as empty, even when it has no text.
  if (!renderableRuns && directText.empty() && !inlineMarker) {
    RenderNativeEmptyParagraph(flow, paragraph, *style, defaults, metrics);
    return;
  }

  const pdf::PdfAlign alignment = ResolveNativeParagraphAlign(paragraph, true);
  const std::optional<core::OfficeColor> defaultColor = ResolveNativeParagraphDefaultColor(paragraph);
  // The marker stands in its column up to the body, as Word lays it out.
  NativeInlineListMarker marker;
  if (inlineMarker) {
    marker.Marker = *listMarker;
    // Points into the local optional, so markerMetrics must outlive each use of marker.
    marker.Metrics = markerMetrics ? &*markerMetrics : nullptr;
    marker.ColumnWidth =
        ResolveNativeInlineListMarkerColumnWidth(paragraph, marker.Metrics, defaults, *style);
    marker.AlignMarker = true;
  }
  // Captures locals by reference, so the callback may run only while this function is still
  // active.
  const auto build = [&](pdf::PdfParagraph& target) {
    AddNativeParagraphContent(target, paragraph, runs, renderableRuns, directText, defaults, fontMap, false,
                              nullptr, inlineMarker ? &marker : nullptr);
  };

  // List items get level 0 and so are drawn as plain paragraphs, whatever heading level they have.
  const int headingLevel = listMarker ? 0 : GetNativeTableOfContentsHeadingLevel(paragraph);
  const std::u16string headingText =
      headingLevel > 0 ? GetNativeHeadingText(directText, runs, paragraph, styles) : std::u16string();
  if (headingLevel > 0 && !core::text::IsBlank(headingText)) {
    // Word keeps a heading's spacing before even at the top of the first
    // page; the start spacing carries it there.
    if (RenderNativeDocumentStartSpacing(flow, paragraph, style->SpacingBefore().ToPoints())) {
      // The spacing has just been emitted on its own; leaving it in the style would add it a
      // second time.
      style->SetSpacingBefore(core::OfficeLength());
    }
    const pdf::PdfAlign headingAlignment =
        style->UseWordJustificationSpacing() ? alignment : ResolveNativeParagraphAlign(paragraph, false);
    RenderNativeHeading(flow, headingLevel, headingText, build, headingAlignment,
                        defaultColor.value_or(kHeadingDefaultColor), paragraph, *style, defaults, fontMap,
                        metrics);
    return;
  }
  flow.Paragraph(build, alignment, defaultColor, style);
}

}  // namespace marlune::convert
