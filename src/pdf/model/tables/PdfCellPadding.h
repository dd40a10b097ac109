#pragma once

#include <memory>
#include <optional>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

// The padding of one cell, side by side; an unset side falls back to the
// table style's padding.
class PdfCellPadding {
 public:
  // A negative value is an ArgumentError "Table cell padding values must be
  // non-negative finite values." naming the side ("Left" ...).
  const std::optional<core::OfficeLength>& Left() const noexcept { return left_; }
  void SetLeft(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& Right() const noexcept { return right_; }
  void SetRight(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& Top() const noexcept { return top_; }
  void SetTop(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& Bottom() const noexcept { return bottom_; }
  void SetBottom(const std::optional<core::OfficeLength>& value);

  std::shared_ptr<PdfCellPadding> Clone() const;

 private:
  std::optional<core::OfficeLength> left_, right_, top_, bottom_;
};

using PdfCellPaddingPtr = std::shared_ptr<PdfCellPadding>;

}  // namespace marlune::pdf
