/*
 * Lays out plain text as a vertical stack with one text element on each line. The text is
 * prepared, stripped of line breaks and split into elements; if shrinking is asked for, trial
 * layouts choose the font size, and the final lines then go through ClipTextBlockToHeight. The
 * elements are views into the prepared string, which must not change after the split.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text/OfficeTextElements.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/PlainTextPreparation.h"

namespace marlune::core::text {

namespace {

constexpr double kDefaultLineSpacing = 1.2;
constexpr int kFitIterations = 10;
// Keeps rounding in the floating-point heights from rejecting a block that just fits.
constexpr double kHeightTolerance = 0.000000001;

// Rounded up to a whole number: size 11 with spacing 1.2 gives 14, not 13.2.
double StackedLineHeight(double size, double lineSpacing) noexcept {
  return std::max(1.0, std::ceil(size * lineSpacing));
}

std::vector<OfficeTextLine> CreateStackedLines(const std::vector<std::u16string_view>& elements,
                                               const OfficeTextLayoutEngine::PlainMeasure& measure,
                                               double size) {
  std::vector<OfficeTextLine> lines;
  lines.reserve(elements.size());
  for (std::u16string_view element : elements)
    lines.push_back({element.empty() ? 0 : measure(element, size), 0, std::u16string(element)});
  return lines;
}

}  // namespace

OfficeTextBlockLayout OfficeTextLayoutEngine::LayoutStackedTextBlockCore(
    std::u16string_view text, const PlainMeasure& measure, const OfficeDrawingTextLayout::PlainPaint& paint,
    bool shrinkToFit, double minimumFontSize, double lineSpacing, double maxHeight, double maxWidth,
    double fontSize) {
  bool truncated = false;
  std::u16string stacked = PreparePlainText(text, truncated);
  std::erase_if(stacked, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
  double size = NormalizePositive(fontSize, 1);
  // The minimum is at least 1 but never above the starting size, so the bisection range is never
  // reversed.
  const double minimum = std::min(size, std::max(1.0, NormalizePositive(minimumFontSize, 1)));
  lineSpacing = NormalizePositive(lineSpacing, kDefaultLineSpacing);
  maxWidth = NormalizeNonNegative(maxWidth);
  maxHeight = NormalizeNonNegative(maxHeight);

  // Empty text still takes up one line, and returns before any shrinking or clipping.
  if (stacked.empty()) {
    OfficeTextBlockLayout empty;
    empty.Lines.push_back({});
    empty.FontSize = size;
    empty.LineHeight = empty.Height = StackedLineHeight(size, lineSpacing);
    return empty;
  }

  std::vector<std::u16string_view> elements = OfficeTextElements::Enumerate(stacked);
  // Cut before the fitting, so the size is chosen for the lines that are kept.
  if (elements.size() > kMaxLines) {
    elements.resize(kMaxLines);
    truncated = true;
  }

  if (shrinkToFit) {
    const auto fits = [&](double at) {
      OfficeTextBlockLayout trial;
      trial.Lines = CreateStackedLines(elements, measure, at);
      trial.FontSize = at;
      trial.LineHeight = StackedLineHeight(at, lineSpacing);
      trial.Height = static_cast<double>(trial.Lines.size()) * trial.LineHeight;
      const bool narrow = std::all_of(trial.Lines.begin(), trial.Lines.end(),
                                      [&](const OfficeTextLine& line) { return line.Width <= maxWidth; });
      return narrow &&
             OfficeDrawingTextLayout::RequiredFrameHeight(trial, paint) <= maxHeight + kHeightTolerance;
    };
    if (!fits(size)) {
      if (fits(minimum)) {
        // low always fits and high does not, so the size taken has passed the test. Ten halvings
        // narrow a range of 8 to 40 down to about 0.03.
        double low = minimum;
        double high = size;
        for (int step = 0; step < kFitIterations; ++step) {
          const double mid = (low + high) / 2;
          (fits(mid) ? low : high) = mid;
        }
        size = low;
      } else {
        // Not even the minimum fits, so it is used and the clipping below deals with the excess.
        size = minimum;
      }
    }
  }

  const OfficeTextBlockLayout layout = ClipTextBlockToHeight(
      CreateStackedLines(elements, measure, size), measure, OfficeTextOverflowBehavior::Ellipsis, truncated,
      maxHeight, maxWidth, StackedLineHeight(size, lineSpacing), size);
  return shrinkToFit ? OfficeDrawingTextLayout::IncludePaintedHeight(layout, paint, maxHeight) : layout;
}

}  // namespace marlune::core::text
