#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// Family names to the twelve standard faces, and the face arithmetic. A face
// outside 0–11 is an ArgumentOutOfRangeError ("font").
class PdfStandardFontMapper {
 public:
  // The family base value: Helvetica, TimesRoman or Courier.
  static PdfStandardFont GetFontFamily(PdfStandardFont font);
  // The face's family with the requested style; the face's own style is
  // dropped.
  static PdfStandardFont GetStyledFont(PdfStandardFont font, bool bold, bool italic);
  // The styled face of the first list entry that names a known family; false
  // and Helvetica when none does.
  static bool TryMapFontFamily(std::u16string_view familyList, bool bold, bool italic, PdfStandardFont& face);
  // Whether the list names the face's standard family itself ("helvetica",
  // "times", ...) rather than a look-alike such as "arial".
  static bool IsStandardPdfFamilyEquivalent(std::u16string_view familyList, PdfStandardFont font);
  // The non-empty normalised entries, in list order.
  static std::vector<std::u16string> EnumerateNormalizedFamilies(std::u16string_view familyList);
  // Trimmed of spaces, tabs and quotes; letters and decimal digits only,
  // lower-cased with invariant rules ("Times New Roman" → "timesnewroman").
  static std::u16string NormalizeSingleFontFamily(std::u16string_view name);
};

}  // namespace marlune::pdf
