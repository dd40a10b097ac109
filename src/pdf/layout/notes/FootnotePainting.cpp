/*
 * Paints units of a note story onto the current page from the top down, lowering the caller's y by
 * the height taken. Both entry points end in PaintUnits, which walks the units, opens the panels
 * around the next one, paints it together with the units that share its run, then closes the
 * panels that end there. OpenFootnotePanels keeps the open panels as a stack between those steps,
 * so Open must run before a unit's content and Close after it. Page, content and margins come from
 * the shared LayoutContext.
 */
#include "pdf/layout/notes/FootnotePainting.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/images/ImageFigures.h"
#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lists/ListItemPainting.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/rules/HorizontalRuleFlow.h"
#include "pdf/layout/tables/contained/ContainedTableRows.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Starts a page when none is open, so that a bookmark met before any content still has a page to
// belong to.
void PaintDestination(LayoutContext& context, const std::u16string& name, double y) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  PdfWriter::NamedDestination destination;
  destination.Name = name;
  destination.Y = y;
  destination.IsBookmark = true;
  context.currentPage->NamedDestinations.push_back(std::move(destination));
}

double LeftMargin(const LayoutContext& context) {
  return context.currentOptions->MarginLeft().ToPoints();
}

// The lines the units [start, end) show of their wrapped text, with their
// content heights and the sum of those.
struct UnitLines {
  std::vector<RichLine> Lines;
  std::vector<double> Heights;
  double Height = 0;
};

// Heights come from the units, not from the lines, so the painted text is as tall as the units
// say. Lines and Heights stay in step, entry for entry. The units must be lines of the text that
// allLines holds.
UnitLines TakeUnitLines(const FootnoteStory& story, std::size_t start, std::size_t end,
                        const std::vector<RichLine>& allLines) {
  UnitLines taken;
  for (std::size_t i = start; i < end; ++i) {
    taken.Lines.push_back(allLines[story.Units[i].LineIndex]);
    taken.Heights.push_back(story.Units[i].ContentHeight);
    taken.Height += story.Units[i].ContentHeight;
  }
  return taken;
}

// Lines [start, end) of one paragraph, all in the story.
void PaintLines(LayoutContext& context, const FootnoteStory& story, std::size_t start, std::size_t end,
                const FootnoteStructure& structure, double& y) {
  const FootnoteUnit& first = story.Units[start];
  const FootnoteParagraph& paragraph = story.Paragraphs[static_cast<std::size_t>(first.Paragraph)];
  // Must stay alive until WriteRichParagraph returns: the request holds pointers to its two
  // vectors.
  const UnitLines taken = TakeUnitLines(story, start, end, paragraph.Wrap->Lines);
  const std::vector<RichLine>& lines = taken.Lines;
  const std::vector<double>& heights = taken.Heights;
  const double height = taken.Height;
  // With LineCount 5 and a last LineIndex of 2, 3 < 5 holds and lines remain; with a last
  // LineIndex of 4 the paragraph ends here.
  const bool continues = story.Units[end - 1].LineIndex + 1 < first.LineCount;
  // Comes before the first baseline is worked out, which is measured down from y.
  y -= first.SpacingBefore;
  const StructureRegistration registration =
      RegisterTextStructureElement(context, structure.Parent, structure.Tag, paragraph.Block);

  PdfCreateOptions& options = *context.currentOptions;
  const double margin = options.MarginLeft().ToPoints();
  RichParagraphPaintRequest request;
  request.Content = &context.content;
  request.Block = paragraph.Block;
  request.Lines = &lines;
  request.Heights = &heights;
  request.Options = &options;
  request.FirstBaseline = FirstTextBaselineFromTop(context, PdfWriter::ChooseNormal(options.DefaultFont()), y,
                                                   paragraph.FontSize);
  request.FontSize = paragraph.FontSize;
  request.DefaultLineHeight = paragraph.Leading;
  request.Annotations = &context.currentPage->Annotations;
  request.Page = &*context.currentPage;
  request.X = margin + paragraph.Frame.TextLeft;
  request.Width = paragraph.Frame.TextWidth;
  // A fragment that starts mid-paragraph is not given the first-line frame, since its top line is
  // not the paragraph's opening line.
  if (first.LineIndex == 0) {
    request.FirstLineX = margin + paragraph.Frame.FirstLineLeft;
    request.FirstLineWidth = paragraph.Frame.FirstLineWidth;
  }
  request.Continues = continues;
  request.SpacingBefore = first.SpacingBefore;
  // The spacing after belongs below the final line; while lines remain it is 0, here and in the
  // step that lowers y.
  request.SpacingAfter = continues ? 0 : paragraph.SpacingAfter;
  request.StructureTag = structure.Tag;
  request.MarkedContentId = registration.MarkedContentId;
  WriteRichParagraph(request);
  MarkRichFonts(context, paragraph.Block->Runs());
  context.SetPageDirty(true);
  y -= height + request.SpacingAfter;
}

