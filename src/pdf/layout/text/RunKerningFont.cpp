#include "pdf/layout/text/RunKerningFont.h"

#include "core/fonts/shaping/PdfExternalTextShaper.h"

namespace marlune::pdf {

// The shaper turns font units into thousandths the same way.
std::int32_t RunKerningFont::Scale(std::int64_t units) const {
  return core::fonts::PdfExternalTextShaper::ScaleToPdfUnits(units, UnitsPerEm());
}

}  // namespace marlune::pdf
