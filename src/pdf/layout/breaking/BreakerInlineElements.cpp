// Inline elements in the breaker: a picture, rule or box is one item that
// never breaks. It takes the pending separators with it, moves to the next
// line when it does not fit after them, and a rule takes whatever width
// its line leaves it.
#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/breaking/RichRunLineBreakerState.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/TabStops.h"
#include "pdf/layout/paragraphs/InlineElementFit.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {

namespace {

// Elements are measured in whole EMUs: a width that rounding puts a hair
// past the line still fits.
constexpr double kElementTolerance = 0.001;

// A picture that may overflow its frame stands out of its line instead.
void RefuseWiderElement(const PdfInlineElement& element, double width, double available) {
  const auto* image = dynamic_cast<const PdfInlineImage*>(&element);
  if (image != nullptr && image->AllowFrameOverflow()) return;
  if (width > available + kElementTolerance)
    throw core::ArgumentError("Inline element width exceeds the available paragraph width.", "runs");
}

}  // namespace

double RichRunLineBreakerState::InlineRuleWidth() const {
  if (lines_.size() == 1) {
    if (request_.FirstLineRuleWidth) return *request_.FirstLineRuleWidth;
  }
  return request_.RuleWidth.value_or(CurrentMaxWidth());
}

void RichRunLineBreakerState::ProcessInlineElement() {
  std::shared_ptr<const PdfInlineElement> element = style_.Run->InlineElement();
  longTokenMode_ = false;
  double width = element->Width().ToPoints();

  double fitHeight = RunLineHeight(style_.Size);
  if (style_.BoxInline) {
    const double height = element->Height().ToPoints();
    const double offset = element->BaselineOffset().ToPoints();
    const double ascender = GetAscenderForOptions(request_.Font, options_, request_.FontSize);
    const double descender = GetDescenderForOptions(request_.Font, options_, request_.FontSize);
    fitHeight = std::max(ascender, height + offset) + std::max(descender, -offset);
    if (request_.LineSpacing && request_.LineSpacing->FontLineBoxMultiplier())
      fitHeight = std::max(request_.LineHeight, style_.InlineMetrics.Ascent + style_.InlineMetrics.Descent);
  }
  PrepareLineFrame(true, nullptr, width, fitHeight);
  RefuseWiderElement(*element, width, CurrentMaxWidth());

  // A tab before the element aligns the field the element starts.
  BreakerTabField field;
  field.Width = width;
  if ((tabBuffered_ && (AlignsCompleteTabField(EffectiveTabAlignment()) || hasAlignedStops_)) ||
      BufferedTabNeedsFieldMeasurement())
    field = MeasureTabField(style_.Index, 0);
  if (tabBuffered_) {
    ResolvePendingLeadingTabForCurrentLine(u"", &field);
    RevalidateLeadingTabFrame(u"", &field);
  }
  ResolveBufferedTab(u"", &field);

  const bool lineHasSegments = !CurrentLine().Segments.empty();
  const bool keepsLeading = mode_ == PdfTextWhitespaceMode::Preserve;
  double leading = lineHasSegments || keepsLeading || tabBuffered_ ? pendingLeading_ : 0;
  if (lineHasSegments || (keepsLeading && separatorPending_)) {
    if (MinimumCandidateWidth(width + lineWidth_ + leading) > CurrentMaxWidth() + kElementTolerance) {
      if (separatorPending_) MarkRichLineTextSeparator(CurrentLine());
      StartNewLine(false);
      PrepareLineFrame(true, nullptr, width, fitHeight);
      // The next line may be narrower than the one the element was measured on.
      RefuseWiderElement(*element, width, CurrentMaxWidth());
      if (!tabBuffered_) {
        leading = 0;
        ResetPendingLeading();
      }
    }
  }
  if (preserve_ && !tabBuffered_ && retained_.Count() > 0) {
    // Preserved spaces stand as fragments of their own before the element;
    // where they do not count they are dropped.
    if (leading > 0) AppendRetainedSpaceFragments(leading, false);
    leading = 0;
    ResetPendingLeading();
  }

  if (const auto rule = std::dynamic_pointer_cast<const PdfInlineRule>(element)) {
    const double available = std::min(CurrentMaxWidth(), InlineRuleWidth()) - lineWidth_ - leading;
    element = ResolveInlineRule(rule, request_.MeasureMode, available);
    width = element->Width().ToPoints();
  }

  AppendTokenSegment(std::u16string(), width, 0, leading, std::move(element));
  if (style_.BoxInline)
    RegisterLineMetrics();
  else
    RegisterLineHeight(style_.Size);
}

}  // namespace marlune::pdf
