#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// One linked piece of text: its rectangle and its target.
struct TextLinkRectangle {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  const std::optional<std::u16string>* Uri = nullptr;
  const std::optional<std::u16string>* DestinationName = nullptr;
  const std::optional<std::u16string>* Contents = nullptr;
  // The page structure element the linked text belongs to (tagged output).
  std::optional<std::int32_t> StructElementIndex;
};

// Records the rectangle, or widens the last record when it continues the
// same link on the same line: equal texts, top and bottom within 0.5 pt and
// a gap from −0.25 to 18 pt, and neither bound to a structure element (each
// piece of tagged text keeps its own annotation). Empty rectangles are
// dropped.
void AddRichTextLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations,
                               const TextLinkRectangle& link);

}  // namespace marlune::pdf
