/*
 * Sets and copies the four optional paddings of a cell, each setter passing its value through one
 * shared check before storing it.
 */
#include "pdf/model/tables/PdfCellPadding.h"

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

// An unset value passes, as does zero; a negative one throws before the assignment, so the side
// keeps its earlier value.
std::optional<core::OfficeLength> Checked(const std::optional<core::OfficeLength>& value, const char* side) {
  if (value && value->Emu() < 0) {
    throw core::ArgumentError("Table cell padding values must be non-negative finite values.", side);
  }
  return value;
}

}  // namespace

void PdfCellPadding::SetLeft(const std::optional<core::OfficeLength>& value) {
  left_ = Checked(value, "Left");
}

void PdfCellPadding::SetRight(const std::optional<core::OfficeLength>& value) {
  right_ = Checked(value, "Right");
}

void PdfCellPadding::SetTop(const std::optional<core::OfficeLength>& value) {
  top_ = Checked(value, "Top");
}

void PdfCellPadding::SetBottom(const std::optional<core::OfficeLength>& value) {
  bottom_ = Checked(value, "Bottom");
}

std::shared_ptr<PdfCellPadding> PdfCellPadding::Clone() const {
  // The lengths are held by value, so the copy shares nothing with this padding.
  auto copy = std::make_shared<PdfCellPadding>();
  copy->SetLeft(left_);
  copy->SetRight(right_);
  copy->SetTop(top_);
  copy->SetBottom(bottom_);
  return copy;
}

}  // namespace marlune::pdf
