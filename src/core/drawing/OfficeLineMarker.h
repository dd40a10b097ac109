#pragma once

#include <cstdint>

namespace marlune::core::drawing {

// None exists for readers of document values; a marker never holds it (a
// line without a marker holds none).
enum class OfficeLineMarkerKind : std::int32_t {
  None = 0,
  Triangle = 1,
  Stealth = 2,
  Diamond = 3,
  Oval = 4,
  Arrow = 5
};

// A line-end marker: its extent across the line (width) and along it
// (length), in points.
class OfficeLineMarker {
 public:
  OfficeLineMarker(OfficeLineMarkerKind kind, double width, double length);

  OfficeLineMarkerKind Kind() const noexcept { return kind_; }
  double Width() const noexcept { return width_; }
  double Length() const noexcept { return length_; }

 private:
  OfficeLineMarkerKind kind_;
  double width_;
  double length_;
};

}  // namespace marlune::core::drawing
