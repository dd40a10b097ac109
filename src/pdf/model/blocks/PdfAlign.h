#pragma once

#include <cstdint>
#include <string>

#include "core/Errors.h"

namespace marlune::pdf {

enum class PdfAlign : std::int32_t { Left = 0, Center = 1, Right = 2, Justify = 3, Start = 4, End = 5 };

// Start is stored as Left and End as Right, before a record checks its subset.
inline PdfAlign NormalizeAlign(PdfAlign align) {
  if (align == PdfAlign::Start) return PdfAlign::Left;
  if (align == PdfAlign::End) return PdfAlign::Right;
  return align;
}

// Normalised, then Left, Center, Right or Justify; otherwise an ArgumentError
// label + " alignment must be Left, Center, Right, Justify, Start, or End."
inline PdfAlign ValidateParagraphAlign(PdfAlign align, const std::string& label,
                                       const std::string& parameter) {
  const PdfAlign normalized = NormalizeAlign(align);
  const auto value = static_cast<std::int32_t>(normalized);
  if (value < 0 || value > 3) {
    throw core::ArgumentError(label + " alignment must be Left, Center, Right, Justify, Start, or End.",
                              parameter);
  }
  return normalized;
}

// Normalised, then Left, Center or Right (boxes: pictures, drawings);
// otherwise an ArgumentError label + " alignment must be Left, Center,
// Right, Start, or End."
inline PdfAlign ValidateBoxAlign(PdfAlign align, const std::string& label, const std::string& parameter) {
  const PdfAlign normalized = NormalizeAlign(align);
  const auto value = static_cast<std::int32_t>(normalized);
  if (value < 0 || value > 2)
    throw core::ArgumentError(label + " alignment must be Left, Center, Right, Start, or End.", parameter);
  return normalized;
}

}  // namespace marlune::pdf
