#include "pdf/layout/notes/FootnoteFragments.h"

#include <algorithm>

#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/notes/FootnoteUnits.h"

namespace marlune::pdf {
namespace {

std::size_t FirstLineOf(const FootnoteUnit& unit, std::size_t index) {
  return index - unit.LineIndex;
}

// A kept paragraph stays whole while a page can hold it whole.
bool KeepsParagraphTogether(const FootnoteStory& story, std::size_t index) {
  const FootnoteUnit& unit = story.Units[index];
  if (!unit.KeepLinesTogether) return false;
  const double whole = MeasureFootnoteFragmentHeight(story, FirstLineOf(unit, index), unit.LineCount);
  return whole <= unit.MaxHeight + kLayoutTolerance;
}

}  // namespace

std::size_t GetMinimumFootnoteUnits(const FootnoteStory& story, std::size_t start) {
  const std::vector<FootnoteUnit>& units = story.Units;
  std::size_t next = start;
  while (next < units.size()) {
    const FootnoteUnit& unit = units[next++];
    if (unit.IsLine()) {
      const std::size_t left = unit.LineCount - unit.LineIndex;
      std::size_t take =
          KeepsParagraphTogether(story, next - 1) ? left : static_cast<std::size_t>(unit.MinimumOrphanLines);
      if (left < take + static_cast<std::size_t>(unit.MinimumWidowLines)) take = left;
      next += std::min(left, take) - 1;
      break;
    }
    if (unit.Visual) break;
  }
  return next - start;
}

bool IsLegalFootnoteCut(const FootnoteStory& story, std::size_t start, std::size_t count) {
  const std::size_t end = start + count;
  const FootnoteUnit& last = story.Units[end - 1];
  if (last.Bookmark != nullptr && end < story.Units.size()) return false;
  if (!last.IsLine() || last.LineIndex + 1 == last.LineCount) return true;
  if (KeepsParagraphTogether(story, end - 1)) return false;
  if (last.LineCount - last.LineIndex - 1 < static_cast<std::size_t>(last.MinimumWidowLines)) return false;
  const std::size_t first = std::max(start, FirstLineOf(last, end - 1));
  return end - first >= static_cast<std::size_t>(story.Units[first].MinimumOrphanLines);
}

std::optional<NoteFlowFragment> FitNoteFlowUnits(LayoutContext& context, const FootnoteStory& story,
                                                 bool minimal, double height, std::size_t start) {
  const std::size_t minimum = GetMinimumFootnoteUnits(story, start);
  std::optional<NoteFlowFragment> best;
  for (std::size_t end = start + 1; end <= story.Units.size(); ++end) {
    context.cancellation.ThrowIfCancellationRequested();
    const std::size_t count = end - start;
    const double fragment = MeasureFootnoteFragmentHeight(story, start, count);
    if (fragment > height + kLayoutTolerance) return best;
    if (count >= minimum && IsLegalFootnoteCut(story, start, count)) {
      best = NoteFlowFragment{start, count, fragment};
      if (minimal) return best;
    }
  }
  return best;
}

bool TryPlanNewFootnoteFragments(LayoutContext& context, const std::vector<const PreparedFootnote*>& notes,
                                 std::vector<FootnoteFragment>& fragments, double height) {
  std::vector<double> smallest;
  double sum = 0;
  for (const PreparedFootnote* note : notes) {
    const auto fragment = FitNoteFlowUnits(context, note->Body, true, height, 0);
    if (!fragment) return false;
    smallest.push_back(fragment->Height);
    sum += fragment->Height;
  }
  if (notes.empty()) return true;
  if (height < sum) {
    // The last note may still find a smaller legal start in what is left.
    const double others = sum - smallest.back();
    if (const auto fragment =
            FitNoteFlowUnits(context, notes.back()->Body, true, std::max(0.0, height - others), 0)) {
      sum = others + fragment->Height;
      smallest.back() = fragment->Height;
    }
  }
  if (sum > height + kLayoutTolerance) return false;

  std::vector<FootnoteFragment> planned;
  double later = sum;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    later -= smallest[i];
    const auto fragment = FitNoteFlowUnits(context, notes[i]->Body, false, height - later, 0);
    if (!fragment) return false;
    planned.push_back({notes[i], *fragment});
    height -= fragment->Height;
  }
  fragments = std::move(planned);
  return true;
}

std::vector<FootnoteFragment> PlanContinuedFootnoteFragments(LayoutContext& context, double height) {
  std::vector<FootnoteFragment> planned;
  for (const FootnoteCursor& cursor : context.footnotes.PendingFootnotes) {
    const auto fragment = FitNoteFlowUnits(context, cursor.Footnote->Body, false, height, cursor.NextStart);
    if (!fragment) break;
    planned.push_back({cursor.Footnote, *fragment});
    height -= fragment->Height;
    if (planned.back().Continues()) break;
  }
  return planned;
}

}  // namespace marlune::pdf
