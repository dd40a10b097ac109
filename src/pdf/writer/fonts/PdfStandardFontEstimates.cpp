/*
 * Estimates the room that text set in a standard face takes, working one UTF-16 unit at a time.
 * Widths come from the tables behind PdfStandardFontWidths where they have the character;
 * constants per family fill the gaps and supply the vertical extents. The two resource name
 * functions belong together, since ResolveFontFromResourceName finds a face by comparing the given
 * name with each face's independent name.
 */
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/Errors.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfWriter {

namespace {

struct FamilyEstimate {
  double advance, ascender, descender;
};

// Indexed by the family base value / 4, so the rows must follow the order of the families in
// PdfStandardFont.
constexpr FamilyEstimate kEstimates[3] = {{0.55, 0.74, 0.22}, {0.5, 0.72, 0.26}, {0.6, 0.72, 0.23}};

const FamilyEstimate& EstimateOf(PdfStandardFont font) {
  // GetFontFamily throws for an undefined face, which keeps the index within 0 to 2; face 7 has
  // base 4 and takes row 1.
  return kEstimates[static_cast<int>(PdfStandardFontMapper::GetFontFamily(font)) / 4];
}

bool IsCourier(PdfStandardFont font) {
  return PdfStandardFontMapper::GetFontFamily(font) == PdfStandardFont::Courier;
}

}  // namespace

double GlyphWidthEmFor(PdfStandardFont font) {
  return EstimateOf(font).advance;
}

double StandardGlyphWidthEmFor(PdfStandardFont font, char16_t ch) {
  if (IsCourier(font)) return 0.6;
  std::int32_t width = 0;
  if (PdfStandardFontWidths::TryGetWidth1000(font, ch, width)) return width / 1000.0;
  if (ch > 0x7E && u_isalpha(ch)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status)) {
      const icu::UnicodeString decomposed =
          nfd->normalize(icu::UnicodeString(static_cast<UChar>(ch)), status);
      // U+1EA1, for instance, decomposes to a and U+0323, so it takes the width of a. A letter
      // without a decomposition comes back as one unit and goes on to the family's fallback.
      if (U_SUCCESS(status) && decomposed.length() > 1 && decomposed.charAt(0) != ch &&
          PdfStandardFontWidths::TryGetWidth1000(font, decomposed.charAt(0), width))
        return width / 1000.0;
    }
  }
  return GlyphWidthEmFor(font);
}

double EstimateSimpleTextWidth(std::u16string_view text, PdfStandardFont font, double size) {
  double width = 0;
  for (char16_t ch : text) width += StandardGlyphWidthEmFor(font, ch) * size;
  return width;
}

double StandardKerning1000(std::u16string_view text, PdfStandardFont font) {
  double total = 0;
  // Written as i + 1 < size because size - 1 would wrap around for empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    total += PdfStandardFontWidths::GetKerning1000(font, text[i], text[i + 1]);
  return total;
}

double GetAscender(PdfStandardFont font, double size) {
  return EstimateOf(font).ascender * size;
}

double GetDescender(PdfStandardFont font, double size) {
  return EstimateOf(font).descender * size;
}

bool ContainsLineBreak(std::u16string_view text) noexcept {
  return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

std::string GetIndependentStandardFontResourceName(PdfStandardFont font) {
  const int value = static_cast<int>(PdfStandardFontMapper::GetFontFamily(font));
  const int face = static_cast<int>(font);
  // Bold adds 1 and italic 2, the reverse of their bits in the face value: face 6 gives F16 and
  // face 5 gives F17.
  return "F" + std::to_string(11 + value + ((face & 2) ? 1 : 0) + ((face & 1) ? 2 : 0));
}

PdfStandardFont ResolveFontFromResourceName(std::string_view resourceName, PdfStandardFont defaultFace) {
  if (!resourceName.empty() && resourceName.front() == '/') resourceName.remove_prefix(1);
  // F2 to F4 keep the default face's family and replace its style, so their meaning changes with
  // the default.
  if (resourceName == "F2") return ChooseBold(defaultFace);
  if (resourceName == "F3") return ChooseItalic(defaultFace);
  if (resourceName == "F4") return ChooseBoldItalic(defaultFace);
  for (int face = 0; face < 12; ++face) {
    const auto font = static_cast<PdfStandardFont>(face);
    if (resourceName == GetIndependentStandardFontResourceName(font)) return font;
  }
  return defaultFace;
}

}  // namespace marlune::pdf::PdfWriter
