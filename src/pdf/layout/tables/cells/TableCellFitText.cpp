/*
 * Fits each hard line of a paragraph to a target width by changing only run formatting, never the
 * text. The runs are split at line breaks, and each line is reset to plain spacing and scaling and
 * then measured. A line that is too wide is narrowed by horizontal scaling. One that is too narrow
 * is spread with letter spacing where its script and glyphs allow it, and otherwise stretched by
 * scaling. Spacing is found by measuring a trial value, so the result follows the real layout
 * rather than an estimate.
 */
#include "pdf/layout/tables/cells/TableCellFitText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/text/OfficeTextElements.h"
#include "pdf/layout/breaking/IntrinsicWrap.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontSelection.h"

namespace marlune::pdf {

namespace {

// Taken off each line's width to give its target, so a width of 200 is fitted to 199.95 and keeps
// a little room in the frame.
constexpr double kFrameShortfall = 0.05;
// A line counts as too wide only beyond this excess, so rounding noise in the measurement starts
// no further correction.
constexpr double kFitTolerance = 1e-7;
constexpr int kNarrowingSteps = 3;
// The lowest horizontal scaling in percent; a very long line stays wider than its target rather
// than shrinking to nothing.
constexpr double kMinimumScaling = 1;
// The least width a line has to gain per point of letter spacing for spacing to be used at all.
constexpr double kMinimumSlope = 0.5;

bool HasText(const PdfTextRun& run) noexcept {
  return !run.Text().empty();
}

// One line of a fit-text paragraph and the break run that ends it.
struct FitLine {
  std::vector<PdfTextRunPtr> Runs;
  // Null on the last line, which no break ends.
  PdfTextRunPtr Break;
};

// Returns at least one line, and text that ends in a break yields an empty line after it.
// "ab\r\ncd" gives "ab" with the break "\r\n", then "cd". Pieces are made from the run they came
// from, and the break is kept so that the paragraph can be put together again.
std::vector<FitLine> SplitTableCellFitTextLines(const std::vector<PdfTextRunPtr>& runs) {
  std::vector<FitLine> lines(1);
  for (const PdfTextRunPtr& run : runs) {
    const std::u16string& text = run->Text();
    // A run with an inline element is kept whole, whatever its text holds.
    if (run->InlineElement() || text.find_first_of(u"\r\n") == std::u16string::npos) {
      lines.back().Runs.push_back(run);
      continue;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
      if (end > start) lines.back().Runs.push_back(run->WithText(text.substr(start, end - start)));
      if (end == text.size()) break;
      // A carriage return directly followed by a line feed in the same run is one break of two
      // characters.
      const std::size_t breakLength =
          text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1;
      lines.back().Break = run->WithText(text.substr(end, breakLength));
      lines.emplace_back();
      start = end + breakLength;
    }
  }
  return lines;
}

// Lines with a tab or an inline element are passed through exactly as they came, without even the
// reset of spacing and scaling.
bool RefusesFit(const std::vector<PdfTextRunPtr>& runs) {
  return std::any_of(runs.begin(), runs.end(), [](const PdfTextRunPtr& run) {
    return run->InlineElement() || run->Text().find(u'\t') != std::u16string::npos;
  });
}

// The widest line of the runs wrapped without a width limit.
double MeasureTableCellFitTextLine(const std::vector<PdfTextRunPtr>& runs,
                                   const TableCellFitTextRequest& request) {
  if (std::none_of(runs.begin(), runs.end(), [](const PdfTextRunPtr& run) { return HasText(*run); }))
    return 0;
  RichRunBreakRequest wrap;
  wrap.Runs = runs;
  // Effectively no limit, while a quarter of the largest double leaves headroom for sums with it
  // to stay finite.
  wrap.MaxWidth = std::numeric_limits<double>::max() / 4;
  wrap.FontSize = request.FontSize;
  wrap.Font = request.Font;
  wrap.LineHeight = 1.2 * request.FontSize;
  // Lines with tabs are refused before they are measured, so this width does not shape the result.
  wrap.DefaultTabWidth = 36;
  wrap.Options = request.Options;
  wrap.Cancellation = request.Cancellation;
  double widest = 0;
  for (const RichLine& line : WrapRichRunsIntrinsic(std::move(wrap)).Lines) {
    widest = std::max(widest, MeasureRichLineWidth(line));
  }
  return widest;
}

// Drops spacing and scaling set earlier, so the fit starts from the natural width and does not
// build on a previous one.
std::vector<PdfTextRunPtr> ResetFitTextRuns(const std::vector<PdfTextRunPtr>& runs) {
  std::vector<PdfTextRunPtr> reset;
  reset.reserve(runs.size());
  for (const PdfTextRunPtr& run : runs) {
    reset.push_back(HasText(*run)
                        ? run->WithHorizontalTextScaling(100)->WithCharacterSpacing(core::OfficeLength())
                        : run);
  }
  return reset;
}

// The factor multiplies the scaling a run already has, so repeated calls add up: 100 by 0.8 gives
// 80, and by 0.99 after that 79.2.
std::vector<PdfTextRunPtr> ScaleTableCellFitTextLine(const std::vector<PdfTextRunPtr>& runs, double factor) {
  std::vector<PdfTextRunPtr> scaled;
  scaled.reserve(runs.size());
  for (const PdfTextRunPtr& run : runs) {
    scaled.push_back(HasText(*run) ? run->WithHorizontalTextScaling(
                                         std::max(kMinimumScaling, run->HorizontalTextScaling() * factor))
                                   : run);
  }
  return scaled;
}

// Scales a line that is too wide down, re-measuring after each step.
std::vector<PdfTextRunPtr> NarrowTableCellFitTextLine(std::vector<PdfTextRunPtr> runs, double width,
                                                      double target, const TableCellFitTextRequest& request) {
  // A width of 120 for a target of 100 scales 100 percent to about 83.3. The loop measures again
  // because the width need not follow the factor exactly, for example once a run reaches the
  // lowest scaling. It ends after the last step even if the line is still too wide.
  for (int step = 0; step < kNarrowingSteps && width > target + kFitTolerance && width > 0; ++step) {
    runs = ScaleTableCellFitTextLine(runs, target / width);
    width = MeasureTableCellFitTextLine(runs, request);
  }
  return runs;
}

// A run and whether letter spacing applies to it.
struct SpacedRun {
  PdfTextRunPtr Run;
  bool TakesSpacing = false;
};

std::vector<PdfTextRunPtr> ApplyTableCellFitTextSpacing(const std::vector<SpacedRun>& runs, double spacing) {
  // Spacing is given in points and stored as an office length, so half a point becomes 6350 EMU.
  const core::OfficeLength emu =
      core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), spacing);
  std::vector<PdfTextRunPtr> spaced;
  spaced.reserve(runs.size());
  for (const SpacedRun& run : runs)
    spaced.push_back(run.TakesSpacing ? run.Run->WithCharacterSpacing(emu) : run.Run);
  return spaced;
}

