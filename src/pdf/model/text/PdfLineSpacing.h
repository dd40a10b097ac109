#pragma once

#include <cstdint>
#include <optional>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

enum class PdfLineSpacingRule : std::int32_t { Multiple = 0, Exact = 1, AtLeast = 2 };
enum class PdfFontLineAlignment : std::int32_t { Baseline = 0, Top = 1, Center = 2, Bottom = 3 };

// The rule that turns a font size into a line advance, optionally snapped to
// a document line grid. Immutable: every With returns a copy that keeps the
// fields it does not replace. Sizes and results are in points.
class PdfLineSpacing {
 public:
  PdfLineSpacing(PdfLineSpacingRule rule, double multiple, core::OfficeLength height,
                 double naturalMultiplier);

  static PdfLineSpacing Multiple(double multiple);
  static PdfLineSpacing Exact(core::OfficeLength height);

  PdfLineSpacingRule Rule() const noexcept { return rule_; }
  double MultipleFactor() const noexcept { return multiple_; }
  double NaturalMultiplier() const noexcept { return naturalMultiplier_; }
  core::OfficeLength Height() const noexcept { return height_; }
  // Multiple only for rule Multiple; the height only for Exact and AtLeast.
  std::optional<double> MultipleValue() const noexcept;
  std::optional<core::OfficeLength> HeightValue() const noexcept;
  std::optional<double> FontLineBoxMultiplier() const noexcept { return fontLineBoxMultiplier_; }
  std::optional<double> FixedLineBoxBaseline() const noexcept { return fixedLineBoxBaseline_; }
  std::optional<double> LineGridPitch() const noexcept { return lineGridPitch_; }
  PdfFontLineAlignment FontAlignment() const noexcept { return fontAlignment_; }
  double PointsPerPixel() const noexcept { return pointsPerPixel_; }

  PdfLineSpacing WithFontAlignment(PdfFontLineAlignment alignment, double pointsPerPixel) const;
  // An Exact rule keeps no grid.
  PdfLineSpacing WithLineGrid(double pitch) const;
  PdfLineSpacing WithFixedLineBoxBaseline(double baselineOffset) const;
  PdfLineSpacing WithFontLineBoxBaseline(double multiplier) const;

  double GetAdvance(double fontSize) const;
  double GetGridNaturalHeight(double height) const;
  double GetGridAdvance(double height) const;
  double GetGridBaselineExpansion(double height) const;

  friend bool operator==(const PdfLineSpacing&, const PdfLineSpacing&) = default;

 private:
  double GridMultiplier() const noexcept { return fontLineBoxMultiplier_.value_or(naturalMultiplier_); }

  PdfLineSpacingRule rule_;
  double multiple_;
  core::OfficeLength height_;
  double naturalMultiplier_;
  std::optional<double> fontLineBoxMultiplier_;
  std::optional<double> fixedLineBoxBaseline_;
  std::optional<double> lineGridPitch_;
  PdfFontLineAlignment fontAlignment_ = PdfFontLineAlignment::Baseline;
  double pointsPerPixel_ = 0;
};

}  // namespace marlune::pdf
