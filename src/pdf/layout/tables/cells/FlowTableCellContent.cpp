#include "pdf/layout/tables/cells/FlowTableCellContent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/paintchecks/TableCellPaintDiagnostics.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/OrientedTableCellContent.h"
#include "pdf/layout/tables/cells/TableCellContentFrame.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLinks.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/layout/tables/cells/TableCellStructure.h"
#include "pdf/layout/tables/cells/TableCellTextClip.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/contained/ContainedCellPainting.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

// How far the clip of a cell's text reaches beyond the cell, unless the
// style clips to the inked area.
constexpr double kTextBleed = 2;

double VerticalAlignmentOffset(PdfCellVerticalAlign alignment, double slack) noexcept {
  switch (alignment) {
    case PdfCellVerticalAlign::Middle:
      return slack * 0.5;
    case PdfCellVerticalAlign::Bottom:
      return slack;
    default:
      return 0;
  }
}

// Whether the runs stand next to each other, in order, in the cell's runs
// at or after from; from moves past them when they do.
bool StandsInCellRuns(const PdfRunList& cellRuns, const PdfRunList& runs, std::size_t& from) {
  if (runs.empty()) return true;
  const auto first =
      std::find(cellRuns.begin() + static_cast<std::ptrdiff_t>(from), cellRuns.end(), runs.front());
  if (static_cast<std::size_t>(cellRuns.end() - first) < runs.size() ||
      !std::equal(runs.begin(), runs.end(), first))
    return false;
  from = static_cast<std::size_t>(first - cellRuns.begin()) + runs.size();
  return true;
}

// Marking a run is the same alone or among others, and marking it twice
// adds nothing: a paragraph whose runs the cell's runs hold is marked with
// them.
void MarkCellFonts(LayoutContext& context, const TableCellLayout& cell, bool bold) {
  MarkRichFonts(context, cell.Runs, bold);
  std::size_t from = 0;
  for (const PdfTableCellParagraphPtr& paragraph : cell.Paragraphs) {
    if (!StandsInCellRuns(cell.Runs, paragraph->Runs(), from))
      MarkRichFonts(context, paragraph->Runs(), bold);
  }
}

// The painted lines' starts from the content left edge and their measured
// widths.
void ExpandClipToLines(const std::vector<RichLine>& lines, const std::optional<std::vector<double>>& xOffsets,
                       double contentLeft, PdfPaintBox& clip) {
  std::vector<double> widths;
  widths.reserve(lines.size());
  for (const RichLine& line : lines) widths.push_back(MeasureRichLineWidth(line));
  std::vector<double> offsets = xOffsets ? *xOffsets : std::vector<double>();
  offsets.resize(lines.size(), 0.0);
  ExpandTableCellTextClip(offsets, widths, contentLeft, clip);
}

// The area both boxes cover; empty when they do not meet.
PdfPaintBox IntersectBoxes(const PdfPaintBox& a, const PdfPaintBox& b) noexcept {
  const double x = std::max(a.X, b.X);
  const double y = std::max(a.Y, b.Y);
  return {x, y, std::max(0.0, std::min(a.Right(), b.Right()) - x), std::max(0.0, std::min(a.Top(), b.Top()) - y)};
}

// A viewport cell's pictures and drawings are cut to its window: those
// outside it are left out, the others drawn inside a clip of it.
void RenderViewportCellObjects(LayoutContext& context, PdfAlign alignment, const TableCellLayout& cell,
                               double contentLeft, double contentWidth, double top, const PdfPaintBox& window) {
  ContentStreamBuilder builder(context.content);
  builder.SaveState().Rectangle(window.X, window.Y, window.Width, window.Height).ClipPath();
  context.content += " n\n";
  RenderTableCellObjects(context, alignment, cell, contentLeft, contentWidth, top, window, true);
  ContentStreamBuilder(context.content).RestoreState();
}

}  // namespace

