#include "pdf/layout/text/RichTextMeasure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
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
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
    widest = std::max(widest, measure(text.substr(start, i - start)));
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return widest;
}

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
    if (program)
      return program->MeasureTextWidth(line, options->UseFontUnitMetrics, features,
                                       ShapingLanguageOf(*options), nullptr, options->TextShapingMode(),
                                       size);
  }
  double width = PdfWriter::EstimateSimpleTextWidth(line, font, size);
  if (options && IsKerningEnabled(features.get())) width += GetStandardFontKerningWidth(line, font, size);
  return width;
}

}  // namespace

double EstimateSimpleTextWidthForOptions(std::u16string_view text, PdfStandardFont font,
                                         const core::fonts::PdfNamedFontFace* namedFace, double size,
                                         PdfCreateOptions* options,
                                         const PdfTextRun::FeatureSettingsPtr& features) {
  std::u16string storage;
  const std::u16string_view stripped = WithoutZeroWidthSpaces(text, storage);
  const PdfTextRun::FeatureSettingsPtr effective = EffectiveFeatures(options, features);
  return WidestLine(stripped, [&](std::u16string_view line) {
    return LineWidth(line, font, namedFace, size, options, effective);
  });
}

double MeasureRichText(const RichTextMeasureRequest& request) {
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(request.Text, storage);
  const double size = EffectiveRichFontSize(request.Baseline, request.Size);
  if (!request.PreserveGlyphs && request.HorizontalScaling == 100 && request.CharacterSpacing == 0 &&
      request.SizeScale == 1)
    return EstimateSimpleTextWidthForOptions(text, request.Font, request.NamedFace, size, request.Options,
                                             request.Features);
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
    const double base = command.FontUnitLayoutAdvance() ? *command.FontUnitLayoutAdvance() * size / 1000
                                                        : command.AdvanceWidth1000().value_or(0) * size /
                                                              1000 * request.HorizontalScaling / 100;
    const double tracking = command.TrackingBoundaryCount() * command.GetIntrinsicGlyphTrackingAdvance(size) *
                            request.HorizontalScaling / 100;
    return tracking + base + command.GlyphCount() * request.CharacterSpacing;
  };
  const double width = HasLineBreak(text) ? WidestLine(text, measure) : measure(text);
  if (!std::isfinite(width))
    throw core::InvalidOperationError(
        "The requested glyph width and character spacing produce an invalid text advance.");
  return width;
}

}  // namespace marlune::pdf
