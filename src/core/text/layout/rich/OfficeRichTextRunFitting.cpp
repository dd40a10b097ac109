/*
 * Cuts rich text runs to the engine's limits, measures their unwrapped width and shrinks them to
 * fit a frame. FitRichTextRunsToFrame wraps a trial layout in a predicate, and the two Resolve
 * methods search for a scale that satisfies it. Where kerning can change with size, the search is
 * split at the scales where a run crosses its threshold, as widths may jump there. Cancellation is
 * checked inside the loops because each trial lays out the whole text.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/rich/RichTextToken.h"

namespace marlune::core::text {

namespace {

constexpr std::u16string_view kEllipsis = u"...";
constexpr int kBisectionSteps = 12;
constexpr double kWidthTolerance = 0.01;
constexpr double kHeightTolerance = 0.000001;

bool IsHighSurrogate(char16_t unit) noexcept {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// The next lower double, which turns an excluded upper bound into the last value allowed.
double Below(double value) noexcept {
  return std::nextafter(value, -std::numeric_limits<double>::infinity());
}

// A run's own indent wins as a whole, even when its offset is 0.
double FirstLineOffset(const std::optional<OfficeTextParagraphIndent>& own,
                       const std::optional<OfficeTextParagraphIndent>& block) noexcept {
  if (own) return own->FirstLineOffset;
  return block ? block->FirstLineOffset : 0;
}

// The scale at which size × scale first reaches the threshold, when it
// lies strictly between the minimum scale and 1.
std::optional<double> KerningBreakpoint(const OfficeRichTextRun& run, double minimumScale) {
  const std::optional<double>& threshold = run.AutomaticPairKerningThreshold();
  // The full size is used, not the reduced one of super- and subscript, to match what
  // KerningFeatures compares with the threshold.
  const double size = run.FontSize();
  if (!threshold || !(*threshold > 0) || !(size > 0)) return std::nullopt;
  double p = *threshold / size;
  if (std::isnan(p) || p <= minimumScale || p >= 1) return std::nullopt;
  // The division may round to a neighbour of the wanted value, so the product is tested and p
  // moved by one double if needed. A size of 20 with a threshold of 12 gives a p of about 0.6.
  if (size * p < *threshold) {
    p = std::nextafter(p, std::numeric_limits<double>::infinity());
  } else if (size * Below(p) >= *threshold) {
    p = Below(p);
  }
  // The correction can land on a bound, so the range is tested again.
  if (p > minimumScale && p < 1) return p;
  return std::nullopt;
}

}  // namespace

std::vector<OfficeRichTextRun> OfficeTextLayoutEngine::NormalizeRichTextRuns(
    const std::vector<OfficeRichTextRun>& runs, bool& truncated, const CancellationToken& cancellation) {
  truncated = runs.size() > kMaxRuns;
  std::size_t budget = kMaxTextUnits;
  std::vector<OfficeRichTextRun> normalized;
  normalized.reserve(std::min(runs.size(), kMaxRuns));
  for (const OfficeRichTextRun& run : runs) {
    if (normalized.size() >= kMaxRuns || budget == 0) break;
    cancellation.ThrowIfCancellationRequested();
    const std::u16string& text = run.Text();
    std::u16string kept;
    if (text.size() <= budget) {
      kept = text;
    } else {
      std::size_t cut = budget;
      // A cut after a high surrogate would split a pair, so the cut moves back by one. The index
      // is valid because the loop ends before budget can be 0 here.
      if (IsHighSurrogate(text[cut - 1])) --cut;
      kept.assign(text, 0, cut);
      kept.append(kEllipsis);
      truncated = true;
    }
    normalized.push_back(
        run.WithContent(std::move(kept), NormalizePositive(run.FontSize(), 1), run.ParagraphIndent()));
    // The original length is charged, and the ellipsis is not. With 5 units left, a text of 8
    // keeps 5 (4 if a pair would be split) plus the ellipsis, and the budget drops to 0.
    budget -= std::min(budget, text.size());
  }
  // Catches runs left out because the budget was used up exactly, where no text was cut.
  if (normalized.size() < runs.size()) truncated = true;
  return normalized;
}

std::vector<OfficeRichTextRun> OfficeTextLayoutEngine::ScaleRichTextRuns(
    const std::vector<OfficeRichTextRun>& runs, const CancellationToken& cancellation, double scale) {
  const double s = std::max(0.0, scale);
  std::vector<OfficeRichTextRun> scaled;
  scaled.reserve(runs.size());
  for (const OfficeRichTextRun& run : runs) {
    cancellation.ThrowIfCancellationRequested();
    std::optional<OfficeTextParagraphIndent> indent;
    if (run.ParagraphIndent() && s > 0) indent = run.ParagraphIndent()->Scale(s);
    // Sizes stop shrinking at 1: a size of 12 at scale 0.05 would be 0.6 and becomes 1. Indents
    // have no such floor, and at scale 0 they are dropped.
    scaled.push_back(run.WithContent(run.Text(), std::max(1.0, s * run.FontSize()), indent));
  }
  return scaled;
}

double OfficeTextLayoutEngine::MeasureMaxUnwrappedRichTextWidth(
    const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure,
    const CancellationToken& cancellation, const std::optional<OfficeTextParagraphIndent>& indent) {
  const std::vector<RichTextToken> tokens = CreateRichTextTokens(runs, false, cancellation);
  double x = FirstLineOffset(runs.empty() ? std::nullopt : runs.front().ParagraphIndent(), indent);
  double widest = 0;
  bool afterBreak = false;
  for (const RichTextToken& token : tokens) {
    cancellation.ThrowIfCancellationRequested();
    const OfficeRichTextRun& run = *token.Run;
    if (token.IsLineBreak) {
      widest = std::max(widest, x);
      x = FirstLineOffset(run.ParagraphIndent(), indent);
      afterBreak = true;
      continue;
    }
    // The first piece after a break may belong to another run than the break itself, and that
    // run's indent then takes over.
    if (afterBreak && run.ParagraphIndent()) x = run.ParagraphIndent()->FirstLineOffset;
    afterBreak = false;
    x += measure.Measure(token.Text, run.EffectiveFontSize(), run.FontFamily(), run.FontStyle(), nullptr);
  }
  // The last line has no break after it, so its width is compared here.
  return std::max(widest, x);
}

std::vector<OfficeRichTextRun> OfficeTextLayoutEngine::FitRichTextRunsToFrame(
    const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
    double maxHeight, double lineSpacing, bool wrap, double minimumFontSize,
    const std::optional<OfficeTextParagraphIndent>& indent, const CancellationToken& cancellation,
    const RequiredFrameHeight& requiredFrameHeight, double& scale) {
  maxHeight = NormalizeNonNegative(maxHeight);
  const double maxFont = ResolveMaxRichTextFontSize(runs);
  // The lowest scale brings the largest font down to the minimum size: 40 with a minimum of 10
  // gives 0.25. A minimum of 50 is capped at 40 and gives 1, so nothing shrinks.
  const double minimumScale =
      std::min(maxFont, std::max(1.0, NormalizePositive(minimumFontSize, 1))) / std::max(1.0, maxFont);
  const FitsAtScale fits = [&](double s) {
    // Scale 1 uses the runs as they are, since scaling would raise sizes below 1 to 1.
    const std::vector<OfficeRichTextRun> scaled = s == 1 ? runs : ScaleRichTextRuns(runs, cancellation, s);
    std::optional<OfficeTextParagraphIndent> scaledIndent;
    if (indent) scaledIndent = indent->Scale(s);
    // The layout gets practically unlimited height, so it reports the height the text needs, and
    // the frame's height is compared below.
    const OfficeRichTextBlockLayout layout = LayoutRichTextBlockCore(
        scaled, measure, maxWidth, std::numeric_limits<double>::max(), lineSpacing, wrap,
        OfficeTextOverflowBehavior::Clip, scaledIndent, false, cancellation, true, std::nullopt, nullptr);
    const double required = requiredFrameHeight ? requiredFrameHeight(layout) : layout.Height;
    return !layout.IsClipped && layout.Width <= maxWidth + kWidthTolerance &&
           maxHeight + kHeightTolerance >= required;
  };
  scale = measure.HasMeasureFeatures() ? ResolveRichTextFrameFitScale(runs, fits, cancellation, minimumScale)
                                       : ResolveFrameFitScale(fits, cancellation, minimumScale);
  return scale == 1 ? runs : ScaleRichTextRuns(runs, cancellation, scale);
}

double OfficeTextLayoutEngine::ResolveFrameFitScale(const FitsAtScale& fits,
                                                    const CancellationToken& cancellation,
                                                    double minimumScale) {
  cancellation.ThrowIfCancellationRequested();
  if (fits(1)) return 1;
  cancellation.ThrowIfCancellationRequested();
  if (!fits(minimumScale)) return minimumScale;
  double low = minimumScale;
  double high = 1;
  // Throughout the loop low fits and high does not, so the result is a scale that was tried and
  // fitted. Twelve halvings narrow a range of 0.25 to 1 to about 0.0002.
  for (int step = 0; step < kBisectionSteps; ++step) {
    cancellation.ThrowIfCancellationRequested();
    const double mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return low;
}

double OfficeTextLayoutEngine::ResolveRichTextFrameFitScale(const std::vector<OfficeRichTextRun>& runs,
                                                            const FitsAtScale& fits,
                                                            const CancellationToken& cancellation,
                                                            double minimumScale) {
  std::set<double> bounds;
  for (const OfficeRichTextRun& run : runs) {
    cancellation.ThrowIfCancellationRequested();
    if (run.AutomaticPairKerningThreshold()) {
      if (const std::optional<double> p = KerningBreakpoint(run, minimumScale)) bounds.insert(*p);
    }
  }
  if (bounds.empty()) return ResolveFrameFitScale(fits, cancellation, minimumScale);
  if (fits(1)) return 1;
  bounds.insert(minimumScale);
  bounds.insert(1);
  const std::vector<double> b(bounds.begin(), bounds.end());
  // Goes through the bands between neighbouring bounds from the largest scale down. With a minimum
  // of 0.25 and a breakpoint of 0.6 these are 0.6 up to 1, then 0.25 up to 0.6, each without its
  // upper end.
  for (std::size_t i = b.size() - 1; i-- > 0;) {
    cancellation.ThrowIfCancellationRequested();
    const double top = Below(b[i + 1]);
    if (top < b[i]) continue;
    if (fits(top)) return top;
    // A band is bisected only if its lower end fits; otherwise the search moves to the next lower
    // band.
    if (fits(b[i])) {
      // The bisection works up to 1, so scales are expressed as parts of top. For the band from
      // 0.25 to just under 0.6 it starts from about 0.417, which times top is 0.25 again.
      const FitsAtScale within = [&](double s) { return fits(s * top); };
      return top * ResolveFrameFitScale(within, cancellation, b[i] / top);
    }
  }
  return minimumScale;
}

}  // namespace marlune::core::text
