/*
 * Works out how far a tab moves the line by finding the next stop and, unless that stop is
 * left-aligned, measuring the text that follows the tab. That text, the field, runs to the next
 * tab or line break. It is measured through a line builder in publisher context and in batches of
 * equal style otherwise.
 */
#include "core/text/layout/tabs/OfficeTextTabAdvance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/text/layout/rich/RichTextLineBuilder.h"

namespace marlune::core::text {

namespace {

// Stops this close to the position count as passed.
constexpr double kPassedStopTolerance = 0.000001;

}  // namespace

// Takes the first stop in list order beyond x, so the list is expected to ascend. The output stop
// points at that element, or is null when a default stop is used.
double ResolveTabAdvance(const OfficeTextTabStops& tabStops, const std::vector<RichTextToken>& tokens,
                         double x, std::size_t tokenIndex, const OfficeRichTextMeasurement& measure,
                         const CancellationToken& cancellation, const OfficeTextTabStop*& stop) {
  for (const OfficeTextTabStop& candidate : tabStops.Stops()) {
    cancellation.ThrowIfCancellationRequested();
    const double stopX = tabStops.Origin() + candidate.Position();
    if (stopX <= x + kPassedStopTolerance) continue;
    stop = &candidate;
    double field = 0;
    switch (candidate.Alignment()) {
      case OfficeTextTabAlignment::Left:
        break;
      case OfficeTextTabAlignment::Right:
        field = MeasureTabField(tokens, tokenIndex, {}, measure, cancellation);
        break;
      case OfficeTextTabAlignment::Character:
        field = MeasureTabField(tokens, tokenIndex, candidate.Character(), measure, cancellation);
        break;
      case OfficeTextTabAlignment::Center:
        field = MeasureTabField(tokens, tokenIndex, {}, measure, cancellation) / 2;
        break;
    }
    // With x at 30, a stop at 100 and a field of 40, right alignment advances 30 and centre
    // alignment 50. A field too wide for the room gives 0, so the text starts at x and runs past
    // the stop.
    return std::max(0.0, stopX - field - x);
  }
  stop = nullptr;
  const double lastStop = tabStops.Stops().empty() ? 0 : tabStops.Stops().back().Position();
  // Matters when x lies just short of a stop that the tolerance counted as passed: at 71.9999999
  // with a last stop at 72 and an interval of 36, the next default stop is 108 instead of 72
  // again.
  const double base = std::max(x - tabStops.Origin(), lastStop);
  const double interval = tabStops.DefaultInterval();
  const double next = (std::floor(base / interval) + 1) * interval + tabStops.Origin();
  // An interval of zero ends up here as well, so callers must be ready for an infinite advance.
  if (!std::isfinite(next)) return std::numeric_limits<double>::infinity();
  return std::max(0.0, next - x);
}

// The token at tokenIndex is the tab itself, so the field starts one later. If the alignment
// character is absent, the whole field counts, as for right alignment.
double MeasureTabField(const std::vector<RichTextToken>& tokens, std::size_t tokenIndex,
                       std::u16string_view alignmentCharacter, const OfficeRichTextMeasurement& measure,
                       const CancellationToken& cancellation) {
  if (measure.PublisherContext()) {
    // Shaped as one line, so kerning across the field is the one drawn.
    RichTextLineBuilder field(measure);
    std::optional<std::size_t> alignedAt;
    std::size_t length = 0;
    for (std::size_t i = tokenIndex + 1; i < tokens.size(); ++i) {
      cancellation.ThrowIfCancellationRequested();
      const RichTextToken& token = tokens[i];
      if (token.IsLineBreak || token.IsTab()) break;
      if (!alignedAt && !alignmentCharacter.empty()) {
        const std::size_t found = token.Text.find(alignmentCharacter);
        // Only the first match counts: in "12.50" aligned on "." it is 2, so the width of "12" is
        // returned. Later tokens are still added, as they can influence the shaping.
        if (found != std::u16string::npos) alignedAt = length + found;
      }
      field.Add(token);
      length += token.Text.size();
    }
    return alignedAt ? field.MeasurePrefix(*alignedAt) : field.Width();
  }
  double total = 0;
  const OfficeRichTextRun* pendingRun = nullptr;
  std::u16string pendingText;
  for (std::size_t i = tokenIndex + 1; i < tokens.size(); ++i) {
    cancellation.ThrowIfCancellationRequested();
    const RichTextToken& token = tokens[i];
    if (token.IsLineBreak || token.IsTab()) break;
    std::u16string_view text = token.Text;
    const std::size_t found =
        alignmentCharacter.empty() ? std::u16string_view::npos : text.find(alignmentCharacter);
    if (found != std::u16string_view::npos) text = text.substr(0, found);
    // Tokens of equal style are joined and measured as one text, so kerning between them is
    // included.
    if (!pendingRun || !RichTextLineBuilder::CanMerge(*pendingRun, *token.Run)) {
      if (pendingRun) total += measure.Measure(pendingText, *pendingRun);
      pendingRun = token.Run;
      pendingText.clear();
    }
    pendingText.append(text);
    // Nothing after the alignment character affects the result here, so the scan ends.
    if (found != std::u16string_view::npos) break;
  }
  return pendingRun ? total + measure.Measure(pendingText, *pendingRun) : total;
}

}  // namespace marlune::core::text
