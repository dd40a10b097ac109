/*
 * Cuts a note's blocks into a flat list of units, the pieces a page cut can fall between, and
 * measures runs of them. PrepareFootnote drives it: it looks for a result of the same width, else
 * validates the blocks, switches the context to the note options, and has PrepareFootnoteUnits cut
 * the body and then the decorations. The appender recurses into panels, so nesting survives only
 * as the panel list each unit carries. Running bottoms are filled in once all units stand, and the
 * fragment measurements subtract them, then correct for planned tables and cut panels.
 */
#include "pdf/layout/notes/FootnoteUnits.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/containers/ContainerMeasurement.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/notes/FootnoteFragments.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/rules/HorizontalRuleFlow.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

using Panels = std::vector<std::shared_ptr<FootnotePanel>>;

double UsableWidth(const PdfCreateOptions& options) {
  return options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
}

double PageBodyHeight(const PdfCreateOptions& options) {
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

// Notes are laid out with the options of the page's footnote area, at its
// full usable width, whatever frame the citing body stands in; the
// previous options and width come back on every exit.
class FootnoteOptionsScope {
 public:
  // The initializers run in the order the members are declared. options_ has to come before
  // width_, because UsableWidth reads the options just installed; reordering the fields would
  // compute the width from the previous options.
  FootnoteOptionsScope(LayoutContext& context, PdfCreateOptionsPtr options)
      : context_(context),
        options_(std::exchange(context.currentOptions, std::move(options))),
        width_(std::exchange(context.contentWidth, UsableWidth(*context.currentOptions))) {}
  ~FootnoteOptionsScope() {
    context_.currentOptions = std::move(options_);
    context_.contentWidth = width_;
  }
  // A copy would restore the context a second time, from options already moved out.
  FootnoteOptionsScope(const FootnoteOptionsScope&) = delete;
  FootnoteOptionsScope& operator=(const FootnoteOptionsScope&) = delete;

 private:
  LayoutContext& context_;
  PdfCreateOptionsPtr options_;
  double width_;
};

// Appends the units of flows of blocks to one story.
class FootnoteUnitAppender {
 public:
  FootnoteUnitAppender(LayoutContext& context, FootnoteStory& story, FootnoteUnitCutting cutting)
      : context_(context), story_(story), cutting_(cutting) {}

  // Called once for the story and again for each panel's content, so keep chains are built per
  // nesting level from that level's own spans. Null blocks are skipped.
  void AppendBlocks(const PdfBlockList& blocks, const Panels& panels, double width, double x) {
    std::vector<FootnoteBlockSpan> spans;
    for (const PdfBlockPtr& block : blocks) {
      context_.cancellation.ThrowIfCancellationRequested();
      if (!block) continue;
      const std::size_t start = Units().size();
      const bool keeps = AppendBlock(block, panels, width, x);
      if (Units().size() > kMaxFootnoteUnits) throw core::InvalidDataError(kFootnoteUnitLimitMessage);
      // A block that appended nothing, such as a table without columns, leaves no span, so the
      // blocks on either side of it become neighbours in the keep chain.
      if (Units().size() > start)
        spans.push_back({start, Units().size(), keeps, IsNonVisualFlowMarker(*block)});
    }
    // Units of a cell's flow get no keep chains, which is why the keep result is of no effect
    // under that cutting.
    if (cutting_ == FootnoteUnitCutting::NoteStory) AddFootnoteKeepChains(story_, spans);
  }

 private:
  std::vector<FootnoteUnit>& Units() { return story_.Units; }
  const PdfCreateOptions& Options() const { return *context_.currentOptions; }

  // The reference points into the story's vector and is good only until the next unit is added,
  // since growth may move the units. Fill a unit completely before asking for another.
  FootnoteUnit& NewUnit(const Panels& panels) {
    RequireUnitRoom();
    FootnoteUnit& unit = Units().emplace_back();
    unit.Panels = panels;
    return unit;
  }

  // Checked before growing, so a story may hold exactly kMaxFootnoteUnits and the attempt to add
  // one more throws.
  void RequireUnitRoom() const {
    if (story_.Units.size() >= kMaxFootnoteUnits) throw core::InvalidDataError(kFootnoteUnitLimitMessage);
  }

  // Whether the block keeps with the next one.
  bool AppendBlock(const PdfBlockPtr& block, const Panels& panels, double width, double x) {
    // These three kinds are cut alike for notes and for cells. Everything else depends on the
    // cutting: cells keep the block whole, while notes go on to the second switch, where an
    // unlisted kind throws.
    switch (block->Kind()) {
      case PdfBlockKind::RichParagraph:
        return AppendParagraph(static_cast<const RichParagraphBlock&>(*block), panels, width, x);
      case PdfBlockKind::Bookmark:
        // The unit has no height and is not marked visual; it only holds the place of the bookmark
        // between its neighbours.
        NewUnit(panels).Bookmark = static_cast<const BookmarkBlock*>(block.get());
        return false;
      case PdfBlockKind::Spacer:
        NewUnit(panels).ContentHeight = static_cast<const SpacerBlock&>(*block).Height();
        return false;
      default:
        break;
    }
    if (cutting_ == FootnoteUnitCutting::CellBlocks) {
      AppendWholeBlock(block, panels, width);
      return false;
    }
    switch (block->Kind()) {
      case PdfBlockKind::Container:
        return AppendPanel(block, panels, width, x);
      case PdfBlockKind::BulletList:
      case PdfBlockKind::NumberedList:
        return AppendList(static_cast<const PdfListBlock&>(*block), panels, width, x);
      case PdfBlockKind::Table:
        return AppendTable(block, panels, width, x);
      case PdfBlockKind::HorizontalRule:
        return AppendRule(block, panels, width, x);
      case PdfBlockKind::Image:
        return AppendImage(block, panels, width, x);
      default:
        throw core::NotSupportedError("Unsupported footnote flow block " +
                                      std::string(BlockClassName(block->Kind())) + ".");
    }
  }

  // A block of a cell's flow that stands whole, measured as the body
  // measures it.
  void AppendWholeBlock(const PdfBlockPtr& block, const Panels& panels, double width) {
    // Markers other than bookmarks, which were handled earlier, take no unit in a cell.
    if (IsNonVisualFlowMarker(*block)) return;
    FootnoteUnit& unit = NewUnit(panels);
    // The measurement takes a sequence, so the single block is stored as a list of one and
    // measured from there.
    unit.Block = {block};
    unit.PaintsThroughFlow = true;
    unit.ContentHeight =
        MeasureBlockSequence(context_, std::nullopt, 0, Options().DefaultFontSize().ToPoints(), width,
                             Options().MarginLeft().ToPoints(), unit.Block)
            .Height;
    unit.Visual = true;
  }

  // Makes one unit per wrapped line, all pointing by index to one shared paragraph record. The
  // record holds the block by address, so the block has to outlive the story.
  bool AppendParagraph(const RichParagraphBlock& block, const Panels& panels, double width, double x) {
    const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context_, block);
    FootnoteParagraph paragraph;
    paragraph.Block = &block;
    paragraph.FontSize = metrics.FontSize;
    paragraph.Leading = metrics.Leading;
    paragraph.SpacingAfter = metrics.SpacingAfter;
    paragraph.Frame = GetParagraphTextFrame(metrics.Style, width, x);
    paragraph.Wrap = WrapParagraphForFrame(context_, block, metrics, paragraph.Frame);
    // The paragraph record holds its own share of the wrap, so the lines and heights read below
    // stay available after this call.
    ForgetParagraphWraps(context_, block);

    const PdfParagraphStyle* style = metrics.Style;
    const bool keeps = style != nullptr && style->KeepWithNext();
    const std::size_t lineCount = paragraph.Wrap->Lines.size();
    // A paragraph without lines still contributes its spacing and its keep flag. Its unit names no
    // paragraph record and is not visual.
    if (lineCount == 0) {
      FootnoteUnit& unit = NewUnit(panels);
      unit.SpacingBefore = metrics.SpacingBefore;
      unit.SpacingAfter = metrics.SpacingAfter;
      return keeps;
    }
    const bool note = cutting_ == FootnoteUnitCutting::NoteStory;
    // The wrap is copied before its heights change because the result is shared. Cell units skip
    // this and keep the wrapped heights as they are.
    if (note) {
      // A line taller than its wrapped height (an inline object) takes the
      // height its frame needs, and so does its record.
      auto wrap = std::make_shared<RichWrapResult>(*paragraph.Wrap);
      for (std::size_t i = 0; i < wrap->Lines.size(); ++i) {
        // Heights may be shorter than Lines; a line without an entry falls back to the leading,
        // here and again when its unit is filled.
        const double height = i < wrap->Heights.size() ? wrap->Heights[i] : metrics.Leading;
        // Heights are only ever raised: a wrapped height of 12 with a frame need of 20 becomes 20,
        // while a need of 10 leaves it at 12.
        const double fit = std::max(height, GetRichLineFrameFitHeight(wrap->Lines[i], 0, height));
        if (i < wrap->Heights.size()) wrap->Heights[i] = fit;
      }
      paragraph.Wrap = std::move(wrap);
    }
    // Taken before the push, so it is the position the record is about to get. Units keep an index
    // rather than a pointer because the vector may move as later paragraphs arrive.
    const auto index = static_cast<std::int32_t>(story_.Paragraphs.size());
    story_.Paragraphs.push_back(std::move(paragraph));
    // Valid through the loop because the loop adds units only, never paragraphs.
    const FootnoteParagraph& stored = story_.Paragraphs.back();
    for (std::size_t i = 0; i < lineCount; ++i) {
      FootnoteUnit& unit = NewUnit(panels);
      unit.Paragraph = index;
      unit.LineIndex = i;
      unit.LineCount = lineCount;
      unit.SpacingBefore = i == 0 ? metrics.SpacingBefore : 0;
      unit.ContentHeight = i < stored.Wrap->Heights.size() ? stored.Wrap->Heights[i] : metrics.Leading;
      unit.SpacingAfter = i + 1 == lineCount ? metrics.SpacingAfter : 0;
      unit.OffsetX = i == 0 ? stored.Frame.FirstLineLeft : stored.Frame.TextLeft;
      unit.Width = i == 0 ? stored.Frame.FirstLineWidth : stored.Frame.TextWidth;
      if (style != nullptr) {
        // Limits below one are raised to one. Without a style the unit keeps its own defaults.
        unit.MinimumOrphanLines = std::max(1, ResolveMinimumOrphanLines(*style));
        unit.MinimumWidowLines = std::max(1, ResolveMinimumWidowLines(*style));
        unit.KeepLinesTogether = style->KeepTogether();
      }
      unit.Visual = true;
    }
    return keeps;
  }

  // Makes one unit per line of each item. The units share one prepared layout and find their text
  // in it by item and line index.
  bool AppendList(const PdfListBlock& list, const Panels& panels, double width, double x) {
    const std::shared_ptr<const PreparedListLayout> layout = PrepareListLayout(context_, list, width);
    ForgetListLayouts(context_, list);
    const std::size_t first = Units().size();
    for (std::size_t item = 0; item < layout->Items.size(); ++item) {
      const PreparedListItem& prepared = layout->Items[item];
      const std::vector<RichLine>& lines = prepared.Text->Lines();
      const bool lastItem = item + 1 == layout->Items.size();
      for (std::size_t j = 0; j < lines.size(); ++j) {
        const double height = layout->LineHeight(prepared, j);
        FootnoteUnit& unit = NewUnit(panels);
        unit.ListLayout = layout;
        unit.ListItem = item;
        unit.LineIndex = j;
        unit.LineCount = lines.size();
        unit.ContentHeight = std::max(GetRichLineFrameFitHeight(lines[j], 0, height), height);
        unit.SpacingBefore = item == 0 && j == 0 ? layout->SpacingBefore : 0;
        // Inner lines of an item get no spacing after. With an item spacing of 3 and a list
        // spacing of 8, the last line of each item but the last gets 3, and the list's final line
        // gets 8.
        if (j + 1 == lines.size()) unit.SpacingAfter = lastItem ? layout->SpacingAfter : layout->ItemSpacing;
        // OffsetX is where the line's text starts, while OriginX keeps the left edge of the whole
        // list, without the text indent or the item's shift.
        unit.OffsetX = x + layout->TextX() + prepared.TextShift;
        unit.OriginX = x;
        unit.Width = layout->TextWidth;
        unit.Visual = true;
      }
    }
    const PdfListStyle* style = layout->Style.get();
    // The range runs from the list's first unit to the current end, so it has to be added after
    // all items. Its flag is true only when the style chooses SplitAcrossPages.
    if (style != nullptr && style->KeepTogether())
      AddFootnoteKeepRange(
          story_, first,
          style->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::SplitAcrossPages,
          Units().size());
    return style != nullptr && style->KeepWithNext();
  }

  // Adds no block unit for the panel itself: its content is cut into the same story, and the panel
  // is recorded as the half-open range [Start, End) that those units point to.
  bool AppendPanel(const PdfBlockPtr& block, const Panels& panels, double width, double x) {
    const auto& container = static_cast<const ContainerBlock&>(*block);
    const std::shared_ptr<const PdfPanelStyle> style = ResolveContainerBaseStyle(context_, container).Clone();
    const ContainerFrame frame = ResolveBlockContainerFrame(context_, container, *style, width, x);
    auto panel = std::make_shared<FootnotePanel>();
    panel->X = frame.X;
    panel->Width = frame.OuterWidth;
    panel->Style = style;
    // This share also keeps the container alive: for a framed table it is created just for the
    // call and has no other owner here. The top padding of a continued piece is later resolved
    // from it.
    panel->Container = block;
    panel->Start = Units().size();
    // The outer panels are copied first, so each unit lists its panels from the outermost inward.
    Panels inner = panels;
    inner.push_back(panel);
    const double padding = style->PaddingX().ToPoints();
    const PdfBlockList content = ResolveContainerContentBlocks(context_, container, *style,
                                                               Options().DefaultFontSize().ToPoints(), frame);
    AppendBlocks(content, inner, frame.ContentWidth, frame.X + padding);
    // An empty panel keeps its paddings.
    if (Units().size() == panel->Start) NewUnit(inner);
    // Units already hold this panel by shared pointer, so they see the end set here. It is known
    // only now, after nested content has been cut.
    panel->End = Units().size();
    // Added, not assigned, because nested panels can open on the same unit. The inner call
    // finishes first: 5 from an inner panel and 8 from the one around it make 13. The bottom space
    // below adds up in the same way.
    Units()[panel->Start].PanelTopSpace +=
        style->GetFragmentTopPadding(false) + style->SpacingBefore().ToPoints();
    Units()[panel->End - 1].PanelBottomSpace += style->BottomPadding() + style->SpacingAfter().ToPoints();
    if (style->KeepTogether) AddFootnoteKeepRange(story_, panel->Start, false, panel->End);
    return style->KeepWithNext;
  }

  bool AppendTable(const PdfBlockPtr& block, const Panels& panels, double width, double x) {
    const auto& table = static_cast<const TableBlock&>(*block);
    // Without columns there is nothing to place, so no unit is made.
    if (table.ColumnCount() == 0) return false;
    const PdfTableStyleView source =
        AlignNumericColumnHeaders(table, ResolveEffectiveTableStyle(context_, table));
    // A table drawn inside a frame becomes the panel of that frame.
    if (source->BorderFrame && !source->Position && source->InlineFlow)
      return AppendPanel(std::make_shared<ContainerBlock>(table), panels, width, x);
    // The whole table becomes one unit. Its rows are not separate units; where a table is cut, a
    // FootnotePlannedTable supplies the height of the piece.
    auto geometry = std::make_shared<PreparedTableGeometry>(
        PrepareTableGeometryForPass(context_, table, source, width).Geometry);
    const PdfTableStyle& style = *geometry->Style;
    FootnoteUnit& unit = NewUnit(panels);
    unit.Block = {block};
    // Unlike other blocks, a table has its outer spacing inside the content height, and
    // SpacingBefore and SpacingAfter stay unset. Setting them too would count the spacing twice.
    unit.ContentHeight = style.SpacingBefore().ToPoints() +
                         GetTableRowsHeight(geometry->Rows.Heights, 0, GetTableCellSpacing(style),
                                            static_cast<std::int32_t>(table.Rows().size())) +
                         style.SpacingAfter().ToPoints();
    unit.OriginX = x;
    unit.FrameWidth = width;
    // Moved only after the row heights have been read. The style reference used in the return
    // stays valid because the unit now owns the same geometry.
    unit.TableGeometry = std::move(geometry);
    unit.Visual = true;
    return style.KeepWithNext;
  }

  bool AppendRule(const PdfBlockPtr& block, const Panels& panels, double width, double x) {
    const PdfHorizontalRuleStyle& style =
        ResolveHorizontalRuleStyle(context_, static_cast<const HorizontalRuleBlock&>(*block));
    FootnoteUnit& unit = NewUnit(panels);
    unit.Block = {block};
    unit.SpacingBefore = style.SpacingBefore().ToPoints();
    unit.ContentHeight = style.Thickness().ToPoints();
    unit.SpacingAfter = style.SpacingAfter().ToPoints();
    unit.OffsetX = x;
    unit.Width = width;
    unit.Visual = true;
    return style.KeepWithNext;
  }

  // Makes one unit for the picture, sized to the box it will take after turning and shrinking.
  bool AppendImage(const PdfBlockPtr& block, const Panels& panels, double width, double x) {
    const auto& image = static_cast<const ImageBlock&>(*block);
    const PdfImageStyle& style = ResolveImageStyle(image, Options());
    PdfImageValidation::ValidateImageStyleForBox(style, image.Width(), image.Height());
    const double before = style.SpacingBefore().ToPoints();
    const double after = style.SpacingAfter().ToPoints();
    // A picture turned a quarter takes its turned box.
    const bool turned = TurnsImageAQuarter(style);
    // A picture 200 wide and 100 high, turned a quarter, asks for a box 100 wide and 200 high.
    const double naturalWidth = turned ? image.Height() : image.Width();
    const double naturalHeight = turned ? image.Width() : image.Height();
    double scale = 1;
    // The tighter of width and page height decides, and the scale never enlarges. A 300 by 900
    // picture in a width of 150, with 600 of body height and 10 of spacing on each side, gets
    // min(1, 150/300, 580/900) = 0.5, so 150 by 450.
    if (style.ShrinkToFit())
      scale = std::min({1.0, width / naturalWidth,
                        std::max(0.0, PageBodyHeight(Options()) - before - after) / naturalHeight});
    // The scale falls to zero when the spacing alone uses up the body height, or when the frame
    // has no width.
    if (!(scale > 0)) throw core::ArgumentError(kFootnoteImageRoomMessage);
    PdfImageValidation::ValidateImageFitDimensions(image.Info(), style.Fit(), "Fit");
    // Reached by pictures that are not shrunk; the tolerance absorbs rounding when a shrunk one
    // fills the width exactly.
    if (scale * naturalWidth > width + kLayoutTolerance)
      throw core::ArgumentError(kFootnoteImageWidthMessage);
    FootnoteUnit& unit = NewUnit(panels);
    unit.Block = {block};
    unit.SpacingBefore = before;
    unit.ContentHeight = scale * naturalHeight;
    unit.SpacingAfter = after;
    unit.Width = scale * naturalWidth;
    unit.OriginX = x;
    unit.FrameWidth = width;
    unit.Visual = true;
    return style.KeepWithNext();
  }

  LayoutContext& context_;
  FootnoteStory& story_;
  FootnoteUnitCutting cutting_;
};

