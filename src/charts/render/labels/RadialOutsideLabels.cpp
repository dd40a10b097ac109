/*
 * Places pie and doughnut labels beside the plot in two passes. Each slice is first queued as a
 * measured box with an anchor and a side; later the queue is split by side, each side is laid out
 * as a column, and leader lines and labels are drawn. A column can only be laid out when all its
 * labels are known, so X and Y stay 0 until the second pass. Both columns are laid out before the
 * first line is drawn, so a column that is refused leaves none of the queue on the drawing.
 */
#include "charts/render/labels/RadialOutsideLabels.h"

#include <algorithm>

#include "charts/render/PlotGeometry.h"
#include "charts/render/labels/ChartText.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/series/SeriesColors.h"
#include "core/Errors.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using core::drawing::OfficeDeterministicTrig;

constexpr double kMaximumLabelWidth = 78;
constexpr double kLabelGap = 2;
constexpr double kLeaderLineWidth = 0.5;

// One column: sorted by anchor, pushed down from the band top, pulled back
// up from the band bottom, then kept below the top.
void LayOutColumn(std::vector<RadialOutsideLabel*>& column, double outerRadius, double centerX,
                  const RadialLabelBand& band, double bandTop, double bandBottom) {
  if (column.empty()) return;
  // The stable sort keeps labels with equal anchors in queue order, so the result does not depend
  // on the sort's implementation.
  std::stable_sort(column.begin(), column.end(), [](const RadialOutsideLabel* a, const RadialOutsideLabel* b) {
    return a->AnchorY < b->AnchorY;
  });
  // Three labels of height 15 need 3 * 15 + 2 * 2 = 49. The passes below rely on this check: they
  // only shift labels and cannot shrink them.
  double needed = static_cast<double>(column.size() - 1) * kLabelGap;
  for (const RadialOutsideLabel* label : column) needed += label->Height;
  if (needed > bandBottom - bandTop) {
    throw core::NotSupportedError("Outside radial chart labels exceed the available height.");
  }
  double cursor = bandTop;
  for (RadialOutsideLabel* label : column) {
    // A label is centred on its anchor unless the one above reaches too far down. With band top 0,
    // height 14 and anchors 10 and 15, the first gets Y 3 and the second 19 instead of 8.
    label->Y = std::max(cursor, label->AnchorY - label->Height / 2);
    cursor = label->Y + label->Height + kLabelGap;
    const double wanted = label->RightSide ? centerX + outerRadius + 7 : centerX - outerRadius - 7 - label->Width;
    // Keeps 2 units free at the band's sides; if the band is too narrow for both, the left limit
    // wins.
    label->X = std::max(band.Left + 2, std::min(band.Right - label->Width - 2, wanted));
  }
  RadialOutsideLabel& last = *column.back();
  // The last label is the lowest, so it alone is tested against the bottom; the loop then lifts
  // those above it just as far as needed.
  if (last.Y + last.Height > bandBottom) last.Y = bandBottom - last.Height;
  for (std::size_t i = column.size() - 1; i-- > 0;) {
    column[i]->Y = std::min(column[i]->Y, column[i + 1]->Y - column[i]->Height - kLabelGap);
  }
  // As the height was checked, only rounding can leave the first label above the band top here;
  // the whole column moves, so the gaps stay.
  const double shortfall = bandTop - column.front()->Y;
  if (shortfall > 0) {
    for (RadialOutsideLabel* label : column) label->Y += shortfall;
  }
}

// One colour for every outside label: readable over the label fill laid
// over the chart background (white when the chart has none).
core::OfficeColor GetOutsideLabelTextColor(const OfficeChartStyle& style) {
  const core::OfficeColor white(255, 255, 255, 255);
  // The layers are combined from the bottom up, so the text colour is chosen against the resulting
  // colour and not against a half-transparent one.
  const core::OfficeColor background =
      style.ShowBackground() ? CompositeLabelFill(white, style.BackgroundColor()) : white;
  const core::OfficeColor fill = style.Values().DataLabelFillColor.value_or(background);
  return GetReadableDataLabelColor(CompositeLabelFill(background, fill));
}

}  // namespace

