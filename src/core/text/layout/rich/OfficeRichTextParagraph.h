#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text/layout/OfficeTextAlignment.h"
#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/layout/rich/OfficeRichTextHyphenation.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"

namespace marlune::core::text {

// What separates a list label from its paragraph's text.
enum class OfficeTextLabelSuffix : std::int32_t { Tab = 0, Space = 1, Nothing = 2 };

// A paragraph's list label (bullet or number): its text in its own style and
// the box it is placed in, in points before scaling.
struct OfficeTextParagraphLabel {
  OfficeRichTextRun Run;
  double Position = 0;
  // Right ends the label at the end of its box (or at Position without a
  // box), Center centres it, anything else starts it at the box's start.
  OfficeTextAlignment Alignment = OfficeTextAlignment::Left;
  std::optional<double> BoxWidth;
  double MinimumGap = 0;
  OfficeTextLabelSuffix Suffix = OfficeTextLabelSuffix::Tab;
  // Where the text after a tab starts; none: the first line's start.
  std::optional<double> TabPosition;
};

// Runs grouped with paragraph settings. The runs are bounded so that later
// layout work is: at most 4,096 of them and 100,000 UTF-16 units in all,
// a label's text included. Immutable; WithTabStops builds a copy.
class OfficeRichTextParagraph {
 public:
  static constexpr std::size_t kMaxRuns = 4096;
  static constexpr std::size_t kMaxCharacters = 100'000;

  // Errors, in order: "alignment" undefined, "lineHeight" and
  // "lineHeightFactor" not finite positive numbers, both given, then the run
  // and character limits ("runs") and the labelled limit ("label").
  OfficeRichTextParagraph(std::vector<OfficeRichTextRun> runs, OfficeTextAlignment alignment,
                          std::optional<double> lineHeight = std::nullopt, OfficeTextPadding padding = {},
                          OfficeTextParagraphIndent indent = {},
                          std::optional<double> lineHeightFactor = std::nullopt,
                          std::optional<OfficeTextParagraphLabel> label = std::nullopt);

  const std::vector<OfficeRichTextRun>& Runs() const noexcept { return runs_; }
  OfficeTextAlignment Alignment() const noexcept { return alignment_; }
  const std::optional<double>& LineHeight() const noexcept { return lineHeight_; }
  const std::optional<double>& LineHeightFactor() const noexcept { return lineHeightFactor_; }
  const OfficeTextPadding& Padding() const noexcept { return padding_; }
  const OfficeTextParagraphIndent& Indent() const noexcept { return indent_; }
  const std::optional<OfficeTextParagraphLabel>& Label() const noexcept { return label_; }
  const std::optional<OfficeTextTabStops>& TabStops() const noexcept { return tabStops_; }

  OfficeRichTextParagraph WithTabStops(std::optional<OfficeTextTabStops> tabStops) const;

  // With Justify alignment, justify the last line too.
  bool JustifyLastLine = false;
  // Place the lines with the fonts' ascent and descent.
  bool UsePublisherLineGeometry = false;
  // Measure with the publisher-context measurement.
  bool UsePublisherContext = false;
  bool HyphenationEnabled = true;
  bool HyphenationSuppressed = false;
  // Automatic hyphenation settings, or none.
  std::optional<OfficeRichTextHyphenation> Hyphenation;

  // What the layout engine hyphenates with: Hyphenation while hyphenation
  // is enabled and not suppressed, else none.
  const OfficeRichTextHyphenation* EffectiveHyphenation() const noexcept {
    return Hyphenation && HyphenationEnabled && !HyphenationSuppressed ? &*Hyphenation : nullptr;
  }

 private:
  std::vector<OfficeRichTextRun> runs_;
  OfficeTextAlignment alignment_;
  std::optional<double> lineHeight_;
  OfficeTextPadding padding_;
  OfficeTextParagraphIndent indent_;
  std::optional<double> lineHeightFactor_;
  std::optional<OfficeTextParagraphLabel> label_;
  std::optional<OfficeTextTabStops> tabStops_;
};

}  // namespace marlune::core::text
