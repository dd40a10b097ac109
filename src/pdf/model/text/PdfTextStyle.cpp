/*
 * Guards the font and size of a style and copies it; a refused value leaves the style unchanged.
 */
#include "pdf/model/text/PdfTextStyle.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

void PdfTextStyle::SetFont(PdfStandardFont value) {
  const auto face = static_cast<std::int32_t>(value);
  if (face < 0 || face > 11)
    throw core::ArgumentOutOfRangeError(
        "Font", "PDF text style font must be one of the supported standard PDF fonts.");
  font_ = value;
}

void PdfTextStyle::SetFontSize(core::OfficeLength value) {
  fontSize_ = PdfArgument::PositiveLength(value, "FontSize");
}

// The copy is independent of this style, so changing one does not affect the other. It is filled
// through the setters, which repeat their checks.
std::shared_ptr<PdfTextStyle> PdfTextStyle::Clone() const {
  auto copy = std::make_shared<PdfTextStyle>();
  copy->SetFont(font_);
  copy->SetFontSize(fontSize_);
  copy->SetColor(color_);
  return copy;
}

}  // namespace marlune::pdf
