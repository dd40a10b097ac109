#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

// Where a note story may be cut: after a whole block, or between lines of a
// paragraph that leave its orphans above and its widows below the cut; a
// paragraph that keeps its lines together is cut only when it is taller
// than a page holds, and a bookmark stays with what follows it.

// How many units a fragment starting at start must hold at least.
std::size_t GetMinimumFootnoteUnits(const FootnoteStory& story, std::size_t start);
// Whether a fragment [start, start + count) may end where it does.
bool IsLegalFootnoteCut(const FootnoteStory& story, std::size_t start, std::size_t count);

// The largest (or, with minimal, the smallest) legal fragment from start
// that is at most height tall; none when not even the smallest fits.
std::optional<NoteFlowFragment> FitNoteFlowUnits(LayoutContext& context, const FootnoteStory& story,
                                                 bool minimal, double height, std::size_t start);

// The first fragments of notes newly cited on a page, in source order, in
// height: each note takes as much as fits while every later note keeps
// room for its smallest first fragment. False when they do not all fit.
bool TryPlanNewFootnoteFragments(LayoutContext& context, const std::vector<const PreparedFootnote*>& notes,
                                 std::vector<FootnoteFragment>& fragments, double height);

// The pending notes' next fragments in height, in order; a note that
// continues again leaves the later ones waiting.
std::vector<FootnoteFragment> PlanContinuedFootnoteFragments(LayoutContext& context, double height);

}  // namespace marlune::pdf