// One unit that shows something or takes up height is enough, so a spacer with height passes, but
// a bare bookmark does not.
bool IsMeasurable(const FootnoteStory& story) {
  return std::any_of(story.Units.begin(), story.Units.end(),
                     [](const FootnoteUnit& unit) { return unit.Visual || unit.Height() > 0; });
}

// Called inside the note's options scope: the decorations are prepared as
// the note's body is, once per block set, options and width.
std::shared_ptr<const FootnoteDecorations> PrepareDecorations(LayoutContext& context,
                                                              const PdfFootnoteDefinition& footnote,
                                                              const PdfCreateOptionsPtr& options,
                                                              double width) {
  // A linear search over all entries prepared so far. The stories are handed out as shared
  // pointers, so they stay valid when this vector grows.
  std::vector<PreparedFootnoteDecorations>& prepared = context.footnotes.PreparedDecorations;
  for (const PreparedFootnoteDecorations& entry : prepared) {
    if (entry.Options == options && std::abs(entry.Width - width) <= kLayoutTolerance &&
        entry.Separator == footnote.Separator() &&
        entry.ContinuationSeparator == footnote.ContinuationSeparator() &&
        entry.ContinuationNotice == footnote.ContinuationNotice())
      return entry.Stories;
  }
  auto stories = std::make_shared<FootnoteDecorations>();
  // These calls wrap to context.contentWidth, not to the width argument that becomes part of the
  // key. The caller has to make both agree; PrepareFootnote does so by taking both from
  // UsableWidth of the same options.
  stories->Separator = PrepareFootnoteUnits(context, footnote.Separator());
  stories->ContinuationSeparator = PrepareFootnoteUnits(context, footnote.ContinuationSeparator());
  stories->ContinuationNotice = PrepareFootnoteUnits(context, footnote.ContinuationNotice());
  prepared.push_back({options, width, footnote.Separator(), footnote.ContinuationSeparator(),
                      footnote.ContinuationNotice(), stories});
  return stories;
}

