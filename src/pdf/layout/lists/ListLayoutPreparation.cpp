/*
 * Measures a list for one content width and keeps the result in a cache on the layout context, so
 * that measuring and painting can share one layout. Preparation runs in a fixed order: style and
 * sizes, then the markers, then the column, gap and indent that depend on the widest marker, and
 * last the item texts, which need the width left over. The height and marker placement functions
 * only read a finished layout. A layout points to its list and items without owning them, so the
 * list must outlive its use.
 */
#include "pdf/layout/lists/ListLayoutPreparation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "core/office/OfficeLength.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lists/ListStyleResolution.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

// (list instance, options instance, content width) → its layout.
class ListLayoutCache {
 public:
  using Key = std::tuple<std::uint64_t, std::uint64_t, double>;
  // The list's id comes first in the key, so all layouts of one list are neighbours in the map and
  // can be erased as one range.
  std::map<Key, PreparedListLayoutPtr> Layouts;
};

namespace {

// Both factors apply only without a style: a size of 10 gives a leading of 14, and a leading of 14
// gives an item spacing of 2.1.
constexpr double kDefaultLeadingFactor = 1.4;
constexpr double kDefaultItemSpacingFactor = 0.15;
// Wide enough that a marker never wraps.
constexpr double kUnboundedWidth = 2147483647;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

PdfRunList CreateMarkerRuns(const std::u16string& marker, const PdfListStyle* style, PdfStandardFont face,
                            double size) {
  PdfTextRunParameters parameters;
  parameters.text = marker;
  parameters.standardFont = PdfWriter::ChooseNormal(face);
  // The run carries the family's normal face plus flags, so bold and italic are recovered by
  // comparing the face with its family's variants; a bold italic face sets both.
  parameters.bold = face == PdfWriter::ChooseBold(face) || face == PdfWriter::ChooseBoldItalic(face);
  parameters.italic = face == PdfWriter::ChooseItalic(face) || face == PdfWriter::ChooseBoldItalic(face);
  parameters.fontSize = Points(size);
  if (style != nullptr) {
    parameters.fontFamily = style->MarkerFontFamily();
    parameters.color = style->MarkerColor();
  }
  PdfTextRunPtr run = PdfTextRun::Create(parameters);
  if (style != nullptr && style->FeatureSettings()) run = run->WithFeatureSettings(style->FeatureSettings());
  return {run};
}

// Reads the layout's style, marker face, marker size and leading, so these must be set before the
// call. The item's marker width ends as that of its widest line, or 0 without lines.
void PrepareMarker(LayoutContext& context, PreparedListItem& item, const PreparedListLayout& layout) {
  item.MarkerRuns =
      CreateMarkerRuns(item.Marker, layout.Style.get(), layout.MarkerFace, layout.MarkerFontSize);
  RichRunWrapInput input;
  input.Runs = item.MarkerRuns;
  input.MaxWidth = kUnboundedWidth;
  input.FontSize = layout.MarkerFontSize;
  input.Font = layout.MarkerFace;
  input.LineHeight = layout.Leading;
  input.Options = context.currentOptions.get();
  input.Cancellation = context.cancellation;
  item.MarkerLine = WrapRichRunsCore(input);
  for (const RichLine& line : item.MarkerLine.Lines)
    item.MarkerWidth = std::max(item.MarkerWidth, MeasureRichLineWidth(line));
}

double WidthInDefaultFace(LayoutContext& context, std::u16string_view text, double size) {
  PdfCreateOptions& options = *context.currentOptions;
  return EstimateSimpleTextWidthForOptions(text, PdfWriter::ChooseNormal(options.DefaultFont()), nullptr,
                                           size, &options, nullptr);
}

PreparedListLayout Prepare(LayoutContext& context, const PdfListBlock& list, double contentWidth) {
  PdfCreateOptions& options = *context.currentOptions;
  PreparedListLayout layout;
  layout.List = &list;
  layout.ContentWidth = contentWidth;
  layout.Style = ResolveListStyle(list, options);
  const PdfListStyle* style = layout.Style.get();
  const double defaultSize = options.DefaultFontSize().ToPoints();
  layout.FontSize = style != nullptr ? style->GetFontSize(defaultSize) : defaultSize;
  layout.MarkerFace = GetListMarkerFont(style, options.DefaultFont());
  layout.MarkerFontSize = GetListMarkerFontSize(style, layout.FontSize);
  const auto leading = [&](double size) {
    return style != nullptr ? style->GetLeading(size) : kDefaultLeadingFactor * size;
  };
  // The larger leading serves text and marker alike, so a big marker still has room: 12 for the
  // text and 16.8 for the marker give 16.8.
  layout.Leading = std::max(leading(layout.FontSize), leading(layout.MarkerFontSize));

  double widest = 0;
  layout.Items.resize(list.Items().size());
  for (std::size_t i = 0; i < layout.Items.size(); ++i) {
    PreparedListItem& item = layout.Items[i];
    item.Item = list.Items()[i].get();
    item.Marker = list.MarkerOf(i);
    PrepareMarker(context, item, layout);
    widest = std::max(widest, item.MarkerWidth);
  }
  // The column is sized from the widest marker of the whole list, which is why every marker is
  // measured before any text is wrapped.
  layout.MarkerWidth = GetListMarkerWidth(style, widest);
  // A space in the marker face is measured only when the style sets no gap; it is then the basis
  // for the style's gap, or the gap itself without a style.
  if (style != nullptr && style->MarkerGap()) {
    layout.MarkerGap = style->GetMarkerGap(0);
  } else {
    const double space = EstimateSimpleTextWidthForOptions(u" ", layout.MarkerFace, nullptr,
                                                           layout.MarkerFontSize, &options, nullptr);
    layout.MarkerGap = style != nullptr ? style->GetMarkerGap(space) : space;
  }
  const double minimumText = WidthInDefaultFace(context, u"WW", layout.FontSize);
  const double leftIndent = style != nullptr ? style->LeftIndent().ToPoints() : 0;
  // The indent gives way before the text does. With a content width of 200, a marker column of 10,
  // a gap of 5, "WW" 20 wide and a left indent of 180, it is cut to 165, which leaves 20 for the
  // text. It never goes below 0.
  layout.Indent =
      std::max(0.0, std::min(leftIndent, contentWidth - layout.MarkerWidth - layout.MarkerGap - minimumText));
  layout.TextWidth = std::max(0.0, contentWidth - layout.Indent - layout.MarkerWidth - layout.MarkerGap);

  layout.ItemSpacing =
      style != nullptr ? style->GetItemSpacing(layout.Leading) : kDefaultItemSpacingFactor * layout.Leading;
  for (PreparedListItem& item : layout.Items) {
    item.Text = WrapListItemText(context, layout, item.Item->Runs(), layout.TextWidth);
    // Only the first line counts, as the marker sits beside it. In a text width of 200, a first
    // line of 80 shifts by 60 when centred and by 120 when right-aligned; an item without lines
    // counts as 0 wide.
    const double first = item.Text->Lines().empty() ? 0 : MeasureRichLineWidth(item.Text->Lines().front());
    if (list.Align() == PdfAlign::Center) item.TextShift = std::max(0.0, (layout.TextWidth - first) / 2);
    if (list.Align() == PdfAlign::Right) item.TextShift = std::max(0.0, layout.TextWidth - first);
  }
  layout.SpacingBefore = style != nullptr ? style->SpacingBefore().ToPoints() : 0;
  layout.SpacingAfter = style != nullptr ? style->GetSpacingAfter(layout.ItemSpacing) : layout.ItemSpacing;
  return layout;
}

}  // namespace

