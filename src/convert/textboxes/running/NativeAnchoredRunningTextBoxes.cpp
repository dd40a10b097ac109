/*
 * Draws anchored text boxes of a running story at their page positions, beside a paragraph that
 * stays ordinary text, but only when simple geometry proves that nothing collides.
 * TryPrepareNativeAnchoredRunningTextBoxParagraph measures the paragraph's own text as one
 * horizontal band and offers each box to TryAddNativeRunningTextBox, which checks content, frame
 * and fit before adding it to a canvas. One refusal drops the whole attempt.
 * TryRenderNativeAnchoredRunningTextBoxParagraph writes to the flow only after preparation
 * succeeded, so on false the caller can still render the paragraph another way.
 */
#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"

#include <algorithm>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/running/NativeRunningTextBoxFrame.h"
#include "convert/textboxes/running/NativeRunningTextBoxRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/layout/graphics/canvas/CanvasTextBoxes.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordTextBox.h"
#include "word/lists/WordListScopes.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using core::OfficeLength;

// An inch is 914400 EMU or 72 points, hence 12700; a distance of 114300 EMU is 9 pt.
constexpr double kEmuPerPoint = 12700;
constexpr ox::QName kAnchor{"wp:anchor"};
constexpr ox::QName kBodyPr{"wps:bodyPr"};
constexpr ox::QName kPrstTxWarp{"a:prstTxWarp"};
constexpr ox::QName kScene3d{"a:scene3d"};
constexpr ox::QName kSp3d{"a:sp3d"};
constexpr ox::QName kNormAutofit{"a:normAutofit"};
constexpr ox::QName kObject{"w:object"};

// A missing attribute does not differ, because its default is taken to be the plain value: a body
// without rot passes, one with rot="5400000" does not.
bool Differs(pugi::xml_node node, const char* name, std::string_view value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && std::string_view(attribute.value()) != value;
}

bool IsAnchoredAllowingOverlap(const word::WordTextBox& box) {
  const auto layout = word::WordDrawingLayoutReader::TryRead(box.Drawing());
  return layout && layout->PlacementKind == word::WordDrawingPlacementKind::Anchor && layout->AllowOverlap;
}

// A drawing whose layout cannot be read counts as 0 and so sorts among the lowest.
std::uint32_t StackingOrder(const word::WordTextBox& box) {
  const auto layout = word::WordDrawingLayoutReader::TryRead(box.Drawing());
  return layout ? layout->RelativeHeight : 0;
}

// The single paragraph of plain text a box must hold.
pugi::xml_node OnlyPlainParagraph(const word::WordTextBox& box) {
  const pugi::xml_node content = box.GetTextBoxContent();
  const pugi::xml_node paragraph = ox::FirstElement(content);
  // Any second element beside the paragraph, be it another paragraph or a table, rules the box
  // out.
  if (!ox::Is(paragraph, w::p) || ox::NextElement(paragraph)) return {};
  const bool nested = !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    return ox::Is(node, w::txbxContent) || ox::Is(node, w::drawing) || ox::Is(node, w::pict) ||
                   ox::Is(node, kObject)
               ? ox::WalkStep::Stop
               : ox::WalkStep::Descend;
  });
  // This sees only numbering set directly on the paragraph; the caller also asks GetListInfo.
  if (nested || ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::numPr)) return {};
  return paragraph;
}

// Text and at most one line break that ends it.
bool HasOnlyTextAndTrailingBreak(const std::vector<word::WordParagraph>& runs) {
  // The elements of all runs are gathered first, so that the last one means the last of the
  // paragraph and not of a run.
  std::vector<pugi::xml_node> elements;
  for (const word::WordParagraph& run : runs) {
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      if (!ox::Is(element, w::rPr)) elements.push_back(element);
    }
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const pugi::xml_node element = elements[i];
    if (ox::Is(element, w::t)) continue;
    // Text followed by a break passes; text, break, text fails at the break. A break without a
    // type counts as a line break, and an empty list passes.
    if (!ox::Is(element, w::br) || i + 1 != elements.size()) return false;
    const std::string_view type = element.attribute("w:type").value();
    if (type == "page" || type == "column") return false;
  }
  return true;
}

