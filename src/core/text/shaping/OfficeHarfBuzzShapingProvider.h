#pragma once

#include "core/text/shaping/IOfficeTextShapingProvider.h"

namespace marlune::core::text {

// The shaping facility over HarfBuzz's OpenType shaper, in font units (an
// hb_font at its default scale of units per em, unhinted). One immutable
// hb_font per font buffer, for the 64 most recently used buffers; one
// hb_buffer per thread. Text goes in as UTF-16, so clusters are UTF-16
// indexes.
class OfficeHarfBuzzShapingProvider final : public IOfficeTextShapingProvider {
 public:
  std::optional<OfficeTextShapingResult> Shape(const OfficeTextShapingRequest& request) const override;
  std::optional<OfficeTextShapingResult> ShapeDiagnosedFallback(
      const OfficeTextShapingRequest& request) const override;
  std::optional<OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
      const OfficeTextShapingRequest& request) const override;
};

}  // namespace marlune::core::text
