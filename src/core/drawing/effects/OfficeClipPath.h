#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/drawing/OfficeFillRule.h"
#include "core/office/OfficePathCommand.h"

namespace marlune::core::drawing {

enum class OfficeClipPathKind : std::int32_t { Rectangle = 0, RoundedRectangle = 1, Path = 2, Empty = 3 };

// The immutable clip region a nested drawing, a group or a picture frame is
// painted through, in a local frame whose origin is the top-left corner of
// the clipped area (points, y down). Built only by the factories, which check
// every value; copies share the command list.
class OfficeClipPath {
 public:
  static OfficeClipPath Empty();
  static OfficeClipPath Rectangle(double width, double height);
  static OfficeClipPath RoundedRectangle(double width, double height, double cornerRadius);
  // Normalised to the path's own bounds: the commands move so that the
  // bounds start at the origin, and the size is the bounds' size.
  static OfficeClipPath Path(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule);
  // On an explicit canvas; the commands are kept as given.
  static OfficeClipPath Path(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule,
                             double width, double height);

  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double CornerRadius() const noexcept { return cornerRadius_; }
  const std::vector<OfficePathCommand>& Commands() const noexcept { return *commands_; }
  OfficeClipPathKind Kind() const noexcept { return kind_; }
  OfficeFillRule FillRule() const noexcept { return fillRule_; }

  OfficeClipPath Clone() const;
  // Factors within 1e-6 of 1 give a copy; otherwise the factories' checks
  // apply to the scaled values.
  OfficeClipPath Scale(double scaleX, double scaleY) const;

 private:
  OfficeClipPath() = default;
  static OfficeClipPath BuildPath(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule,
                                  const double* canvasWidth, const double* canvasHeight);

  double width_ = 0;
  double height_ = 0;
  double cornerRadius_ = 0;
  std::shared_ptr<const std::vector<OfficePathCommand>> commands_;
  OfficeClipPathKind kind_ = OfficeClipPathKind::Empty;
  OfficeFillRule fillRule_ = OfficeFillRule::EvenOdd;
};

}  // namespace marlune::core::drawing