bool HasPlainBody(pugi::xml_node body) {
  // A shape without body properties is refused rather than given defaults.
  if (!body) return false;
  if (Differs(body, "rot", "0") || Differs(body, "vert", "horz") || Differs(body, "anchor", "t"))
    return false;
  if (body.attribute("numCol") && body.attribute("numCol").as_int() > 1) return false;
  if (const pugi::xml_node warp = ox::FirstChild(body, kPrstTxWarp)) {
    if (std::string_view(warp.attribute("prst").value()) != "textNoShape") return false;
  }
  return !ox::FirstChild(body, kScene3d) && !ox::FirstChild(body, kSp3d) &&
         !ox::FirstChild(body, kNormAutofit);
}

// The runs of the paragraph's own text: text runs as they are, and of a
// run that also holds a text box only its text elements.
std::optional<std::vector<word::WordParagraph>> OwnTextRuns(const word::WordParagraph& paragraph,
                                                            const std::vector<word::WordParagraph>& runs) {
  std::vector<word::WordParagraph> result;
  for (const word::WordParagraph& run : runs) {
    // Hidden runs are left out before their content is looked at, so nothing in them can make the
    // result fail.
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    const std::vector<pugi::xml_node> content = run.EnumerateEffectiveRunContent();
    bool onlyText = true;
    for (pugi::xml_node element : content)
      onlyText = onlyText && (ox::Is(element, w::rPr) || ox::Is(element, w::t));
    if (onlyText) {
      result.push_back(run);
      continue;
    }
    // Each element gets a view of its own: a run of text and a box yields one view with the text.
    // An element that is neither, such as a tab, gives up on the whole paragraph.
    for (pugi::xml_node element : content) {
      if (ox::Is(element, w::rPr)) continue;
      const word::WordParagraph view = run.CreateContentView({element});
      if (!view.GetTextBoxes().empty()) continue;
      if (!ox::Is(element, w::t)) return std::nullopt;
      result.push_back(view);
    }
  }
  return result;
}

}  // namespace

// The canvas is touched only in the last step, so every earlier refusal leaves it as it was. The
// section in defaults is dereferenced and must be set, which the preparing function checks.
bool TryAddNativeRunningTextBox(pdf::PdfPageCanvas& canvas, const word::WordTextBox& box,
                                const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
                                double bandStart, double bandWidth, const WordPdfExportOptions& options,
                                const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  const pugi::xml_node element = OnlyPlainParagraph(box);
  if (!element) return false;
  const word::WordParagraph paragraph(box.Document(), element);
  if (HasNativeParagraphBarTabs(paragraph) || word::WordDocumentTraversal::GetListInfo(paragraph) ||
      HasNativeEquations(paragraph))
    return false;
  const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  if (HasNativeUnsupportedRunningTextBoxRunPaint(paragraph, runs) || !HasOnlyTextAndTrailingBreak(runs))
    return false;
  const double pageWidth = pageSize.Width().ToPoints();
  const double pageHeight = pageSize.Height().ToPoints();
  const auto frame =
      TryGetNativeRunningTextBoxFrame(box, *defaults.RunningContentSection, options, pageWidth, pageHeight);
  if (!frame || !HasPlainBody(ox::FirstChild(box.WordprocessingShape(), kBodyPr))) return false;
  const pugi::xml_node anchor = ox::FirstChild(box.Drawing(), kAnchor);
  const double left = frame->X - anchor.attribute("distL").as_llong() / kEmuPerPoint;
  const double right = frame->X + frame->Width + anchor.attribute("distR").as_llong() / kEmuPerPoint;
  // The box is widened by its wrap distances and must share no horizontal stretch with the text,
  // at whatever height it stands. With X at 100 and 9 pt on the left, left is 91: a band from 20
  // to 91 touches and passes, one to 92 is refused.
  if (bandStart + bandWidth > left && right > bandStart) return false;
  const pdf::PdfCanvasTextBoxStylePtr style =
      TryCreateNativeRunningTextBoxStyle(box, paragraph, defaults, fontMap);
  if (!style) return false;
  const double paddingX = style->EffectivePaddingLeft() + style->EffectivePaddingRight();
  const double paddingY = style->EffectivePaddingTop() + style->EffectivePaddingBottom();
  if (paddingX >= frame->Width || paddingY >= frame->Height) return false;
  const pdf::PdfRunList pdfRuns =
      CreateNativeRunningTextBoxRuns(paragraph, runs, paragraph.Text(), defaults, fontMap);
  if (pdfRuns.empty()) return false;
  const std::optional<double> natural = MeasureNativeRunningTextWidth(pdfRuns, fontMap);
  // The text has to fit on one line between the paddings: a frame of 100 pt with 12 pt of padding
  // in all takes at most 88 pt. A width that cannot be measured is a refusal too.
  if (!natural || *natural > frame->Width - paddingX) return false;
  const auto measured =
      pdf::MeasureCanvasTextBox(pdfRuns, *style, frame->Width, frame->Height, *fontMap->Options());
  if (!measured || !measured->TextFits) return false;
  // A box in front could cover the body's first line, so its painted area must end above that
  // line's ink. Boxes behind the text skip the test.
  if (!frame->BehindDocument) {
    const std::optional<double> inkOffset =
        defaults.BodyTextInkTopOffset ? defaults.BodyTextInkTopOffset->Value() : std::nullopt;
    // Without a known ink offset the distance to the body cannot be proved, so the box is refused.
    if (!inkOffset) return false;
    if (measured->PaintWidth > 0 && measured->PaintHeight > 0) {
      const double paintLeft = frame->X + measured->PaintLeft;
      const double paintRight = paintLeft + measured->PaintWidth;
      // Paint wholly beyond the left or right page edge covers nothing and needs no vertical test.
      if (paintRight > 0 && pageWidth > paintLeft) {
        const double paintTop = frame->Y + measured->PaintTop;
        const double paintBottom = paintTop + measured->PaintHeight;
        const double bodyInkTop = margins.Top().ToPoints() + *inkOffset;
        // With a top margin of 72 pt and an ink offset of 3 pt the limit is 75: paint down to 75
        // passes, down to 80 is refused. Paint that starts at or below the page's foot does not
        // count.
        if (paintBottom > bodyInkTop && pageHeight > paintTop) return false;
      }
    }
  }
  const std::size_t before = canvas.Items().size();
  canvas.TextBox(pdfRuns, OfficeLength::FromPoints(frame->X), OfficeLength::FromPoints(frame->Y),
                 OfficeLength::FromPoints(frame->Width), OfficeLength::FromPoints(frame->Height), style);
  // The item count tells whether the call really added something.
  return canvas.Items().size() > before;
}

