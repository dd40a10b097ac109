/*
 * Draws a text box as a bordered panel by laying out its paragraphs in a small flow of their own
 * inside the panel. RenderNativeTextBox checks the depth, picks the paragraphs, builds the style
 * from the box's fill, size and anchoring, and then opens the panel. Each paragraph is either
 * handed to the mixed renderer, when it holds visible boxes itself, or written as block pictures
 * followed by text through NativeTextPieceWriter. The depth travels along unchanged, so inner
 * boxes can be counted against the limit. Plain text is used only when no paragraph was found.
 */
#include "convert/textboxes/NativeTextBoxPanels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/columns/NativePdfColumnFlow.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/NativeMixedTextBoxes.h"
#include "convert/textboxes/NativeTextPieces.h"
#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

const core::OfficeColor kTextBoxBorderColor{0, 0, 0, 255};
// Both paddings also enter the height and width sums of the panel style, so the drawn size follows
// when they change.
constexpr double kPanelPaddingX = 6;
constexpr double kPanelPaddingY = 4;
// The least room a panel keeps for its text inside the paddings: a box
// narrower than its paddings (a thin label, a box of turned text) would
// leave the panel no content width, which the layout refuses.
constexpr double kMinimumContentWidth = 36;

// The paragraphs the panel holds: the box's own paragraphs when one of them
// shows text or is a list item; otherwise the paragraphs among the content's
// elements as the model reads them, one per w:p (those of tables and
// controls inside add nothing then).
std::vector<word::WordParagraph> PanelParagraphs(const word::WordTextBox& box,
                                                 const NativeListMarkerLookup* listMarkers) {
  std::vector<word::WordParagraph> paragraphs = GetNativeTextBoxParagraphs(box);
  if (HasNativeRenderableTextBoxText(paragraphs)) return paragraphs;
  // An item without text still shows its marker, so one hit keeps the whole list. Without a lookup
  // no marker can be found and this step is skipped.
  if (listMarkers != nullptr) {
    for (const word::WordParagraph& paragraph : paragraphs) {
      if (listMarkers->Find(paragraph)) return paragraphs;
    }
  }
  paragraphs.clear();
  // Reached when neither text nor a marker was found, for example when the box holds only
  // pictures; the elements are collapsed first so that a paragraph is not taken once for each of
  // its parts.
  for (const auto& element : CollapseNativeParagraphElements(box.GetWordElements())) {
    if (element->Kind() == word::WordElementKind::Paragraph)
      paragraphs.push_back(static_cast<const word::WordParagraph&>(*element));
  }
  return paragraphs;
}

// The order matters: nested boxes take the whole paragraph away first, then block pictures are
// drawn, and the text with its in-line pictures comes last.
void RenderPanelParagraph(NativePdfColumnFlow& flow, const word::WordParagraph& item, int depth,
                          WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                          NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers) {
  const word::WordParagraph paragraph(item.Document(), item.Paragraph());
  const std::vector<word::WordParagraph> runs = GetNativeRunningContentRuns(paragraph, defaults);
  const std::optional<NativeListMarker> marker =
      listMarkers != nullptr ? listMarkers->Find(paragraph) : std::nullopt;
  // The marker goes along because the mixed renderer writes the text pieces itself. No following
  // paragraph is given, and the depth is still that of the box being drawn.
  if (!GetNativeVisibleTextBoxes(paragraph, runs).empty()) {
    RenderNativeMixedTextBoxes(flow, paragraph, runs, marker, options, defaults, fontMap, nullptr, depth,
                               listMarkers);
    return;
  }
  bool renderable = false;
  for (const word::WordParagraph& run : runs)
    renderable = renderable || IsNativeRenderableTextRun(run, paragraph);
  std::u16string text = paragraph.Text();
  // Text that no renderable run shows is dropped unless it qualifies as direct text; an empty
  // string then tells the later steps that there is nothing to write.
  if (!renderable && !ShouldRenderNativeDirectText(paragraph, runs, text)) text.clear();
  const pdf::PdfAlign alignment = ResolveNativeParagraphAlign(paragraph, false);
  // Pictures as the body draws them: those in line go into the text, the
  // others are blocks of the panel before it; a paragraph of pictures only
  // is its pictures.
  const NativeParagraphPictures pictures = CollectNativeParagraphPictures(paragraph, runs);
  const NativeInlineImages inlineImages =
      CreateNativeFlowInlineImages(paragraph, runs, pictures, !HasNativeEquations(paragraph), options);
  const bool blocks = RenderNativeParagraphImages(flow, pictures, alignment, options, inlineImages, nullptr);
  const NativeTextPieceWriter writer(paragraph, runs, marker, defaults, fontMap);
  // The bar tabs are looked up in the style the writer resolved, so the writer has to exist before
  // this call.
  RecordNativeParagraphBarTabDiagnostics(paragraph, writer.Style().TabStops(), options, "text-box paragraph",
                                         false);
  // Only a paragraph whose pictures were already drawn as blocks may end here. An empty paragraph
  // without pictures has blocks false and still goes through Write.
  if (blocks && !renderable && text.empty() && inlineImages.empty() && !marker) return;
  writer.Write(flow, runs, text, true, alignment, &inlineImages);
}

}  // namespace