PdfStandardFont GetTableCellTextFont(const PdfCreateOptions& options, bool bold) noexcept {
  const PdfStandardFont regular = PdfWriter::ChooseNormal(options.DefaultFont());
  return bold ? PdfWriter::ChooseBold(regular) : regular;
}

FlowTableCellTextFrame PrepareFlowTableCellTextFrame(LayoutContext& context,
                                                     const FlowTableCellPaint& paint) {
  const PdfTableStyle& style = *paint.Style;
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  FlowTableCellTextFrame frame;
  const TableCellContentFrame content =
      GetTableCellContentFrame(cell, paint.CellX, paint.RowTop, paint.CellWidth, paint.CellHeight);
  frame.FrameX = content.X;
  frame.FrameTop = content.Y;
  frame.FrameWidth = content.Width;
  frame.FrameHeight = content.Height;
  const double top = GetTableCellPaddingTop(style, paint.Row, cell.Column);
  const double bottom = GetTableCellPaddingBottom(style, paint.Row, cell.Column);
  const double available = std::max(0.0, frame.FrameHeight - top - bottom - paint.VerticalOffset.value_or(0));
  if (cell.IsRotated()) {
    frame.LineCount = paint.StartLine == 0 ? 1 : 0;
  } else {
    TableCellLineFit fit;
    fit.FirstLine = paint.StartLine;
    fit.LineLimit = paint.LineCount;
    fit.DefaultLineHeight = paint.Leading;
    fit.AvailableHeight = available;
    fit.IgnoreHeight = style.ClipCellTextToRowHeight;
    frame.LineCount = LimitTableCellLineCountToHeight(layout, fit);
  }
  frame.ContentWidth = frame.FrameWidth - GetTableCellPaddingLeft(style, paint.Row, cell.Column) -
                       GetTableCellPaddingRight(style, paint.Row, cell.Column);
  frame.VerticalOffset = paint.VerticalOffset.value_or(0);
  if (frame.LineCount > 0) {
    frame.TextHeight = MeasureTableCellTextHeight(layout, paint.StartLine, frame.LineCount, paint.Leading);
    if (!paint.VerticalOffset) {
      const double content = MeasureTableCellContentHeight(layout, paint.StartLine, cell, frame.LineCount,
                                                           paint.Leading, frame.ContentWidth);
      frame.VerticalOffset = VerticalAlignmentOffset(
          GetTableCellVerticalAlignment(style, paint.Row, cell.Column), std::max(0.0, available - content));
    }
  }
  frame.TextTop = frame.FrameTop - top - frame.VerticalOffset;
  PdfCreateOptions& options = *context.currentOptions;
  frame.FirstBaseline =
      frame.TextTop - (paint.StartLine == 0 ? layout.TopSpacing() : 0) -
      GetAscenderForOptions(GetTableCellTextFont(options, paint.Bold), &options, paint.FontSize) +
      style.RowBaselineOffset().ToPoints();
  return frame;
}

