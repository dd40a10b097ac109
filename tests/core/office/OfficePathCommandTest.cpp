/*
 * Checks OfficePathCommand, a path step made of a kind, an end point and two control points.
 * Translate and Scale change only the points that the kind uses, while equality compares the
 * stored values, so the factories must leave unused points at zero for equal steps to compare
 * equal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/office/OfficePathCommand.h"

namespace {

using marlune::core::HashDouble;
using marlune::core::OfficePathCommand;
using marlune::core::OfficePathCommandKind;
using marlune::core::OfficePoint;

TEST(OfficePathCommand, FactoriesZeroTheUnusedPoints) {
  const auto move = OfficePathCommand::MoveTo({1, 2});
  EXPECT_EQ(move.Kind(), OfficePathCommandKind::MoveTo);
  EXPECT_EQ(move.Point(), (OfficePoint{1, 2}));
  EXPECT_EQ(move.Control1(), OfficePoint{});
  // The factory takes the control points first and the end point last, whereas the constructor
  // takes the end point straight after the kind.
  const auto curve = OfficePathCommand::CubicBezierTo(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(curve.Point(), (OfficePoint{5, 6}));
  EXPECT_EQ(curve.Control1(), (OfficePoint{1, 2}));
  EXPECT_EQ(curve.Control2(), (OfficePoint{3, 4}));
  EXPECT_EQ(OfficePathCommand::Close(), OfficePathCommand(OfficePathCommandKind::Close, {}));
}

TEST(OfficePathCommand, TranslateAndScaleTouchOnlyTheUsedPoints) {
  const OfficePoint p{10, 20}, c1{30, 40}, c2{50, 60};
  struct Case {
    OfficePathCommandKind kind;
    OfficePathCommand translated;
    OfficePathCommand scaled;
  };
  const auto kind = [](int value) { return static_cast<OfficePathCommandKind>(value); };
  // Translate subtracts its offset: (10, 20) with (1, 2) becomes (9, 18). Scale multiplies, so (2,
  // 3) gives (20, 60). Kinds 0 and 1 use the end point, 2 adds the first control point and 3 adds
  // both; 4 uses none.
  const Case cases[] = {
      {kind(0), {kind(0), {9, 18}}, {kind(0), {20, 60}}},
      {kind(1), {kind(1), {9, 18}}, {kind(1), {20, 60}}},
      {kind(2), {kind(2), {9, 18}, {29, 38}}, {kind(2), {20, 60}, {60, 120}}},
      {kind(3), {kind(3), {9, 18}, {29, 38}, {49, 58}}, {kind(3), {20, 60}, {60, 120}, {100, 180}}},
      {kind(4), {kind(4), p, c1, c2}, {kind(4), p, c1, c2}},
      {kind(7), {kind(7), p, c1, c2}, {kind(7), p, c1, c2}},  // unknown kinds pass unchanged
  };
  for (const Case& c : cases) {
    const OfficePathCommand command(c.kind, p, c1, c2);
    EXPECT_EQ(command.Translate(1, 2), c.translated) << static_cast<int>(c.kind);
    EXPECT_EQ(command.Scale(2, 3), c.scaled) << static_cast<int>(c.kind);
  }
}

TEST(OfficePathCommand, EqualityAndHashTreatNaNAndSignedZeroAlike) {
  const double nan = std::nan("");
  // Plain double comparison would call these unequal, since NaN differs from itself. The next line
  // shows that NaN still matches only NaN, not a number.
  EXPECT_EQ(OfficePathCommand::LineTo({nan, 1}), OfficePathCommand::LineTo({nan, 1}));
  EXPECT_NE(OfficePathCommand::LineTo({nan, 1}), OfficePathCommand::LineTo({1, nan}));
  EXPECT_NE(OfficePathCommand::LineTo({1, 1}), OfficePathCommand::MoveTo({1, 1}));
  EXPECT_EQ(OfficePoint{-0.0}, OfficePoint{0.0});

  EXPECT_EQ(HashDouble(-0.0), 0);
  // 2146435072 is 0x7FF00000, the exponent bits alone. The sign and payload of a NaN therefore do
  // not reach the hash, as equal values need equal hashes.
  EXPECT_EQ(HashDouble(nan), 2146435072);
  EXPECT_EQ(HashDouble(-std::nan("1")), 2146435072);
  EXPECT_EQ((OfficePoint{1.5, -2}).GetHashCode(), -208142336);
  EXPECT_EQ(OfficePathCommand::CubicBezierTo(1, 2, 3, 4, 5, 6).GetHashCode(), 1631863615);
}

}  // namespace
