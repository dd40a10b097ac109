/*
 * Builds a new default table style on each call, turning its point measures into lengths through
 * one helper.
 */
#include "pdf/layout/tables/PdfTableStyles.h"

namespace marlune::pdf {

namespace {

// Scales the length of a single point, so fractions of a point work as well: 0.5 gives half of
// kEmuPerPoint.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

}  // namespace

PdfTableStylePtr PdfTableStyles::Light() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetBorderWidth(Points(0.5));
  style->SetCellPaddingX(Points(6));
  style->SetCellPaddingY(Points(5));
  style->SetSpacingBefore(Points(4));
  style->SetSpacingAfter(Points(8));
  style->BorderColor = core::OfficeColor(0xD2, 0xDA, 0xE2);
  style->HeaderFill = core::OfficeColor(0x20, 0x4C, 0x78);
  style->AlternateRowFill = core::OfficeColor(0xF8, 0xFA, 0xFC);
  style->TextColor = core::OfficeColor(0x1F, 0x29, 0x37);
  style->HeaderTextColor = core::OfficeColor(0xFF, 0xFF, 0xFF);
  return style;
}

}  // namespace marlune::pdf
