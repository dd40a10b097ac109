/*
 * Checks each new default before storing it, so a setter that throws leaves the former value in
 * place. The styles and the baseline are tested against their numeric range here, while scaling,
 * size and the feature settings go through PdfArgument. For family, size and standard font an
 * absent value skips the check and clears the default.
 */
#include "pdf/model/text/PdfTextRunDefaults.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

void PdfTextRunDefaults::SetHorizontalTextScaling(double percentage) {
  horizontalTextScaling_ = PdfArgument::Positive(percentage, "HorizontalTextScaling");
}

void PdfTextRunDefaults::SetFontFamily(const std::optional<std::u16string>& family) {
  if (!family) {
    fontFamily_.reset();
    return;
  }
  // The blank test comes before trimming, so a family of spaces throws instead of being stored as
  // an empty name. A name such as "  Arial " is kept as "Arial".
  if (core::text::IsBlank(*family)) PdfArgument::ThrowBlank("FontFamily");
  fontFamily_ = std::u16string(core::text::Trim(*family));
}

void PdfTextRunDefaults::SetFeatureSettings(const PdfTextRun::FeatureSettingsPtr& settings) {
  featureSettings_ = PdfArgument::NotNull(settings, "FeatureSettings");
}

void PdfTextRunDefaults::SetUnderlineStyle(PdfUnderlineStyle style) {
  const auto value = static_cast<int>(style);
  // An enum can hold any integer through a cast, hence the test on the number. 6 (Words) passes
  // here but is refused by SetStrikeStyle, whose styles end at 5.
  if (value < 0 || value > 6) {
    throw core::ArgumentOutOfRangeError("UnderlineStyle",
                                        "Specified argument was out of the range of valid values.");
  }
  underlineStyle_ = style;
}

void PdfTextRunDefaults::SetStrikeStyle(PdfStrikeStyle style) {
  const auto value = static_cast<int>(style);
  if (value < 0 || value > 5) {
    throw core::ArgumentOutOfRangeError("StrikeStyle",
                                        "Specified argument was out of the range of valid values.");
  }
  strikeStyle_ = style;
}

void PdfTextRunDefaults::SetBaseline(PdfTextBaseline baseline) {
  const auto value = static_cast<int>(baseline);
  if (value < 0 || value > 2) {
    throw core::ArgumentError("PDF text baseline must be Normal, Superscript, or Subscript.", "Baseline");
  }
  baseline_ = baseline;
}

void PdfTextRunDefaults::SetFontSize(const std::optional<core::OfficeLength>& size) {
  if (size) PdfArgument::PositiveLength(*size, "FontSize");
  fontSize_ = size;
}

void PdfTextRunDefaults::SetStandardFont(const std::optional<PdfStandardFont>& font) {
  // Only a font that is present is tested; none is a valid setting.
  if (font && !IsDefined(*font)) {
    throw core::ArgumentOutOfRangeError("StandardFont",
                                        "Text run font must be one of the supported standard PDF fonts.");
  }
  standardFont_ = font;
}

}  // namespace marlune::pdf
