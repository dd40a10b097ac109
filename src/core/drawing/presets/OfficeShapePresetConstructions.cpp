/*
 * Builds shape outlines in a unit square, x to the right and y down, then flips and scales them
 * into a frame. Fixed outlines are constant tables, some joined at compile time from smaller ones;
 * PresetConstruction picks one and passes it to PresetPath or PresetPolygon, which map it as
 * written. Regular polygons and stars are instead computed on a circle and stretched to touch all
 * four sides of the square before mapping. A frame without area gives no shape on either route.
 */
#include "core/drawing/presets/OfficeShapePresetConstructions.h"

#include <array>
#include <cstddef>
#include <vector>

#include "core/drawing/geometry/OfficeDeterministicTrig.h"

namespace marlune::core::drawing {
namespace {

using Command = OfficeShapePresetCommand;

constexpr double kPi = 3.141592653589793;

using namespace presetpath;

// Appends the second table to the first at compile time, with the combined length as part of the
// type. The second table must open with its own M, or its first command would carry on from the
// last contour of the first.
template <std::size_t N, std::size_t K>
constexpr std::array<Command, N + K> Join(const std::array<Command, N>& first,
                                          const std::array<Command, K>& second) {
  std::array<Command, N + K> joined{};
  for (std::size_t i = 0; i < N; ++i) joined[i] = first[i];
  for (std::size_t i = 0; i < K; ++i) joined[N + i] = second[i];
  return joined;
}

// Reflects a table about x = 0.5 and keeps the command order, so the direction of travel around
// each contour is reversed. The unused points of M, L and Z commands change from 0 to 1 as well,
// which has no effect because PresetPath reads only the points that a command's kind needs.
template <std::size_t N>
constexpr std::array<Command, N> MirroredAcross(const std::array<Command, N>& commands) {
  std::array<Command, N> mirrored = commands;
  for (Command& c : mirrored) {
    // Control points have to move along with the end point, or a curve would keep bulging towards
    // its old side.
    c.Control1.X = 1 - c.Control1.X;
    c.Control2.X = 1 - c.Control2.X;
    c.Point.X = 1 - c.Point.X;
  }
  return mirrored;
}

// Centre 0.5 and radius 0.5 make the circle touch all four edges of the square, so in a frame that
// is not square it becomes an ellipse filling the frame.
constexpr auto kUnitCircle = PresetEllipse(true, 0.5, 0.5, 0.5, 0.5);

// The inner circle runs against the outer one, so the hole stays empty under the nonzero rule as
// well as the even-odd rule. It spans 0.5 - 0.22 = 0.28 to 0.72 on both axes.
constexpr auto kDonut = Join(kUnitCircle, PresetEllipse(false, 0.5, 0.5, 0.22, 0.22));
// The two diagonals are open contours without a Z, so they add strokes but no filled area. Their
// ends lie about 0.354 from the centre, well inside the radius of 0.5.
constexpr auto kEllipseWithCross =
    Join(kUnitCircle, std::array{M(0.25, 0.25), L(0.75, 0.75), M(0.75, 0.25), L(0.25, 0.75)});
// Each arm reaches 0.32 from the centre, so the strokes stop short of the circle.
constexpr auto kEllipseWithPlus =
    Join(kUnitCircle, std::array{M(0.5, 0.18), L(0.5, 0.82), M(0.18, 0.5), L(0.82, 0.5)});
// The ellipse covers y from 0.38 - 0.34 = 0.04 to 0.72, which leaves the lower part of the square
// for the tail and its tip at y = 1.
constexpr auto kEllipseCallout =
    Join(PresetEllipse(true, 0.5, 0.38, 0.5, 0.34), std::array{M(0.44, 0.68), L(0.5, 1), L(0.6, 0.68), Z()});

// The curves use the four-decimal quarter-ellipse constants as written.
constexpr Command kCan[] = {
    M(0, 0.18), C(0, 0.1026, 0.2239, 0.04, 0.5, 0.04), C(0.7761, 0.04, 1, 0.1026, 1, 0.18),
    L(1, 0.82), C(1, 0.8974, 0.7761, 0.96, 0.5, 0.96), C(0.2239, 0.96, 0, 0.8974, 0, 0.82),
    Z()};
// One contour forms the whole band around the centre (0.5, 0.54): it follows the outer radius
// 0.46, steps in at the left edge and returns along the inner radius 0.22. The hollow is therefore
// not a separate hole but opens to the left between y 0.54 and 0.76.
constexpr Command kMagneticTape[] = {M(0.5, 0.08),
                                     C(0.76, 0.08, 0.96, 0.28, 0.96, 0.54),
                                     C(0.96, 0.8, 0.76, 1, 0.5, 1),
                                     L(0.04, 1),
                                     L(0.04, 0.76),
                                     L(0.5, 0.76),
                                     C(0.62, 0.76, 0.72, 0.66, 0.72, 0.54),
                                     C(0.72, 0.42, 0.62, 0.32, 0.5, 0.32),
                                     C(0.38, 0.32, 0.28, 0.42, 0.28, 0.54),
                                     L(0.04, 0.54),
                                     C(0.04, 0.28, 0.24, 0.08, 0.5, 0.08),
                                     Z()};
// The second contour is left open on purpose of its shape: it is only the right half of the end
// ellipse centred on x = 0.18. The left half is already part of the body outline, and the two
// together show the full end face.
constexpr Command kMagneticDrum[] = {M(0.18, 0),
                                     L(0.82, 0),
                                     C(0.8974, 0, 0.96, 0.2239, 0.96, 0.5),
                                     C(0.96, 0.7761, 0.8974, 1, 0.82, 1),
                                     L(0.18, 1),
                                     C(0.1026, 1, 0.04, 0.7761, 0.04, 0.5),
                                     C(0.04, 0.2239, 0.1026, 0, 0.18, 0),
                                     Z(),
                                     M(0.18, 0),
                                     C(0.2574, 0, 0.32, 0.2239, 0.32, 0.5),
                                     C(0.32, 0.7761, 0.2574, 1, 0.18, 1)};
// Three page outlines, back to front.
constexpr Command kMultiDocument[] = {M(0.12, 0),
                                      L(0.92, 0),
                                      L(0.92, 0.66),
                                      C(0.72, 0.78, 0.56, 0.56, 0.38, 0.7),
                                      C(0.25, 0.8, 0.17, 0.76, 0.12, 0.7),
                                      Z(),
                                      M(0.06, 0.12),
                                      L(0.96, 0.12),
                                      L(0.96, 0.78),
                                      C(0.75, 0.9, 0.58, 0.68, 0.39, 0.82),
                                      C(0.23, 0.94, 0.11, 0.88, 0.06, 0.82),
                                      Z(),
                                      M(0, 0.24),
                                      L(1, 0.24),
                                      L(1, 0.9),
                                      C(0.76, 1, 0.56, 0.78, 0.34, 0.92),
                                      C(0.18, 0.99, 0.07, 0.97, 0, 0.92),
                                      Z()};
// The waves never reach the top or bottom of the square; only their control points lie at y = 0
// and y = 1. PresetPath counts control points in the box, so the box still has the full height.
constexpr Command kPunchedTape[] = {
    M(0, 0.2), C(0.22, 0, 0.38, 0.36, 0.58, 0.16), C(0.74, 0, 0.88, 0.04, 1, 0.16),
    L(1, 0.8), C(0.78, 1, 0.62, 0.64, 0.42, 0.84), C(0.26, 1, 0.12, 0.96, 0, 0.84),
    Z()};
// The closed rectangle carries the fill, while the two bars are open contours that only show when
// stroked. They sit at 0.14 and 1 - 0.14 = 0.86, so a flip leaves the picture unchanged.
constexpr Command kPredefinedProcess[] = {M(0, 0),    L(1, 0),    L(1, 1),    L(0, 1),   Z(),
                                          M(0.14, 0), L(0.14, 1), M(0.86, 0), L(0.86, 1)};
// Unlike the symmetric bars above, these two lines mark one corner, so flips move them: a
// horizontal flip takes the vertical line from 0.18 to 0.82.
constexpr Command kInternalStorage[] = {M(0, 0),    L(1, 0),    L(1, 1),    L(0, 1),   Z(),
                                        M(0.18, 0), L(0.18, 1), M(0, 0.22), L(1, 0.22)};
// The middle line ends 0.16 short of the left and right corners of the diamond.
constexpr Command kSort[] = {M(0.5, 0), L(1, 0.5), L(0.5, 1), L(0, 0.5), Z(), M(0.16, 0.5), L(0.84, 0.5)};
// The right side bulges only to x = 0.25 * 0.78 + 0.75 * 1 = 0.945, although its control points
// lie at x = 1. The vertex at (0.16, 0.5) dents the left side inwards.
constexpr Command kDisplay[] = {M(0, 0), L(0.78, 0),   C(1, 0.08, 1, 0.92, 0.78, 1),
                                L(0, 1), L(0.16, 0.5), Z()};
// Corners of radius 0.14 drawn with the quarter-ellipse constant, written out.
constexpr Command kRoundedRectangleCallout[] = {M(0.14, 0),
                                                L(0.86, 0),
                                                C(0.937319864976311, 0, 1, 0.06268013502368891, 1, 0.14),
                                                L(1, 0.6),
                                                C(1, 0.677319864976311, 0.937319864976311, 0.74, 0.86, 0.74),
                                                L(0.62, 0.74),
                                                L(0.5, 1),
                                                L(0.42, 0.74),
                                                L(0.14, 0.74),
                                                C(0.06268013502368891, 0.74, 0, 0.677319864976311, 0, 0.6),
                                                L(0, 0.14),
                                                C(0, 0.06268013502368891, 0.06268013502368891, 0, 0.14, 0),
                                                Z()};
// The cloud is one closed contour of six curves, and the tail is a second closed contour with its
// tip on the bottom edge.
constexpr Command kCloudCallout[] = {M(0.18, 0.64),
                                     C(0.05, 0.64, 0, 0.53, 0.09, 0.44),
                                     C(0.03, 0.28, 0.19, 0.16, 0.34, 0.23),
                                     C(0.42, 0.03, 0.72, 0.07, 0.75, 0.29),
                                     C(0.94, 0.24, 1, 0.42, 0.91, 0.56),
                                     C(0.84, 0.69, 0.63, 0.7, 0.54, 0.63),
                                     C(0.46, 0.76, 0.25, 0.76, 0.18, 0.64),
                                     Z(),
                                     M(0.45, 0.68),
                                     L(0.5, 1),
                                     L(0.6, 0.67),
                                     Z()};
// A filled "[" outline; the right-hand bracket is this one mirrored.
constexpr Command kBracket[] = {M(1, 0),       L(0, 0),       L(0, 1),    L(1, 1), L(1, 0.82),
                                L(0.22, 0.82), L(0.22, 0.18), L(1, 0.18), Z()};
constexpr Command kBracketPair[] = {
    M(0.42, 0),    L(0, 0),       L(0, 1),       L(0.42, 1),    L(0.42, 0.82), L(0.13, 0.82),
    L(0.13, 0.18), L(0.42, 0.18), Z(),           M(0.58, 0),    L(1, 0),       L(1, 1),
    L(0.58, 1),    L(0.58, 0.82), L(0.87, 0.82), L(0.87, 0.18), L(0.58, 0.18), Z()};
// A filled "{" outline; the right-hand brace is this one mirrored.
constexpr Command kBrace[] = {M(1, 0),
                              C(0.25, 0, 0.25, 0.16, 0.34, 0.32),
                              C(0.4, 0.43, 0.16, 0.47, 0, 0.5),
                              C(0.16, 0.53, 0.4, 0.57, 0.34, 0.68),
                              C(0.25, 0.84, 0.25, 1, 1, 1),
                              L(1, 0.82),
                              C(0.58, 0.82, 0.56, 0.72, 0.62, 0.62),
                              C(0.68, 0.53, 0.48, 0.5, 0.28, 0.5),
                              C(0.48, 0.5, 0.68, 0.47, 0.62, 0.38),
                              C(0.56, 0.28, 0.58, 0.18, 1, 0.18),
                              Z()};
// Declared as a std::array, not a plain array like its neighbours, because Join and MirroredAcross
// deduce their lengths from that type.
constexpr std::array kLeftBraceOfPair{M(0.46, 0),
                                      C(0.11, 0, 0.11, 0.16, 0.16, 0.32),
                                      C(0.19, 0.43, 0.08, 0.47, 0, 0.5),
                                      C(0.08, 0.53, 0.19, 0.57, 0.16, 0.68),
                                      C(0.11, 0.84, 0.11, 1, 0.46, 1),
                                      L(0.46, 0.82),
                                      C(0.28, 0.82, 0.27, 0.72, 0.3, 0.62),
                                      C(0.33, 0.53, 0.23, 0.5, 0.13, 0.5),
                                      C(0.23, 0.5, 0.33, 0.47, 0.3, 0.38),
                                      C(0.27, 0.28, 0.28, 0.18, 0.46, 0.18),
                                      Z()};
// The right brace is derived from the left one, so an edit there changes both. The inner ends at x
// = 0.46 mirror to 0.54, which leaves a gap of 0.08 between the braces.
constexpr auto kBracePair = Join(kLeftBraceOfPair, MirroredAcross(kLeftBraceOfPair));

// The point tables hold corners only and do not repeat the first one at the end.
constexpr OfficePoint kLeftUpArrow[] = {{0, 0.42},    {0.32, 0},   {0.32, 0.24}, {0.66, 0.24},
                                        {0.66, 0.74}, {0.9, 0.74}, {0.52, 1},    {0.14, 0.74},
                                        {0.38, 0.74}, {0.38, 0.5}, {0, 0.5}};
// Symmetric about x = 0.5, so a horizontal flip gives the same outline.
constexpr OfficePoint kLeftRightUpArrow[] = {
    {0.5, 0},     {0.66, 0.2},  {0.58, 0.2},  {0.58, 0.42}, {0.76, 0.42}, {0.76, 0.24},
    {1, 0.5},     {0.76, 0.76}, {0.76, 0.58}, {0.24, 0.58}, {0.24, 0.76}, {0, 0.5},
    {0.24, 0.24}, {0.24, 0.42}, {0.42, 0.42}, {0.42, 0.2},  {0.34, 0.2}};
constexpr OfficePoint kBentUpArrow[] = {{0, 0.62}, {0.54, 0.62}, {0.54, 0.28}, {0.34, 0.28}, {0.68, 0},
                                        {1, 0.28}, {0.82, 0.28}, {0.82, 0.88}, {0, 0.88}};
// The corners reach only x = 0.94, and PresetPolygon does not stretch its input, so at Width 100
// the unflipped outline ends at 94.
constexpr OfficePoint kUTurnArrow[] = {{0.72, 1}, {0.72, 0.28}, {0.32, 0.28}, {0.32, 0.46}, {0, 0.22},
                                       {0.32, 0}, {0.32, 0.18}, {0.94, 0.18}, {0.94, 1}};
// The body takes x from 0 to 0.66 and the arrowhead sits directly on its right edge, without a
// shaft.
constexpr OfficePoint kRightArrowCallout[] = {{0, 0},       {0.66, 0}, {0.66, 0.22}, {1, 0.5},
                                              {0.66, 0.78}, {0.66, 1}, {0, 1}};
constexpr OfficePoint kUpArrowCallout[] = {{0, 1},       {0, 0.34}, {0.22, 0.34}, {0.5, 0},
                                           {0.78, 0.34}, {1, 0.34}, {1, 1}};

// Stretches unit-circle vertices to the square and maps them into the frame.
std::optional<OfficeShape> StretchedPolygon(std::vector<OfficePoint>& points,
                                            const OfficeShapePresetFrame& frame) {
  // Stretching has to come before mapping, since it would otherwise undo the scaling to the frame.
  // The caller's vector is overwritten in both steps.
  StretchToUnitSquare(points);
  for (OfficePoint& p : points) p = frame.Map(p);
  return OfficeShape::Polygon(points);
}

}  // namespace

std::optional<OfficeShape> PresetRegularPolygon(int sides, double startDegrees,
                                                const OfficeShapePresetFrame& frame) {
  // Fewer than three sides enclose no area, and the check also keeps zero out of the division by
  // sides below.
  if (!frame.HasArea() || sides <= 2) return std::nullopt;
  std::vector<OfficePoint> points;
  points.reserve(static_cast<std::size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    // Because y points down, growing angles run clockwise on screen. Four sides from 45 degrees
    // put the corners at about 0.146 and 0.854 on each axis, and the stretch then moves them to 0
    // and 1, giving the full square.
    const double a = i * 2 * kPi / sides + startDegrees * kPi / 180;
    points.push_back(
        {0.5 + 0.5 * OfficeDeterministicTrig::Cos(a), 0.5 + 0.5 * OfficeDeterministicTrig::Sin(a)});
  }
  return StretchedPolygon(points, frame);
}

std::optional<OfficeShape> PresetStar(int tips, const OfficeShapePresetFrame& frame) {
  if (!frame.HasArea() || tips <= 2) return std::nullopt;
  // Each tip is followed by one inner corner, so five tips give ten vertices spaced 36 degrees
  // apart.
  const int vertices = 2 * tips;
  std::vector<OfficePoint> points;
  points.reserve(static_cast<std::size_t>(vertices));
  for (int i = 0; i < vertices; ++i) {
    // Even indexes are tips and odd ones inner corners; starting at 0 makes the first vertex a
    // tip.
    const double r = i % 2 == 0 ? 0.5 : 0.22;
    // Subtracting a quarter turn places the first vertex at (0.5, 0). With five tips the lowest
    // ones lie at y of about 0.905, and the stretch takes them down to 1.
    const double a = i * kPi / tips - kPi / 2;
    points.push_back({0.5 + r * OfficeDeterministicTrig::Cos(a), 0.5 + r * OfficeDeterministicTrig::Sin(a)});
  }
  return StretchedPolygon(points, frame);
}

std::optional<OfficeShape> PresetConstruction(OfficeShapePresetConstruction construction,
                                              const OfficeShapePresetFrame& frame) {
  using K = OfficeShapePresetConstruction;
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new one that lacks a table.
  switch (construction) {
    case K::Donut:
      return PresetPath(kDonut, frame);
    case K::Can:
      return PresetPath(kCan, frame);
    case K::MagneticTape:
      return PresetPath(kMagneticTape, frame);
    case K::MagneticDrum:
      return PresetPath(kMagneticDrum, frame);
    case K::MultiDocument:
      return PresetPath(kMultiDocument, frame);
    case K::PunchedTape:
      return PresetPath(kPunchedTape, frame);
    case K::PredefinedProcess:
      return PresetPath(kPredefinedProcess, frame);
    case K::InternalStorage:
      return PresetPath(kInternalStorage, frame);
    case K::EllipseWithCross:
      return PresetPath(kEllipseWithCross, frame);
    case K::EllipseWithPlus:
      return PresetPath(kEllipseWithPlus, frame);
    case K::Sort:
      return PresetPath(kSort, frame);
    case K::Display:
      return PresetPath(kDisplay, frame);
    case K::RoundedRectangleCallout:
      return PresetPath(kRoundedRectangleCallout, frame);
    case K::EllipseCallout:
      return PresetPath(kEllipseCallout, frame);
    case K::CloudCallout:
      return PresetPath(kCloudCallout, frame);
    // Only the left-hand form has a table. A frame with FlipHorizontal yields the right-hand one,
    // moving the inner edge from x = 0.22 to 0.78.
    case K::Bracket:
      return PresetPath(kBracket, frame);
    case K::BracketPair:
      return PresetPath(kBracketPair, frame);
    case K::Brace:
      return PresetPath(kBrace, frame);
    case K::BracePair:
      return PresetPath(kBracePair, frame);
    // From here on the tables are bare corner points without command kinds, so they go through
    // PresetPolygon.
    case K::LeftUpArrow:
      return PresetPolygon(kLeftUpArrow, frame);
    case K::LeftRightUpArrow:
      return PresetPolygon(kLeftRightUpArrow, frame);
    case K::BentUpArrow:
      return PresetPolygon(kBentUpArrow, frame);
    case K::UTurnArrow:
      return PresetPolygon(kUTurnArrow, frame);
    case K::RightArrowCallout:
      return PresetPolygon(kRightArrowCallout, frame);
    case K::UpArrowCallout:
      return PresetPolygon(kUpArrowCallout, frame);
  }
  // Reached only by a value outside the enumerators, such as one cast from an unchecked number.
  return std::nullopt;
}

}  // namespace marlune::core::drawing
