/*
 * Checks paragraph settings and run limits once, in the constructor, so that later readers can
 * rely on them. The settings are stored first and checked afterwards, while the runs are kept only
 * when every check has passed. Tab stops are not a constructor argument and are added through a
 * copy.
 */
#include "core/text/layout/rich/OfficeRichTextParagraph.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

bool IsFinitePositive(double value) noexcept {
  return value > 0 && std::isfinite(value);
}

}  // namespace

OfficeRichTextParagraph::OfficeRichTextParagraph(std::vector<OfficeRichTextRun> runs,
                                                 OfficeTextAlignment alignment,
                                                 std::optional<double> lineHeight, OfficeTextPadding padding,
                                                 OfficeTextParagraphIndent indent,
                                                 std::optional<double> lineHeightFactor,
                                                 std::optional<OfficeTextParagraphLabel> label)
    : alignment_(alignment),
      lineHeight_(lineHeight),
      padding_(padding),
      indent_(indent),
      lineHeightFactor_(lineHeightFactor),
      label_(std::move(label)) {
  if (alignment < OfficeTextAlignment::Left || alignment > OfficeTextAlignment::Justify)
    throw ArgumentOutOfRangeError("alignment", "The text alignment is not defined.");
  // The test is written as a negated "greater than 0", so NaN is refused along with 0, negatives
  // and infinity.
  if (lineHeight && !IsFinitePositive(*lineHeight))
    throw ArgumentOutOfRangeError("lineHeight", "A line height must be a finite positive number.");
  if (lineHeightFactor && !IsFinitePositive(*lineHeightFactor))
    throw ArgumentOutOfRangeError("lineHeightFactor",
                                  "A line height factor must be a finite positive number.");
  if (lineHeight && lineHeightFactor)
    throw ArgumentError("Choose absolute or relative line height.", "lineHeightFactor");
  if (runs.size() > kMaxRuns) throw ArgumentError("Paragraph exceeds the shared run limit.", "runs");
  std::size_t characters = 0;
  for (const OfficeRichTextRun& run : runs) {
    // Comparing with the remaining room avoids overflow in the sum, and characters never passes
    // the limit, so the subtraction cannot wrap. After 99,990 units a run of 10 is accepted and
    // one of 11 is refused.
    if (run.Text().size() > kMaxCharacters - characters)
      throw ArgumentError("Paragraph exceeds the shared character limit.", "runs");
    characters += run.Text().size();
  }
  // The label counts as one more run, so a labelled paragraph may hold at most 4,095 runs.
  if (label_ && (label_->Run.Text().size() > kMaxCharacters - characters || runs.size() >= kMaxRuns))
    throw ArgumentError("Labelled paragraph exceeds the shared text limit.", "label");
  runs_ = std::move(runs);
}

OfficeRichTextParagraph OfficeRichTextParagraph::WithTabStops(
    std::optional<OfficeTextTabStops> tabStops) const {
  OfficeRichTextParagraph copy = *this;
  copy.tabStops_ = std::move(tabStops);
  return copy;
}

}  // namespace marlune::core::text