std::optional<NativeAnchoredRunningTextBoxParagraph> TryPrepareNativeAnchoredRunningTextBoxParagraph(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const pdf::PdfPageSize& pageSize, const WordPdfExportOptions* options,
    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  if (defaults.RunningContentSection == nullptr || defaults.RunningStoryHasDisallowedTextBoxPeers)
    return std::nullopt;
  // Every line of a running story is offered here on every page: most hold
  // no text box at all.
  if (!ox::FirstDescendant(paragraph.Paragraph(), w::txbxContent)) return std::nullopt;
  // The geometry below assumes a left-aligned line starting at the indent; a marker, an equation
  // or another alignment would move the text away from the measured band.
  if (word::WordDocumentTraversal::GetListInfo(paragraph) || HasNativeEquations(paragraph) ||
      ResolveNativeParagraphAlign(paragraph, true) != pdf::PdfAlign::Left)
    return std::nullopt;
  const WordPdfExportOptions fallback;
  const WordPdfExportOptions& exportOptions = options != nullptr ? *options : fallback;
  exportOptions.CancellationToken.ThrowIfCancellationRequested();
  std::vector<word::WordTextBox> boxes = GetNativeVisibleTextBoxes(paragraph, runs);
  if (boxes.empty()) return std::nullopt;
  // Several boxes may cover each other, which is accepted only when each is anchored and allows
  // overlap. A single box needs neither.
  if (boxes.size() > 1 && !std::all_of(boxes.begin(), boxes.end(), IsAnchoredAllowingOverlap))
    return std::nullopt;
  std::optional<std::vector<word::WordParagraph>> views = OwnTextRuns(paragraph, runs);
  // At least one view must show text, which is why the rendering step can always project the runs.
  if (!views || std::none_of(views->begin(), views->end(), [&](const word::WordParagraph& view) {
        return IsNativeRenderableTextRun(view, paragraph);
      }))
    return std::nullopt;
  auto style = CreateNativeParagraphPdfStyle(paragraph, *views, defaults, fontMap).Style;
  const word::WordSection& section = *defaults.RunningContentSection;
  const pdf::PdfPageMargins margins = GetNativeMargins(section, exportOptions, 0, 0);
  // With mirrored, unequal margins the text starts at a different place on facing pages, so one
  // band could not hold for both.
  if (ShouldMirrorNativeMargins(section, exportOptions) && margins.Left() != margins.Right())
    return std::nullopt;
  // A hanging first line takes its indent back: 72 + 18 - 18 starts the band at 72 pt.
  const double bandStart =
      margins.Left().ToPoints() + style->LeftIndent().ToPoints() + style->FirstLineIndent().ToPoints();
  std::u16string text;
  for (const word::WordParagraph& view : *views) text += view.Text();
  const std::optional<double> bandWidth = MeasureNativeRunningTextWidth(
      CreateNativeRunningTextBoxRuns(paragraph, *views, text, defaults, fontMap), fontMap);
  if (!bandWidth) return std::nullopt;
  const pdf::PdfRunningContentContext* context = defaults.RunningContentContext;
  // The right edge comes from the running content's width when there is a context, else from the
  // page: 72 + 468 and 612 - 72 both give 540, less the right indent.
  const double rightLimit = (context != nullptr ? margins.Left().ToPoints() + context->ContentWidth.ToPoints()
                                                : pageSize.Width().ToPoints() - margins.Right().ToPoints()) -
                            style->RightIndent().ToPoints();
  // Text that would wrap has no single band to test boxes against, so it is refused.
  if (bandStart + *bandWidth > rightLimit) return std::nullopt;
  // Lower boxes come first and are painted first; the stable sort keeps boxes of equal height in
  // source order.
  std::stable_sort(boxes.begin(), boxes.end(), [](const word::WordTextBox& a, const word::WordTextBox& b) {
    return StackingOrder(a) < StackingOrder(b);
  });
  pdf::PdfPageCanvas front;
  pdf::PdfPageCanvas behind;
  for (const word::WordTextBox& box : boxes) {
    exportOptions.CancellationToken.ThrowIfCancellationRequested();
    const auto layout = word::WordDrawingLayoutReader::TryRead(box.Drawing());
    const bool behindText = layout && layout->BehindDocument;
    // Both canvases are local, so boxes already added vanish with them when a later one is
    // refused.
    if (!TryAddNativeRunningTextBox(behindText ? behind : front, box, pageSize, margins, bandStart,
                                    *bandWidth, exportOptions, defaults, fontMap))
      return std::nullopt;
  }
  // Boxes behind the text paint before the page's text, the others over it.
  pdf::PdfCanvasItemList items;
  if (!behind.Items().empty())
    items.push_back(std::make_shared<pdf::PdfCanvasBehindTextItem>(0, behind.Items()));
  items.insert(items.end(), front.Items().begin(), front.Items().end());
  return NativeAnchoredRunningTextBoxParagraph{std::move(*views), std::move(style),
                                               std::make_shared<pdf::PdfCanvasBlock>(std::move(items))};
}

