#pragma once

#include <cstdint>

#include "core/Errors.h"

namespace marlune::core::text {

// How generated text is turned into glyphs: scalar mapping only, scalar
// mapping with Latin ligature presentation forms, or full OpenType shaping.
enum class PdfTextShapingMode : std::int32_t {
  ScalarMapping = 0,
  ScalarMappingWithLatinLigatures = 1,
  OpenTypeShaping = 2,
};

inline PdfTextShapingMode ValidateTextShapingMode(PdfTextShapingMode mode) {
  const auto value = static_cast<std::int32_t>(mode);
  if (value < 0 || value > 2) throw ArgumentOutOfRangeError("value", "Unsupported PDF text shaping mode.");
  return mode;
}

}  // namespace marlune::core::text
