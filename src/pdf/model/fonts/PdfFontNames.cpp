/*
 * Maps a standard font to its PDF base font name by using the enumerator's number as a table
 * index, so names and enumerators must keep the same order: 6 gives "Times-Bold".
 */
#include "pdf/model/fonts/PdfFontNames.h"

#include <array>

#include "core/Errors.h"

namespace marlune::pdf {

std::string_view PdfFontNames::ToBaseFontName(PdfStandardFont font) {
  static constexpr std::array<std::string_view, 12> kNames{
      "Helvetica",   "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
      "Times-Roman", "Times-Italic",      "Times-Bold",     "Times-BoldItalic",
      "Courier",     "Courier-Oblique",   "Courier-Bold",   "Courier-BoldOblique"};
  // Must precede the lookup, whose operator[] checks no bounds.
  if (!IsDefined(font)) {
    throw core::ArgumentOutOfRangeError("font", "PDF font must be one of the supported standard PDF fonts.");
  }
  return kNames[static_cast<std::size_t>(font)];
}

}  // namespace marlune::pdf
