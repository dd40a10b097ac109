/*
 * Sums a line's per-segment adjustments once, at construction, and keeps the result with them. No
 * member function changes a plan afterwards, so the derived width and flag stay in step with the
 * adjustments they came from.
 */
#include "pdf/layout/lines/WordCompressionPlan.h"

#include <utility>

#include "core/text/RecordText.h"

namespace marlune::pdf {

WordCompressionPlan::WordCompressionPlan(double naturalWidth, double targetWidth,
                                         std::vector<double> adjustments)
    : naturalWidth_(naturalWidth),
      targetWidth_(targetWidth),
      adjustments_(std::move(adjustments)),
      compressedWidth_(naturalWidth) {
  // The loop reads the member because the parameter has been moved from. A natural width of 100
  // with adjustments 0, -1.5 and -0.5 gives 98 and sets the flag; no adjustments leave 100 and no
  // compression.
  for (double adjustment : adjustments_) {
    compressedWidth_ += adjustment;
    if (adjustment < 0) hasCompression_ = true;
  }
}

std::int32_t WordCompressionPlan::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("WordCompressionPlan");
  hash = core::CombineHash(hash, core::HashDouble(naturalWidth_));
  hash = core::CombineHash(hash, core::HashDouble(targetWidth_));
  hash = core::CombineHash(hash, static_cast<std::int32_t>(adjustments_.size()));
  for (double adjustment : adjustments_) hash = core::CombineHash(hash, core::HashDouble(adjustment));
  return hash;
}

std::string WordCompressionPlan::ToString() const {
  using core::text::RecordText;
  return RecordText("WordCompressionPlan")
      .Add("NaturalWidth", naturalWidth_)
      .Add("TargetWidth", targetWidth_)
      .List("Adjustments", adjustments_, RecordText::NumberText)
      .Add("CompressedWidth", compressedWidth_)
      .Add("HasCompression", hasCompression_)
      .Finish();
}

}  // namespace marlune::pdf