// Lines [start, end) of one list item; its marker beside its first line.
void PaintListLines(LayoutContext& context, const FootnoteStory& story, std::size_t start, std::size_t end,
                    const FootnoteStructure& structure, double& y) {
  const FootnoteUnit& first = story.Units[start];
  const FootnoteUnit& last = story.Units[end - 1];
  const PreparedListLayout& layout = *first.ListLayout;
  const PreparedListItem& item = layout.Items[first.ListItem];
  const UnitLines taken = TakeUnitLines(story, start, end, item.Text->Lines());
  const std::vector<RichLine>& lines = taken.Lines;
  const std::vector<double>& heights = taken.Heights;
  const double height = taken.Height;
  y -= first.SpacingBefore;
  const StructureRegistration registration =
      RegisterTextStructureElement(context, structure.Parent, structure.Tag, item.Item);
  const double left = LeftMargin(context) + first.OriginX;
  const double topBaseline = ListItemTopBaseline(context, layout, y);
  // Bookmarks and marker go with the item's first line, so an item split over two fragments
  // registers and shows them once.
  if (first.LineIndex == 0) {
    if (item.Item->BookmarkName()) PaintDestination(context, *item.Item->BookmarkName(), y);
    for (const std::u16string& name : item.Item->AdditionalBookmarkNames())
      PaintDestination(context, name, y);
    const StructureRegistration marker = RegisterTextStructureElement(context, nullptr, u"Lbl", &item);
    PaintListItemMarker(context, *layout.List, layout, item, lines.front(), topBaseline, left,
                        {u"Lbl", marker.MarkedContentId});
  }
  ListItemTextPaint text;
  text.Lines = &lines;
  text.Heights = &heights;
  text.TopBaseline = topBaseline;
  text.Left = left;
  text.Width = layout.TextWidth;
  text.Continues = last.LineIndex + 1 < last.LineCount;
  // Taken from the last unit as it stands, whereas PaintLines drops the paragraph's spacing itself
  // when lines remain.
  text.SpacingAfter = last.SpacingAfter;
  text.Marking = {structure.Tag, registration.MarkedContentId};
  PaintListItemText(context, *layout.List, layout, item, text);
  context.SetPageDirty(true);
  y -= height + last.SpacingAfter;
}

// y is the rule's top edge and the line is drawn along its middle: at y 500 and thickness 2 it is
// centred on 499. PaintUnit, not this function, then lowers y.
void PaintRule(LayoutContext& context, const FootnoteUnit& unit, double y) {
  const PdfHorizontalRuleStyle& style =
      ResolveHorizontalRuleStyle(context, static_cast<const HorizontalRuleBlock&>(*unit.Block.front()));
  const double thickness = style.Thickness().ToPoints();
  const double x = LeftMargin(context) + unit.OffsetX;
  // The rule (a note separator among them) decorates the note; tagged, it
  // is a layout artifact beside the note's marked text.
  DrawHLine(context.content, context.tagged, {x, x + unit.Width, y - thickness / 2}, thickness, style.Color);
}

void PaintImage(LayoutContext& context, const FootnoteUnit& unit, double y) {
  const auto& block = static_cast<const ImageBlock&>(*unit.Block.front());
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  const double width = unit.Width;
  const double height = unit.ContentHeight;
  const double x =
      GetAlignedObjectX(style.Align(), width, unit.FrameWidth, LeftMargin(context) + unit.OriginX);
  // For the turned case, take a box 100 wide and 60 tall: the picture is made 60 by 100 at x + 20
  // and bottom - 20, so its centre is x + 50, bottom + 30, the same as the box's.
  const double bottom = y - height;
  // A quarter-turned picture keeps its own proportions, centred on the
  // exchanged box, and turns about its centre.
  PdfWriter::PageImage image = TurnsImageAQuarter(style)
                                   ? CreatePageImage(block, style, x + (width - height) / 2,
                                                     bottom + (height - width) / 2, height, width)
                                   : CreatePageImage(block, style, x, bottom, width, height);
  AddImageLinkAnnotation(context, block, image);
  RegisterImageFigure(context, image, &block);
  // Moved last, since the link and the figure are set up from image first.
  context.currentPage->Images.push_back(std::move(image));
}

