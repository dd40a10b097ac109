/*
 * Measures one run of text by laying it out with the rich line breaker at a width meant never to
 * force a wrap. The two measuring methods first use GetPositionedTextMeasurementRuns to learn
 * whether installed fonts can write all of the text, then lay out the run they were given rather
 * than the normalized pieces. They answer none instead of a partial size. The options are passed
 * by mutable reference throughout, and the coverage check may register fallback fonts in them.
 */
#include "pdf/layout/text/PositionedTextMeasure.h"

#include <algorithm>
#include <cmath>

#include "core/text/RecordText.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Wide enough that a marker never wraps.
constexpr double kUnboundedWidth = 2147483647;

RichWrapResult Wrap(const std::shared_ptr<const PdfTextRun>& run, PdfCreateOptions& options) {
  // The line breaker reads its runs and never changes them.
  const PdfTextRunPtr runs[] = {std::const_pointer_cast<PdfTextRun>(run)};
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = kUnboundedWidth;
  input.FontSize = options.DefaultFontSize().ToPoints();
  input.Font = options.DefaultFont();
  input.Options = &options;
  return WrapRichRunsCore(input);
}

}  // namespace

std::optional<std::vector<PdfTextRunPtr>> GetPositionedTextMeasurementRuns(const PdfTextRunPtr& run,
                                                                           PdfCreateOptions& options) {
  // Reduced to the normal face, so a run without a standard face of its own inherits no weight or
  // slant from the default font here.
  const PdfStandardFont face = PdfWriter::ChooseNormal(options.DefaultFont());
  std::vector<PdfTextRunPtr> runs = NormalizeFallbackRuns({run}, face, &options);
  // Checked again after normalization, which leaves a run whole when nothing installed can write
  // it. One such run makes the entire measurement none.
  for (const PdfTextRunPtr& each : runs)
    if (!CanWriteRunWithSelectedFont(*each, face, &options)) return std::nullopt;
  return runs;
}

std::vector<RichSeg> CreatePositionedTextSegments(const std::shared_ptr<const PdfTextRun>& run,
                                                  PdfCreateOptions& options) {
  if (!run) return {};
  RichWrapResult wrapped = Wrap(run, options);
  if (wrapped.Lines.empty()) return {};
  // Only the first line is handed out, so text that breaks into several lines yields the segments
  // of its first one.
  return std::move(wrapped.Lines.front().Segments);
}

std::optional<PositionedTextBoxMeasurement> MeasurePositionedTextBox(
    const std::shared_ptr<const PdfTextRun>& run, PdfCreateOptions& options) {
  // The null test must come first, because normalization throws on a null run.
  if (!run || !GetPositionedTextMeasurementRuns(std::const_pointer_cast<PdfTextRun>(run), options))
    return std::nullopt;
  const std::vector<RichSeg> segments = CreatePositionedTextSegments(run, options);
  if (segments.empty()) return std::nullopt;
  PositionedTextBoxMeasurement box;
  box.Width = MeasureRichLineWidth(segments);
  for (const RichSeg& segment : segments) {
    const RichSegFields& f = segment.Fields();
    const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
    const double rise = TextRiseForBaseline(f.Baseline, f.FontSize);
    const auto* named = f.NamedFont ? &*f.NamedFont : nullptr;
    // The rise shifts both extents. A segment with ascender 7 and descender 2 raised by 3 reaches
    // 10 above the line and -1 below it; beside an unraised one with 7 and 2, the box takes 10 and
    // 2.
    box.Ascent = std::max(box.Ascent, GetAscenderForOptions(f.Font, &options, size, named) + rise);
    box.Descent = std::max(box.Descent, GetDescenderForOptions(f.Font, &options, size, named) - rise);
  }
  if (!std::isfinite(box.Width)) return std::nullopt;
  return box;
}

std::optional<double> MeasurePositionedText(const PdfTextRunPtr& run, PdfCreateOptions& options) {
  if (!run || !GetPositionedTextMeasurementRuns(run, options)) return std::nullopt;
  const RichWrapResult wrapped = Wrap(run, options);
  if (wrapped.Lines.empty()) return std::nullopt;
  double width = 0;
  // Takes the widest of all lines, whereas MeasurePositionedTextBox looks at the first line only.
  for (const RichLine& line : wrapped.Lines) width = std::max(width, MeasureRichLineWidth(line));
  if (!std::isfinite(width)) return std::nullopt;
  return width;
}

// The named face wins over the standard one, as in run selection. The result can be null when the
// options hold no program for the face.
PdfCreateOptions::TrueTypeProgramPtr ResolvePreparedDrawingFont(const RichSeg& segment,
                                                                PdfCreateOptions& options) {
  const RichSegFields& fields = segment.Fields();
  return fields.NamedFont ? options.TryGetNamedFontProgram(*fields.NamedFont)
                          : options.TryGetEmbeddedStandardFontProgram(fields.Font);
}

// Compares the same three members that GetHashCode combines; a member added to one must be added
// to the other, or equal boxes could hash differently.
bool operator==(const PositionedTextBoxMeasurement& a, const PositionedTextBoxMeasurement& b) noexcept {
  return core::SameDouble(a.Width, b.Width) && core::SameDouble(a.Ascent, b.Ascent) &&
         core::SameDouble(a.Descent, b.Descent);
}

std::int32_t PositionedTextBoxMeasurement::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("PositionedTextBoxMeasurement");
  for (const double member : {Width, Ascent, Descent})
    hash = core::CombineHash(hash, core::HashDouble(member));
  return hash;
}

std::string PositionedTextBoxMeasurement::ToString() const {
  return core::text::RecordText("PositionedTextBoxMeasurement")
      .Add("Width", Width)
      .Add("Ascent", Ascent)
      .Add("Descent", Descent)
      .Finish();
}

}  // namespace marlune::pdf