TableCellTextLayoutPtr WrapListItemText(LayoutContext& context, const PreparedListLayout& layout,
                                        const PdfRunList& runs, double textWidth) {
  PdfCreateOptions& options = *context.currentOptions;
  TableCellTextRequest request;
  request.Font = PdfWriter::ChooseNormal(options.DefaultFont());
  request.Options = &options;
  // On a very narrow page TextWidth can fall to 0. The floor still gives the wrapping a usable
  // width, at the price of lines that may reach past the column.
  request.AvailableWidth = std::max(WidthInDefaultFace(context, u"WW", layout.FontSize), textWidth);
  request.FontSize = layout.FontSize;
  request.LineHeight = layout.Leading;
  request.Cancellation = context.cancellation;
  const PdfLineSpacing* lineSpacing = layout.Style != nullptr ? layout.Style->LineSpacing().get() : nullptr;
  return CreateListItemTextLayout(runs, lineSpacing, request);
}

double PreparedListLayout::LineHeight(const PreparedListItem& item, std::size_t line) const {
  return LineHeight(*item.Text, line);
}

double PreparedListLayout::LineHeight(const TableCellTextLayout& text, std::size_t line) const {
  const std::vector<double>& heights = text.LineHeights();
  return line < heights.size() ? heights[line] : Leading;
}

