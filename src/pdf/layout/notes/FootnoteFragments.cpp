/*
 * Decides where a note story may be cut and how much of it fits a height. Keep ranges stored on
 * the units tie together what belongs together; GetMinimumFootnoteUnits derives the smallest start
 * from them and IsLegalFootnoteCut rejects ends that break them. FitNoteFlowUnits uses both while
 * it grows a fragment unit by unit. The two planning functions at the end share one height among
 * several notes. The keep ranges must be added before fitting, and the units' MaxHeight must be
 * set, since the keep rules are tested against it.
 */
#include "pdf/layout/notes/FootnoteFragments.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"

namespace marlune::pdf {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The lines of a paragraph are consecutive units, so the unit at index 7 with line index 2 has its
// first line at 5.
std::size_t FirstLineOf(const FootnoteUnit& unit, std::size_t index) {
  return index - unit.LineIndex;
}

// A kept paragraph stays whole while a page can hold it whole: one taller
// than any page is cut by its orphan and widow rules rather than refused.
bool KeepsParagraphTogether(const FootnoteStory& story, std::size_t index) {
  const FootnoteUnit& unit = story.Units[index];
  if (!unit.KeepLinesTogether) return false;
  const double whole = MeasureFootnoteFragmentHeight(story, FirstLineOf(unit, index), unit.LineCount);
  return whole <= unit.MaxHeight + kLayoutTolerance;
}

// The fragment plan of the table's leading rows in height; none when they
// do not fit.
std::optional<TableFragmentPlan> PlanLeadingRows(LayoutContext& context, const FootnoteUnit& unit,
                                                 double height) {
  TableFragmentPlanRequest request;
  request.Geometry = unit.TableGeometry.get();
  request.AvailableHeight = height;
  request.FrameHeight = height;
  request.LeadingPartOnly = true;
  return PlanTableFragment(context, request);
}

}  // namespace

// The range is half-open, and its units share one object, so a cut at any of them can see how far
// the range reaches.
void AddFootnoteKeepRange(FootnoteStory& story, std::size_t start, bool conditional, std::size_t end) {
  if (start >= end) return;
  const auto range = std::make_shared<const FootnoteKeepRange>(FootnoteKeepRange{start, end, conditional});
  for (std::size_t i = start; i < end && i < story.Units.size(); ++i)
    story.Units[i].KeepRanges.push_back(range);
}

// Turns runs of keep-with-next blocks into conditional ranges. A range runs from the first block
// to the smallest start of the block that ends the chain: a heading at units 0 and 1 before a
// paragraph at 2 that needs two lines gives units 0 to 3, and the paragraph's later lines stay
// free to move on.
void AddFootnoteKeepChains(FootnoteStory& story, const std::vector<FootnoteBlockSpan>& spans) {
  const auto nextVisual = [&](std::size_t from) {
    while (from < spans.size() && spans[from].IsMarker) ++from;
    return from;
  };
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (!spans[i].KeepWithNext || spans[i].IsMarker) continue;
    std::size_t end = nextVisual(i + 1);
    // A block with nothing visual after it has nothing to be kept with.
    if (end == spans.size()) continue;
    int kept = 1;
    while (spans[end].KeepWithNext) {
      if (++kept > kMaximumFootnoteKeepChainBlocks)
        throw core::NotSupportedError("KeepWithNext chains cannot contain more than " +
                                      std::to_string(kMaximumFootnoteKeepChainBlocks) + " visual blocks.");
      const std::size_t following = nextVisual(end + 1);
      if (following == spans.size()) break;
      end = following;
    }
    const std::size_t start = spans[end].Start;
    AddFootnoteKeepRange(story, spans[i].Start, true, start + GetMinimumFootnoteUnits(story, start, false));
    // The loop's increment then steps past the last block too, which either does not keep with its
    // next or has no visual block after it.
    i = end;
  }
}

