#pragma once

#include <cstdint>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// The Adobe Core 14 metrics of the twelve standard faces by UTF-16 code unit,
// in 1/1000 em. A no-break space counts as a space and a soft hyphen as a
// hyphen. Nothing raises: a face outside 0–11 or a character outside the set
// answers false or 0.
class PdfStandardFontWidths {
 public:
  // Always false for the Courier faces, whose advance is 600.
  static bool TryGetWidth1000(PdfStandardFont font, char16_t ch, std::int32_t& width);
  static bool TryGetHorizontalBounds1000(PdfStandardFont font, char16_t ch, std::int32_t& left,
                                         std::int32_t& right);
  static bool TryGetVerticalBounds1000(PdfStandardFont font, char16_t ch, std::int32_t& bottom,
                                       std::int32_t& top);
  static std::int32_t GetKerning1000(PdfStandardFont font, char16_t first, char16_t second);
};

}  // namespace marlune::pdf
