/*
 * Stores the width of a panel side; zero is accepted and leaves the side undrawn.
 */
#include "pdf/model/blocks/PdfPanelBorder.h"

#include "core/Errors.h"

namespace marlune::pdf {

void PdfPanelBorder::SetWidth(core::OfficeLength value) {
  if (value.Emu() < 0)
    throw core::ArgumentError("Panel border width must be a non-negative finite value.", "Width");
  width_ = value;
}

}  // namespace marlune::pdf