// Tells whether a range still binds a fragment from start. Unconditional ranges do regardless of
// height; a conditional one gives way once what is left of it exceeds the height limit, as 300
// points would against 250, because no page could honour it.
bool EnforceFootnoteKeep(const FootnoteStory& story, const FootnoteKeepRange& range, bool checkFit,
                         std::size_t start, LayoutContext* context) {
  if (!range.Conditional || !checkFit) return true;
  const std::vector<FootnoteUnit>& units = story.Units;
  const std::size_t first = std::max(start, range.Start);
  if (first >= range.End) return true;
  double height = MeasureFootnoteFragmentHeight(story, first, range.End - first);
  const FootnoteUnit& last = units[range.End - 1];
  // A table at the end of the range needs only its leading rows beside the rest. If 500 points
  // include a table of 400 whose leading rows take 60, the height becomes 160. Without a context,
  // or when those rows do not fit, the table counts in full.
  if (last.IsTable() && context != nullptr) {
    const double room = std::max(0.0, last.MaxHeight - last.PanelTopSpace - last.PanelBottomSpace);
    if (const std::optional<TableFragmentPlan> plan = PlanLeadingRows(*context, last, room))
      height += plan->Height - last.ContentHeight;
  }
  return height <= units[first].MaxHeight + kLayoutTolerance;
}

// Counts the units a fragment from start must hold at least: any non-visual units, then the first
// visual one or the required lines of a paragraph, then whatever the keep ranges add. The result
// is 0 when start is at or past the end.
std::size_t GetMinimumFootnoteUnits(const FootnoteStory& story, std::size_t start, bool checkFit,
                                    LayoutContext* context) {
  const std::vector<FootnoteUnit>& units = story.Units;
  std::size_t next = start;
  while (next < units.size()) {
    const FootnoteUnit& unit = units[next++];
    if (unit.IsLine()) {
      const std::size_t left = unit.LineCount - unit.LineIndex;
      std::size_t take = unit.IsParagraphLine() && KeepsParagraphTogether(story, next - 1)
                             ? left
                             : static_cast<std::size_t>(unit.MinimumOrphanLines);
      // If four lines are left with minimums of two and two, two are taken; if three are left, no
      // cut satisfies both sides and all three are taken.
      if (left < take + static_cast<std::size_t>(unit.MinimumWidowLines)) take = left;
      // The first line was already counted when the unit was read, hence the minus one.
      next += std::min(left, take) - 1;
      break;
    }
    if (unit.Visual) break;
  }
  if (start >= next) return 0;
  // The bound next can grow inside the loop, so ranges on units that were just pulled in are
  // followed as well.
  for (std::size_t e = start; e < next; ++e)
    for (const auto& range : units[e].KeepRanges)
      if (next < range->End && EnforceFootnoteKeep(story, *range, checkFit, start, context))
        next = range->End;
  return next - start;
}

// Expects a count of at least 1, as it inspects the last unit of the fragment.
bool IsLegalFootnoteCut(const FootnoteStory& story, std::size_t start, std::size_t count,
                        LayoutContext* context) {
  const std::size_t end = start + count;
  const FootnoteUnit& last = story.Units[end - 1];
  // A bookmark marks what follows it, so it may not be left at the foot of a fragment unless the
  // story ends there.
  if (last.Bookmark != nullptr && end < story.Units.size()) return false;
  if (last.IsLine() && last.LineIndex + 1 < last.LineCount) {
    if (last.IsParagraphLine() && KeepsParagraphTogether(story, end - 1)) return false;
    if (last.LineCount - last.LineIndex - 1 < static_cast<std::size_t>(last.MinimumWidowLines)) return false;
    // Orphans are counted from the fragment's own first line of the paragraph, so a paragraph
    // resumed from an earlier page must again show the minimum before it can be cut once more.
    const std::size_t first = std::max(start, FirstLineOf(last, end - 1));
    if (end - first < static_cast<std::size_t>(story.Units[first].MinimumOrphanLines)) return false;
  }
  return std::none_of(last.KeepRanges.begin(), last.KeepRanges.end(), [&](const auto& range) {
    return end < range->End && EnforceFootnoteKeep(story, *range, true, start, context);
  });
}