// A unit that stands whole: a rule, a picture, a spacer, or a cell's block.
void PaintUnit(LayoutContext& context, const FootnoteUnit& unit, double& y) {
  y -= unit.SpacingBefore;
  // A spacer has no block: it moves y and leaves the dirty flag alone.
  if (!unit.Block.empty()) {
    if (unit.PaintsThroughFlow) {
      // The body flow places blocks from context.y, so it is set first. Afterwards y drops by the
      // unit's own height, not to where the flow ended, and context.y is not restored here.
      context.y = y;
      ProcessBlocks(context, unit.Block, nullptr);
    } else if (unit.Block.front()->Kind() == PdfBlockKind::HorizontalRule) {
      PaintRule(context, unit, y);
    } else if (unit.Block.front()->Kind() == PdfBlockKind::Image) {
      PaintImage(context, unit, y);
    }
    context.SetPageDirty(true);
  }
  y -= unit.ContentHeight + unit.SpacingAfter;
}

// The panel pieces open while a fragment is painted, outermost first.
class OpenFootnotePanels {
 public:
  // tables is kept by reference and must outlive this object.
  OpenFootnotePanels(LayoutContext& context, std::size_t start, bool continuedStart,
                     const std::vector<FootnotePlannedTable>& tables)
      : context_(context), start_(start), continuedStart_(continuedStart), tables_(tables) {}

  // Opens the panels of the unit the open ones do not hold yet.
  void Open(const FootnoteUnit& unit, double& y) {
    // The open panels are the leading entries of unit.Panels, so just the deeper ones are added.
    // This relies on Close having removed those that ended before this unit.
    for (std::size_t depth = open_.size(); depth < unit.Panels.size(); ++depth) {
      const FootnotePanel& panel = *unit.Panels[depth];
      // A panel is continued when it began before this fragment, or at its first unit when that is
      // a table resumed part-way. With start 5 and a resumed table, a panel starting at 5 had its
      // top in an earlier fragment and gets no spacing before again.
      const bool continued = panel.Start < start_ || (continuedStart_ && panel.Start == start_);
      if (!continued) y -= panel.Style->SpacingBefore().ToPoints();
      ContainerRenderScope scope;
      scope.Style = panel.Style;
      scope.Block = static_cast<const ContainerBlock*>(panel.Container.get());
      scope.FrameX = LeftMargin(context_) + panel.X;
      scope.FrameWidth = panel.Width;
      // The frame's top lies below the spacing before and above the top padding, which is taken
      // off y last.
      scope.FragmentTop = y;
      scope.ContentStart = context_.content.size();
      scope.IsContinuation = continued;
      open_.push_back({&panel, std::move(scope)});
      y -= GetFootnotePanelTopPadding(panel, continued, tables_);
    }
  }

  // A table painted down to y: the panels framing it end their frame there.
  void TableEnded(const IPdfBlock& table, double y) {
    for (Open_& piece : open_)
      if (piece.Scope.Block->Table().get() == &table) piece.Scope.TableContentBottom = y;
  }

  // Closes the panels that end before next (all of them at the fragment's
  // end), keeping their bottom padding on pieces that continue only when
  // their style pads every piece. Of the spacing after of a panel ending
  // the fragment, what the plan clipped is dropped; the insets of the
  // fragment's bottom are added to trailing.
  void Close(std::size_t next, std::size_t end, bool lastContinues, double& clip, double& trailing,
             double& y) {
    // Works from the innermost panel outwards and stops at the first that goes on, which relies on
    // a panel ending no later than the one around it.
    while (!open_.empty() && (next == open_.back().Panel->End || next == end)) {
      Open_ piece = std::move(open_.back());
      open_.pop_back();
      const FootnotePanel& panel = *piece.Panel;
      const PdfPanelStyle& style = *panel.Style;
      // A panel that ends with the fragment's last unit still goes on when the table there does,
      // because the next fragment starts again at that unit.
      const bool continues = end < panel.End || (lastContinues && end == panel.End);
      const double bottom = style.PadFragments || !continues ? style.BottomPadding() : 0;
      y -= bottom;
      FinalizeContainerFragment(context_, piece.Scope, continues, y);
      // Padding already given counts towards the inset: an inset of 10 with 4 of padding adds 6,
      // an inset of 3 adds nothing. It goes to trailing and not to y, so that the outer panels
      // closed next are not stretched by it.
      if (next == end) trailing += std::max(0.0, style.FragmentBottomInset().ToPoints() - bottom);
      if (continues) continue;
      double after = style.SpacingAfter().ToPoints();
      if (next == end && style.LimitSpacingAfter) {
        // clip is shared by the closing panels and the inner ones use it up first: with clip 10,
        // an inner spacing of 6 is dropped whole, then an outer one of 8 loses 4 and keeps 4.
        const double dropped = std::min(after, clip);
        clip -= dropped;
        after -= dropped;
      }
      y -= after;
    }
  }

 private:
  struct Open_ {
    const FootnotePanel* Panel = nullptr;
    ContainerRenderScope Scope;
  };

