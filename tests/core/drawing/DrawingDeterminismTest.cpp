/*
 * Runs fixed inputs through the curve, arc, trigonometry, path and stroke code and feeds the
 * resulting numbers into one running SHA-256, while the bytes of a blurred shadow go into a
 * separate one. The order and number of the additions are part of the result, so adding, dropping
 * or moving a case changes the geometry digest even if the geometry is unchanged.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/crypto/Sha256.h"
#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "core/drawing/effects/OfficeCoverageCache.h"
#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/drawing/geometry/OfficeGeometry.h"
#include "core/drawing/geometry/OfficePathFlattener.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"

// The geometry must come out bit for bit the same on every build and
// platform (the Windows library writes the very PDF the Linux one writes):
// these digests of IEEE-754 bit patterns pin flattened curves, stroke
// outlines of every join, cap and dash case, and a blurred coverage plane.
// A digest that differs on one platform is a fault in the geometry, never a
// reason to change the digest there.

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Cap = OfficeStrokeLineCap;
using Join = OfficeStrokeLineJoin;
using Command = OfficePathCommand;
constexpr double kPi = std::numbers::pi;

class Digest {
 public:
  // Hashing the bit pattern rather than a printed value catches a difference in the last bit and
  // tells -0.0 from 0.0. The shifts put the low byte first whatever the byte order of the machine:
  // 1.0 gives six zero bytes, then F0 and 3F.
  void Add(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
    sha_.Update(std::string_view(bytes, 8));
  }
  void Add(const std::vector<OfficePoint>& points) {
    // The count goes in first, so that points divided differently between lists hash differently:
    // {a, b}, {c} is not {a}, {b, c}.
    Add(static_cast<double>(points.size()));
    for (const OfficePoint& p : points) {
      Add(p.X);
      Add(p.Y);
    }
  }
  void Add(const std::vector<std::vector<OfficePoint>>& lists) {
    for (const auto& list : lists) Add(list);
  }
  void Add(const std::vector<OfficeFlattenedPathContour>& contours) {
    // Only the points enter the digest, not the flag that a contour also carries.
    for (const auto& contour : contours) Add(contour.Points);
  }
  // Finishes the hash, so it is called once, after the last Add.
  std::string Hex() { return crypto::Sha256::ToLowerHex(sha_.Final()); }

 private:
  crypto::Sha256 sha_;
};

// Fixes the arguments that the cases do not vary, so that each call names just its cap, join and
// dashes, and the width or miter limit where these matter.
std::vector<OfficeStrokePiece> Stroke(const std::vector<OfficeFlattenedPathContour>& contours, Cap cap,
                                      Join join, std::vector<double> dashes, double width = 2,
                                      double miterLimit = 4) {
  return OfficeStrokeGeometry::Create(contours, cap, width, join, miterLimit, dashes, 0, 4, {}, nullptr,
                                      nullptr, false);
}

TEST(DrawingDeterminism, GeometryDigest) {
  Digest digest;
  // The radii span a factor of 20 million, so both very coarse and very fine subdivision are
  // covered.
  for (double radius : {0.05, 1.0, 37.5, 100.0, 1e6}) {
    digest.Add(OfficeCurveFlattening::Ellipse(3, 4, radius, radius / 2, 4));
    digest.Add(
        OfficeCurveFlattening::RoundedRectangle(0, 0, 3 * radius, 2 * radius, radius / 3, radius / 4, 2));
    std::vector<OfficePoint> arc;
    OfficeCurveFlattening::AppendArc(arc, 1, 2, radius, radius, -0.3, 2.9, 3);
    digest.Add(arc);
  }
  // A quarter turn, an arbitrary angle, a negative sweep and three and a half turns.
  for (double sweep : {kPi / 2, 1.0, -5.0, 7 * kPi}) {
    for (const Command& c :
         OfficeGeometry::CreateEllipticalArcCubicBezierCommands({10, 0}, 10, 6, 0.25, sweep)) {
      digest.Add(std::vector{c.Control1(), c.Control2(), c.Point()});
    }
  }
  const std::vector<Command> curves{Command::MoveTo({0, 0}), Command::CubicBezierTo(0, 10, 10, 10, 10, 0),
                                    Command(OfficePathCommandKind::QuadraticBezierTo, {30, 5}, {20, -20}),
                                    Command::LineTo({15, 40}), Command::Close()};
  digest.Add(OfficePathFlattener::FlattenCore(curves, 0, 1.5, -2, 3, 4, false, 2048, 100000));
  // Adding 0.61 repeatedly gives 23 values from -7 to about 6.42, a little more than a full turn
  // on either side of zero. The rounding of the sum is itself part of what is pinned.
  for (double x = -7; x < 7; x += 0.61) {
    digest.Add(std::vector<OfficePoint>{
        {OfficeDeterministicTrig::Sin(x), OfficeDeterministicTrig::Cos(x)},
        {OfficeDeterministicTrig::Atan2(x, 0.7), OfficeDeterministicTrig::Atan(x * x)}});
  }

  const auto ellipse = OfficeStrokeGeometry::FlattenShape(OfficeShape::Ellipse(100, 50), 1000, false, 4);
  const auto rectangle = OfficeStrokeGeometry::FlattenShape(OfficeShape::Rectangle(100, 50), 1000, false, 4);
  const std::vector<OfficeFlattenedPathContour> corner{{{{0, 0}, {10, 0}, {10, 10}}, false}};
  // The path turns one way, then the other, then back, so joins are made on both sides of the
  // line.
  const std::vector<OfficeFlattenedPathContour> zigzag{{{{0, 0}, {10, 3}, {2, 8}, {12, 14}, {0, 20}}, false}};
  // The line doubles back on itself, a turn at which a miter would be infinitely long.
  const std::vector<OfficeFlattenedPathContour> reversing{{{{0, 0}, {10, 0}, {5, 0}}, false}};
  // Both points coincide, so the segment has no direction from which a cap could be oriented.
  const std::vector<OfficeFlattenedPathContour> dot{{{{5, 5}, {5, 5}}, false}};
  // The piece counts are checked apart from the digest, since a wrong count says more than two
  // unequal hashes.
  EXPECT_EQ(Stroke(ellipse, Cap::Round, Join::Round, {}).size(), 282u);
  EXPECT_EQ(Stroke(rectangle, Cap::Round, Join::Round, {8, 4}).size(), 79u);
  digest.Add(Stroke(ellipse, Cap::Round, Join::Round, {}));
  digest.Add(Stroke(rectangle, Cap::Round, Join::Round, {8, 4}));
  for (Join join : {Join::Miter, Join::Round, Join::Bevel}) {
    for (Cap cap : {Cap::Flat, Cap::Round, Cap::Square}) {
      digest.Add(Stroke(zigzag, cap, join, {}, 3));
      digest.Add(Stroke(zigzag, cap, join, {5, 2, 1, 2}, 1.5));
      digest.Add(Stroke(reversing, cap, join, {}));
      digest.Add(Stroke(dot, cap, join, {}));
    }
  }
  // The miter of a right angle is √2 ≈ 1.414 times the line width, so the limits 1.5 and 1.4 lie
  // on either side of it.
  digest.Add(Stroke(corner, Cap::Flat, Join::Miter, {}, 2, 1.5));
  digest.Add(Stroke(corner, Cap::Flat, Join::Miter, {}, 2, 1.4));
  // Dashes of length zero leave only their round caps to draw.
  digest.Add(Stroke(zigzag, Cap::Round, Join::Round, {0, 4}));
  // The determinant is 10 · 9 - 2 · (-3) = 96, so the inverse passed below exists.
  const OfficeTransform scale = OfficeTransform(10, 2, -3, 9, 4, 5);
  digest.Add(OfficeStrokeGeometry::CreateTransformedHairline(zigzag, Cap::Square, Join::Round, 4,
                                                             std::vector{1.0, 1.5}, 0.3, scale,
                                                             scale.Invert(), 300, 300, nullptr));
  EXPECT_EQ(digest.Hex(), "38b9143e5e9ce215946cb0527ab2d00e0e9e3ea07bb9a9c181d509b128e16128");
}

TEST(DrawingDeterminism, BlurredCoverageDigest) {
  // Emptying the cache first makes sure that the coverage is computed here and not taken from an
  // earlier rendering; emptying it at the end leaves nothing behind for other tests.
  OfficeCoverageCache::Clear();
  auto shape = OfficeShape::Rectangle(100, 50);
  shape.FillColor = OfficeColor(10, 20, 30);
  shape.Shadow = OfficeShadow(OfficeColor(0, 0, 0), 1, 2, 2, 8);
  auto effect = OfficeBlurredShapeEffect::CreateShadow(shape);
  auto coverage = effect->RenderCoverage(std::nullopt, std::nullopt, nullptr, 150.0 / 72);
  const std::vector<std::uint8_t>& bytes = *coverage.Coverage;
  EXPECT_EQ(crypto::Sha256::ToLowerHex(crypto::Sha256::Hash(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))),
            "fe430c28992f9255d0d79db8323fc2361611c201875b0e250d90a9505b55b3d7");
  OfficeCoverageCache::Clear();
}

}  // namespace