namespace {

// The segment's lines, clipped to the cell and marked as what the
// registration marks; the number painted.
std::int32_t PaintFlowTableCellLines(LayoutContext& context, const FlowTableCellPaint& paint,
                                     const FlowTableCellTextFrame& frame, PdfAlign alignment,
                                     const StructureRegistration& marked) {
  const PdfTableStyle& style = *paint.Style;
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  if (frame.LineCount <= 0) return 0;

  const auto paragraph = RichParagraphBlock::ForSnapshot(
      std::make_shared<const PdfRunList>(StripRunLinksWhenCellLinked(cell, cell.Runs)), alignment,
      paint.TextColor);
  if (cell.IsRotated()) return RenderOrientedTableCellContent(context, paint, frame, *paragraph, marked);

  const std::span<const RichLine> slice = SliceTableCellLines(layout, paint.StartLine, frame.LineCount);
  std::vector<RichLine> lines =
      StripRichLineLinksWhenCellLinked(cell, std::vector<RichLine>(slice.begin(), slice.end()));
  const std::vector<double> heights =
      SliceTableCellLineHeights(layout, paint.StartLine, frame.LineCount, paint.Leading);
  const auto alignments = SliceTableCellLineAlignments(layout, paint.StartLine, frame.LineCount);
  const auto xOffsets = SliceTableCellLineXOffsets(layout, paint.StartLine, frame.LineCount);
  const auto widths = SliceTableCellLineWidths(layout, paint.StartLine, frame.LineCount, frame.ContentWidth);
  const double contentLeft = frame.FrameX + GetTableCellPaddingLeft(style, paint.Row, cell.Column);

  const PdfPaintBox box{paint.CellX, paint.RowTop - paint.CellHeight, paint.CellWidth, paint.CellHeight};
  const std::optional<PdfPaintBox> window = GetTableCellViewportWindow(cell, box);
  const double bleed = style.ClipCellContent || window ? 0 : kTextBleed;
  PdfPaintBox clip = GetTableCellInkClipFrame(style, paint.Row, cell.Column, box);
  clip = {clip.X - bleed, clip.Y - bleed, clip.Width + 2 * bleed, clip.Height + 2 * bleed};
  if (window) {
    clip = IntersectBoxes(clip, *window);
  } else if (!style.ClipCellContent) {
    ExpandClipToLines(lines, xOffsets, contentLeft, clip);
  }

  PdfCreateOptions& options = *context.currentOptions;
  const PdfStandardFont font = GetTableCellTextFont(options, paint.Bold);
  if (window || style.ClipCellTextToRowHeight) {
    TableCellVisibleLines visible;
    visible.Lines = &lines;
    visible.Advances = &heights;
    visible.Widths = widths ? &*widths : nullptr;
    visible.XOffsets = xOffsets ? &*xOffsets : nullptr;
    visible.Alignments = alignments ? &*alignments : nullptr;
    visible.DefaultAdvance = paint.Leading;
    visible.DefaultWidth = frame.ContentWidth;
    visible.DefaultAlignment = alignment;
    visible.Options = &options;
    visible.Font = font;
    visible.FontSize = paint.FontSize;
    visible.FirstBaseline = frame.FirstBaseline;
    visible.ContentX = contentLeft;
    visible.Clip = clip;
    OmitInvisibleTableCellViewportLines(visible);
  }

  RichParagraphPaintRequest request;
  request.Content = &context.content;
  request.Block = paragraph.get();
  request.Lines = &lines;
  request.Heights = &heights;
  request.Options = &options;
  request.FirstBaseline = frame.FirstBaseline;
  request.FontSize = paint.FontSize;
  request.DefaultLineHeight = paint.Leading;
  request.Annotations = &context.currentPage->Annotations;
  request.Page = &*context.currentPage;
  request.CaptureFormFields = true;
  request.X = contentLeft;
  request.Width = frame.ContentWidth;
  request.LineAlignments = alignments ? &*alignments : nullptr;
  request.XOffsets = xOffsets ? &*xOffsets : nullptr;
  request.Widths = widths ? &*widths : nullptr;
  request.BaseFont = font;
  request.Continues = paint.StartLine + frame.LineCount < layout.LineCount();
  request.InsideMarkedContent = marked.MarkedContentId.has_value();
  const MarkedContentScope marking(context.content, marked);
  // The text is cut to the ink clip, not to the cell box.
  WriteCheckedTableCellParagraph(context, request, paint.Row, cell.Column,
                                 RichParagraphClip{clip.X, clip.Y, clip.Width, clip.Height});
  return frame.LineCount;
}

// A destination at the cell's row top, with the segment that starts its
// text, the first time the name is met in the layout; the destination
// placed, or null.
PdfWriter::NamedDestination* AddCellDestination(LayoutContext& context, const FlowTableCellPaint& paint) {
  const std::optional<std::u16string>& name = paint.Cell->NamedDestinationName;
  if (paint.StartLine != 0 || !name ||
      std::all_of(name->begin(), name->end(), [](char16_t c) { return core::text::IsWhiteSpace(c); }) ||
      !context.tableCellDestinations.insert(*name).second)
    return nullptr;
  AddNamedDestinationName(context, *name, true, paint.RowTop);
  return &context.currentPage->NamedDestinations.back();
}

// What the text of a cell of an untagged page is marked with: nothing.
const StructureRegistration kUntagged;

// On a tagged page the cell's destination leads to the cell's element.
void BindCellDestination(PdfWriter::NamedDestination* destination, const StructureRegistration& cell) {
  if (destination != nullptr && cell.Element) destination->StructElement = cell.Element;
}

// A linked cell is one link annotation over the box given, standing in the
// structure as the element of the index given (on a tagged page).
void AddCellLinkAnnotation(LayoutContext& context, const TableCellLayout& cell, const PdfPaintBox& box,
                           std::optional<std::int32_t> structureIndex) {
  PdfWriter::LinkAnnotation link;
  link.X1 = box.X;
  link.Y1 = box.Y;
  link.X2 = box.X + box.Width;
  link.Y2 = box.Y + box.Height;
  if (cell.LinkUri && !cell.LinkUri->empty())
    link.Uri = cell.LinkUri;
  else
    link.DestinationName = cell.LinkDestinationName;
  link.Contents = cell.LinkContents ? cell.LinkContents : std::optional<std::u16string>(cell.Text);
  link.StructElementIndex = structureIndex;
  context.currentPage->Annotations.push_back(std::move(link));
}

// The "Link" the segment's lines registered for the cell, by its index.
std::optional<std::int32_t> FindCellLinkIndex(const LayoutContext& context, const TableCellLayout& cell) {
  const auto& elements = context.currentPage->StructElements;
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i]->Key == &cell && elements[i]->StructureType == u"Link")
      return static_cast<std::int32_t>(i);
  return std::nullopt;
}