// Judges a cut inside the table at end - 1, which is stricter than a cut after it. A unit's ranges
// end behind it, so the second test holds for any unconditional range on the table and forbids
// splitting it; a conditional range that ends with the table does not.
bool CanCutFootnoteTable(const FootnoteStory& story, std::size_t end, std::size_t start,
                         LayoutContext* context) {
  return std::none_of(
      story.Units[end - 1].KeepRanges.begin(), story.Units[end - 1].KeepRanges.end(), [&](const auto& range) {
        return (end < range->End && EnforceFootnoteKeep(story, *range, true, start, context)) ||
               (!range->Conditional && range->End >= end);
      });
}

// Returns the longest legal fragment that fits, or with minimal set the shortest, and none when no
// legal end fits. The table cursor applies to the unit at start alone; tables further on begin at
// their first row.
std::optional<NoteFlowFragment> FitNoteFlowUnits(LayoutContext& context, const FootnoteStory& story,
                                                 bool minimal, bool last, double height,
                                                 const std::shared_ptr<const TableFlowCursor>& startTable,
                                                 std::size_t start) {
  const std::vector<FootnoteUnit>& units = story.Units;
  const std::size_t minimum = GetMinimumFootnoteUnits(story, start, true, &context);
  const bool continued = startTable != nullptr;
  FootnoteTablePlans plans;
  std::vector<FootnotePlannedTable> planned;
  std::optional<NoteFlowFragment> best;
  for (std::size_t end = start + 1; end <= units.size(); ++end) {
    context.cancellation.ThrowIfCancellationRequested();
    const std::size_t count = end - start;
    const std::size_t index = end - 1;
    const FootnoteUnit& unit = units[index];
    const TableFragmentPlan* plan = nullptr;
    if (unit.IsTable()) {
      const bool resumes = index == start && continued;
      // Stand-ins of no height: the table placing no rows (it goes on) and
      // placing its last row (it ends), for what the fragment needs around it.
      const std::int32_t row = resumes ? startTable->NextRow : 0;
      std::vector<FootnotePlannedTable> open = planned;
      open.push_back({index, 0, true, row});
      const double without = MeasureFootnoteFragmentHeight(story, start, continued, open, kUnbounded, count);
      const double alone =
          MeasureFootnoteFragmentHeight(story, index, resumes, {{index, 0, true, row}}, kUnbounded, 1);
      open.back().Continues = false;
      const double closed = MeasureFootnoteFragmentHeight(story, start, continued, open, kUnbounded, count);
      TableFragmentPlanRequest request;
      // The rows get what the surroundings leave: with a height of 200 and 80 needed around them,
      // 120 is available. If the fragment would need 95 once the table ends, the 15 more are
      // passed as ExtraBelow.
      request.Geometry = unit.TableGeometry.get();
      request.Start = resumes ? startTable.get() : nullptr;
      request.AvailableHeight = height - without;
      request.FrameHeight = std::max(0.0, unit.MaxHeight - alone);
      request.LeadingPartOnly = minimal && count >= minimum;
      request.ExtraBelow = std::max(0.0, closed - without);
      std::optional<TableFragmentPlan> fitted = PlanTableFragment(context, request);
      // Longer fragments would contain this table too, so the best one found so far is final.
      if (!fitted) return best;
      plan = &(plans[index] = std::move(*fitted));
      planned.push_back({index, plan->Height, plan->Continues(), plan->Start.NextRow});
    }
    const bool continues = plan != nullptr && plan->Continues();
    const double fragment =
        MeasureFootnoteFragmentHeight(story, start, continued, planned, last ? height : kUnbounded, count);
    if (fragment > height + kLayoutTolerance) {
      // Only panel edges may have made it too tall: a shorter fragment
      // would not end inside them.
      double raw = MeasureFootnoteFragmentHeight(story, start, count);
      // Replaces each table's full height by its planned one: a table of 400 planned at 150 lowers
      // the sum by 250.
      for (const FootnotePlannedTable& table : planned) raw += table.Height - units[table.Unit].ContentHeight;
      if (continued && plans.contains(start)) raw -= units[start].PanelTopSpace;
      if (continues) raw -= unit.PanelBottomSpace;
      const double clippable = last && !continues ? GetClippableFootnoteSpacing(story, end) : 0;
      if (continues || height + kLayoutTolerance < raw - clippable) return best;
      continue;
    }
    if (count >= minimum && IsLegalFootnoteCut(story, start, count, &context) &&
        (!continues || CanCutFootnoteTable(story, end, start, &context))) {
      NoteFlowFragment found;
      found.Start = start;
      found.Count = count;
      found.Height = fragment;
      // The plans are copied, because the loop may go on and add tables that this fragment does
      // not contain.
      if (!plans.empty()) found.TablePlans = std::make_shared<const FootnoteTablePlans>(plans);
      found.StartTable = startTable;
      if (continues) found.NextTable = std::make_shared<const TableFlowCursor>(plan->Next);
      best = std::move(found);
      if (minimal) return best;
    }
    // Nothing may follow a table cut part-way.
    if (continues) return best;
  }
  return best;
}

