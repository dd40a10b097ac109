/*
 * Writes a range as record text, with the fields in the same order that Members() gives to
 * equality and the hash.
 */
#include "charts/render/axes/ValueRange.h"

#include "core/text/RecordText.h"

namespace marlune::charts::render {

std::string ValueRange::ToString() const {
  return core::text::RecordText("ValueRange")
      .Add("Minimum", Minimum)
      .Add("Maximum", Maximum)
      .Add("HasStep", HasStep)
      .Add("Step", Step)
      .Add("IsFixed", IsFixed)
      .Add("IsResolved", IsResolved)
      .Finish();
}

}  // namespace marlune::charts::render