// A cell of blocks: its blocks mark their own text inside the cell's
// element, and a link covers its content column, top to bottom.
std::int32_t RenderContainedCellContent(LayoutContext& context, const FlowTableCellPaint& paint,
                                        const FlowTableCellTextFrame& frame,
                                        const ContainedCellFlow& contained) {
  const TableCellLayout& cell = *paint.Cell;
  PdfWriter::NamedDestination* destination = AddCellDestination(context, paint);
  StructureRegistration element;
  if (context.tagged && CountContainedCellUnits(paint, frame) > 0)
    element = RegisterTableCellContainer(context, paint, false).Cell;
  BindCellDestination(destination, element);
  const std::int32_t painted = PaintContainedCellContent(context, paint, frame, element.Element);
  if (HasCellLinkTarget(cell)) {
    const double contentLeft = frame.FrameX + GetTableCellPaddingLeft(*paint.Style, paint.Row, cell.Column);
    AddCellLinkAnnotation(
        context, cell,
        {contentLeft, paint.RowTop - paint.CellHeight, contained.ContentWidth, paint.CellHeight},
        StructureElementIndex(element));
  }
  return painted;
}

// The segment's lines in the cell's element of the tagged page: "TD" or
// "TH", or for a linked cell the "Link" inside it.
std::int32_t PaintTaggedFlowTableCellLines(LayoutContext& context, const FlowTableCellPaint& paint,
                                           const FlowTableCellTextFrame& frame, PdfAlign alignment,
                                           PdfWriter::NamedDestination* destination) {
  if (frame.LineCount <= 0) return 0;
  const TableCellStructure structure = RegisterTableCellTextStructure(context, paint);
  BindCellDestination(destination, structure.Cell);
  return PaintFlowTableCellLines(context, paint, frame, alignment, structure.Marked());
}

