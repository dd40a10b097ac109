/*
 * Records a standard or a named font together with the options object of its text, and rejects bad
 * arguments on construction.
 */
#include "pdf/model/report/PdfGeneratedFontComplianceEvidence.h"

#include "core/Errors.h"
#include "pdf/model/fonts/PdfFontNames.h"

namespace marlune::pdf {

PdfGeneratedFontComplianceEvidence::PdfGeneratedFontComplianceEvidence(
    std::shared_ptr<PdfCreateOptions> options, PdfStandardFont font)
    : Options(std::move(options)), Font(font) {
  // A cast can put any number into the enum, so the range 0 to 11 is checked. This comes before
  // the null check, so the font error wins when both arguments are bad.
  const auto value = static_cast<std::int32_t>(font);
  if (value < 0 || value > 11) {
    throw core::ArgumentOutOfRangeError("font",
                                        "Generated standard-font usage contains an unsupported PDF font.");
  }
  if (!Options) throw core::ArgumentNullError("options");
}

PdfGeneratedFontComplianceEvidence::PdfGeneratedFontComplianceEvidence(
    std::shared_ptr<PdfCreateOptions> options, core::fonts::PdfNamedFontFace namedFont)
    : Options(std::move(options)), NamedFont(std::move(namedFont)) {
  if (!Options) throw core::ArgumentNullError("options");
}

std::string PdfGeneratedFontComplianceEvidence::DisplayName() const {
  if (NamedFont) return NamedFont->FaceKey();
  if (Font) return std::string(PdfFontNames::ToBaseFontName(*Font));
  return "unknown";
}

}  // namespace marlune::pdf