void QueueRadialOutsideLabel(std::vector<RadialOutsideLabel>& queue, const OfficeChartLayout& layout,
                             const OfficeChartStyle& style, double percentage, bool leader, double angle,
                             double radius, core::OfficePoint sliceCenter, double total, double value,
                             const OfficeSeries& series, const std::u16string& categoryName) {
  std::u16string text = FormatDataLabel(layout, categoryName, series, value, total, percentage);
  if (core::text::IsBlank(text)) return;
  const auto& v = layout.Values();
  const std::optional<std::string> family =
      v.DataLabelFontFamily ? v.DataLabelFontFamily : std::optional<std::string>(style.FontFamily());
  const double size = layout.DataLabelFontSize();
  // The width is the text plus 12, at least 40: text of 20 gives 40, text of 50 gives 62, and text
  // of 67 gives 79, which is over the limit of 78.
  const double width = std::max(40.0, MeasureChartText(text, family, size, v.DataLabelFontStyle) + 12);
  if (width > kMaximumLabelWidth) {
    throw core::NotSupportedError("Outside radial chart label text exceeds the available gutter width.");
  }
  const double cosine = OfficeDeterministicTrig::Cos(angle);
  // The sign of the cosine picks the column, with 0 counted as right. X and Y are placeholders
  // until layout.
  queue.push_back({width, std::max(12.0, size + 6), sliceCenter.X + cosine * radius,
                   sliceCenter.Y + OfficeDeterministicTrig::Sin(angle) * radius, 0, 0, std::move(text),
                   cosine >= 0, leader});
}

void AddRadialOutsideLabels(core::drawing::OfficeDrawing& drawing, std::vector<RadialOutsideLabel>& queue,
                            double outerRadius, double centerX, RadialLabelBand band,
                            const OfficeChartStyle& style, const OfficeChartLayout& layout) {
  if (queue.empty()) return;
  const double bandBottom = std::min(drawing.Height(), band.Bottom);
  const double bandTop = std::max(0.0, band.Top);
  for (bool right : {false, true}) {
    std::vector<RadialOutsideLabel*> column;
    // The column points into the queue, so layout writes straight to the queued labels; the queue
    // must not grow while these pointers are in use.
    for (RadialOutsideLabel& label : queue) {
      if (label.RightSide == right) column.push_back(&label);
    }
    LayOutColumn(column, outerRadius, centerX, band, bandTop, bandBottom);
  }
  const core::OfficeColor textColor = GetOutsideLabelTextColor(style);
  if (layout.ShowLeaderLines()) {
    for (const RadialOutsideLabel& label : queue) {
      if (!label.Leader) continue;
      const double edgeX = label.RightSide ? label.X : label.X + label.Width;
      const double middleY = label.Y + label.Height / 2;
      // The leader runs level to an elbow 5 units outside the radius, then slants to the label's
      // near edge. With centre 100 and radius 50 the right label starts at 157 and the elbow is at
      // 155. The clamps stop the elbow from passing the label's edge or turning back behind the
      // anchor.
      const double elbowX = label.RightSide
                                ? std::max(label.AnchorX, std::min(edgeX, centerX + outerRadius + 5))
                                : std::min(label.AnchorX, std::max(edgeX, centerX - outerRadius - 5));
      const core::OfficePoint leader[] = {
          {label.AnchorX, label.AnchorY}, {elbowX, label.AnchorY}, {edgeX, middleY}};
      AddPointLine(drawing, leader, core::OfficeStrokeDashStyle::Solid, kLeaderLineWidth, style.TextColor());
    }
  }
  for (const RadialOutsideLabel& label : queue) {
    AddDataLabel(drawing, layout, style, label.Text, label.X, label.Y, label.Width, label.Height,
                 OfficeTextAlignment::Center, textColor);
  }
}

}  // namespace marlune::charts::render