// A linked cell's annotation, 2 pt beyond its content box unless the style
// clips to the inked edge. On a tagged page it refers to the cell's
// "Link": the one its lines stand in, or, when it painted none, a "Link"
// container registered (with the cell) for the annotation alone.
void AddFlowTableCellLink(LayoutContext& context, const FlowTableCellPaint& paint, std::int32_t painted) {
  const PdfTableStyle& style = *paint.Style;
  const TableCellLayout& cell = *paint.Cell;
  std::optional<std::int32_t> index;
  if (context.tagged)
    index = painted > 0 ? FindCellLinkIndex(context, cell)
                        : StructureElementIndex(RegisterTableCellContainer(context, paint, true).Link);
  const double bleed = style.ClipCellContent ? 0 : kTextBleed;
  const double left = paint.CellX + GetTableCellPaddingLeft(style, paint.Row, cell.Column) - bleed;
  const double right =
      paint.CellX + paint.CellWidth - GetTableCellPaddingRight(style, paint.Row, cell.Column) + bleed;
  AddCellLinkAnnotation(
      context, cell,
      {left, paint.RowTop - paint.CellHeight - bleed, right - left, paint.CellHeight + 2 * bleed}, index);
}

}  // namespace

std::int32_t RenderFlowTableCellContent(LayoutContext& context, const FlowTableCellPaint& paint) {
  const PdfTableStyle& style = *paint.Style;
  const TableCellLayout& cell = *paint.Cell;
  const FlowTableCellTextFrame frame = PrepareFlowTableCellTextFrame(context, paint);
  const PdfAlign alignment =
      MapTableCellAlignment(GetTableCellAlignment(style, paint.Row, cell.Column, cell.Text));
  context.SetPageDirty(true);
  if (const ContainedCellFlow* contained = paint.Layout->Contained())
    return RenderContainedCellContent(context, paint, frame, *contained);
  MarkCellFonts(context, cell, paint.Bold);
  PdfWriter::NamedDestination* destination = AddCellDestination(context, paint);
  const std::int32_t painted =
      context.tagged ? PaintTaggedFlowTableCellLines(context, paint, frame, alignment, destination)
                     : PaintFlowTableCellLines(context, paint, frame, alignment, kUntagged);
  if (HasCellLinkTarget(cell) && (!cell.IsRotated() || paint.StartLine == 0))
    AddFlowTableCellLink(context, paint, painted);
  ReportFlowTableCellDiagnostics(context, paint, frame);
  if (!paint.SkipObjects && !cell.IsRotated() && paint.StartLine == 0 && cell.HasObjects()) {
    const double contentLeft = frame.FrameX + GetTableCellPaddingLeft(style, paint.Row, cell.Column);
    if (CanRenderTableCellCheckBoxInline(*paint.Layout, 0, cell, frame.LineCount)) {
      const RichLine& line = paint.Layout->Lines().front();
      const PdfStandardFont font = GetTableCellTextFont(*context.currentOptions, paint.Bold);
      const double baseline =
          AdjustRichLineBaseline(line, *context.currentOptions, frame.FirstBaseline, paint.FontSize, &font);
      RenderTableCellInlineCheckBox(context, alignment, cell, line, contentLeft, frame.ContentWidth,
                                    baseline);
    } else {
      const double below = cell.Text.empty() ? 0 : frame.TextHeight + kTableCellObjectGap;
      const std::optional<PdfPaintBox> window = GetTableCellViewportWindow(
          cell, {paint.CellX, paint.RowTop - paint.CellHeight, paint.CellWidth, paint.CellHeight});
      if (window) {
        RenderViewportCellObjects(context, alignment, cell, contentLeft, frame.ContentWidth,
                                  frame.TextTop - below, *window);
      } else {
        RenderTableCellObjects(context, alignment, cell, contentLeft, frame.ContentWidth,
                               frame.TextTop - below);
      }
    }
  }
  return painted;
}

}  // namespace marlune::pdf