PreparedListLayoutPtr PrepareListLayout(LayoutContext& context, const PdfListBlock& list,
                                        double contentWidth) {
  if (!context.listLayouts) context.listLayouts = std::make_shared<ListLayoutCache>();
  // The options are part of the key because fonts and sizes come from them. The width is matched
  // exactly, so even a tiny difference prepares a new layout.
  const ListLayoutCache::Key key{list.InstanceId(), context.currentOptions->InstanceId(), contentWidth};
  auto& layouts = context.listLayouts->Layouts;
  if (const auto found = layouts.find(key); found != layouts.end()) return found->second;
  auto layout = std::make_shared<const PreparedListLayout>(Prepare(context, list, contentWidth));
  layouts.emplace(key, layout);
  return layout;
}

void ForgetListLayouts(LayoutContext& context, const PdfListBlock& list) {
  if (!context.listLayouts) return;
  auto& layouts = context.listLayouts->Layouts;
  const std::uint64_t id = list.InstanceId();
  // Zero and minus infinity are the lowest values of the other key parts, so the search lands on
  // the list's first entry. Callers that still hold a layout keep it alive through their shared
  // pointer.
  auto first = layouts.lower_bound({id, 0, -std::numeric_limits<double>::infinity()});
  auto last = first;
  while (last != layouts.end() && std::get<0>(last->first) == id) ++last;
  layouts.erase(first, last);
}

double MeasurePreparedListHeight(const LayoutContext& context, const PreparedListLayout& layout,
                                 bool preciseLastItem) {
  double height = 0;
  for (std::size_t i = 0; i < layout.Items.size(); ++i) {
    const PreparedListItem& item = layout.Items[i];
    const bool last = i + 1 == layout.Items.size();
    // The spacing before depends on where the context stands now, so the same layout can measure
    // differently at another position. An empty list never gets here and measures 0, without any
    // spacing.
    if (i == 0) height += ResolveTopLevelSpacingBefore(context, layout.SpacingBefore);
    if (last && preciseLastItem) {
      height += MeasureRichLinesFrameFitHeight(item.Text->Lines(), &item.Text->LineHeights(), nullptr,
                                               layout.Leading);
    } else {
      // An item without text still takes one line, since its marker needs the room; LineHeight
      // then falls back to the leading if there is no height for it.
      const std::size_t lines = std::max<std::size_t>(1, item.Text->Lines().size());
      for (std::size_t line = 0; line < lines; ++line) height += layout.LineHeight(item, line);
    }
    // Two items of one 14 point line each, with 2.1 between and after them and nothing before, add
    // up to 32.2.
    height += last ? layout.SpacingAfter : layout.ItemSpacing;
  }
  return height;
}

ListMarkerPlacement GetListMarkerPlacement(const PreparedListItem& item, const PreparedListLayout& layout) {
  const PdfAlign alignment = layout.List->GetMarkerAlign(layout.Style.get());
  // Here the marker is aligned around the start of the text's indent instead of within the column.
  // With an indent of 20, no text shift and a marker of 12, X is 20 for left, 14 for centre and 8
  // for right. The offset already holds the alignment, so the result is always left-aligned in the
  // marker's own width.
  if (layout.Style && layout.Style->ScaleMarkerWidthByAlignment()) {
    double shift = 0;
    if (alignment == PdfAlign::Center) shift = item.MarkerWidth / 2;
    if (alignment == PdfAlign::Right) shift = item.MarkerWidth;
    return {layout.Indent + item.TextShift - shift, item.MarkerWidth, PdfAlign::Left};
  }
  return {layout.Indent + item.TextShift, layout.MarkerWidth, alignment};
}

}  // namespace marlune::pdf