// Returns null for a unit without a plan. The pointer refers into the caller's vector.
const FootnotePlannedTable* FindPlanned(const std::vector<FootnotePlannedTable>& tables, std::size_t unit) {
  for (const FootnotePlannedTable& table : tables)
    if (table.Unit == unit) return &table;
  return nullptr;
}

}  // namespace

FootnoteStory PrepareFootnoteUnits(LayoutContext& context, const PdfBlockList& blocks,
                                   FootnoteUnitCutting cutting) {
  // Units are painted beside nothing: they are measured so.
  const OutsideFloatingContentScope outside(context);
  FootnoteStory story;
  // Starts with no panels and at x 0, so all offsets in the story are relative to the left edge of
  // the content width set in the context.
  FootnoteUnitAppender(context, story, cutting).AppendBlocks(blocks, {}, context.contentWidth, 0);
  double bottom = 0;
  // Has to follow the appending, since panels add their top and bottom space to units that already
  // exist. Heights of 10, 12 and 8 give bottoms of 10, 22 and 30.
  for (FootnoteUnit& unit : story.Units) unit.Bottom = bottom += unit.Height();
  return story;
}

// The difference of two running bottoms, so the cost does not grow with the count. With bottoms of
// 10, 22 and 30, two units from index 1 measure 30 - 10 = 20. The range has to lie within the
// story.
double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, std::size_t count) {
  if (count == 0) return 0;
  const std::vector<FootnoteUnit>& units = story.Units;
  return units[start + count - 1].Bottom - (start > 0 ? units[start - 1].Bottom : 0);
}

