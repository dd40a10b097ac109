/*
 * Maps an optional size threshold to null or to one of two shared settings objects, each built on
 * first use.
 */
#include "core/text/layout/OfficeTextKerning.h"

namespace marlune::core::text {

const OfficeTextKerning::Features& OfficeTextKerning::KerningOn() {
  static const Features on = OfficeTextFeatureSettings::Default()->With("kern", 1);
  return on;
}

const OfficeTextKerning::Features& OfficeTextKerning::KerningOff() {
  static const Features off = OfficeTextFeatureSettings::Default()->With("kern", 0);
  return off;
}

OfficeTextKerning::Features OfficeTextKerning::ForThreshold(std::optional<double> threshold,
                                                            double fontSize) {
  if (!threshold) return nullptr;
  // A threshold of 12 gives kerning on at 12 and off at 11.5; a negative one gives off.
  return *threshold > 0 && fontSize >= *threshold ? KerningOn() : KerningOff();
}

}  // namespace marlune::core::text