// Rebuilds the entries the fitting loop used, so a finished fragment can be measured with the same
// table heights and starting rows.
std::vector<FootnotePlannedTable> PlannedTablesOf(const NoteFlowFragment& fragment) {
  std::vector<FootnotePlannedTable> tables;
  if (fragment.TablePlans)
    for (const auto& [unit, plan] : *fragment.TablePlans)
      tables.push_back({unit, plan.Height, plan.Continues(), plan.Start.NextRow});
  return tables;
}

// Works in two passes: the first finds the smallest start of each note, the second lets each note
// in turn grow while holding back what the later ones need. With a height of 100 and smallest
// starts of 20, 30 and 10, the first note may take up to 60. The caller's fragments are replaced
// only on success.
bool TryPlanNewFootnoteFragments(LayoutContext& context, const std::vector<const PreparedFootnote*>& notes,
                                 std::vector<FootnoteFragment>& fragments, double height) {
  std::vector<double> smallest;
  double sum = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto fragment =
        FitNoteFlowUnits(context, notes[i]->Body, true, i + 1 == notes.size(), height, nullptr, 0);
    if (!fragment) return false;
    smallest.push_back(fragment->Height);
    sum += fragment->Height;
  }
  if (notes.empty()) return true;
  // The first pass offered the last note the full height; with 80 available and 50 needed by the
  // others, it is tried again in 30.
  if (height < sum) {
    // The last note may still find a smaller legal start in what is left.
    const double others = sum - smallest.back();
    if (const auto fragment = FitNoteFlowUnits(context, notes.back()->Body, true, true,
                                               std::max(0.0, height - others), nullptr, 0)) {
      sum = others + fragment->Height;
      smallest.back() = fragment->Height;
    }
  }
  if (sum > height + kLayoutTolerance) return false;

  std::vector<FootnoteFragment> planned;
  double later = sum;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // What remains in later is the need of the notes after this one, and height is what the
    // earlier ones have left over.
    later -= smallest[i];
    const auto fragment =
        FitNoteFlowUnits(context, notes[i]->Body, false, i + 1 == notes.size(), height - later, nullptr, 0);
    if (!fragment) return false;
    planned.push_back({notes[i], *fragment});
    height -= fragment->Height;
  }
  fragments = std::move(planned);
  return true;
}

// Resumes the pending notes in their order and stops at the first that does not fit or does not
// finish, so no note starts below an unfinished one. The pending list itself is not changed here.
std::vector<FootnoteFragment> PlanContinuedFootnoteFragments(LayoutContext& context, double height) {
  std::vector<FootnoteFragment> planned;
  for (const FootnoteCursor& cursor : context.footnotes.PendingFootnotes) {
    const auto fragment = FitNoteFlowUnits(context, cursor.Footnote->Body, false, true, height,
                                           cursor.NextTable, cursor.NextStart);
    if (!fragment) break;
    planned.push_back({cursor.Footnote, *fragment});
    height -= fragment->Height;
    if (planned.back().Continues()) break;
  }
  return planned;
}

}  // namespace marlune::pdf
