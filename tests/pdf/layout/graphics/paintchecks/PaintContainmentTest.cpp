/*
 * Checks the geometry that decides whether painted ink stays inside its clips. Contours are
 * reduced to bounds, and these are compared with single clips, with a whole chain of them, or with
 * the intersections prepared for glyphs. Quick answers rest on axis-aligned rectangles; a rotated
 * or empty clip gives none, and invalid bounds are never contained. The last tests cover the
 * contours of text decorations and the value behaviour of the records: equality, hash and printed
 * form. The tests share no state and need neither a document nor a font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"

using marlune::core::CancellationToken;
using marlune::core::OfficeTransform;
using marlune::pdf::CreateDiagnosticGlyphClipBounds;
using marlune::pdf::DiagnosticAlignedRectangle;
using marlune::pdf::DiagnosticClip;
using marlune::pdf::DiagnosticClipContains;
using marlune::pdf::DiagnosticClipWithTransform;
using marlune::pdf::DiagnosticDecorationContours;
using marlune::pdf::DiagnosticPaintBounds;
using marlune::pdf::DiagnosticPaintContained;
using marlune::pdf::DiagnosticRectangle;
using marlune::pdf::DiagnosticRectangleClip;
using marlune::pdf::MeasureDiagnosticPaintBounds;
using marlune::pdf::PaintDiagnosticCodes;

namespace {

// Takes edges, while DiagnosticRectangle takes a corner and a size. The 1 is the clip's fill rule,
// as the printed form further down shows.
DiagnosticClip Box(double left, double bottom, double right, double top) {
  return {DiagnosticRectangle(left, bottom, right - left, top - bottom), 1};
}

}  // namespace

TEST(PaintContainment, BoundsAreContainedOnlyByRectangleClips) {
  // A square from 10 to 20 on both axes. The clip that touches every edge equals it, so
  // containment includes the border; a left edge at 11 already cuts it.
  const DiagnosticPaintBounds bounds(10, 10, 20, 20);
  struct Case {
    const char* name;
    DiagnosticClip clip;
    bool contains;
  };
  const std::vector<Case> cases = {
      {"around", Box(0, 0, 100, 100), true},
      {"touching every edge", Box(10, 10, 20, 20), true},
      {"too narrow", Box(11, 0, 100, 100), false},
      {"zero-sized frame", {DiagnosticRectangle(10, 10, 0, 10), 1}, false},
      {"rotated", DiagnosticRectangleClip(OfficeTransform(0.8, 0.6, -0.6, 0.8, 0, 0), 0, 100, 100, 100),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(DiagnosticClipContains(bounds, &c.clip), c.contains) << c.name;
  EXPECT_TRUE(DiagnosticRectangle(10, 10, 0, 10).empty()) << "a rectangle without width has no contour";
  // Default bounds are invalid and lie in nothing, not even in the box from 0 to 100. A missing
  // clip contains nothing here either.
  EXPECT_FALSE(DiagnosticClipContains(DiagnosticPaintBounds(), &cases[0].clip));
  EXPECT_FALSE(DiagnosticClipContains(bounds, nullptr));

  // The whole chain, at most 64 clips.
  const DiagnosticClip page = Box(0, 0, 600, 800);
  const DiagnosticClip frame = Box(5, 5, 50, 50);
  // In the chain a null clip means no restriction, unlike in the single check above.
  EXPECT_TRUE(DiagnosticPaintContained(bounds, &page, &frame, {}, {}, nullptr));
  // Its left edge at 15 cuts bounds that start at 10. One failing clip is enough, even though page
  // and frame both contain them.
  const DiagnosticClip narrow = Box(15, 0, 50, 50);
  EXPECT_FALSE(DiagnosticPaintContained(bounds, &page, &frame, {}, {}, &narrow));
  // Page and frame count towards the limit: 63 + 2 = 65 is refused although every clip contains
  // the bounds, while 62 + 2 = 64 is accepted.
  const std::vector<DiagnosticClip> many(63, page);
  EXPECT_FALSE(DiagnosticPaintContained(bounds, &page, &frame, many, {}, nullptr));
  EXPECT_TRUE(
      DiagnosticPaintContained(bounds, &page, &frame, {many.begin(), many.begin() + 62}, {}, nullptr));
}

TEST(PaintContainment, PaintBoundsNeedFinitePoints) {
  // No points at all, or a single NaN among them, gives invalid bounds instead of a partly
  // measured box.
  EXPECT_FALSE(MeasureDiagnosticPaintBounds({}, CancellationToken()).IsValid);
  EXPECT_FALSE(MeasureDiagnosticPaintBounds({{{0, 0}, {std::nan(""), 1}}}, CancellationToken()).IsValid);
  // The extremes come from both contours together: left 0 and top 5 from the second, bottom -4 and
  // right 3 from the first.
  const DiagnosticPaintBounds bounds =
      MeasureDiagnosticPaintBounds({{{1, 2}, {3, -4}}, {{0, 5}}}, CancellationToken());
  ASSERT_TRUE(bounds.IsValid);
  EXPECT_EQ(bounds.Left, 0);
  EXPECT_EQ(bounds.Bottom, -4);
  EXPECT_EQ(bounds.Right, 3);
  EXPECT_EQ(bounds.Top, 5);
  // The bottom at -4 lies under this box's 0, so it does not enclose them; lowering the edge to -5
  // does.
  EXPECT_TRUE(DiagnosticPaintBounds(0, 0, 10, 10).Encloses(bounds) == false);
  EXPECT_TRUE(DiagnosticPaintBounds(-1, -5, 10, 10).Encloses(bounds));
}

TEST(PaintContainment, AlignedRectanglesUnderTheirTransform) {
  const auto clip = [](std::vector<marlune::core::OfficePoint> points, OfficeTransform transform) {
    return DiagnosticClipWithTransform{{std::move(points)}, 1, transform};
  };
  const OfficeTransform identity;
  EXPECT_TRUE(DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, identity)));
  // A fifth point is accepted only when it closes the ring by repeating the first. The next line
  // ends at (0, 0.5), which is on the left edge but is not the first corner.
  EXPECT_TRUE(DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, identity)));
  EXPECT_FALSE(DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0.5}}, identity)));
  // A quarter turn keeps it aligned; an eighth does not; a flat transform
  // cannot be inverted.
  EXPECT_TRUE(
      DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, OfficeTransform(0, 1, -1, 0, 0, 0))));
  // The sine and cosine of 45 degrees, so the matrix below is a pure rotation without scaling.
  const double r = std::sqrt(0.5);
  EXPECT_FALSE(
      DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, OfficeTransform(r, r, -r, r, 0, 0))));
  EXPECT_FALSE(
      DiagnosticAlignedRectangle(clip({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, OfficeTransform(1, 0, 0, 0, 0, 0))));
}

TEST(PaintContainment, GlyphClipBoundsIntersectEachGroup) {
  const DiagnosticClip frame = Box(0, 0, 100, 100);
  const DiagnosticClip text = Box(10, 20, 200, 90);
  const DiagnosticClip page = Box(0, 0, 600, 800);
  const std::vector<DiagnosticClip> canvas = {Box(5, 5, 50, 50), Box(0, 10, 40, 60)};
  // Frame and text clip form one group, the canvas clips another and the page a third; each group
  // is intersected on its own.
  const auto bounds = CreateDiagnosticGlyphClipBounds(&frame, &text, canvas, &page);
  ASSERT_TRUE(bounds.Frame.IsValid && bounds.Canvas.IsValid && bounds.Page.IsValid);
  // The larger left edge, 10 of 0 and 10, and the smaller right and top edges win. The canvas
  // group works the same way: left 5, bottom 10, right 40.
  EXPECT_EQ(bounds.Frame.Left, 10);
  EXPECT_EQ(bounds.Frame.Right, 100);
  EXPECT_EQ(bounds.Frame.Top, 90);
  EXPECT_EQ(bounds.Canvas.Left, 5);
  EXPECT_EQ(bounds.Canvas.Bottom, 10);
  EXPECT_EQ(bounds.Canvas.Right, 40);
  // No canvas clips, or a rotated one, give no quick bounds for that group.
  EXPECT_FALSE(CreateDiagnosticGlyphClipBounds(&frame, nullptr, {}, &page).Canvas.IsValid);
  const std::vector<DiagnosticClip> rotated = {
      DiagnosticRectangleClip(OfficeTransform(0.8, 0.6, -0.6, 0.8, 0, 0), 0, 100, 100, 100)};
  EXPECT_FALSE(CreateDiagnosticGlyphClipBounds(&frame, nullptr, rotated, &page).Canvas.IsValid);
  // It starts at 200 where the frame ends at 100, so nothing is left of the intersection and the
  // group is invalid.
  const DiagnosticClip apart = Box(200, 200, 300, 300);
  EXPECT_FALSE(CreateDiagnosticGlyphClipBounds(&frame, &apart, {}, &page).Frame.IsValid);
}

TEST(PaintContainment, DecorationsAreStrokedBands) {
  const auto band = [](const std::vector<marlune::pdf::DiagnosticContours>& strokes, std::size_t index) {
    return MeasureDiagnosticPaintBounds(strokes.at(index), CancellationToken());
  };
  // One band half a unit thick, centred on the line at 5.
  const auto single = DiagnosticDecorationContours(1, 0, 10, 5);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_NEAR(band(single, 0).Bottom, 4.75, 1e-9);
  EXPECT_NEAR(band(single, 0).Top, 5.25, 1e-9);
  // Two separate bands, one on each side of the line: the lower ends at 4.8 and the upper starts
  // at 5.2, leaving a gap of 0.4.
  const auto twice = DiagnosticDecorationContours(2, 0, 10, 5);
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_NEAR(band(twice, 0).Top, 4.8, 1e-9);
  EXPECT_NEAR(band(twice, 1).Bottom, 5.2, 1e-9);
  const auto wave = band(DiagnosticDecorationContours(5, 0, 10, 5), 0);
  // The wave's crest is checked as a range, and its right end with a tolerance of 0.3, because the
  // stroked curve need not end exactly at 10.
  EXPECT_GT(wave.Top, 6.25);
  EXPECT_LT(wave.Top, 6.6);
  EXPECT_NEAR(wave.Right, 10, 0.3);
  // A wave this long is refused with an error instead of being traced.
  EXPECT_THROW(DiagnosticDecorationContours(5, 0, 1e9, 5), marlune::core::NotSupportedError);
}

// The paint checks' records compare, hash and read as values.
TEST(PaintContainment, RecordsAreValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DiagnosticPaintBounds box(10, 20, 30, 40);
  EXPECT_EQ(box, DiagnosticPaintBounds(10, 20, 30, 40));
  EXPECT_NE(box, DiagnosticPaintBounds(10, 20, 30, 41));
  EXPECT_NE(DiagnosticPaintBounds(), DiagnosticPaintBounds(0, 0, 0, 0)) << "the default is invalid";
  // NaN equals NaN here, unlike with the plain operator on doubles, so a record is equal to a copy
  // of itself.
  EXPECT_EQ(DiagnosticPaintBounds(nan, 0, 1, 1), DiagnosticPaintBounds(nan, 0, 1, 1));
  // Zero and minus zero compare equal as doubles, so they must hash alike too.
  EXPECT_EQ(std::hash<DiagnosticPaintBounds>()(DiagnosticPaintBounds(-0.0, 0, 1, 1)),
            std::hash<DiagnosticPaintBounds>()(DiagnosticPaintBounds(0, 0, 1, 1)));
  EXPECT_EQ(box.ToString(),
            "DiagnosticPaintBounds { Left = 10, Bottom = 20, Right = 30, Top = 40, IsValid = True }");

  const DiagnosticClip clip = Box(0, 0, 2, 1);
  EXPECT_EQ(clip, Box(0, 0, 2, 1));
  // The same contour with another fill rule is a different clip.
  EXPECT_NE(clip, (DiagnosticClip{DiagnosticRectangle(0, 0, 2, 1), 0}));
  EXPECT_NE(clip, Box(0, 0, 2, 2));
  // The two clips own separate contour vectors, so the hash has to come from the points and not
  // from their storage.
  EXPECT_EQ(std::hash<DiagnosticClip>()(clip), std::hash<DiagnosticClip>()(Box(0, 0, 2, 1)));
  EXPECT_EQ(clip.ToString(),
            "DiagnosticClip { Contours = [[(0, 0), (2, 0), (2, 1), (0, 1)]], FillRule = 1 }");

  const PaintDiagnosticCodes& paragraph = PaintDiagnosticCodes::Paragraph();
  EXPECT_EQ(paragraph, PaintDiagnosticCodes::Paragraph());
  EXPECT_NE(paragraph, PaintDiagnosticCodes::TableCell());
  PaintDiagnosticCodes copy = paragraph;
  EXPECT_EQ(std::hash<PaintDiagnosticCodes>()(copy), std::hash<PaintDiagnosticCodes>()(paragraph));
  // A change to one code is enough to make the records differ; the copy leaves the shared
  // Paragraph set untouched.
  copy.PaintOverflow = "other";
  EXPECT_NE(copy, paragraph);
  EXPECT_EQ(PaintDiagnosticCodes::CanvasTextBox().ToString(),
            "PaintDiagnosticCodes { PaintClipped = canvas-text-box-paint-clipped, CanvasClipPaintClipped = "
            "canvas-text-box-canvas-clip-paint-clipped, PageBoundsPaintClipped = "
            "canvas-text-box-page-bounds-paint-clipped, PaintOverflow = canvas-text-box-paint-overflow, "
            "PaintBoundsUnmeasured = canvas-text-box-paint-bounds-unmeasured }");
}
