#pragma once

#include <memory>
#include <optional>

#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::text {

// Turns a run's automatic pair-kerning threshold into explicit kerning
// settings: none without a threshold (the shaper's default applies),
// KerningOn from the threshold's size up, KerningOff below it and for a
// threshold of 0.
class OfficeTextKerning {
 public:
  using Features = std::shared_ptr<const OfficeTextFeatureSettings>;

  static const Features& KerningOn();
  static const Features& KerningOff();
  static Features ForThreshold(std::optional<double> threshold, double fontSize);
};

}  // namespace marlune::core::text
