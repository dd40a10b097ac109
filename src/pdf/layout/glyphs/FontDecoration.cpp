/*
 * Works out where an underline or strike-out line sits for a text run, from the metrics in the
 * font program that writes it. MeasureFontDecoration picks the run's face, asks
 * ResolveFontDecorationMetrics for the em fractions, snaps them to device pixels and then adds the
 * run's baseline rise. An empty result means that the font offers no such line, whereas a bad size
 * or pixel scale throws.
 */
#include "pdf/layout/glyphs/FontDecoration.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/math/Rounding.h"
#include "core/text/RecordText.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

using core::math::RoundHalfAwayFromZero;

bool IsPositiveFinite(double value) noexcept {
  return std::isfinite(value) && value > 0;
}

// A metric given as a fraction of the em, snapped to whole device pixels of
// the size; a thickness keeps at least one pixel.
TextDecorationMeasurement ToDevice(double position, double thickness, double size, double pointsPerPixel) {
  // Both checks come before the division below, and NaN fails them as well.
  if (!IsPositiveFinite(size))
    throw core::ArgumentOutOfRangeError("size", "The font size must be positive and finite.");
  if (!IsPositiveFinite(pointsPerPixel))
    throw core::ArgumentOutOfRangeError("pointsPerPixel",
                                        "Points per device pixel must be positive and finite.");
  // The em is rounded to whole pixels first and the metric to whole pixels of that em. Size 12 at
  // 0.75 points per pixel gives 16 pixels; a position of -0.1 becomes -1.6, then -2 pixels or -1.5
  // points, and a thickness of 0.05 becomes 0.8, then 1 pixel or 0.75 points.
  const double pixelsPerEm = std::max(1.0, RoundHalfAwayFromZero(size / pointsPerPixel));
  TextDecorationMeasurement device;
  device.Position = RoundHalfAwayFromZero(position * pixelsPerEm) * pointsPerPixel;
  device.Thickness = std::max(1.0, RoundHalfAwayFromZero(thickness * pixelsPerEm)) * pointsPerPixel;
  // Valid inputs can still overflow, for example a large size divided by a tiny pixel scale, so
  // the result is checked too.
  if (!std::isfinite(device.Position) || !std::isfinite(device.Thickness))
    throw core::ArgumentOutOfRangeError("pointsPerPixel", "The font decoration is not finite.");
  return device;
}

}  // namespace

std::optional<core::fonts::OfficeOpenTypeDecorationMetrics> ResolveFontDecorationMetrics(
    PdfStandardFont font, PdfCreateOptions* options, const core::fonts::PdfNamedFontFace* namedFace) {
  // Without options there is no program to look up, which counts as having no metrics.
  if (!options) return std::nullopt;
  PdfCreateOptions::TrueTypeProgramPtr program;
  if (namedFace) program = options->TryGetNamedFontProgram(*namedFace);
  if (!program) program = options->TryGetEmbeddedStandardFontProgram(font);
  if (!program) return std::nullopt;
  return program->Parsed().DecorationMetrics();
}

std::optional<TextDecorationMeasurement> MeasureFontDecoration(const PdfTextRun& run,
                                                               PdfCreateOptions& options, bool strikeOut,
                                                               double pointsPerPixel) {
  const PdfStandardFont face = ResolveFontForRun(run, PdfWriter::ChooseNormal(options.DefaultFont()));
  const auto namedFace = NamedFaceForRun(run, &options);
  const auto metrics = ResolveFontDecorationMetrics(face, &options, namedFace ? &*namedFace : nullptr);
  if (!metrics) return std::nullopt;
  // A font may carry one of the two metrics without the other, so only the requested one is
  // tested.
  if (strikeOut ? !metrics->HasStrikeout : !metrics->HasUnderline) return std::nullopt;
  const double size = (run.FontSize() ? *run.FontSize() : options.DefaultFontSize()).ToPoints();
  // The line is scaled to the size the glyphs are drawn at, while the rise below is taken from the
  // size before that adjustment.
  const double deviceSize = EffectiveRichFontSize(run.Baseline(), size);
  TextDecorationMeasurement decoration =
      strikeOut
          ? ToDevice(metrics->StrikeoutPosition, metrics->StrikeoutThickness, deviceSize, pointsPerPixel)
          : ToDevice(metrics->UnderlinePosition, metrics->UnderlineThickness, deviceSize, pointsPerPixel);
  // The rise is added after snapping and is not rounded, so the sum need not be a whole number of
  // pixels.
  decoration.Position += TextRiseForBaseline(run.Baseline(), size);
  return decoration;
}

bool operator==(const TextDecorationMeasurement& a, const TextDecorationMeasurement& b) noexcept {
  return core::SameDouble(a.Position, b.Position) && core::SameDouble(a.Thickness, b.Thickness);
}

// Mixes the same two members that operator== compares; a member added to one has to be added to
// the other, or equal values could hash differently.
std::int32_t TextDecorationMeasurement::GetHashCode() const noexcept {
  return core::CombineHash(
      core::CombineHash(core::HashRecordType("TextDecorationMeasurement"), core::HashDouble(Position)),
      core::HashDouble(Thickness));
}

std::string TextDecorationMeasurement::ToString() const {
  return core::text::RecordText("TextDecorationMeasurement")
      .Add("Position", Position)
      .Add("Thickness", Thickness)
      .Finish();
}

}  // namespace marlune::pdf
