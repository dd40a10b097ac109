/*
 * Holds one tab stop's settings and turns a stop measured from the frame's end into one measured
 * from its start. Alignment, decimal separator and bar width are checked when set, so a refused
 * value leaves the stop as it was.
 */
#include "pdf/model/text/PdfTabStop.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

constexpr double kDefaultBarWidthPoints = 0.5;
constexpr double kMinimumResolvedPoints = 0.001;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

}  // namespace

PdfTabStop::PdfTabStop(core::OfficeLength position, PdfTabAlignment alignment, PdfTabLeaderStyle leader)
    : position_(position), leader_(leader), barWidth_(Points(kDefaultBarWidthPoints)) {
  SetAlignment(alignment);
}

void PdfTabStop::SetAlignment(PdfTabAlignment alignment) {
  const auto value = static_cast<std::int32_t>(alignment);
  if (value < 0 || value > 4) {
    throw core::ArgumentError("PDF tab alignment must be Left, Center, Right, or DecimalSeparator.",
                              "Alignment");
  }
  alignment_ = alignment;
}

void PdfTabStop::SetDecimalSeparator(std::optional<char16_t> separator) {
  // One UTF-16 unit must be the whole character, so surrogate halves are refused and a character
  // above U+FFFF cannot be used. An empty optional passes and clears the separator.
  if (separator && (PdfArgument::IsControl(*separator) || (*separator >= 0xD800 && *separator <= 0xDFFF))) {
    throw core::ArgumentError("A decimal tab separator must be one noncontrol Unicode character.",
                              "DecimalSeparator");
  }
  decimalSeparator_ = separator;
}

void PdfTabStop::SetBarWidth(core::OfficeLength width) {
  barWidth_ = PdfArgument::PositiveLength(width, "BarWidth");
}

PdfTabStop PdfTabStop::Clone() const {
  PdfTabStop copy(position_, alignment_, leader_);
  copy.SetDecimalSeparator(decimalSeparator_);
  copy.measureFromEnd_ = measureFromEnd_;
  copy.SetBarWidth(barWidth_);
  copy.barColor_ = barColor_;
  return copy;
}

PdfTabStop PdfTabStop::ResolveFramePosition(double frameWidthPoints) const {
  PdfTabStop copy = Clone();
  if (measureFromEnd_) {
    // In a 400 pt frame a position of 100 pt becomes 300 pt; in an 80 pt frame the difference is
    // -20, so 0.001 pt is used.
    copy.position_ = Points(std::max(kMinimumResolvedPoints, frameWidthPoints - position_.ToPoints()));
    copy.measureFromEnd_ = false;
  }
  return copy;
}

}  // namespace marlune::pdf