// The runs with the last painted cluster, and the unpainted end after it,
// split off the last painted run so that no spacing follows the last letter.
std::optional<std::vector<SpacedRun>> PlanFitTextSpacing(const std::vector<PdfTextRunPtr>& runs) {
  // Looks from the end for the last run that paints something; runs of only spaces after it do not
  // count. Without such a run there is nothing to space.
  int last = -1;
  for (int i = static_cast<int>(runs.size()) - 1; i >= 0 && last < 0; --i) {
    if (!runs[i]->InlineElement() && !TrimTableCellFitTextUnpaintedEnd(runs[i]->Text()).empty()) last = i;
  }
  if (last < 0) return std::nullopt;
  std::vector<SpacedRun> plan;
  plan.reserve(runs.size() + 1);
  for (int i = 0; i < last; ++i) {
    // Runs in scripts that need shaping get no spacing, as it would pull joined letters apart.
    plan.push_back({runs[i], HasText(*runs[i]) && !UsesTableCellFitTextShapingContext(runs[i]->Text())});
  }
  const PdfTextRunPtr& run = runs[last];
  const std::u16string& text = run->Text();
  // For "Word " the trimmed text is "Word" and the head "Wor", so "d " becomes the unspaced tail.
  // Whole text elements are removed, so a letter is not parted from its combining marks.
  const std::u16string_view head =
      core::text::OfficeTextElements::RemoveLast(TrimTableCellFitTextUnpaintedEnd(text));
  if (head.empty()) {
    plan.push_back({run, false});
  } else {
    // The head needs no shaping test, because FitLineToTarget keeps lines whose last painted run
    // needs shaping away from here.
    plan.push_back({run->WithText(std::u16string(head)), true});
    // The head already carries the run's horizontal offset; the tail would apply it a second time.
    plan.push_back({run->WithText(text.substr(head.size()))->WithHorizontalOffset(0), false});
  }
  for (std::size_t i = last + 1; i < runs.size(); ++i) plan.push_back({runs[i], false});
  return plan;
}

