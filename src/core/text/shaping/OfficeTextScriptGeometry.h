#pragma once

namespace marlune::core::text {

// Font size and baseline offset of superscript and subscript levels.
class OfficeTextScriptGeometry {
 public:
  struct Result {
    double fontSize;
    double offset;  // negative raises the baseline
  };

  // baselineLevel in -32..32 (positive: superscript); each nesting level
  // scales by 0.65 and shifts by the factor times the size of the level
  // above it. Bad arguments are ArgumentOutOfRangeErrors named after them.
  static Result Resolve(double sourceFontSize, int baselineLevel, double superscriptOffsetFactor,
                        double subscriptOffsetFactor);
};

}  // namespace marlune::core::text
