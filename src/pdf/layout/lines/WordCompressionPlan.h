#pragma once

#include <vector>

namespace marlune::pdf {

// The compression the line breaker bound to a line that fits only with
// narrower word spaces: one adjustment (0 or negative) per segment. Every
// segment of the line refers to the same plan; painting honours it only
// while the line is unchanged.
class WordCompressionPlan {
 public:
  WordCompressionPlan(double naturalWidth, double targetWidth, std::vector<double> adjustments);

  double NaturalWidth() const noexcept { return naturalWidth_; }
  double TargetWidth() const noexcept { return targetWidth_; }
  const std::vector<double>& Adjustments() const noexcept { return adjustments_; }
  // The natural width plus the sum of the adjustments.
  double CompressedWidth() const noexcept { return compressedWidth_; }
  bool HasCompression() const noexcept { return hasCompression_; }

 private:
  double naturalWidth_;
  double targetWidth_;
  std::vector<double> adjustments_;
  double compressedWidth_;
  bool hasCompression_ = false;
};

}  // namespace marlune::pdf