pdf::PdfAlign MapNativeTextBoxBoxAlign(word::WordTextBoxHorizontalAlignment alignment) {
  switch (alignment) {
    case word::WordTextBoxHorizontalAlignment::Center:
      return pdf::PdfAlign::Center;
    // The page's side is not known here, so outside means right on every page.
    case word::WordTextBoxHorizontalAlignment::Right:
    case word::WordTextBoxHorizontalAlignment::Outside:
      return pdf::PdfAlign::Right;
    default:
      return pdf::PdfAlign::Left;
  }
}

pdf::PdfPanelStylePtr CreateNativeTextBoxPanelStyle(const word::WordTextBox& box) {
  auto style = std::make_shared<pdf::PdfPanelStyle>();
  style->Background = box.FillColor();
  style->BorderColor = kTextBoxBorderColor;
  style->SetBorderWidth(core::OfficeLength::FromPoints(0.75));
  style->SetPaddingX(core::OfficeLength::FromPoints(kPanelPaddingX));
  style->SetPaddingY(core::OfficeLength::FromPoints(kPanelPaddingY));
  style->SetSpacingAfter(core::OfficeLength::FromPoints(6));
  style->SetAlign(MapNativeTextBoxBoxAlign(box.HorizontalAlignment()));
  // A box that does not grow with its text keeps its height, text cut.
  const std::int64_t height = box.Height();
  // Equal minimum and maximum fix the content height. A box 50 pt tall gets 50 - 8 = 42 pt; one of
  // 6 pt would give -2 and is held at 0.
  if (height > 0 && !box.GrowsWithText()) {
    const double content = std::max(0.0, core::OfficeLength(height).ToPoints() - 2 * kPanelPaddingY);
    style->SetMinimumContentHeight(content);
    style->SetMaximumContentHeight(content);
  }
  const std::int64_t width = box.Width();
  // The least width is 2 * 6 + 36 = 48 pt, compared in EMU: a box 20 pt wide becomes 48 pt, one of
  // 200 pt stays. Without a width no maximum is set.
  if (width > 0) {
    const core::OfficeLength least =
        core::OfficeLength::FromPoints(2 * kPanelPaddingX + kMinimumContentWidth);
    style->SetMaxWidth(core::OfficeLength(std::max(width, least.Emu())));
  }
  return style;
}

void EnsureNativeTextBoxDepth(int depth) {
  // Depth 16 still passes and 17 throws. The caller checks before it reads the box's paragraphs,
  // so recursion stops before any further work.
  if (depth > kMaxNativeTextBoxNesting)
    throw core::InvalidDataError("Text-box nesting exceeds the supported limit of " +
                                 std::to_string(kMaxNativeTextBoxNesting) + " levels.");
}

void RenderNativeTextBox(INativePdfFlow& flow, const word::WordTextBox& box, int depth,
                         const std::optional<std::u16string>& plainText, WordPdfExportOptions* options,
                         const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                         const NativeListMarkerLookup* listMarkers) {
  EnsureNativeTextBoxDepth(depth);
  const std::vector<word::WordParagraph> paragraphs = PanelParagraphs(box, listMarkers);
  const pdf::PdfPanelStylePtr style = CreateNativeTextBoxPanelStyle(box);
  if (!paragraphs.empty()) {
    const pdf::PdfPageSize pageSize = flow.PageSize();
    // The builder captures the locals by reference, so it must run before this function returns.
    // The column flow lets the paragraph code write into the panel as it would into a page, with
    // the outer page size.
    flow.Panel(
        [&](pdf::PdfContentBuilder& content) {
          NativePdfColumnFlow inner(content, pageSize);
          for (const word::WordParagraph& paragraph : paragraphs)
            RenderPanelParagraph(inner, paragraph, depth, options, defaults, fontMap, listMarkers);
        },
        style);
    return;
  }
  if (!plainText || core::text::IsBlank(*plainText)) return;
  flow.PanelParagraph(
      [&](pdf::PdfParagraph& target) {
        target.AddRun(target.CreateRun(NormalizeNativeDirectText(*plainText)));
      },
      style, pdf::PdfAlign::Left, std::nullopt, nullptr);
}

}  // namespace marlune::convert
