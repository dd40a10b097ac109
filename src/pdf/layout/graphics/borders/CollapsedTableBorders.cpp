/*
 * Queues the horizontal edges of cells and, at the flush, settles where a top and a bottom edge
 * share one line before stroking what is left. Add turns a side into entries that carry their own
 * draw callback. Flush sorts them by y, records hidden x ranges on the weaker entry and then calls
 * each drawable entry's callback for the gaps between those ranges.
 */
#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"

#include <algorithm>

#include "pdf/layout/graphics/borders/CellBorderGeometry.h"

namespace marlune::pdf {

namespace {

constexpr double kSameLineTolerance = 0.001;

// A side the cell declares (drawn or removed) wins over one it only takes
// from the table; between two declared sides a removed one yields to a
// drawn one, so the line of either cell stays.
bool Suppresses(PdfCellBorderPriority strong, PdfCellBorderPriority weak) noexcept {
  return strong != PdfCellBorderPriority::Unspecified && weak == PdfCellBorderPriority::Unspecified;
}

}  // namespace

void CollapsedTableBorders::Add(const Side& side, DrawRun draw, const PdfCellBorderSegments& hidden,
                                std::span<const double> segmentWidths) {
  if (side.X2 <= side.X1) return;
  const bool suppressOnly = side.Priority == PdfCellBorderPriority::ExplicitNone;
  // A removed side passes although it never draws, because Flush needs its span to hide the edge
  // it meets.
  if (!suppressOnly && (!side.Visible || !IsRenderableCellBorderSide(side.Border))) return;
  const auto queue = [&](double x1, double x2) {
    entries_.push_back({x1, x2, side.Y, draw, {}, side.Priority, side.TopEdge});
  };
  if (hidden.empty() || segmentWidths.empty()) {
    queue(side.X1, side.X2);
    return;
  }
  double start = side.X1;
  for (std::size_t i = 0; i < segmentWidths.size() && start < side.X2; ++i) {
    const bool last = i + 1 == segmentWidths.size();
    // Widths 30, 30, 30 over a span from 0 to 91 give 0-30, 30-60 and 60-91, so rounding leaves no
    // gap at the end.
    const double end = last ? side.X2 : std::min(side.X2, start + segmentWidths[i]);
    if (!hidden.contains(static_cast<std::int32_t>(i)) && start < end) queue(start, end);
    start = end;
  }
}

void CollapsedTableBorders::Flush(std::string& content) {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.Y < b.Y; });
  std::vector<Entry*> tops, bottoms;
  const auto byStart = [](const Entry* a, const Entry* b) { return a->X1 < b->X1; };
  for (std::size_t first = 0; first < entries_.size();) {
    std::size_t end = first;
    tops.clear();
    bottoms.clear();
    // Measured from the group's first entry, so small steps cannot chain: y values 0, 0.0008 and
    // 0.0016 make two groups.
    while (end < entries_.size() && entries_[end].Y - entries_[first].Y <= kSameLineTolerance) {
      (entries_[end].TopEdge ? tops : bottoms).push_back(&entries_[end]);
      ++end;
    }
    std::stable_sort(tops.begin(), tops.end(), byStart);
    std::stable_sort(bottoms.begin(), bottoms.end(), byStart);
    // A Specified top 0-100 over Unspecified bottoms 0-60 and 60-120 hides 0-60 and 60-100,
    // leaving only 100-120 to draw.
    for (std::size_t i = 0, j = 0; i < tops.size() && j < bottoms.size();) {
      Entry& top = *tops[i];
      Entry& bottom = *bottoms[j];
      const double from = std::max(top.X1, bottom.X1);
      const double to = std::min(top.X2, bottom.X2);
      if (from < to) {
        if (Suppresses(top.Kind, bottom.Kind)) bottom.Suppressed.emplace_back(from, to);
        if (Suppresses(bottom.Kind, top.Kind)) top.Suppressed.emplace_back(from, to);
      }
      if (top.X2 <= bottom.X2) ++i;
      if (bottom.X2 <= top.X2) ++j;
    }
    first = end;
  }
  for (Entry& entry : entries_) {
    if (entry.Kind == PdfCellBorderPriority::ExplicitNone) continue;
    std::sort(entry.Suppressed.begin(), entry.Suppressed.end());
    double position = entry.X1;
    for (const auto& [from, to] : entry.Suppressed) {
      if (position < from) entry.Draw(content, position, from);
      // The maximum stops position from moving back when one hidden range lies inside an earlier
      // one.
      position = std::max(position, to);
    }
    if (position < entry.X2) entry.Draw(content, position, entry.X2);
  }
  entries_.clear();
  retained_.clear();
}

}  // namespace marlune::pdf
