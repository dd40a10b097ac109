#pragma once

#include <memory>
#include <optional>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {

// An outer frame drawn around a whole table. The document wraps a framed
// inline table into a container whose panel takes the background, a
// horizontal padding of Padding + InsetX, a vertical padding of Padding and
// the border's paint thicknesses.
class PdfTableBorderFrame {
 public:
  double Padding = 0;  // points
  double InsetX = 0;   // points
  PdfCellBorderPtr Border;
  // The container pads by the measured border outsets of the rows instead.
  bool UseMeasuredOutsets = false;
  std::optional<core::OfficeColor> BackgroundColor;

  // The border cloned.
  std::shared_ptr<PdfTableBorderFrame> Clone() const;
};

using PdfTableBorderFramePtr = std::shared_ptr<PdfTableBorderFrame>;

}  // namespace marlune::pdf