// Starts from the height of the uncut units, swaps in the planned table heights, then adds what
// cut panels need at the top and bottom of the piece. Last, it gives up trailing panel spacing if
// the result exceeds the limit.
double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, bool continuedStart,
                                     const std::vector<FootnotePlannedTable>& tables, double limit,
                                     std::size_t count) {
  if (count == 0) return 0;
  const std::vector<FootnoteUnit>& units = story.Units;
  const std::size_t end = start + count;
  double height = MeasureFootnoteFragmentHeight(story, start, count);
  const FootnotePlannedTable* last = FindPlanned(tables, end - 1);
  const bool lastContinues = last != nullptr && last->Continues;
  for (const FootnotePlannedTable& table : tables) {
    if (table.Unit < start || table.Unit >= end) continue;
    // The plan's height replaces the full table's: for a table of 300 with a planned piece of 120,
    // the sum drops by 180.
    height += table.Height - units[table.Unit].ContentHeight;
    // A continued table does not open its panels again, so their opening space comes off here; the
    // loop over the first unit's panels adds the padding of a continued piece instead.
    if (table.Unit == start && continuedStart) height -= units[start].PanelTopSpace;
    // If the table goes on after this piece, the panels ending with it do not close yet, so their
    // closing space is taken off as well.
    if (lastContinues && table.Unit == end - 1) height -= units[table.Unit].PanelBottomSpace;
  }
  // Picks the panels already open before this piece: those starting at an earlier unit, and those
  // starting at this one when its table is being continued.
  for (const auto& panel : units[start].Panels)
    if (panel->Start < start || (continuedStart && panel->Start == start))
      height += GetFootnotePanelTopPadding(*panel, true, tables);
  for (const auto& panel : units[end - 1].Panels) {
    // A panel over units 2 to 6 has End 7, so a piece ending at 5 cuts it. A piece ending at 7
    // cuts it only if the last table continues.
    const bool continues = end < panel->End || (lastContinues && end == panel->End);
    const PdfPanelStyle& style = *panel->Style;
    const double bottom = style.PadFragments || !continues ? style.BottomPadding() : 0;
    // A panel that closes here already has its bottom padding in the last unit's PanelBottomSpace,
    // so only a cut one adds it.
    if (continues) height += bottom;
    // The inset is a minimum that the padding counts towards: an inset of 6 over a padding of 4
    // adds 2, and over a padding of 8 adds nothing.
    height += std::max(0.0, style.FragmentBottomInset().ToPoints() - bottom);
  }
  const double clippable = lastContinues ? 0 : GetClippableFootnoteSpacing(story, end);
  // Gives up only as much as the overflow needs. At a height of 105 and a limit of 100, clippable
  // spacing of 8 yields 100, while spacing of 3 yields 102, which still exceeds the limit.
  return height - std::min(clippable, std::max(0.0, height - limit));
}

