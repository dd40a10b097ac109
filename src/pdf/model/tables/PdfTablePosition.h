#pragma once

#include <cstdint>
#include <memory>

#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf {

enum class PdfTableAnchor : std::int32_t { Text = 0, Margin = 1, Page = 2 };
enum class PdfTableVerticalAlignment : std::int32_t {
  Top = 0,
  Center = 1,
  Bottom = 2,
  Inside = 3,
  Outside = 4
};

// The constructor's parameters, in its order.
struct PdfTablePositionParameters {
  PdfTableAnchor HorizontalAnchor = PdfTableAnchor::Text;
  PdfTableAnchor VerticalAnchor = PdfTableAnchor::Text;
  PdfAlign HorizontalAlignment = PdfAlign::Left;  // Left, Center or Right
  PdfTableVerticalAlignment VerticalAlignment = PdfTableVerticalAlignment::Top;
  // The horizontal alignment flips on facing pages (inside and outside).
  bool MirrorHorizontalAlignment = false;
  bool AllowOverlap = false;
  core::OfficeLength HorizontalOffset, VerticalOffset;
  // Kept from the surrounding text; not negative.
  core::OfficeLength DistanceLeft, DistanceRight, DistanceTop, DistanceBottom;
};

// Where a floating table stands. Immutable, so styles share it.
class PdfTablePosition {
 public:
  using Parameters = PdfTablePositionParameters;

  // Checks the anchors, the alignments, then the distances, each an
  // ArgumentOutOfRangeError carrying the parameter name ("horizontalAnchor",
  // ..., "distanceBottom").
  explicit PdfTablePosition(const Parameters& parameters);

  const Parameters& Values() const noexcept { return values_; }

 private:
  Parameters values_;
};

using PdfTablePositionPtr = std::shared_ptr<const PdfTablePosition>;

}  // namespace marlune::pdf