  LayoutContext& context_;
  std::size_t start_;
  bool continuedStart_;
  const std::vector<FootnotePlannedTable>& tables_;
  std::vector<Open_> open_;
};

void PaintUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start, std::size_t count,
                bool continuedStart, const FootnoteTablePlans* plans, double plannedHeight,
                const FootnoteStructure& structure, double& y) {
  // Also keeps end - 1 below from wrapping around when start is 0.
  if (count == 0) return;
  const OutsideFloatingContentScope outside(context);
  const std::vector<FootnoteUnit>& units = story.Units;
  const std::size_t end = start + count;
  // Declared before panels, which keeps a reference to it.
  std::vector<FootnotePlannedTable> tables;
  if (plans != nullptr)
    for (const auto& [unit, plan] : *plans)
      tables.push_back({unit, plan.Height, plan.Continues(), plan.Start.NextRow});
  const auto planOf = [&](std::size_t unit) -> const TableFragmentPlan* {
    if (plans == nullptr) return nullptr;
    const auto found = plans->find(unit);
    return found == plans->end() ? nullptr : &found->second;
  };
  const TableFragmentPlan* lastPlan = planOf(end - 1);
  const bool lastContinues = lastPlan != nullptr && lastPlan->Continues();
  // What the plan clipped: the height without a limit less the planned height. Measured at 210 and
  // planned at 200, 10 is left for Close to drop from spacing after. An infinite plannedHeight
  // gives 0.
  double clip = std::max(0.0, MeasureFootnoteFragmentHeight(story, start, continuedStart, tables,
                                                            std::numeric_limits<double>::infinity(), count) -
                                  plannedHeight);
  double trailing = 0;
  OpenFootnotePanels panels(context, start, continuedStart, tables);
  for (std::size_t i = start; i < end;) {
    context.cancellation.ThrowIfCancellationRequested();
    const FootnoteUnit& unit = units[i];
    // Panels open at the first unit of a run and close after its last, so no panel edge may fall
    // inside a run painted at once below.
    panels.Open(unit, y);
    std::size_t next = i + 1;
    if (unit.Bookmark != nullptr) {
      // The destination sits where the next unit's content starts, below its spacing before; a
      // bookmark that ends the fragment takes y itself.
      PaintDestination(context, unit.Bookmark->Name(), y - (next < end ? units[next].SpacingBefore : 0));
    } else if (unit.IsParagraphLine()) {
      while (next < end && units[next].Paragraph == unit.Paragraph) ++next;
      PaintLines(context, story, i, next, structure, y);
    } else if (unit.IsListLine()) {
      // A run must be consecutive lines of one item, because PaintListLines lets its first and
      // last units stand for the whole run.
      while (next < end && units[next].ListLayout == unit.ListLayout &&
             units[next].ListItem == unit.ListItem && units[next].LineIndex == units[next - 1].LineIndex + 1)
        ++next;
      PaintListLines(context, story, i, next, structure, y);
    } else if (const TableFragmentPlan* plan = planOf(i); plan != nullptr) {
      TableFragmentPaintRequest paint;
      paint.Plan = plan;
      paint.XOffset = unit.OriginX;
      paint.AvailableWidth = unit.FrameWidth;
      // Its own structure goes under the given parent, else under a "Note"
      // opened for it.
      paint.StructureParent = structure.Parent;
      paint.OpenNoteParent = !structure.Parent;
      PaintTableFragment(context, paint, y);
      context.SetPageDirty(true);
      // Runs once y is the table's bottom, and before Close finalizes the frames that need it.
      panels.TableEnded(*unit.Block.front(), y);
    } else if (unit.TableRows) {
      // Passing end keeps the run of row units within the fragment.
      next = i + CountContainedTableRowUnits(story, i, end);
      PaintContainedTableRows(context, story, i, next - i, y);
    } else {
      PaintUnit(context, unit, y);
    }
    panels.Close(next, end, lastContinues, clip, trailing, y);
    i = next;
  }
  y -= trailing;
}

}  // namespace

// Units painted without a plan: no table is resumed, and the infinite height means no panel
// spacing is clipped.
void PaintFootnoteUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                        std::size_t count, double& y, const FootnoteStructure& structure) {
  PaintUnits(context, story, start, count, false, nullptr, std::numeric_limits<double>::infinity(), structure,
             y);
}

// A set StartTable means the first unit is a table begun in an earlier fragment, so panels
// starting at it count as continued.
void PaintFootnoteFragment(LayoutContext& context, const FootnoteStory& story,
                           const NoteFlowFragment& fragment, double& y, const FootnoteStructure& structure) {
  PaintUnits(context, story, fragment.Start, fragment.Count, fragment.StartTable != nullptr,
             fragment.TablePlans.get(), fragment.Height, structure, y);
}

}  // namespace marlune::pdf
