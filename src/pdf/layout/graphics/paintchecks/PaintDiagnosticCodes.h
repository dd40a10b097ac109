#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// The codes one kind of painted content records its paint findings under:
// cut by its text frame or clip, by an enclosing canvas path, by the page;
// painted outside a frame that does not clip; not measurable. Compared,
// hashed and written member by member in this order.
struct PaintDiagnosticCodes {
  std::string PaintClipped;
  std::string CanvasClipPaintClipped;
  std::string PageBoundsPaintClipped;
  std::string PaintOverflow;
  std::string PaintBoundsUnmeasured;

  friend bool operator==(const PaintDiagnosticCodes&, const PaintDiagnosticCodes&) = default;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;

  static const PaintDiagnosticCodes& CanvasTextBox();
  static const PaintDiagnosticCodes& FreeTextAnnotation();
  static const PaintDiagnosticCodes& Paragraph();
  static const PaintDiagnosticCodes& TableCell();
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PaintDiagnosticCodes> : marlune::core::GetHashCodeHasher {};
