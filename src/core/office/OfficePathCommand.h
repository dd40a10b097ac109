#pragma once

#include <cstdint>

#include "core/office/OfficePoint.h"

namespace marlune::core {

// Values outside the named ones can occur (a command is copied as read) and
// are carried through unchanged.
enum class OfficePathCommandKind : std::int32_t {
  MoveTo = 0,
  LineTo = 1,
  QuadraticBezierTo = 2,  // Point is the end, Control1 the single control point
  CubicBezierTo = 3,
  Close = 4,
};

// One command of a vector path. Points a kind does not use are zero in every
// command the factories build; equality compares all of them whatever the
// kind.
class OfficePathCommand {
 public:
  OfficePathCommand(OfficePathCommandKind kind, OfficePoint point, OfficePoint control1 = {},
                    OfficePoint control2 = {}) noexcept
      : kind_(kind), point_(point), control1_(control1), control2_(control2) {}

  static OfficePathCommand MoveTo(OfficePoint point) noexcept {
    return {OfficePathCommandKind::MoveTo, point};
  }
  static OfficePathCommand LineTo(OfficePoint point) noexcept {
    return {OfficePathCommandKind::LineTo, point};
  }
  static OfficePathCommand CubicBezierTo(double control1X, double control1Y, double control2X,
                                         double control2Y, double x, double y) noexcept {
    return {OfficePathCommandKind::CubicBezierTo, {x, y}, {control1X, control1Y}, {control2X, control2Y}};
  }
  static OfficePathCommand Close() noexcept { return {OfficePathCommandKind::Close, {}}; }

  OfficePathCommandKind Kind() const noexcept { return kind_; }
  const OfficePoint& Point() const noexcept { return point_; }
  const OfficePoint& Control1() const noexcept { return control1_; }
  const OfficePoint& Control2() const noexcept { return control2_; }

  // The command re-expressed relative to the origin (x, y): x and y are
  // subtracted from every point the kind uses; unused points become zero.
  OfficePathCommand Translate(double x, double y) const noexcept;
  // Every used X times scaleX and every used Y times scaleY.
  OfficePathCommand Scale(double scaleX, double scaleY) const noexcept;

  std::int32_t GetHashCode() const noexcept;

  friend bool operator==(const OfficePathCommand&, const OfficePathCommand&) noexcept = default;

 private:
  OfficePathCommandKind kind_;
  OfficePoint point_;
  OfficePoint control1_;
  OfficePoint control2_;
};

}  // namespace marlune::core

template <>
struct std::hash<marlune::core::OfficePathCommand> : marlune::core::GetHashCodeHasher {};
