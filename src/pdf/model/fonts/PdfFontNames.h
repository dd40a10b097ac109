#pragma once

#include <string_view>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

class PdfFontNames {
 public:
  // "Helvetica" ... "Courier-BoldOblique"; another value is an
  // ArgumentOutOfRangeError for "font".
  static std::string_view ToBaseFontName(PdfStandardFont font);
};

}  // namespace marlune::pdf