// Letter spacing that brings a narrower line to the target, or none when the
// line has no glyphs to space or spacing barely widens it.
std::optional<std::vector<PdfTextRunPtr>> SpreadTableCellFitTextLine(const std::vector<PdfTextRunPtr>& runs,
                                                                     double width, double target,
                                                                     const TableCellFitTextRequest& request) {
  const std::optional<std::vector<SpacedRun>> plan = PlanFitTextSpacing(runs);
  if (!plan) return std::nullopt;
  int glyphs = 0;
  for (const SpacedRun& run : *plan) {
    if (run.TakesSpacing) glyphs += CountTableCellFitTextGlyphs(run.Run, request);
  }
  if (glyphs == 0) return std::nullopt;
  // The trial spacing closes the gap if each counted glyph takes it in full. For width 90, target
  // 100 and 10 glyphs it is 1 point; if the line then measures 98, the slope is 8 and the spacing
  // becomes 10 / 8 = 1.25.
  const double probe = (target - width) / glyphs;
  const double slope =
      (MeasureTableCellFitTextLine(ApplyTableCellFitTextSpacing(*plan, probe), request) - width) / probe;
  // Written as a negation so that NaN is turned away too, as when the line already has the target
  // width and the trial spacing is 0.
  if (!(slope >= kMinimumSlope)) return std::nullopt;
  double spacing = (target - width) / slope;
  // A line over the target by less than the tolerance gives a negative spacing and is left as it
  // is.
  if (spacing <= 0) return runs;
  std::vector<PdfTextRunPtr> spaced = ApplyTableCellFitTextSpacing(*plan, spacing);
  const double spacedWidth = MeasureTableCellFitTextLine(spaced, request);
  if (spacedWidth > target + kFitTolerance) {
    // One correction for an overshoot: 0.4 too wide at slope 8 takes 0.05 off the spacing.
    spacing -= (spacedWidth - target) / slope;
    if (spacing <= 0) return runs;
    spaced = ApplyTableCellFitTextSpacing(*plan, spacing);
  }
  return spaced;
}

std::vector<PdfTextRunPtr> FitLineToTarget(const std::vector<PdfTextRunPtr>& line, double target,
                                           const TableCellFitTextRequest& request) {
  std::vector<PdfTextRunPtr> runs = ResetFitTextRuns(line);
  const double width = MeasureTableCellFitTextLine(runs, request);
  // A line without width, or a target that is zero, negative or not finite, gives no usable
  // factor, so the reset runs are returned.
  if (width <= 0 || !std::isfinite(target) || target <= 0) return runs;
  if (width > target + kFitTolerance)
    return NarrowTableCellFitTextLine(std::move(runs), width, target, request);
  // Spacing is tried first because it keeps the letter shapes; lines ending in a shaped script go
  // straight to scaling.
  if (!EndsWithTableCellFitTextShapingContext(runs)) {
    if (auto spread = SpreadTableCellFitTextLine(runs, width, target, request)) return std::move(*spread);
  }
  runs = ScaleTableCellFitTextLine(runs, target / width);
  return NarrowTableCellFitTextLine(std::move(runs), MeasureTableCellFitTextLine(runs, request), target,
                                    request);
}

}  // namespace

// Strips spaces and zero width spaces from the end only. The result is a view into the argument
// and lives no longer than it.
std::u16string_view TrimTableCellFitTextUnpaintedEnd(std::u16string_view text) noexcept {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\u200B')) --end;
  return text.substr(0, end);
}

