/*
 * Finds the vertical metrics of the face that text is written in and turns a font line alignment
 * into a vertical shift. The lookups share one helper that chooses the embedded font program, and
 * the ascender and descender fall back to the standard face when it finds none. The alignment
 * shift is worked out in whole device pixels and converted back to points at the end.
 */
#include "pdf/layout/text/FontMetricsForOptions.h"

#include <algorithm>
#include <cmath>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/math/Rounding.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {

namespace {

PdfCreateOptions::TrueTypeProgramPtr ProgramFor(PdfStandardFont font, PdfCreateOptions* options,
                                                const core::fonts::PdfNamedFontFace* namedFace) {
  if (!options) return nullptr;
  // A named face without a program does not end the search; it falls through to the standard
  // font's slot.
  if (namedFace)
    if (auto program = options->TryGetNamedFontProgram(*namedFace)) return program;
  return options->TryGetEmbeddedStandardFontProgram(font);
}

}  // namespace

double GetAscenderForOptions(PdfStandardFont font, PdfCreateOptions* options, double size,
                             const core::fonts::PdfNamedFontFace* namedFace) {
  if (auto program = ProgramFor(font, options, namedFace)) return program->GetAscender(size);
  return PdfWriter::GetAscender(font, size);
}

double GetDescenderForOptions(PdfStandardFont font, PdfCreateOptions* options, double size,
                              const core::fonts::PdfNamedFontFace* namedFace) {
  if (auto program = ProgramFor(font, options, namedFace)) return program->GetDescender(size);
  return PdfWriter::GetDescender(font, size);
}

std::optional<core::fonts::OfficeOpenTypeLineMetrics> ResolveFontLineMetrics(
    PdfStandardFont font, PdfCreateOptions* options, const core::fonts::PdfNamedFontFace* namedFace) {
  auto program = ProgramFor(font, options, namedFace);
  // A program can exist without line metrics, so callers must handle an empty result even for
  // embedded fonts.
  if (!program || !program->Parsed().LineMetrics().Present) return std::nullopt;
  return program->Parsed().LineMetrics();
}

double ResolveFontLineAlignmentRise(PdfStandardFont font, PdfCreateOptions* options,
                                    const PdfLineSpacing* lineSpacing, double size,
                                    const core::fonts::PdfNamedFontFace* namedFace) {
  if (!lineSpacing || lineSpacing->FontAlignment() == PdfFontLineAlignment::Baseline) return 0;
  const double pointsPerPixel = lineSpacing->PointsPerPixel();
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values, before the divisions below.
  if (!(pointsPerPixel > 0)) return 0;
  double ascent = 0;
  double descent = 0;
  if (const auto metrics = ResolveFontLineMetrics(font, options, namedFace)) {
    // The em is rounded to whole pixels before the metrics are scaled, and is at least 1 pixel.
    // Size 12 at 0.75 points per pixel gives 16 pixels; an ascent of 0.9 and a descent of 0.2 then
    // become 14 and 3.
    const double pixelsPerEm = std::max(1.0, core::math::RoundHalfAwayFromZero(size / pointsPerPixel));
    ascent = core::math::RoundHalfAwayFromZero(pixelsPerEm * metrics->Ascent);
    descent = core::math::RoundHalfAwayFromZero(pixelsPerEm * metrics->Descent);
  } else {
    // Without line metrics the face's ascender and descender stand in, cut
    // to whole device pixels so that both paths align on the same grid.
    ascent = std::trunc(GetAscenderForOptions(font, options, size, namedFace) / pointsPerPixel);
    descent = std::trunc(GetDescenderForOptions(font, options, size, namedFace) / pointsPerPixel);
  }
  double shift = 0;
  // With ascent 14 and descent 3, Top shifts by 13, Center by 14 - 8 = 6 and Bottom by -1.
  switch (lineSpacing->FontAlignment()) {
    case PdfFontLineAlignment::Top:
      shift = std::max(0.0, ascent - 1);
      break;
    case PdfFontLineAlignment::Center:
      shift = ascent - std::floor((ascent + descent) / 2);
      break;
    case PdfFontLineAlignment::Bottom:
      shift = -std::floor(descent / 2);
      break;
    case PdfFontLineAlignment::Baseline:
      break;
  }
  // The sign flips here: at 0.75 points per pixel, a Center shift of 6 returns -4.5 and a Bottom
  // shift of -1 returns 0.75.
  return -shift * pointsPerPixel;
}

}  // namespace marlune::pdf
