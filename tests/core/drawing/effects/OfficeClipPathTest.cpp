/*
 * Checks how clip paths are built, refused, scaled and cloned. A path given without a canvas is
 * shifted to the origin and sized by its own bounds, while one given with a canvas keeps its
 * commands and takes the canvas size. That choice also decides whether a path enclosing no area is
 * an error, which is why the refusal table records the overload for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/effects/OfficeClipPath.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Command = OfficePathCommand;

// Turns a thrown Error into its text and a normal return into "(accepted)".
template <typename Call>
std::string Message(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

// Placed away from the origin on purpose for the tests: its bounds run from (10, 20) to (30, 50),
// so a shift to the origin shows in the stored points.
const std::vector<Command> kTriangle{Command::MoveTo({10, 20}), Command::LineTo({30, 20}),
                                     Command::LineTo({30, 50}), Command::Close()};

TEST(OfficeClipPath, PathsNormaliseToTheirBoundsUnlessOnACanvas) {
  auto own = OfficeClipPath::Path(kTriangle, OfficeFillRule::NonZero);
  EXPECT_EQ(own.Width(), 20);
  EXPECT_EQ(own.Height(), 30);
  EXPECT_EQ(own.Commands()[0].Point(), (OfficePoint{0, 0}));
  EXPECT_EQ(own.Commands()[2].Point(), (OfficePoint{20, 30}));
  EXPECT_EQ(own.FillRule(), OfficeFillRule::NonZero);
  auto canvas = OfficeClipPath::Path(kTriangle, OfficeFillRule::EvenOdd, 100, 100);
  EXPECT_EQ(canvas.Width(), 100);
  // With a canvas the position inside it matters, so the commands stay exactly as given.
  EXPECT_EQ(canvas.Commands(), kTriangle);
  // A far-away move widens the bounds though nothing is drawn there.
  std::vector<Command> farMove = kTriangle;
  farMove.push_back(Command::MoveTo({0, 0}));
  // The extra point at the origin stretches the x range from 10..30 to 0..30.
  EXPECT_EQ(OfficeClipPath::Path(farMove, OfficeFillRule::EvenOdd).Width(), 30);
}

TEST(OfficeClipPath, RefusesWhatEnclosesNothing) {
  // Has width 10 but height 0, so it encloses no area. It passes only when a canvas supplies the
  // size.
  const std::vector<Command> line{Command::MoveTo({0, 5}), Command::LineTo({10, 5})};
  const std::vector<Command> moveOnly{Command::MoveTo({1, 1}), Command::Close()};
  const std::vector<Command> lineFirst{Command::LineTo({1, 1}), Command::LineTo({1, 2})};
  const std::vector<Command> badKind{Command::MoveTo({0, 0}),
                                     Command(static_cast<OfficePathCommandKind>(9), {1, 1})};
  const std::vector<Command> infinite{Command::MoveTo({0, 0}), Command::LineTo({INFINITY, 1})};
  struct Case {
    // Points at the vectors above, which must stay alive until the loop has run.
    const std::vector<Command>* commands;
    bool canvas;
    const char* expected;
  };
  // A canvas lifts the rules about area and drawing commands only. A wrong first command or an
  // infinite point is still refused with one.
  const Case cases[] = {
      {&line, false, "Clip path commands must describe a non-empty two-dimensional area."},
      {&line, true, "(accepted)"},
      {&moveOnly, false, "Clip paths require at least one drawing command."},
      {&moveOnly, true, "(accepted)"},
      {&lineFirst, true, "Clip paths must start with a MoveTo command."},
      {&badKind, false, "Unsupported clip path command kind."},
      {&infinite, true, "Clip path points must be finite numbers."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Message([&] {
                if (c.canvas) {
                  OfficeClipPath::Path(*c.commands, OfficeFillRule::EvenOdd, 10, 10);
                } else {
                  OfficeClipPath::Path(*c.commands, OfficeFillRule::EvenOdd);
                }
              }),
              c.expected);
  }
  EXPECT_EQ(Message([] { OfficeClipPath::Path(kTriangle, OfficeFillRule::EvenOdd, 0, 10); }),
            "Path canvas width must be finite and positive.");
  EXPECT_EQ(Message([] { OfficeClipPath::Rectangle(10, NAN); }),
            "Clip path dimensions must be finite positive numbers.");
  // The limit is half of the smaller side, 4 / 2 = 2, and the limit itself is allowed.
  EXPECT_EQ(Message([] { OfficeClipPath::RoundedRectangle(10, 4, 2); }), "(accepted)");
  EXPECT_EQ(Message([] { OfficeClipPath::RoundedRectangle(10, 4, 2.0001); }),
            "Clip path corner radius cannot exceed half of the width or height.");
  EXPECT_EQ(Message([] { OfficeClipPath::RoundedRectangle(10, 4, -1); }),
            "Clip path corner radius must be a finite non-negative number.");
}

TEST(OfficeClipPath, ScalesByKind) {
  auto rounded = OfficeClipPath::RoundedRectangle(10, 10, 1);
  auto nearlyOne = rounded.Scale(1.0000005, 1);
  // A factor this close to 1 counts as no scaling, so the width is exactly 10 and not 10.000005.
  EXPECT_EQ(nearlyOne.Width(), 10);
  // A corner has a single radius, so under uneven factors it grows by the smaller one: 1 * 2 = 2.
  // The height still takes its own factor, 10 * 3 = 30.
  EXPECT_EQ(rounded.Scale(2, 3).CornerRadius(), 2);
  EXPECT_EQ(rounded.Scale(2, 3).Height(), 30);
  EXPECT_EQ(OfficeClipPath::Empty().Scale(2, 2).Kind(), OfficeClipPathKind::Empty);
  // The path is already normalised to 20 by 30 when it is scaled, so it becomes 40 by 15 and its
  // far corner (20, 30) moves to (40, 15).
  auto path = OfficeClipPath::Path(kTriangle, OfficeFillRule::NonZero).Scale(2, 0.5);
  EXPECT_EQ(path.Width(), 40);
  EXPECT_EQ(path.Height(), 15);
  EXPECT_EQ(path.Commands()[2].Point(), (OfficePoint{40, 15}));
  EXPECT_EQ(path.FillRule(), OfficeFillRule::NonZero);
  EXPECT_THROW(rounded.Scale(0, 1), ArgumentOutOfRangeError);
  auto clone = path.Clone();
  // A cloned clip path owns a separate command list with equal contents, unlike a cloned shape,
  // which shares its points with the source.
  EXPECT_NE(&clone.Commands(), &path.Commands());
  EXPECT_EQ(clone.Commands(), path.Commands());
}

}  // namespace
