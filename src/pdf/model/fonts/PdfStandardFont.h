#pragma once

#include <cstdint>

namespace marlune::pdf {

// The twelve standard faces: 4 × family (Helvetica, Times, Courier) + 2 × bold
// + italic.
enum class PdfStandardFont : std::int32_t {
  Helvetica = 0,
  HelveticaOblique = 1,
  HelveticaBold = 2,
  HelveticaBoldOblique = 3,
  TimesRoman = 4,
  TimesItalic = 5,
  TimesBold = 6,
  TimesBoldItalic = 7,
  Courier = 8,
  CourierOblique = 9,
  CourierBold = 10,
  CourierBoldOblique = 11,
};

inline constexpr bool IsDefined(PdfStandardFont font) {
  return static_cast<std::int32_t>(font) >= 0 && static_cast<std::int32_t>(font) <= 11;
}

}  // namespace marlune::pdf
