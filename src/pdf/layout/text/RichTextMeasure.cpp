/*
 * Measures a text by cutting it down in stages: zero-width spaces are removed, the rest is split
 * at line breaks, a very long line is cut into pieces, and the piece widths are added up. The
 * widest line is the result. A piece is measured in one of two ways. LineWidth asks a font program
 * or the standard estimates, while MeasureRichText encodes the piece and reads the advance from
 * the command when the style needs more than the simple estimate.
 */
#include "pdf/layout/text/RichTextMeasure.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/OfficeTextElements.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/MeasuredTextDiagnostics.h"
#include "pdf/layout/text/ShapingLanguage.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {

namespace {

bool HasLineBreak(std::u16string_view text) {
  return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The widest of the lines between "\r\n", "\r" and "\n".
template <typename Measure>
double WidestLine(std::u16string_view text, const Measure& measure) {
  double widest = 0;
  std::size_t start = 0;
  // The loop runs one step past the last character so that the final line is measured too, even an
  // empty one. In "ab\r\ncd" the "\r" at 2 closes "ab", the "\n" at 3 is skipped, and the end at 6
  // closes "cd".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
    widest = std::max(widest, measure(text.substr(start, i - start)));
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return widest;
}

// A text beyond this many code units is measured piece by piece and the
// widths added up: shaping it whole holds a few hundred bytes per character
// at once (a 50 MiB word needed gigabytes), and no line of any page holds as
// many characters, so such a width only ever tells that the text does not
// fit. Kerning across a cut is left out.
constexpr std::size_t kMeasuredPieceLength = 32'768;
// How far a cut moves back to keep a character with its marks and joiners.
constexpr std::size_t kClusterSearchLength = 64;

// Tells whether a cut before index leaves characters whole: not inside a surrogate pair, not after
// a zero-width joiner, and not before a joiner, a variation selector or a combining mark. The
// index must be above 0 and below the text's size, since the units on both sides are read.
bool StartsCluster(std::u16string_view text, std::size_t index) {
  if (U16_IS_TRAIL(text[index]) && U16_IS_LEAD(text[index - 1])) return false;
  if (text[index - 1] == u'\u200D') return false;
  UChar32 c = 0;
  U16_GET(text.data(), 0, index, text.size(), c);
  return c != 0x200D && !(c >= 0xFE00 && c <= 0xFE0F) && !(c >= 0xE0100 && c <= 0xE01EF) &&
         !core::text::OfficeTextElements::IsCombiningMark(static_cast<char32_t>(c));
}

// The end of the piece that starts at start: at most kMeasuredPieceLength
// units on, where a character begins, else at least between two scalars.
std::size_t PieceEnd(std::u16string_view text, std::size_t start) {
  const std::size_t limit = start + kMeasuredPieceLength;
  if (limit >= text.size()) return text.size();
  for (std::size_t end = limit; end > start && limit - end < kClusterSearchLength; --end)
    if (StartsCluster(text, end)) return end;
  // With no boundary in reach the cut falls at the limit, or one unit later where it would split a
  // surrogate pair, so a piece can hold 32,769 units. The end is always past start, which keeps
  // the loop in PiecewiseWidth moving.
  return U16_IS_TRAIL(text[limit]) && U16_IS_LEAD(text[limit - 1]) ? limit + 1 : limit;
}

// If no cut has to move, 100,000 units make three pieces of 32,768 and one of 1,696. With enough
// given, the sum stops after the piece that takes it past that width; a text that fits one piece
// is measured in full regardless.
template <typename Measure>
double PiecewiseWidth(std::u16string_view text, const Measure& measure, std::optional<double> enough = {}) {
  if (text.size() <= kMeasuredPieceLength) return measure(text);
  double width = 0;
  for (std::size_t start = 0; start < text.size() && !(enough && width > *enough);) {
    const std::size_t end = PieceEnd(text, start);
    width += measure(text.substr(start, end - start));
    start = end;
  }
  return width;
}

// Settings with at least one entry win over the default of the options. Where there is no default
// either, the null or empty settings go back unchanged.
PdfTextRun::FeatureSettingsPtr EffectiveFeatures(PdfCreateOptions* options,
                                                 const PdfTextRun::FeatureSettingsPtr& features) {
  if (!options || (features && features->Count() > 0)) return features;
  return options->DefaultFontFeatureSettings() ? options->DefaultFontFeatureSettings() : features;
}

double LineWidth(std::u16string_view line, PdfStandardFont font,
                 const core::fonts::PdfNamedFontFace* namedFace, double size, PdfCreateOptions* options,
                 const PdfTextRun::FeatureSettingsPtr& features) {
  if (options) {
    PdfCreateOptions::TrueTypeProgramPtr program;
    if (namedFace) program = options->TryGetNamedFontProgram(*namedFace);
    if (!program) program = options->TryGetEmbeddedStandardFontProgram(font);
    if (program) {
      std::optional<MeasuredTextDiagnostics> diagnostics;
      if (MeasuredTextDiagnostics::Reports(*options)) diagnostics.emplace(*options, *program, features);
      return program->MeasureTextWidth(line, options->UseFontUnitMetrics, features,
                                       ShapingLanguageOf(*options), options->TextShapingProvider,
                                       options->TextShapingMode(), size, diagnostics ? &*diagnostics : nullptr);
    }
  }
  double width = PdfWriter::EstimateSimpleTextWidth(line, font, size);
  // Kerning is a correction on top of the estimate and needs options: without them the bare
  // estimate is returned, whatever the features say.
  if (options && IsKerningEnabled(features.get())) width += GetStandardFontKerningWidth(line, font, size);
  return width;
}

double SimpleTextWidth(std::u16string_view text, PdfStandardFont font,
                       const core::fonts::PdfNamedFontFace* namedFace, double size, PdfCreateOptions* options,
                       const PdfTextRun::FeatureSettingsPtr& features, std::optional<double> enough) {
  std::u16string storage;
  const std::u16string_view stripped = WithoutZeroWidthSpaces(text, storage);
  const PdfTextRun::FeatureSettingsPtr effective = EffectiveFeatures(options, features);
  return WidestLine(stripped, [&](std::u16string_view line) {
    return PiecewiseWidth(
        line,
        [&](std::u16string_view piece) {
          return LineWidth(piece, font, namedFace, size, options, effective);
        },
        enough);
  });
}

}  // namespace

double EstimateSimpleTextWidthForOptions(std::u16string_view text, PdfStandardFont font,
                                         const core::fonts::PdfNamedFontFace* namedFace, double size,
                                         PdfCreateOptions* options,
                                         const PdfTextRun::FeatureSettingsPtr& features) {
  return SimpleTextWidth(text, font, namedFace, size, options, features, std::nullopt);
}

double MeasureRichText(const RichTextMeasureRequest& request) {
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(request.Text, storage);
  const double size = EffectiveRichFontSize(request.Baseline, request.Size);
  // The comparisons are exact, so a scaling of 100.5 already goes through the encoder.
  if (!request.PreserveGlyphs && request.HorizontalScaling == 100 && request.CharacterSpacing == 0 &&
      request.SizeScale == 1)
    return SimpleTextWidth(text, request.Font, request.NamedFace, size, request.Options, request.Features,
                           request.EnoughWidth);
  const auto measure = [&](std::u16string_view piece) {
    TextShowRequest encode;
    encode.Text = piece;
    encode.Font = request.Font;
    encode.PreservePaintedGlyphs = request.PreserveGlyphs;
    encode.HorizontalScaling = request.HorizontalScaling;
    encode.FontMetricScale = request.SizeScale;
    encode.Direction = request.Direction;
    encode.Features = request.Features;
    encode.Options = request.Options;
    encode.NamedFace = request.NamedFace;
    const auto shared = EncodeSharedTextShowCommand(encode);
    const core::fonts::PdfTextShowCommand& command = *shared;
    // The font-unit advance is taken without horizontal scaling, the other is multiplied by it:
    // 500 thousandths at size 12 give 6, and 3 at a scaling of 50. A missing advance counts as 0.
    const double base = command.FontUnitLayoutAdvance() ? *command.FontUnitLayoutAdvance() * size / 1000
                                                        : command.AdvanceWidth1000().value_or(0) * size /
                                                              1000 * request.HorizontalScaling / 100;
    const double tracking = command.TrackingBoundaryCount() * command.GetIntrinsicGlyphTrackingAdvance(size) *
                            request.HorizontalScaling / 100;
    // Character spacing is added once per glyph, the last included, and is not scaled: 4 glyphs at
    // 0.5 add 2.
    return tracking + base + command.GlyphCount() * request.CharacterSpacing;
  };
  const auto measureLine = [&](std::u16string_view line) {
    return PiecewiseWidth(line, measure, request.EnoughWidth);
  };
  // A text without breaks can come out negative under negative spacing, while WidestLine starts at
  // 0 and never returns less.
  const double width = HasLineBreak(text) ? WidestLine(text, measureLine) : measureLine(text);
  if (!std::isfinite(width))
    throw core::InvalidOperationError(
        "The requested glyph width and character spacing produce an invalid text advance.");
  return width;
}

}  // namespace marlune::pdf
