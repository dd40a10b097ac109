/*
 * Guards the two panel lengths that may not be negative: each setter checks before it stores, so a
 * refused value leaves the former one in place.
 */
#include "pdf/model/PdfPanelStyle.h"

#include "core/Errors.h"

namespace marlune::pdf {

void PdfPanelStyle::SetBorderWidth(core::OfficeLength value) {
  if (value.Emu() < 0) {
    throw core::ArgumentError("Panel border width must be a non-negative finite value.", "BorderWidth");
  }
  borderWidth_ = value;
}

void PdfPanelStyle::SetCornerRadius(core::OfficeLength value) {
  if (value.Emu() < 0) {
    throw core::ArgumentError("Panel corner radius must be a non-negative finite value.", "CornerRadius");
  }
  cornerRadius_ = value;
}

}  // namespace marlune::pdf