bool TryRenderNativeAnchoredRunningTextBoxParagraph(
    INativePdfFlow& flow, const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const WordPdfExportOptions* options, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
    const word::WordParagraph* next) {
  // Preparation can do without a context, rendering cannot, so this is checked before any
  // measuring.
  if (defaults.RunningContentContext == nullptr) return false;
  std::optional<NativeAnchoredRunningTextBoxParagraph> prepared =
      TryPrepareNativeAnchoredRunningTextBoxParagraph(paragraph, runs, flow.PageSize(), options, defaults,
                                                      fontMap);
  if (!prepared) return false;
  std::u16string text;
  for (const word::WordParagraph& view : prepared->Runs) text += view.Text();
  // Spacing has to be settled before the paragraph is handed over. Each side is dropped on its
  // own, depending on the following paragraph for the space after.
  if (ShouldSuppressNativeContextualSpacingAfter(paragraph, next))
    prepared->Style->SetSpacingAfter(OfficeLength());
  if (ShouldSuppressNativeContextualSpacingBefore(paragraph))
    prepared->Style->SetSpacingBefore(OfficeLength());
  // The canvas is handed over ahead of the paragraph; its items carry their page positions from
  // the frames and take none from the text.
  flow.Canvas(prepared->Canvas);
  flow.Paragraph(
      [&](pdf::PdfParagraph& target) {
        // No tab stops are passed, since OwnTextRuns lets no tab element through.
        AddNativeParagraphContent(target, paragraph, prepared->Runs, {}, true, text, defaults, fontMap,
                                  false);
      },
      pdf::PdfAlign::Left, std::nullopt, prepared->Style);
  return true;
}

}  // namespace marlune::convert