// Adds up the spacing of all nested panels that close exactly at end and allow it to be limited.
// The spacing after paragraphs, lists or pictures is not part of it.
double GetClippableFootnoteSpacing(const FootnoteStory& story, std::size_t end) {
  if (end == 0) return 0;
  double spacing = 0;
  for (const auto& panel : story.Units[end - 1].Panels)
    if (panel->End == end && panel->Style->LimitSpacingAfter)
      spacing += panel->Style->SpacingAfter().ToPoints();
  return spacing;
}

// When a continued panel starts with a planned table, the padding may depend on the row the piece
// starts at. If that gives no value, the style's padding for continued pieces applies.
double GetFootnotePanelTopPadding(const FootnotePanel& panel, bool continued,
                                  const std::vector<FootnotePlannedTable>& tables) {
  if (continued) {
    // The cast below relies on AppendPanel, which stores only container blocks in a panel.
    if (const FootnotePlannedTable* table = FindPlanned(tables, panel.Start)) {
      const auto& container = static_cast<const ContainerBlock&>(*panel.Container);
      if (const std::optional<double> padding =
              ResolveTableFrameContinuationTopPadding(container, table->StartRow))
        return *padding;
    }
  }
  return panel.Style->GetFragmentTopPadding(continued);
}

void ValidateFootnoteStories(const PdfFootnoteDefinition& footnote, const PdfCreateOptions& options) {
  PdfDocument::ValidateFootnoteBlocks(footnote.Blocks(), &options, true);
  for (const PdfBlockList* decoration :
       {&footnote.Separator(), &footnote.ContinuationSeparator(), &footnote.ContinuationNotice()})
    PdfDocument::ValidateFootnoteBlocks(*decoration, &options, false);
}

