#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr int kMaximumFootnoteKeepChainBlocks = 256;

// Where a note story may be cut: after a whole block, inside a table where
// its plan allows, or between lines of a paragraph or list item that leave
// its orphans above and its widows below the cut; a paragraph that keeps
// its lines together is cut only when it is taller than a page holds, and a
// bookmark stays with what follows it. Keep ranges hold units together: a
// kept panel or list always, a keep-with-next chain while it fits a page.

// The units one block of a flow made, and whether the block keeps with the
// next (a flow marker such as a bookmark is skipped by the chains).
struct FootnoteBlockSpan {
  std::size_t Start = 0;
  std::size_t End = 0;
  bool KeepWithNext = false;
  bool IsMarker = false;
};

// A range over units [start, end), nothing when it is empty.
void AddFootnoteKeepRange(FootnoteStory& story, std::size_t start, bool conditional, std::size_t end);
// A conditional range from each block that keeps with the next to the
// smallest start of the block that ends its chain. NotSupportedError for a
// chain of more than 256 blocks.
void AddFootnoteKeepChains(FootnoteStory& story, const std::vector<FootnoteBlockSpan>& spans);

// Whether the range binds a fragment starting at start: a hard one always,
// a conditional one while its units (a table at its end by its leading
// rows, planned when a context is given) fit the tallest fragment.
bool EnforceFootnoteKeep(const FootnoteStory& story, const FootnoteKeepRange& range, bool checkFit,
                         std::size_t start, LayoutContext* context);

// How many units a fragment starting at start must hold at least.
std::size_t GetMinimumFootnoteUnits(const FootnoteStory& story, std::size_t start, bool checkFit = true,
                                    LayoutContext* context = nullptr);
// Whether a fragment [start, start + count) may end where it does.
bool IsLegalFootnoteCut(const FootnoteStory& story, std::size_t start, std::size_t count,
                        LayoutContext* context = nullptr);
// Whether the table of unit end - 1 may end a fragment part-way: not under
// a range that binds it.
bool CanCutFootnoteTable(const FootnoteStory& story, std::size_t end, std::size_t start,
                         LayoutContext* context);

// The largest (or, with minimal, the smallest) legal fragment from start
// (inside its table from startTable, when given) that is at most height
// tall; none when not even the smallest fits. With last the trailing
// spacing panels may shrink is measured against the height.
std::optional<NoteFlowFragment> FitNoteFlowUnits(LayoutContext& context, const FootnoteStory& story,
                                                 bool minimal, bool last, double height,
                                                 const std::shared_ptr<const TableFlowCursor>& startTable,
                                                 std::size_t start);

// The first fragments of notes newly cited on a page, in source order, in
// height: each note takes as much as fits while every later note keeps
// room for its smallest first fragment. False when they do not all fit.
bool TryPlanNewFootnoteFragments(LayoutContext& context, const std::vector<const PreparedFootnote*>& notes,
                                 std::vector<FootnoteFragment>& fragments, double height);

// The pending notes' next fragments in height, in order; a note that
// continues again leaves the later ones waiting.
std::vector<FootnoteFragment> PlanContinuedFootnoteFragments(LayoutContext& context, double height);

}  // namespace marlune::pdf
