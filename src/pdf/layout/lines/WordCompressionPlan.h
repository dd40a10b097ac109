#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"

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

  // The widths and the adjustments; the compressed width and the flag
  // follow from them.
  friend bool operator==(const WordCompressionPlan& a, const WordCompressionPlan& b) noexcept {
    return a.naturalWidth_ == b.naturalWidth_ && a.targetWidth_ == b.targetWidth_ &&
           a.adjustments_ == b.adjustments_;
  }
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;

 private:
  double naturalWidth_;
  double targetWidth_;
  std::vector<double> adjustments_;
  double compressedWidth_;
  bool hasCompression_ = false;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::WordCompressionPlan> : marlune::core::GetHashCodeHasher {};