// One character in these ranges, which include Hebrew and Arabic, is enough. The test looks at
// single UTF-16 units, so characters written as surrogate pairs do not match.
bool UsesTableCellFitTextShapingContext(std::u16string_view text) noexcept {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return (c >= 0x0590 && c <= 0x109F) || (c >= 0xFB1D && c <= 0xFEFC); });
}

// Judges the whole painted text of the last run that paints anything, not just its last letter.
// Returns false when no run paints.
bool EndsWithTableCellFitTextShapingContext(const std::vector<PdfTextRunPtr>& runs) noexcept {
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const std::u16string_view painted = TrimTableCellFitTextUnpaintedEnd((*run)->Text());
    if (!painted.empty()) return UsesTableCellFitTextShapingContext(painted);
  }
  return false;
}

// Counts glyphs after font fallback has split the run, using the encoder that writes the text,
// since a ligature makes the count differ from the number of characters. A tab in any piece makes
// the result 0.
int CountTableCellFitTextGlyphs(const PdfTextRunPtr& run, const TableCellFitTextRequest& request) {
  const std::vector<PdfTextRunPtr> normalized = NormalizeFallbackRuns({run}, request.Font, request.Options);
  if (std::any_of(normalized.begin(), normalized.end(), [](const PdfTextRunPtr& piece) {
        return piece->Text().find(u'\t') != std::u16string::npos;
      })) {
    return 0;
  }
  int glyphs = 0;
  for (const PdfTextRunPtr& piece : normalized) {
    if (piece->InlineElement() || piece->Text().empty()) continue;
    const std::optional<core::fonts::PdfNamedFontFace> named = NamedFaceForRun(*piece, request.Options);
    // A run's own font size wins over the paragraph's, so mixed sizes are measured as they are
    // set.
    const double size = piece->FontSize() ? piece->FontSize()->ToPoints() : request.FontSize;
    RichTextMeasureRequest measure;
    measure.Text = piece->Text();
    measure.Font = ResolveFontForRun(*piece, request.Font);
    measure.NamedFace = named ? &*named : nullptr;
    measure.Size = size;
    measure.Baseline = piece->Baseline();
    measure.Options = request.Options;
    measure.Features = piece->FeatureSettings();
    measure.HorizontalScaling = piece->HorizontalTextScaling();
    measure.CharacterSpacing = piece->CharacterSpacing().ToPoints();
    measure.Direction = piece->TextDirection();
    MeasureRichText(measure);  // refuses an advance that is not finite
    TextShowRequest encode;
    encode.Text = piece->Text();
    encode.Font = measure.Font;
    encode.HorizontalScaling = measure.HorizontalScaling;
    encode.Direction = measure.Direction;
    encode.Features = measure.Features;
    encode.Options = request.Options;
    encode.NamedFace = measure.NamedFace;
    glyphs += EncodeTextShowCommand(encode).GlyphCount();
  }
  return glyphs;
}

// Keeps the order of the text and puts each break back after its line. The number of runs can
// grow, because runs are split at breaks and before the last spaced letter.
std::vector<PdfTextRunPtr> FitTableCellParagraphText(const std::vector<PdfTextRunPtr>& runs,
                                                     const TableCellFitTextRequest& request) {
  if (runs.empty()) return runs;
  std::vector<PdfTextRunPtr> fitted;
  fitted.reserve(runs.size());
  bool firstLine = true;
  for (FitLine& line : SplitTableCellFitTextLines(runs)) {
    // Only the first hard line takes FirstLineWidth; each one after a break is fitted to
    // LineWidth.
    const double target = (firstLine ? request.FirstLineWidth : request.LineWidth) - kFrameShortfall;
    firstLine = false;
    std::vector<PdfTextRunPtr> result =
        RefusesFit(line.Runs) ? line.Runs : FitLineToTarget(line.Runs, target, request);
    fitted.insert(fitted.end(), result.begin(), result.end());
    if (line.Break) fitted.push_back(line.Break);
  }
  return fitted;
}

}  // namespace marlune::pdf
