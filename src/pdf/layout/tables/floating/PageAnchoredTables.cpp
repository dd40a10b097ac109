/*
 * Carries the places of page- and margin-anchored tables from one layout pass to the next and
 * tells when they have come to rest. Carried hands out the previous pass's rectangles, Record
 * gathers this pass's, and Settled compares the two lists. Tables found to swing between pages are
 * left out of what is carried.
 */
#include "pdf/layout/tables/floating/PageAnchoredTables.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace marlune::pdf {
namespace {

// Edges up to this many points apart count as equal, so tiny rounding differences between passes
// do not keep the layout from settling.
constexpr double kDrift = 0.001;

bool SamePlace(const FloatingTableExclusion& a, const FloatingTableExclusion& b) {
  return std::abs(a.Left - b.Left) <= kDrift && std::abs(a.Right - b.Right) <= kDrift &&
         std::abs(a.Top - b.Top) <= kDrift && std::abs(a.Bottom - b.Bottom) <= kDrift;
}

// The first page the table stands on in the list, if any.
std::optional<std::int32_t> FirstPageOf(const std::vector<FloatingTableExclusion>& tables, std::uint64_t table) {
  std::optional<std::int32_t> first;
  for (const FloatingTableExclusion& e : tables)
    if (e.Table == table && (!first || e.Page < *first)) first = e.Page;
  return first;
}

}  // namespace

PageAnchoredTableState::PageAnchoredTableState(std::vector<FloatingTableExclusion> previous,
                                               std::set<std::uint64_t> swinging)
    : previous_(std::move(previous)), swinging_(std::move(swinging)) {}

std::vector<FloatingTableExclusion> PageAnchoredTableState::Carried() const {
  std::vector<FloatingTableExclusion> carried;
  for (FloatingTableExclusion e : previous_) {
    // Each entry is a copy, so the flags set below leave the previous list as it was for Settled
    // to compare.
    if (swinging_.contains(e.Table)) continue;
    e.Carried = true;
    e.ReachedByEarlierContent = false;
    carried.push_back(e);
  }
  return carried;
}

void PageAnchoredTableState::Record(const FloatingTableExclusion& segment) {
  const auto same = std::find_if(current_.begin(), current_.end(), [&](const FloatingTableExclusion& e) {
    return e.Table == segment.Table && e.Page == segment.Page;
  });
  if (same == current_.end()) {
    current_.push_back(segment);
    current_.back().Carried = false;
    return;
  }
  same->Left = std::min(same->Left, segment.Left);
  same->Right = std::max(same->Right, segment.Right);
  same->Top = std::max(same->Top, segment.Top);
  same->Bottom = std::min(same->Bottom, segment.Bottom);
  // One segment reached by earlier content is enough to mark the whole rectangle.
  same->ReachedByEarlierContent = same->ReachedByEarlierContent || segment.ReachedByEarlierContent;
}

bool PageAnchoredTableState::Settled() const {
  for (const FloatingTableExclusion& now : current_) {
    const auto before = std::find_if(previous_.begin(), previous_.end(), [&](const FloatingTableExclusion& e) {
      return e.Table == now.Table && e.Page == now.Page;
    });
    // A table found on the same page must not have moved. One not found there unsettles the pass
    // if it stood on another page before, or if earlier content reached its band. Tables that
    // appear only in the previous list are not compared.
    if (before != previous_.end() ? !SamePlace(*before, now)
                                  : FirstPageOf(previous_, now.Table) || now.ReachedByEarlierContent)
      return false;
  }
  return true;
}

void CollectSwingingTables(const std::vector<FloatingTableExclusion>& twoPassesAgo,
                           const std::vector<FloatingTableExclusion>& previous,
                           const std::vector<FloatingTableExclusion>& current, std::set<std::uint64_t>& swinging) {
  for (const FloatingTableExclusion& e : current) {
    const std::optional<std::int32_t> now = FirstPageOf(current, e.Table);
    const std::optional<std::int32_t> before = FirstPageOf(previous, e.Table);
    const std::optional<std::int32_t> earlier = FirstPageOf(twoPassesAgo, e.Table);
    // First pages 3, 4 and 3 in successive passes mark a table as swinging; 3, 4 and 5 do not.
    if (before && earlier && *before != *now && *earlier == *now) swinging.insert(e.Table);
  }
}

}  // namespace marlune::pdf
