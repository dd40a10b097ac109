/*
 * Turns a font size or a natural line height into a line advance under one of three rules, with an
 * optional document grid on top. The constructor checks the values its rule depends on, and each
 * With method changes one aspect on a copy, so calls can be chained. GetAdvance is the entry point
 * for a font size; once a grid is set it hands a height to the grid methods, which build on
 * GetGridNaturalHeight.
 */
#include "pdf/model/text/PdfLineSpacing.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// Subtracted from the row count before rounding up, so floating-point noise cannot add a row: at
// pitch 18 a height of 54.000000001 still takes 3 rows, not 4.
constexpr double kGridTolerance = 1e-9;
constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

}  // namespace

// Only the value the rule uses is checked: Exact and AtLeast ignore the multiple, which lets Exact
// pass 0 for it, while the natural multiplier must be valid under every rule.
PdfLineSpacing::PdfLineSpacing(PdfLineSpacingRule rule, double multiple, core::OfficeLength height,
                               double naturalMultiplier)
    : rule_(rule), multiple_(multiple), height_(height), naturalMultiplier_(naturalMultiplier) {
  if (rule == PdfLineSpacingRule::Exact || rule == PdfLineSpacingRule::AtLeast) {
    if (height.Emu() < 0 || (height.Emu() == 0 && rule == PdfLineSpacingRule::Exact)) {
      throw core::ArgumentOutOfRangeError(
          "height", "Minimum line height must be non-negative; exact line height must be positive.");
    }
  } else if (!PdfArgument::IsPositiveFinite(multiple)) {
    throw core::ArgumentOutOfRangeError("multiple", "Line spacing must be a positive finite multiple.");
  }
  if (!PdfArgument::IsPositiveFinite(naturalMultiplier)) {
    throw core::ArgumentOutOfRangeError("naturalMultiplier",
                                        "Natural line height must be a positive finite multiplier.");
  }
}

PdfLineSpacing PdfLineSpacing::Multiple(double multiple) {
  return PdfLineSpacing(PdfLineSpacingRule::Multiple, multiple, core::OfficeLength(), multiple);
}

PdfLineSpacing PdfLineSpacing::Exact(core::OfficeLength height) {
  return PdfLineSpacing(PdfLineSpacingRule::Exact, 0, height, 1);
}

std::optional<double> PdfLineSpacing::MultipleValue() const noexcept {
  if (rule_ == PdfLineSpacingRule::Multiple) return multiple_;
  return std::nullopt;
}

std::optional<core::OfficeLength> PdfLineSpacing::HeightValue() const noexcept {
  if (rule_ == PdfLineSpacingRule::Multiple) return std::nullopt;
  return height_;
}

PdfLineSpacing PdfLineSpacing::WithFontAlignment(PdfFontLineAlignment alignment,
                                                 double pointsPerPixel) const {
  if (!PdfArgument::IsPositiveFinite(pointsPerPixel)) {
    throw core::ArgumentOutOfRangeError("pointsPerPixel", kOutOfRange);
  }
  PdfLineSpacing copy = *this;
  copy.fontAlignment_ = alignment;
  copy.pointsPerPixel_ = pointsPerPixel;
  return copy;
}

PdfLineSpacing PdfLineSpacing::WithLineGrid(double pitch) const {
  if (!PdfArgument::IsPositiveFinite(pitch)) throw core::ArgumentOutOfRangeError("pitch", kOutOfRange);
  PdfLineSpacing copy = *this;
  // An Exact rule still has its pitch checked but comes back without the grid, so its advance
  // stays the fixed height.
  if (rule_ != PdfLineSpacingRule::Exact) copy.lineGridPitch_ = pitch;
  return copy;
}

PdfLineSpacing PdfLineSpacing::WithFixedLineBoxBaseline(double baselineOffset) const {
  if (rule_ != PdfLineSpacingRule::Exact || !PdfArgument::IsNonNegativeFinite(baselineOffset)) {
    throw core::ArgumentOutOfRangeError(
        "baselineOffset",
        "A fixed line-box baseline requires exact spacing and a finite non-negative offset.");
  }
  PdfLineSpacing copy = *this;
  copy.fixedLineBoxBaseline_ = baselineOffset;
  return copy;
}

PdfLineSpacing PdfLineSpacing::WithFontLineBoxBaseline(double multiplier) const {
  PdfLineSpacing copy = *this;
  copy.fontLineBoxMultiplier_ = multiplier;
  return copy;
}

double PdfLineSpacing::GetAdvance(double fontSize) const {
  if (lineGridPitch_ && rule_ != PdfLineSpacingRule::Exact)
    return GetGridAdvance(fontSize * GridMultiplier());
  switch (rule_) {
    case PdfLineSpacingRule::Exact:
      return height_.ToPoints();
    case PdfLineSpacingRule::AtLeast:
      return std::max(fontSize * naturalMultiplier_, height_.ToPoints());
    case PdfLineSpacingRule::Multiple:
      break;
  }
  return fontSize * multiple_;
}

// Rounds up to whole grid rows: at pitch 18 a height of 12 gives 18 and 20 gives 36. A height of
// zero or below gives 0, and without a grid the height passes through.
double PdfLineSpacing::GetGridNaturalHeight(double height) const {
  if (!lineGridPitch_) return height;
  const double pitch = *lineGridPitch_;
  // max(-0, 0) keeps the zero positive.
  const double clamped = height > 0 ? height : 0.0;
  return std::ceil(clamped / pitch - kGridTolerance) * pitch;
}

double PdfLineSpacing::GetGridAdvance(double height) const {
  const double natural = GetGridNaturalHeight(height);
  const double rule = rule_ == PdfLineSpacingRule::AtLeast
                          ? height_.ToPoints()
                          : lineGridPitch_.value_or(0) * multiple_ / GridMultiplier();
  return std::max(natural, rule);
}

double PdfLineSpacing::GetGridBaselineExpansion(double height) const {
  // Outside AtLeast the added space is split evenly around the line: an advance of 22.5 for a
  // height of 12 gives 5.25.
  if (rule_ != PdfLineSpacingRule::AtLeast) return (GetGridAdvance(height) - height) * 0.5;
  const double natural = GetGridNaturalHeight(height);
  // AtLeast halves only the slack within the grid rows and counts the excess of the minimum in
  // full: height 12, pitch 18 and minimum 30 give 3 + 12 = 15.
  return (natural - height) * 0.5 + std::max(0.0, height_.ToPoints() - natural);
}

}  // namespace marlune::pdf