// Results are kept per definition, by its address, and matched by width within the layout
// tolerance. The returned reference survives later preparations because each result is held by its
// own pointer and does not move when the list grows.
const PreparedFootnote& PrepareFootnote(LayoutContext& context, const PdfFootnoteDefinition& footnote) {
  FootnoteLayoutState& state = context.footnotes;
  PdfCreateOptionsPtr options =
      state.FootnotePageOptions ? state.FootnotePageOptions : context.currentOptions;
  const double width = UsableWidth(*options);
  std::vector<std::unique_ptr<PreparedFootnote>>& widths = state.Prepared[&footnote];
  for (const auto& prepared : widths)
    if (std::abs(prepared->Width - width) <= kLayoutTolerance) return *prepared;

  // Runs before any layout and only when no kept result matches.
  ValidateFootnoteStories(footnote, *options);
  auto prepared = std::make_unique<PreparedFootnote>();
  prepared->Footnote = &footnote;
  prepared->Width = width;
  {
    // The scope takes over options, so a copy is kept as the key for the decorations.
    const PdfCreateOptionsPtr preparedWith = options;
    FootnoteOptionsScope scope(context, std::move(options));
    prepared->Body = PrepareFootnoteUnits(context, footnote.Blocks());
    // On a throw here the scope still restores the context, and the note is not kept, since it is
    // stored only at the end.
    if (!IsMeasurable(prepared->Body)) throw core::ArgumentError(kFootnoteMeasurableMessage);
    prepared->Decorations = PrepareDecorations(context, footnote, preparedWith, width);
    const FootnoteDecorations& decorations = *prepared->Decorations;
    // Reserves the taller separator and the notice. With a body height of 600, separators of 10
    // and 14 and a notice of 12, a unit may take 600 - 14 - 12 = 574.
    const double maximum =
        PageBodyHeight(*context.currentOptions) -
        std::max(decorations.Separator.Height(), decorations.ContinuationSeparator.Height()) -
        decorations.ContinuationNotice.Height();
    for (FootnoteUnit& unit : prepared->Body.Units) unit.MaxHeight = maximum;
  }
  return *widths.emplace_back(std::move(prepared));
}

}  // namespace marlune::pdf
