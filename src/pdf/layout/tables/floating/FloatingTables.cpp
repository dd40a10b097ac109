/*
 * Places floating tables and keeps other content out of their way. A table gets its x and y from
 * its anchor, sinks below tables it may not overlap, and is then reserved as a rectangle in
 * context.floatingTables. Text lines and blocks read that list to find a free stretch beside the
 * tables or to move below them. PDF y grows upward, so moving down means a smaller y, and
 * rectangles count only on the page they carry.
 */
#include "pdf/layout/tables/floating/FloatingTables.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pdf/layout/passes/LayoutPassLoop.h"

namespace marlune::pdf {
namespace {

// The list holds the pages before the current one, so with 2 entries the current page is 3.
std::int32_t CurrentPage(const LayoutContext& context) {
  return static_cast<std::int32_t>(context.pages.size()) + 1;
}

// An odd number of earlier pages makes the current one even: 1 entry means page 2.
bool OnEvenPage(const LayoutContext& context) {
  return context.pages.size() % 2 == 1;
}

double Points(core::OfficeLength length) {
  return length.ToPoints();
}

}  // namespace

const PdfCreateOptions& PageAnchorOptions(const LayoutContext& context) {
  if (context.currentPage && context.currentPage->Options) return *context.currentPage->Options;
  return *context.currentOptions;
}

FloatingTableExclusion FloatingTableExclusionOf(const LayoutContext& context,
                                                const PdfTablePosition& position, std::uint64_t table,
                                                double x, double top, double width, double height) {
  // The distances widen the rectangle outward on all four sides, so the readers of the list
  // compare against these edges without adding the distances again.
  const PdfTablePosition::Parameters& p = position.Values();
  return {x - Points(p.DistanceLeft),
          x + width + Points(p.DistanceRight),
          top + Points(p.DistanceTop),
          top - height - Points(p.DistanceBottom),
          CurrentPage(context),
          p.AllowOverlap,
          table};
}

double PositionTableX(const LayoutContext& context, const PdfTablePosition& position, double width) {
  const PdfTablePosition::Parameters& p = position.Values();
  const PdfCreateOptions& page = PageAnchorOptions(context);
  // Without a page or margin anchor the table is placed in the text column of the current options,
  // which may differ from the page's own.
  double origin = Points(context.currentOptions->MarginLeft()), area = context.contentWidth;
  if (p.HorizontalAnchor == PdfTableAnchor::Page) {
    origin = 0;
    area = Points(page.PageWidth());
  } else if (p.HorizontalAnchor == PdfTableAnchor::Margin) {
    origin = Points(page.MarginLeft());
    area = Points(page.PageWidth()) - origin - Points(page.MarginRight());
  }
  PdfAlign alignment = p.HorizontalAlignment;
  if (p.MirrorHorizontalAlignment && OnEvenPage(context)) {
    if (alignment == PdfAlign::Left) {
      alignment = PdfAlign::Right;
    } else if (alignment == PdfAlign::Right) {
      alignment = PdfAlign::Left;
    }
  }
  // In an area of 450, a table 300 wide leaves 150: right alignment shifts it by 150 and centring
  // by 75. A table wider than its area has negative slack, so both shift it left of the origin.
  const double slack = area - width;
  const double shift = alignment == PdfAlign::Right ? slack : alignment == PdfAlign::Center ? slack / 2 : 0;
  return Points(p.HorizontalOffset) + origin + shift;
}

double PositionTableY(const LayoutContext& context, const PdfTablePosition& position, double height) {
  const PdfTablePosition::Parameters& p = position.Values();
  const PdfCreateOptions& page = PageAnchorOptions(context);
  // For the text anchor the area runs from the cursor down to the bottom margin, so the result
  // depends on where the cursor stands at the call.
  double top = context.y, bottom = Points(context.currentOptions->MarginBottom());
  if (p.VerticalAnchor == PdfTableAnchor::Page) {
    top = Points(page.PageHeight());
    bottom = 0;
  } else if (p.VerticalAnchor == PdfTableAnchor::Margin) {
    top = Points(page.PageHeight()) - Points(page.MarginTop());
    bottom = Points(page.MarginBottom());
  }
  PdfTableVerticalAlignment alignment = p.VerticalAlignment;
  const bool even = OnEvenPage(context);
  // Inside and outside are turned into top or bottom here, so the shift below has to know only
  // bottom, centre and top.
  if (alignment == PdfTableVerticalAlignment::Inside) {
    alignment = even ? PdfTableVerticalAlignment::Bottom : PdfTableVerticalAlignment::Top;
  } else if (alignment == PdfTableVerticalAlignment::Outside) {
    alignment = even ? PdfTableVerticalAlignment::Top : PdfTableVerticalAlignment::Bottom;
  }
  // On a page 800 high, a page-anchored table 200 high has a slack of 600. Bottom alignment puts
  // its top at 200, and a vertical offset of 20 lowers that to 180, as the offset is subtracted.
  const double slack = top - bottom - height;
  const double shift = alignment == PdfTableVerticalAlignment::Bottom   ? slack
                       : alignment == PdfTableVerticalAlignment::Center ? slack / 2
                                                                        : 0;
  return top - shift - Points(p.VerticalOffset);
}

void AvoidFloatingTable(LayoutContext& context, const PdfTablePosition& position, std::uint64_t table,
                        double height, double width, double x) {
  const PdfTablePosition::Parameters& p = position.Values();
  const std::int32_t page = CurrentPage(context);
  // Every move goes down, so the sweeps end.
  for (bool moved = true; moved;) {
    moved = false;
    for (const FloatingTableExclusion& e : context.floatingTables) {
      // The table's own rectangles are passed over, or an earlier segment or its carried place
      // would push it down.
      if ((e.AllowOverlap && p.AllowOverlap) || e.Page != page || e.Table == table) continue;
      // Edges that merely touch are no overlap, here and in the vertical test. That lets a table
      // stay directly below the one it has just cleared.
      if (e.Left >= x + width || x >= e.Right) continue;
      if (e.Top <= context.y - height || e.Bottom >= context.y) continue;
      // The table's own top distance is kept as well: below an exclusion ending at 400, a distance
      // of 10 puts the top at 390. The lower place may meet a table already checked, hence another
      // sweep.
      context.y = e.Bottom - Points(p.DistanceTop);
      moved = true;
    }
  }
}

void ReserveFloatingTable(LayoutContext& context, const PdfTablePosition& position, std::uint64_t table,
                          double x, double top, double width, double height, std::optional<double> flowY) {
  const std::int32_t page = CurrentPage(context);
  // Where the previous pass put this table gives way to where it stands
  // now; the carried tables of later pages stay until their pages come.
  std::erase_if(context.floatingTables, [&](const FloatingTableExclusion& e) {
    // When reserving on page 3, a placed rectangle of page 2 and a carried one of page 2 both go,
    // while a carried one of page 4 stays.
    return e.Carried ? e.Table == table || e.Page < page : e.Page != page;
  });
  FloatingTableExclusion added = FloatingTableExclusionOf(context, position, table, x, top, width, height);
  // A text-anchored table moves with the cursor, so its place is not recorded for the next pass.
  if (position.Values().VerticalAnchor != PdfTableAnchor::Text && !context.runningContentMode &&
      !context.outsideFloatingContent) {
    // A smaller y is lower on the page: with the flow at 600 and the exclusion's top at 650,
    // earlier content already reached into the table's band.
    added.ReachedByEarlierContent = flowY && *flowY < added.Top;
    context.anchoredTables->Record(added);
  }
  // The carried entry of this table was erased above, so a match here is a segment already placed
  // on this page. Only the last entry is compared, which relies on a table's segments being
  // reserved one after another.
  if (!context.floatingTables.empty() && context.floatingTables.back().Table == table) {
    FloatingTableExclusion& last = context.floatingTables.back();
    last.Left = std::min(last.Left, added.Left);
    last.Right = std::max(last.Right, added.Right);
    last.Top = std::max(last.Top, added.Top);
    last.Bottom = std::min(last.Bottom, added.Bottom);
    return;
  }
  context.floatingTables.push_back(added);
}

bool HasFloatingTables(const LayoutContext& context) {
  if (context.outsideFloatingContent) return false;
  const std::int32_t page = CurrentPage(context);
  // Carried tables of this page count too, so content ahead of such a table already makes room for
  // it.
  return std::ranges::any_of(context.floatingTables,
                             [&](const FloatingTableExclusion& e) { return e.Page == page; });
}

void AvoidFloatingBlock(LayoutContext& context, double height) {
  const std::int32_t page = CurrentPage(context);
  const double left = Points(context.currentOptions->MarginLeft());
  for (bool moved = true; moved;) {
    moved = false;
    for (const FloatingTableExclusion& e : context.floatingTables) {
      // The block's band runs from the cursor down by its height. Each move shifts the band, so
      // the tables are swept again until none overlaps it.
      if (e.Page != page || e.Bottom >= context.y || e.Top <= context.y - height) continue;
      if (e.Right <= left || e.Left >= left + context.contentWidth) continue;
      context.y = e.Bottom;
      moved = true;
    }
  }
}

double FloatingTextMinimumWidth(const LayoutContext& context, double minimumWidth, double frameWidth) {
  const double defaultSize = context.currentOptions->DefaultFontSize().ToPoints();
  // With a default size of 14 the minimum is 28, with 10 it is 24. A frame only 20 wide lowers it
  // to 20, so an empty frame is wide enough unless its width is negative.
  return std::min(frameWidth, std::max({minimumWidth, 24.0, 2 * defaultSize}));
}

FloatingTextFrame GetFloatingTextFrame(const LayoutContext& context, double minimumWidth, double lineHeight,
                                       double y, double frameWidth, double frameX) {
  const std::int32_t page = CurrentPage(context);
  const double required = FloatingTextMinimumWidth(context, minimumWidth, frameWidth);
  double top = y;
  // Each try moves below a table, so there are at most as many as tables.
  for (std::size_t attempt = 0; attempt <= context.floatingTables.size(); ++attempt) {
    // Each entry is the left edge and width of a free stretch. Every table that meets the line at
    // this height cuts its part out.
    std::vector<std::pair<double, double>> free{{frameX, frameWidth}};
    double lowest = top;
    if (!context.outsideFloatingContent) {
      for (const FloatingTableExclusion& e : context.floatingTables) {
        if (e.Page != page || e.Top <= top - lineHeight || e.Bottom >= top) continue;
        if (e.Right <= frameX || e.Left >= frameX + frameWidth) continue;
        // Taking the lowest bottom of the blocking tables lets one move clear them all.
        lowest = std::min(lowest, e.Bottom);
        free = SubtractTextExclusion(free, e.Left, e.Right);
      }
    }
    const auto widest =
        std::ranges::max_element(free, [](const auto& a, const auto& b) { return a.second < b.second; });
    // The drop is how far the line sank: asked for at 700 and fitting at 640, it is 60.
    if (widest != free.end() && widest->second >= required) return {widest->first, widest->second, y - top};
    // Without a blocking table below whose edge to move, another try would give the same result.
    if (lowest >= top) break;
    top = lowest;
  }
  return {frameX, frameWidth, y - top};
}

}  // namespace marlune::pdf
