/*
 * Serves as a view of one header or footer inside an options object, which holds all the data;
 * nothing is cached here. The side flag picks the header or footer half in each getter, while the
 * variant is used only by the setters. Two views of the same side with different variants
 * therefore report the same font, colour, alignment and offset.
 */
#include "pdf/model/running/PdfHeaderFooter.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfStandardFont PdfHeaderFooter::StandardFont() const {
  return header_ ? options_->HeaderFont() : options_->FooterFont();
}

bool PdfHeaderFooter::HasExplicitStandardFont() const {
  return header_ ? options_->HasExplicitHeaderFont() : options_->HasExplicitFooterFont();
}

const std::optional<std::u16string>& PdfHeaderFooter::FontFamily() const {
  return header_ ? options_->HeaderFontFamily() : options_->FooterFontFamily();
}

core::OfficeLength PdfHeaderFooter::FontSize() const {
  return header_ ? options_->HeaderFontSize() : options_->FooterFontSize();
}

const std::optional<core::OfficeColor>& PdfHeaderFooter::Color() const {
  return header_ ? options_->HeaderColor : options_->FooterColor;
}

PdfAlign PdfHeaderFooter::Alignment() const {
  return header_ ? options_->HeaderAlign() : options_->FooterAlign();
}

core::OfficeLength PdfHeaderFooter::Offset() const {
  return header_ ? options_->HeaderOffset() : options_->FooterOffset();
}

PdfHeaderFooter& PdfHeaderFooter::SetText(const std::optional<std::u16string>& format) {
  // Must precede the dereference below; an empty but present text passes this check.
  if (!format) PdfArgument::ThrowNull("format");
  options_->SetRunningText(header_, variant_, *format);
  return *this;
}

PdfHeaderFooter& PdfHeaderFooter::SetStyledZones(const PdfFooterSegmentList* left,
                                                 const PdfFooterSegmentList* center,
                                                 const PdfFooterSegmentList* right) {
  // A null pointer becomes an absent zone, which stays distinct from a present list with no
  // segments. Later changes to the caller's list do not reach the stored copy.
  auto copy = [](const PdfFooterSegmentList* list) {
    return list != nullptr ? std::optional<PdfFooterSegmentList>(*list) : std::nullopt;
  };
  options_->SetRunningZoneSegments(header_, variant_, copy(left), copy(center), copy(right));
  return *this;
}

PdfHeaderFooter& PdfHeaderFooter::AddShape(std::shared_ptr<const PdfHeaderFooterShape> shape) {
  PdfArgument::NotNull(shape, "shape");
  options_->AddRunningShape(header_, variant_, std::move(shape));
  return *this;
}

}  // namespace marlune::pdf
