#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/OfficeTextElements.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::text {

namespace {

constexpr std::u16string_view kEllipsis = u"...";
// Widths and heights within this much of the room still fit.
constexpr double kFitTolerance = 0.01;

// A segment measured again in its own style; an advance has no text, so
// it keeps the width it was given.
double MeasureSegment(const OfficeRichTextSegment& segment, const OfficeRichTextMeasurement& measure) {
  return segment.Text().empty() ? segment.Width() : measure.Measure(segment.Text(), segment);
}

// The length of each prefix of whole text elements, shortest first.
std::vector<std::size_t> ElementEnds(std::u16string_view text) {
  std::vector<std::size_t> ends;
  std::size_t end = 0;
  for (std::u16string_view element : OfficeTextElements::Enumerate(text))
    ends.push_back(end += element.size());
  return ends;
}

}  // namespace

OfficeRichTextLine OfficeTextLayoutEngine::TrimRichTextLineToWidthWithEllipsis(
    const OfficeRichTextLine& line, const OfficeRichTextMeasurement& measure, double maxWidth) {
  const std::vector<OfficeRichTextSegment>& segments = line.Segments();
  if (segments.empty()) return line;
  const OfficeRichTextSegment& ellipsisTemplate = segments.back();
  const double width = NormalizeNonNegative(maxWidth);

  // The segments before the one being cut are measured once; the cut goes
  // through the last segment that can hold any of its text with "...".
  std::vector<double> before(segments.size() + 1, 0);
  for (std::size_t i = 0; i < segments.size(); ++i)
    before[i + 1] = before[i] + MeasureSegment(segments[i], measure);

  for (std::size_t last = segments.size(); last-- > 0;) {
    const OfficeRichTextSegment& segment = segments[last];
    const auto widthWith = [&](std::size_t length) {
      std::u16string text(segment.Text().substr(0, length));
      text.append(kEllipsis);
      return before[last] + measure.Measure(text, segment);
    };
    const std::vector<std::size_t> ends = ElementEnds(segment.Text());
    // The whole text first, then the longest prefix of whole elements that
    // fits; widths grow with the prefix, so the search bisects and then
    // steps past a neighbour that fits too.
    const std::size_t whole = segment.Text().size();
    const auto fits = [&](std::size_t elements) { return widthWith(ends[elements - 1]) <= width; };
    std::optional<std::size_t> length;
    if (widthWith(whole) <= width) {
      length = whole;
    } else if (ends.size() > 1) {
      std::size_t low = 0;
      std::size_t high = ends.size() - 1;
      while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(mid)) {
          low = mid;
        } else {
          high = mid - 1;
        }
      }
      while (low + 1 < ends.size() && fits(low + 1)) ++low;
      if (low > 0) length = ends[low - 1];
    }
    if (!length) continue;
    std::vector<OfficeRichTextSegment> kept(segments.begin(),
                                            segments.begin() + static_cast<std::ptrdiff_t>(last));
    for (std::size_t i = 0; i < kept.size(); ++i) {
      kept[i] = kept[i].WithLayout(kept[i].Text(), before[i + 1] - before[i]);
    }
    std::u16string text(segment.Text().substr(0, *length));
    text.append(kEllipsis);
    const double textWidth = measure.Measure(text, segment);
    kept.push_back(segment.WithLayout(std::move(text), textWidth));
    return OfficeRichTextLine(std::move(kept), line.Height(), line.Offset());
  }
  const double ellipsisWidth = measure.Measure(kEllipsis, ellipsisTemplate);
  std::vector<OfficeRichTextSegment> only;
  if (ellipsisWidth <= width)
    only.push_back(ellipsisTemplate.WithLayout(std::u16string(kEllipsis), ellipsisWidth));
  return OfficeRichTextLine(std::move(only), line.Height(), line.Offset());
}

bool OfficeTextLayoutEngine::ClipRichTextLinesToHeight(std::vector<OfficeRichTextLine>& lines,
                                                       const OfficeRichTextMeasurement& measure,
                                                       OfficeTextOverflowBehavior overflow, double maxWidth,
                                                       double maxHeight) {
  if (lines.empty()) return false;
  const double room = NormalizeNonNegative(maxHeight) + kFitTolerance;
  double height = 0;
  std::size_t kept = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    height += std::max(1.0, lines[i].Height());
    if (i > 0 && height > room) {
      kept = i;
      break;
    }
  }
  if (kept == lines.size()) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end());
  if (overflow == OfficeTextOverflowBehavior::Ellipsis) {
    OfficeRichTextLine& last = lines.back();
    last = TrimRichTextLineToWidthWithEllipsis(last, measure, std::max(0.0, maxWidth - last.Offset()));
  }
  return true;
}

}  // namespace marlune::core::text
