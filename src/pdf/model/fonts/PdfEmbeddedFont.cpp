/*
 * Checks a font registration once, at construction, so that the comparison of two registrations
 * can read their bytes without testing for null.
 */
#include "pdf/model/fonts/PdfEmbeddedFont.h"

#include "core/Errors.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf {

PdfEmbeddedFont::PdfEmbeddedFont(PdfStandardFont font, Bytes data, std::optional<std::string> fontName,
                                 bool syntheticItalic, bool syntheticBold)
    : font_(font), data_(std::move(data)), syntheticItalic_(syntheticItalic), syntheticBold_(syntheticBold) {
  if (!IsDefined(font)) {
    throw core::ArgumentOutOfRangeError(
        "font", "PDF embedded font mapping must target one of the supported standard PDF font slots.");
  }
  if (!data_) throw core::ArgumentNullError("data", "Parameter 'data' cannot be null.");
  if (data_->empty()) throw core::ArgumentError("PDF embedded font data cannot be empty.", "data");
  core::fonts::PdfFontInput::EnsureWithinLimit(static_cast<std::int64_t>(data_->size()));
  // A blank name leaves fontName_ absent, so such a registration equals one made without a name.
  if (fontName && !core::text::IsBlankUtf8(*fontName)) fontName_ = std::move(fontName);
}

bool PdfEmbeddedFont::SameRegistration(const PdfEmbeddedFont& other) const {
  // The cheap fields come first and the bytes last; registrations that share one buffer match on
  // the pointer and skip the comparison of whole font files.
  return font_ == other.font_ && fontName_ == other.fontName_ && syntheticItalic_ == other.syntheticItalic_ &&
         syntheticBold_ == other.syntheticBold_ && (data_ == other.data_ || *data_ == *other.data_);
}

}  // namespace marlune::pdf
