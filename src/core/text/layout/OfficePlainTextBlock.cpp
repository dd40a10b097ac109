/*
 * Lays out plain text in a frame in two ways. LayoutTextBlock picks the size first, shrinking only
 * unwrapped text, and then cuts whatever is too tall. FitWrappedTextCore instead lays the wrapped
 * text out again at smaller sizes until lines and painted ink fit, or the minimum size is reached.
 * Both end in ClipTextBlockToHeight, which rebuilds the block from the lines it keeps and carries
 * the truncation flag along.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/PlainTextPreparation.h"

namespace marlune::core::text {

namespace {

constexpr double kDefaultLineSpacing = 1.2;
constexpr int kFontFitIterations = 10;
constexpr int kFrameFitIterations = 12;
constexpr double kWidthTolerance = 0.01;
constexpr double kHeightTolerance = 0.000001;
// Below this share of the size the first guess is worth a second layout.
constexpr double kFirstGuessThreshold = 0.98;

// The requested size wins over the minimum, so the result never exceeds it: size 12 with minimum
// 20 gives 12, and size 0.5 stays 0.5 despite the floor of 1.
double MinimumSize(double size, double minimumFontSize) noexcept {
  return std::min(size, std::max(1.0, OfficeTextLayoutEngine::NormalizePositive(minimumFontSize, 1)));
}

// A line count that fits a height: saturated, NaN as 0.
std::size_t LinesWithin(double maxHeight, double lineHeight) noexcept {
  const double count = std::floor(maxHeight / lineHeight);
  // Written as a negation so that NaN, which fails every comparison, also ends here. The cap below
  // must come before the cast, because converting an out-of-range double to an integer is
  // undefined.
  if (!(count > 0)) return 0;
  if (count >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::size_t>(count);
}

// Wrapped lines at a size with an unrounded line height, as the frame fit
// compares them.
OfficeTextBlockLayout CreateBlockLayout(std::u16string_view text,
                                        const OfficeTextLayoutEngine::PlainMeasure& measure,
                                        const std::optional<OfficeTextParagraphIndent>& indent,
                                        double lineSpacing, double maxWidth, double fontSize) {
  OfficeTextBlockLayout layout;
  layout.Lines =
      OfficeTextLayoutEngine::WrapLines(text, measure, layout.Truncated, indent, maxWidth, fontSize);
  layout.FontSize = fontSize;
  // Left unrounded so that the height follows the size smoothly during the search; LayoutTextBlock
  // rounds up instead, making size 11 at spacing 1.2 a line height of 14 rather than 13.2.
  layout.LineHeight = fontSize * lineSpacing;
  layout.Height = static_cast<double>(layout.Lines.size()) * layout.LineHeight;
  layout.Width = OfficeTextLayoutEngine::MeasureMaxLineWidth(layout.Lines);
  return layout;
}

}  // namespace

OfficeTextBlockLayout OfficeTextLayoutEngine::ClipTextBlockToHeight(const std::vector<OfficeTextLine>& lines,
                                                                    const PlainMeasure& measure,
                                                                    OfficeTextOverflowBehavior overflow,
                                                                    bool truncated, double maxHeight,
                                                                    double maxWidth, double lineHeight,
                                                                    double fontSize) {
  const double size = NormalizePositive(fontSize, 1);
  lineHeight = NormalizePositive(lineHeight, size);
  maxWidth = NormalizeNonNegative(maxWidth);
  maxHeight = NormalizeNonNegative(maxHeight);
  // At least one line is kept even when the frame is shorter than a line. A height of 50 with line
  // height 12 keeps 4. For empty input kept is 1 but there is nothing to copy, hence the second
  // min below.
  const std::size_t kept =
      std::max<std::size_t>(1, std::min(lines.size(), LinesWithin(maxHeight, lineHeight)));

  OfficeTextBlockLayout layout;
  layout.Lines.assign(lines.begin(),
                      lines.begin() + static_cast<std::ptrdiff_t>(std::min(kept, lines.size())));
  if (kept < lines.size()) {
    if (overflow == OfficeTextOverflowBehavior::Ellipsis) {
      OfficeTextLine& last = layout.Lines.back();
      bool cut = false;
      const double offset = last.Offset;
      // The dots are appended before trimming so that they count towards the width, which is what
      // remains after the line's offset. The assignment replaces the whole line, so the offset is
      // saved before and restored after. The cut flag is not read because truncated is set either
      // way.
      last = TrimLineToWidth(last.Text + u"...", measure, std::max(0.0, maxWidth - offset), size, cut);
      last.Offset = offset;
    }
    truncated = true;
  }
  // Callers get at least one line, so an empty text still has the height of one.
  if (layout.Lines.empty()) layout.Lines.push_back({});
  layout.FontSize = size;
  layout.LineHeight = lineHeight;
  layout.Width = MeasureMaxLineWidth(layout.Lines);
  layout.Height = static_cast<double>(layout.Lines.size()) * lineHeight;
  layout.Truncated = truncated;
  return layout;
}

// Bisects between the minimum and the requested size, relying on width growing with size. The
// result may still be too wide: when even the minimum does not fit, the minimum is returned and
// the caller has to handle the overflow.
double OfficeTextLayoutEngine::FitSingleLineFontSize(std::u16string_view text, const PlainMeasure& measure,
                                                     int iterations, double minimumFontSize, double maxWidth,
                                                     double fontSize) {
  const double size = NormalizePositive(fontSize, 1);
  const double minimum = MinimumSize(size, minimumFontSize);
  maxWidth = NormalizeNonNegative(maxWidth);
  const std::u16string expanded = ExpandTabs(text, 4);
  if (expanded.empty()) return size;
  const auto fits = [&](double at) { return measure(expanded, at) <= maxWidth; };
  if (fits(size)) return size;
  if (!fits(minimum)) return minimum;
  double low = minimum;
  double high = size;
  for (int step = 0; step < std::max(1, iterations); ++step) {
    const double mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  // low is either the minimum, tested above, or a midpoint that passed, so it fits; high never
  // does. From 4 to 20, ten steps leave a gap of about 0.016.
  return low;
}

OfficeTextBlockLayout OfficeTextLayoutEngine::LayoutTextBlock(
    std::u16string_view text, const PlainMeasure& measure,
    const std::optional<OfficeTextParagraphIndent>& indent, OfficeTextOverflowBehavior overflow,
    bool shrinkToFit, bool wrap, double minimumFontSize, double lineSpacing, double maxHeight,
    double maxWidth, double fontSize) {
  bool truncated = false;
  const std::u16string prepared = PreparePlainText(text, truncated);
  // A line break in the prepared text forces wrapping even when wrap is false, and that also turns
  // off shrinking below.
  const bool wrapping = wrap || prepared.find_first_of(u"\r\n") != std::u16string::npos;
  double size = NormalizePositive(fontSize, 1);
  lineSpacing = NormalizePositive(lineSpacing, kDefaultLineSpacing);
  maxWidth = NormalizeNonNegative(maxWidth);
  maxHeight = NormalizeNonNegative(maxHeight);
  if (shrinkToFit && !wrapping) {
    size = FitSingleLineFontSize(prepared, measure, kFontFitIterations, MinimumSize(size, minimumFontSize),
                                 maxWidth, size);
  }
  const double lineHeight = std::max(1.0, std::ceil(size * lineSpacing));
  std::vector<OfficeTextLine> lines;
  bool linesTruncated = false;
  if (wrapping) {
    lines = WrapLines(prepared, measure, linesTruncated, indent, maxWidth, size);
  } else {
    // The first-line offset comes out of the available width; a negative one widens it.
    const double first = indent ? indent->FirstLineOffset : 0;
    lines.push_back(ResolveOverflowLine(prepared, first, overflow, measure, std::max(0.0, maxWidth - first),
                                        size, linesTruncated));
  }
  return ClipTextBlockToHeight(lines, measure, overflow, truncated || linesTruncated, maxHeight, maxWidth,
                               lineHeight, size);
}

OfficeTextBlockLayout OfficeTextLayoutEngine::FitWrappedTextCore(
    std::u16string_view text, const PlainMeasure& measure, const OfficeDrawingTextLayout::PlainPaint& paint,
    const std::optional<OfficeTextParagraphIndent>& indent, double minimumFontSize, double lineSpacing,
    double maxHeight, double maxWidth, double fontSize) {
  const double size = NormalizePositive(fontSize, 1);
  const double minimum = MinimumSize(size, minimumFontSize);
  lineSpacing = NormalizePositive(lineSpacing, kDefaultLineSpacing);
  maxWidth = NormalizeNonNegative(maxWidth);
  maxHeight = NormalizeNonNegative(maxHeight);
  const auto layoutAt = [&](double at) {
    return CreateBlockLayout(text, measure, indent, lineSpacing, maxWidth, at);
  };
  const auto fits = [&](const OfficeTextBlockLayout& layout) {
    // The line stack must fit without slack. The height tolerance therefore only helps ink that
    // reaches beyond the stack.
    return !layout.Truncated && layout.Width <= maxWidth + kWidthTolerance &&
           maxHeight >= static_cast<double>(layout.Lines.size()) * layout.LineHeight &&
           maxHeight + kHeightTolerance >= OfficeDrawingTextLayout::RequiredFrameHeight(layout, paint);
  };

  OfficeTextBlockLayout layout = layoutAt(size);
  double current = size;
  const double required = OfficeDrawingTextLayout::RequiredFrameHeight(layout, paint);
  // Scales by the tighter of width and height: a block needing 200 in a frame of 150 gives 0.75,
  // so size 20 becomes 15. The lower bound of 1 on each divisor avoids dividing by zero for empty
  // text.
  const double guess =
      std::min(1.0, std::min(maxWidth / std::max(1.0, layout.Width), maxHeight / std::max(1.0, required)));
  if (guess < kFirstGuessThreshold) {
    current = std::max(std::max(0.0, guess) * size, minimum);
    layout = layoutAt(current);
  }
  // A first guess that fits is kept as it is, with no search for a larger size. Otherwise the
  // minimum is tried first, since bisecting makes sense only if that end fits.
  if (!fits(layout) && current > minimum) {
    OfficeTextBlockLayout smallest = layoutAt(minimum);
    if (fits(smallest)) {
      double low = minimum;
      double high = current;
      for (int step = 0; step < kFrameFitIterations; ++step) {
        const double mid = (low + high) / 2;
        OfficeTextBlockLayout probe = layoutAt(mid);
        if (fits(probe)) {
          low = mid;
          // Keeping the probe means smallest is always the layout made at low, so nothing has to
          // be laid out again after the loop.
          smallest = std::move(probe);
        } else {
          high = mid;
        }
      }
    }
    // If the minimum did not fit either, its layout is used anyway and left to the clipping below.
    layout = std::move(smallest);
  }
  // Clipping comes first so that only the surviving lines count as ink. The reverse order would
  // lose the painted height, because clipping resets Height to line count times line height.
  const OfficeTextBlockLayout clipped =
      ClipTextBlockToHeight(layout.Lines, measure, OfficeTextOverflowBehavior::Ellipsis, layout.Truncated,
                            maxHeight, maxWidth, layout.LineHeight, layout.FontSize);
  return OfficeDrawingTextLayout::IncludePaintedHeight(clipped, paint, maxHeight);
}

}  // namespace marlune::core::text
