/*
 * Shortens single lines of plain text to a width by cutting between text elements and appending an
 * ellipsis. ResolveOverflowLine expands tabs, then keeps an overwide line whole under Clip or
 * hands the line to TrimLineToWidth, which prepares and measures it and calls
 * FindFittingTextElementSlice only when it is too wide. The code here only ever raises the
 * truncated flag and does not reset it, so the caller has to initialise it.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/OfficeTextElements.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/PlainTextPreparation.h"

namespace marlune::core::text {

namespace {

constexpr std::u16string_view kEllipsis = u"...";
// Up to this many elements every count is tried; longer texts bisect.
constexpr std::size_t kLinearSearchElements = 256;
constexpr std::size_t kMonotonyCheckCounts = 8;
// Widths that are not monotone in the count force a scan of every count;
// this bounds the units it measures, so one long label cannot hang the
// conversion.
constexpr std::uint64_t kScanUnitBudget = 20'000'000;

}  // namespace

// An empty result means that even the ellipsis is too wide; the bare ellipsis means that no
// element was found to fit beside it.
std::u16string OfficeTextLayoutEngine::FindFittingTextElementSlice(std::u16string_view text,
                                                                   const PlainMeasure& measure,
                                                                   std::u16string_view ellipsis,
                                                                   double maxWidth, double fontSize) {
  const auto width = [&](std::u16string_view slice) { return slice.empty() ? 0 : measure(slice, fontSize); };
  if (width(ellipsis) > maxWidth) return {};
  // ends[k] is the offset after the first k elements, so a cut never falls inside one: elements of
  // 1, 2 and 1 units give 0, 1, 3, 4.
  std::vector<std::size_t> ends{0};
  for (std::u16string_view element : OfficeTextElements::Enumerate(text))
    ends.push_back(ends.back() + element.size());
  const std::size_t n = ends.size() - 1;
  const auto slice = [&](std::size_t count) {
    std::u16string kept(text.substr(0, ends[count]));
    kept.append(ellipsis);
    return kept;
  };
  const auto fits = [&](std::size_t count) { return width(slice(count)) <= maxWidth; };

  if (n <= kLinearSearchElements) {
    // Counting down makes the first fit the longest one, even where a longer slice happens to be
    // narrower than a shorter one.
    for (std::size_t count = n; count > 0; --count) {
      if (fits(count)) return slice(count);
    }
    return slice(0);
  }
  std::size_t low = 0;
  std::size_t high = n;
  while (low < high) {
    // Rounded up so that low = mid makes progress: with low 3 and high 4, mid is 4, while rounding
    // down would give 3 and loop forever.
    const std::size_t mid = low + (high - low + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  std::size_t best = low;
  bool monotone = true;
  // Bisection is only right if widths grow with the count. The next few counts test that: one that
  // still fits becomes best, and a drop in width starts the scan below.
  double previous = width(slice(low));
  for (std::size_t count = low + 1; count <= std::min(low + kMonotonyCheckCounts, n); ++count) {
    const double current = width(slice(count));
    if (current <= maxWidth) best = count;
    if (current < previous) monotone = false;
    previous = current;
  }
  if (!monotone) {
    std::uint64_t measured = 0;
    // From the top down to best, which already fits; when the budget runs out, best stands.
    for (std::size_t count = n; count > best; --count) {
      measured += ends[count] + ellipsis.size();
      if (measured > kScanUnitBudget) break;
      if (fits(count)) {
        best = count;
        break;
      }
    }
  }
  return slice(best);
}

OfficeTextLine OfficeTextLayoutEngine::TrimLineToWidth(std::u16string_view text, const PlainMeasure& measure,
                                                       double maxWidth, double fontSize, bool& truncated) {
  const std::u16string prepared = PreparePlainText(text, truncated);
  const auto width = [&](std::u16string_view line) { return line.empty() ? 0 : measure(line, fontSize); };
  const double available = std::max(0.0, maxWidth);
  const double full = width(prepared);
  if (full <= available) return {full, 0, prepared};
  truncated = true;
  std::u16string shortened = FindFittingTextElementSlice(prepared, measure, kEllipsis, available, fontSize);
  // This includes the ellipsis, and is 0 when not even that fitted.
  const double shortenedWidth = width(shortened);
  return {shortenedWidth, 0, std::move(shortened)};
}

OfficeTextLine OfficeTextLayoutEngine::ResolveOverflowLine(std::u16string_view text, double offset,
                                                           OfficeTextOverflowBehavior overflow,
                                                           const PlainMeasure& measure, double maxWidth,
                                                           double fontSize, bool& truncated) {
  std::u16string expanded = ExpandTabs(text, 4);
  const double width = expanded.empty() ? 0 : measure(expanded, fontSize);
  // Only an overwide line under Clip skips trimming; it keeps all its text and a width that
  // exceeds maxWidth.
  if (width <= std::max(0.0, maxWidth) || overflow != OfficeTextOverflowBehavior::Clip) {
    OfficeTextLine line = TrimLineToWidth(expanded, measure, maxWidth, fontSize, truncated);
    line.Offset = offset;
    return line;
  }
  truncated = true;
  return {width, offset, std::move(expanded)};
}

}  // namespace marlune::core::text
