#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// The face's enumerator name ("HelveticaBold"), used in font keys and labels.
inline std::string PdfStandardFontMemberName(PdfStandardFont face) {
  static constexpr std::array<const char*, 12> kNames{
      "Helvetica",  "HelveticaOblique", "HelveticaBold", "HelveticaBoldOblique",
      "TimesRoman", "TimesItalic",      "TimesBold",     "TimesBoldItalic",
      "Courier",    "CourierOblique",   "CourierBold",   "CourierBoldOblique"};
  return kNames.at(static_cast<std::size_t>(face));
}

}  // namespace marlune::pdf
