/*
 * Measures the part of the page that a shape's visible ink covers, after transparency, strokes and
 * clips are taken into account. The empty result has two meanings: the shape paints nothing, or
 * its paint cannot be assessed, and for the second the tests also expect a warning in the report
 * tied to the options. The fallback flag turns an unassessed result into the whole box. Measure
 * puts the shapes at x 82 and y 650, so the expected numbers are page coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/effects/OfficeClipPath.h"
#include "pdf/layout/graphics/shapes/ShapePaintBounds.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf {
namespace shape_paint_bounds_test {
namespace {

using core::OfficeColor;
using core::drawing::OfficeGradientSpreadMode;
using core::drawing::OfficeGradientStop;
using core::drawing::OfficeLinearGradient;
using core::drawing::OfficeRadialGradient;
using core::drawing::OfficeShape;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kClear(0, 0, 255, 0);

void ExpectBounds(const std::optional<ShapePaintBounds>& bounds, double x, double y, double width,
                  double height) {
  // A failed ASSERT leaves only this helper, which is enough to keep the lines below from reading
  // an empty optional.
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->X, x, 1e-6);
  EXPECT_NEAR(bounds->Y, y, 1e-6);
  EXPECT_NEAR(bounds->Width, width, 1e-6);
  EXPECT_NEAR(bounds->Height, height, 1e-6);
}

// Options whose layout warnings land in a report.
struct Reported {
  // Both members are already built when the constructor's body runs, so the options can be tied to
  // the report here. Tests pass the address of options, so a Reported has to outlive the measuring
  // call.
  Reported() { options.ReportDiagnosticsTo(report, "test"); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // The code of each warning is checked on the way, so a test that compares the messages covers
    // both.
    for (const auto& warning : *report->Warnings()) {
      EXPECT_EQ(warning.Code(), "header-footer-paint-bounds-unmeasured");
      messages.push_back(warning.Message());
    }
    return messages;
  }
  std::shared_ptr<PdfConversionReport> report = std::make_shared<PdfConversionReport>();
  PdfCreateOptions options;
};

std::optional<ShapePaintBounds> Measure(const OfficeShape& shape, PdfCreateOptions* options = nullptr,
                                        bool fallback = false) {
  // The bottom comes before the left here, the reverse of the drawing functions, which take 82 and
  // then 650. "Body" and "shape" return as the opening words of the warnings.
  return TryGetShapePaintBounds(shape, options, fallback, "shape", "Body", 650, 82);
}

TEST(ShapePaintBounds, OnlyVisiblePaintCounts) {
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  shape.FillColor = OfficeColor(255, 0, 0, 0);
  EXPECT_FALSE(Measure(shape)) << "a transparent fill and no stroke paint nothing";
  shape.FillColor = kRed;
  ExpectBounds(Measure(shape), 82, 650, 100, 50);
  shape.FillOpacity = 0;
  EXPECT_FALSE(Measure(shape));

  // A mitred stroke 2 pt wide reaches 1 pt beyond the box; a clip cuts it.
  OfficeShape stroked = OfficeShape::Rectangle(100, 50);
  stroked.StrokeColor = OfficeColor(0, 0, 0);
  stroked.StrokeWidth = 2;
  ExpectBounds(Measure(stroked), 81, 649, 102, 52);
  // The clip hangs from the shape's top left corner, so its lower edge is at 700 - 20 = 680. It
  // also cuts off the 1 pt of stroke that reaches past the left and top edges.
  stroked.ClipPath = core::drawing::OfficeClipPath::Rectangle(40, 20);
  ExpectBounds(Measure(stroked), 82, 680, 40, 20);
  stroked.ClipPath = core::drawing::OfficeClipPath::Empty();
  EXPECT_FALSE(Measure(stroked));

  // A line is never filled; a turned one is measured where it lands.
  OfficeShape line = OfficeShape::Line(0, 0, 100, 0);
  line.FillColor = kRed;
  EXPECT_FALSE(Measure(line));
  line.StrokeColor = kRed;
  line.StrokeWidth = 2;
  // The box of a level line has no height, so the stroke alone gives it 2, from 649 to 651. The
  // ends are not lengthened.
  ExpectBounds(Measure(line), 82, 649, 100, 2);
}

TEST(ShapePaintBounds, TransparentGradientStopsCutTheInkAway) {
  const std::vector<OfficeGradientStop> stops{{0, kRed}, {0.5, kClear}, {1, kClear}};
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  shape.FillGradient = OfficeLinearGradient(stops, 0, 0, 1, 0);
  // The paint is clear from offset 0.5 onwards, which leaves the left half: 0.5 * 100 = 50 wide.
  ExpectBounds(Measure(shape), 82, 650, 50, 50);
  const std::vector<OfficeGradientStop> clear{{0, kClear}, {1, kClear}};
  shape.FillGradient = OfficeLinearGradient(clear, 0, 0, 1, 0);
  EXPECT_FALSE(Measure(shape));

  // A padded concentric radial gradient visible out to 0.5 keeps the inner
  // ellipse of half the end radii.
  OfficeShape round = OfficeShape::Rectangle(100, 50);
  round.FillRadialGradient = OfficeRadialGradient(stops, 0.5, 0.5, 0, 0.5, 0.5, 0.5);
  const auto inner = Measure(round);
  ASSERT_TRUE(inner);
  // The end radii are 50 and 25, and half of them is 25 and 12.5. Around the centre (132, 675)
  // this gives 132 - 25 = 107 and 675 - 12.5 = 662.5. Width and height get twice the tolerance of
  // a single edge, as both edges add to their error.
  EXPECT_NEAR(inner->X, 107, 0.05);
  EXPECT_NEAR(inner->Width, 50, 0.1);
  EXPECT_NEAR(inner->Y, 662.5, 0.05);
  EXPECT_NEAR(inner->Height, 25, 0.1);
}

TEST(ShapePaintBounds, PaintThatCannotBeAssessedIsReportedAndCountedWholeOnRequest) {
  const std::vector<OfficeGradientStop> stops{{0, kRed}, {0.5, kClear}, {1, kClear}};
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  // Reflect runs the colours back beyond the end of the gradient, so visible red returns outside
  // the inner ellipse and that ellipse no longer bounds the ink.
  shape.FillRadialGradient = OfficeRadialGradient(stops, 0.5, 0.5, 0, 0.5, 0.5, 0.5)
                                 .WithSpreadMode(OfficeGradientSpreadMode::Reflect);
  Reported strict;
  EXPECT_FALSE(Measure(shape, &strict.options));
  EXPECT_EQ(strict.Messages(), std::vector<std::string>{"Body shape gradient alpha bounds are unassessed; "
                                                        "physical page clipping is unassessed."});
  Reported lenient;
  ExpectBounds(Measure(shape, &lenient.options, true), 82, 650, 100, 50);

  // Past the point budget: with the fallback the stroked box, grown by half
  // the width times the miter limit in force (10 for a plain shape).
  std::vector<core::OfficePoint> points;
  // The points zigzag between x 0 and 100 while y climbs from 0 to 50, so the polygon fills a box
  // of 100 by 50 however many points it has.
  for (int i = 0; i < 70'000; ++i) points.push_back({i % 2 == 0 ? 0.0 : 100.0, i * 50.0 / 69'999});
  OfficeShape dense = OfficeShape::Polygon(points);
  dense.StrokeColor = OfficeColor(0, 0, 0);
  dense.StrokeWidth = 2;
  Reported limited;
  EXPECT_FALSE(Measure(dense, &limited.options));
  EXPECT_EQ(limited.Messages(), std::vector<std::string>{"Body shape paint bounds exceed the geometry "
                                                         "inspection limit; physical page clipping is "
                                                         "unassessed."});
  // Half the width times the limit is 1 * 10 = 10 on each side: 82 - 10 = 72, 650 - 10 = 640, 100
  // + 20 = 120 and 50 + 20 = 70. No options are needed for the fallback.
  ExpectBounds(Measure(dense, nullptr, true), 72, 640, 120, 70);
}

}  // namespace
}  // namespace shape_paint_bounds_test
}  // namespace marlune::pdf
