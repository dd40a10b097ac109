/*
 * Finds the footnote references in the piece of a block that has to come onto the page first,
 * before the block itself is placed. FirstVisualFootnoteSegments chooses by block kind, the
 * helpers wrap the content at the given width and collect the citing segments of the leading
 * lines, and panels and semantic groups recurse through FirstNestedFootnoteSegments.
 * FootnoteReferenceSegments and CitedFootnotesOf convert between note definitions and such
 * segments.
 */
#include "pdf/layout/notes/FirstFootnoteSegments.h"

#include <algorithm>

#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/headings/HeadingPreparation.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// Segments are copied in reading order, and a note cited twice is added twice. The count may
// exceed the number of lines.
void AppendCiting(const std::vector<RichLine>& lines, std::size_t count, FootnoteSegments& segments) {
  for (std::size_t i = 0; i < std::min(count, lines.size()); ++i)
    for (const RichSeg& segment : lines[i].Segments)
      if (segment.Fields().ExtrasOrNone().FootnoteReference) segments.push_back(segment);
}

// All lines of a kept or short paragraph, else its orphan minimum.
FootnoteSegments FirstParagraphSegments(LayoutContext& context, const RichParagraphBlock& block, double width,
                                        double x) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, width, x);
  const std::vector<RichLine>& lines = WrapParagraphForFrame(context, block, metrics, frame)->Lines;
  const PdfParagraphStyle* style = metrics.Style;
  // Raising the minimum to 1 also keeps a zero or negative setting from becoming a huge value in
  // the unsigned cast.
  const auto orphans =
      static_cast<std::size_t>(style != nullptr ? std::max(1, ResolveMinimumOrphanLines(*style)) : 1);
  const auto widows =
      static_cast<std::size_t>(style != nullptr ? std::max(1, ResolveMinimumWidowLines(*style)) : 1);
  std::size_t count = std::min(orphans, lines.size());
  // With two orphan and two widow lines, a paragraph of three lines cannot be cut and counts
  // whole, while one of four can leave its first two lines behind and counts those.
  if ((style != nullptr && style->KeepTogether()) || lines.size() < orphans + widows) count = lines.size();
  FootnoteSegments segments;
  AppendCiting(lines, count, segments);
  return segments;
}

FootnoteSegments FirstHeadingSegments(const LayoutContext& context, const HeadingBlock& block, double width,
                                      double x) {
  const HeadingFlowMetrics metrics = PrepareHeadingFlowMetrics(context, block);
  const RichWrapResult wrapped =
      WrapHeadingForFrame(context, block, metrics, GetHeadingTextFrame(metrics.Style, width, x));
  FootnoteSegments segments;
  AppendCiting(wrapped.Lines, 1, segments);
  return segments;
}

FootnoteSegments FirstListSegments(LayoutContext& context, const PdfListBlock& list, double width) {
  FootnoteSegments segments;
  const PreparedListLayoutPtr layout = PrepareListLayout(context, list, width);
  // An empty list or a first item without text cites nothing here; notes of later items are not
  // looked at, since those items may move to another page.
  if (!layout->Items.empty() && layout->Items.front().Text)
    AppendCiting(layout->Items.front().Text->Lines(), 1, segments);
  return segments;
}

FootnoteSegments FirstPanelSegments(LayoutContext& context, const ContainerBlock& block, double width,
                                    double x) {
  const std::shared_ptr<const PdfPanelStyle> style = ResolveContainerStyle(context, block);
  const ContainerFrame frame = ResolveContainerFrame(*style, width, x);
  // The content is wrapped at the panel's inner width and starts inside its padding: a frame at 50
  // with a padding of 8 puts it at 58.
  return FirstNestedFootnoteSegments(context, block.Blocks(), frame.ContentWidth,
                                     frame.X + style->PaddingX().ToPoints());
}

}  // namespace

FootnoteSegments FootnoteReferenceSegments(const std::vector<PdfFootnoteDefinitionPtr>& notes) {
  FootnoteSegments segments;
  std::vector<const PdfFootnoteDefinition*> seen;
  for (const PdfFootnoteDefinitionPtr& note : notes) {
    // Notes are compared by identity, so two definitions with equal content both get a segment.
    // Null entries are skipped.
    if (!note || std::find(seen.begin(), seen.end(), note.get()) != seen.end()) continue;
    seen.push_back(note.get());
    auto extras = std::make_shared<RichSegExtras>();
    extras->FootnoteReference = note;
    RichSegFields fields;
    fields.Extras = std::move(extras);
    segments.emplace_back(std::move(fields));
  }
  return segments;
}

// The pointers do not own the notes, so the definitions must be kept alive by the segments or
// another holder while the result is used.
std::vector<const PdfFootnoteDefinition*> CitedFootnotesOf(const FootnoteSegments& segments) {
  std::vector<const PdfFootnoteDefinition*> cited;
  for (const RichSeg& segment : segments)
    if (const auto& note = segment.Fields().ExtrasOrNone().FootnoteReference) cited.push_back(note.get());
  return cited;
}

FootnoteSegments FirstVisualFootnoteSegments(LayoutContext& context, const IPdfBlock& block, double width,
                                             double x) {
  // The casts below rely on Kind matching the block's class; both list kinds share PdfListBlock.
  switch (block.Kind()) {
    case PdfBlockKind::RichParagraph:
      return FirstParagraphSegments(context, static_cast<const RichParagraphBlock&>(block), width, x);
    case PdfBlockKind::Heading:
      return FirstHeadingSegments(context, static_cast<const HeadingBlock&>(block), width, x);
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
      return FirstListSegments(context, static_cast<const PdfListBlock&>(block), width);
    case PdfBlockKind::Container:
      return FirstPanelSegments(context, static_cast<const ContainerBlock&>(block), width, x);
    case PdfBlockKind::Table:
      return GetFirstTableFootnoteSegments(context, static_cast<const TableBlock&>(block));
    case PdfBlockKind::Semantic:
      // A semantic group adds no frame of its own here, so width and x pass through unchanged.
      return FirstNestedFootnoteSegments(context, static_cast<const SemanticBlock&>(block).Blocks(), width,
                                         x);
    default:
      return {};
  }
}

FootnoteSegments FirstNestedFootnoteSegments(LayoutContext& context, const PdfBlockList& blocks, double width,
                                             double x) {
  // Null entries are passed over like markers. The search stops at the first visual block even if
  // it cites nothing, because later blocks are not part of the piece that must come first.
  const auto first = std::find_if(blocks.begin(), blocks.end(), [](const PdfBlockPtr& block) {
    return block && !IsNonVisualFlowMarker(*block);
  });
  return first == blocks.end() ? FootnoteSegments{} : FirstVisualFootnoteSegments(context, **first, width, x);
}

}  // namespace marlune::pdf
