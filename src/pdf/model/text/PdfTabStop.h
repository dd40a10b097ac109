#pragma once

#include <cstdint>
#include <optional>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// Numeric order Left, Right, Center, DecimalSeparator, Bar.
enum class PdfTabAlignment : std::int32_t { Left = 0, Right = 1, Center = 2, DecimalSeparator = 3, Bar = 4 };
enum class PdfTabLeaderStyle : std::int32_t { None = 0, Dots = 1, Hyphens = 2, Underscores = 3 };

// One explicit tab stop of a paragraph-like style. A bar tab moves no text;
// the layout draws a rule BarWidth wide in BarColor at the stop.
class PdfTabStop {
 public:
  PdfTabStop(core::OfficeLength position, PdfTabAlignment alignment, PdfTabLeaderStyle leader);

  core::OfficeLength Position() const noexcept { return position_; }
  void SetPosition(core::OfficeLength position) noexcept { position_ = position; }
  PdfTabAlignment Alignment() const noexcept { return alignment_; }
  void SetAlignment(PdfTabAlignment alignment);
  PdfTabLeaderStyle Leader() const noexcept { return leader_; }
  void SetLeader(PdfTabLeaderStyle leader) noexcept { leader_ = leader; }
  std::optional<char16_t> DecimalSeparator() const noexcept { return decimalSeparator_; }
  void SetDecimalSeparator(std::optional<char16_t> separator);
  // Position is measured back from the end of the text frame.
  bool MeasureFromEnd() const noexcept { return measureFromEnd_; }
  void SetMeasureFromEnd(bool value) noexcept { measureFromEnd_ = value; }
  core::OfficeLength BarWidth() const noexcept { return barWidth_; }
  void SetBarWidth(core::OfficeLength width);
  const core::OfficeColor& BarColor() const noexcept { return barColor_; }
  void SetBarColor(const core::OfficeColor& color) noexcept { barColor_ = color; }

  PdfTabStop Clone() const;
  // A clone; measured from the end, its position becomes
  // max(0.001 pt, frameWidth − position) and the flag is cleared.
  PdfTabStop ResolveFramePosition(double frameWidthPoints) const;

 private:
  core::OfficeLength position_;
  PdfTabAlignment alignment_ = PdfTabAlignment::Left;
  PdfTabLeaderStyle leader_;
  std::optional<char16_t> decimalSeparator_;
  bool measureFromEnd_ = false;
  core::OfficeLength barWidth_;
  core::OfficeColor barColor_{0, 0, 0, 255};
};

}  // namespace marlune::pdf
