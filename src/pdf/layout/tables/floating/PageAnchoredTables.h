#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace marlune::pdf {

// The rectangle a floating table keeps text out of, with its distances:
// left, right, top and bottom in PDF points on its page.
struct FloatingTableExclusion {
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  std::int32_t Page = 0;
  bool AllowOverlap = false;
  // The table block, so that the row segments of one table on a page
  // widen one rectangle.
  std::uint64_t Table = 0;
  // Where the previous pass put a table this pass has not placed yet:
  // the text before it on its page makes room for it.
  bool Carried = false;
  // Content laid out before the table on its page reached below its top
  // (only kept for the tables a pass carries forward).
  bool ReachedByEarlierContent = false;
};

// The tables set down their page or margin, whose place does not follow
// the text before them: one pass hands where they stood to the next, so
// that text laid out before such a table on its page runs beside it rather
// than under it. A table that swings between two pages from pass to pass
// (making room for it is what sends it to the next page) is no longer
// made room for.
class PageAnchoredTableState {
 public:
  explicit PageAnchoredTableState(std::vector<FloatingTableExclusion> previous = {},
                                  std::set<std::uint64_t> swinging = {});

  // The previous pass's tables this pass makes room for, marked carried.
  std::vector<FloatingTableExclusion> Carried() const;
  // A row segment or caption placed in this pass; the segments of one
  // table on one page widen one rectangle.
  void Record(const FloatingTableExclusion& segment);
  const std::vector<FloatingTableExclusion>& Current() const noexcept { return current_; }
  // Whether the text of this pass was laid out around the tables as they
  // now stand: each stands where the previous pass put it, or is new and
  // has nothing before it on its page that reached its band.
  bool Settled() const;

 private:
  std::vector<FloatingTableExclusion> previous_;
  std::set<std::uint64_t> swinging_;
  std::vector<FloatingTableExclusion> current_;
};

// Adds the tables placed on one page two passes ago, on another page in
// the pass before and on the first page again now.
void CollectSwingingTables(const std::vector<FloatingTableExclusion>& twoPassesAgo,
                           const std::vector<FloatingTableExclusion>& previous,
                           const std::vector<FloatingTableExclusion>& current, std::set<std::uint64_t>& swinging);

}  // namespace marlune::pdf
