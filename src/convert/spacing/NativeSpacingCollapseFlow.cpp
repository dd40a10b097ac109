/*
 * Forwards blocks to an inner flow while shrinking the spacing before each paragraph-like block by
 * the spacing after of the one before it. Such a block goes through three steps in fixed order:
 * collapse its spacing before, forward it, then remember its own spacing after. Blocks that end
 * the chain are forwarded with their spacing untouched and then wipe the remembered state. Styles
 * are cloned before they are changed, so the caller's objects keep their values. The remembered
 * spacing and the leading-spacer flag are public, so code outside can change what the next block
 * collapses against.
 */
#include "convert/spacing/NativeSpacingCollapseFlow.h"

#include <algorithm>
#include <utility>

#include "convert/NativeUnits.h"
#include "core/Errors.h"

namespace marlune::convert {

NativeSpacingCollapseFlow::NativeSpacingCollapseFlow(std::shared_ptr<INativePdfFlow> inner,
                                                     bool leadingSpacer)
    : LeadingSpacer(leadingSpacer), inner_(std::move(inner)) {
  // The member is tested, not the parameter, which has already been moved from.
  if (!inner_) throw core::ArgumentNullError("inner");
}

double NativeSpacingCollapseFlow::CollapseSpacingBefore(double spacingBefore) {
  // The exchange clears the flag on the first call, whatever the spacing is. A positive spacing is
  // then written in full as a spacer, and 0 is returned so that the block does not add it again.
  if (std::exchange(LeadingSpacer, false) && spacingBefore > 0) {
    // This goes straight to the inner flow; the class's own Spacer would also clear the remembered
    // spacing.
    inner_->Spacer(spacingBefore);
    return 0;
  }
  // With nothing remembered, the spacing is kept whole.
  if (!PreviousSpacingAfter) return spacingBefore;
  // After a block with 10 points after, a spacing before of 12 keeps 2, for a gap of 12. A spacing
  // before of 6 keeps 0, for a gap of 10. The floor at 0 stops a small spacing from pulling the
  // block upwards.
  return std::max(spacingBefore - *PreviousSpacingAfter, 0.0);
}

// The leading flag is dropped too: once such a block has been written, a later spacing before is
// no longer at the start of the story.
void NativeSpacingCollapseFlow::Clear() noexcept {
  PreviousSpacingAfter.reset();
  LeadingSpacer = false;
}

void NativeSpacingCollapseFlow::ContinuedFlow(const ContentCompose& build,
                                              const ContentCompose& firstDecoration,
                                              const ContentCompose& continuedDecoration,
                                              const ContentCompose& closingDecoration,
                                              bool alwaysReserveClosingDecoration,
                                              bool continuedMayUseBottomMargin) {
  inner_->ContinuedFlow(build, firstDecoration, continuedDecoration, closingDecoration,
                        alwaysReserveClosingDecoration, continuedMayUseBottomMargin);
  Clear();
}

// The next block starts after the break with nothing remembered, so its spacing before is not
// reduced by a block on the far side.
void NativeSpacingCollapseFlow::PageBreak(bool forced) {
  inner_->PageBreak(forced);
  Clear();
}

void NativeSpacingCollapseFlow::ColumnBreak() {
  inner_->ColumnBreak();
  Clear();
}

// An explicit gap separates its neighbours, so the following block keeps its full spacing before
// on top of this height.
void NativeSpacingCollapseFlow::Spacer(double height) {
  inner_->Spacer(height);
  Clear();
}

// Only the reduced height reaches the inner flow. The remembered spacing after is not changed
// here.
void NativeSpacingCollapseFlow::ParagraphSpacingBefore(double height) {
  inner_->ParagraphSpacingBefore(CollapseSpacingBefore(height));
}

void NativeSpacingCollapseFlow::ParagraphSpacingAfter(double height) {
  // Spacing after is written in full; the overlap is taken off the next block's spacing before.
  inner_->ParagraphSpacingAfter(height);
  PreviousSpacingAfter = height;
}

void NativeSpacingCollapseFlow::HR(const pdf::PdfHorizontalRuleStylePtr& style,
                                   std::optional<double> thickness, std::optional<core::OfficeColor> color,
                                   std::optional<double> spacingBefore, std::optional<double> spacingAfter) {
  // The rule's own spacings pass through uncollapsed, and the next block does not collapse against
  // them.
  inner_->HR(style, thickness, color, spacingBefore, spacingAfter);
  Clear();
}

pdf::PdfPanelStylePtr NativeSpacingCollapseFlow::CollapsePanel(const pdf::PdfPanelStylePtr& style) {
  // Without a style the collapse step does not run, so a pending leading spacer stays pending.
  if (!style) return style;
  auto collapsed = style->Clone();
  collapsed->SetSpacingBefore(
      ConvertNativePointsToLength(CollapseSpacingBefore(style->SpacingBefore().ToPoints())));
  return collapsed;
}

void NativeSpacingCollapseFlow::Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) {
  // The argument is evaluated before the call, so a leading spacer is written ahead of the panel
  // and the collapse still sees the previous block's spacing.
  inner_->Panel(compose, CollapsePanel(style));
  PreviousSpacingAfter = style ? std::optional(style->SpacingAfter().ToPoints()) : std::nullopt;
}

void NativeSpacingCollapseFlow::PanelParagraph(const ParagraphBuild& build,
                                               const pdf::PdfPanelStylePtr& panel, pdf::PdfAlign alignment,
                                               const std::optional<core::OfficeColor>& textColor,
                                               const pdf::PdfParagraphStylePtr& style) {
  inner_->PanelParagraph(build, CollapsePanel(panel), alignment, textColor, style);
  // The paragraph's spacing after takes priority over the panel's: with 8 on the paragraph and 12
  // on the panel, the next block collapses against 8.
  if (style && style->SpacingAfter())
    PreviousSpacingAfter = style->SpacingAfter()->ToPoints();
  else
    PreviousSpacingAfter = panel ? std::optional(panel->SpacingAfter().ToPoints()) : std::nullopt;
}

void NativeSpacingCollapseFlow::Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                                          const std::optional<core::OfficeColor>& textColor,
                                          const pdf::PdfParagraphStylePtr& style) {
  // Without a style there is no spacing to collapse or remember. Only the remembered value is
  // reset, so unlike after a table or an image, a pending leading spacer survives.
  if (!style) {
    inner_->Paragraph(build, alignment, textColor, style);
    PreviousSpacingAfter.reset();
    return;
  }
  auto collapsed = style->Clone();
  const double before = CollapseSpacingBefore(style->SpacingBefore().ToPoints());
  // The style stores whole EMU.
  collapsed->SetSpacingBefore(ConvertNativePointsToLength(before));
  inner_->Paragraph(build, alignment, textColor, collapsed);
  // A style without a spacing after leaves nothing remembered, and the next block keeps its
  // spacing before whole.
  const auto& after = style->SpacingAfter();
  PreviousSpacingAfter = after ? std::optional(after->ToPoints()) : std::nullopt;
}

void NativeSpacingCollapseFlow::Heading(int level, const std::u16string& text, const ParagraphBuild& build,
                                        pdf::PdfAlign alignment,
                                        const std::optional<core::OfficeColor>& textColor,
                                        const pdf::PdfHeadingStylePtr& style) {
  if (!style) {
    inner_->Heading(level, text, build, alignment, textColor, style);
    PreviousSpacingAfter.reset();
    return;
  }
  // Same steps as for a paragraph, on the heading's own style type. The clone differs from the
  // caller's style only in its spacing before.
  auto collapsed = style->Clone();
  const double before = CollapseSpacingBefore(style->SpacingBefore().ToPoints());
  collapsed->SetSpacingBefore(ConvertNativePointsToLength(before));
  inner_->Heading(level, text, build, alignment, textColor, collapsed);
  const auto& after = style->SpacingAfter();
  PreviousSpacingAfter = after ? std::optional(after->ToPoints()) : std::nullopt;
}

void NativeSpacingCollapseFlow::Shape(const core::drawing::OfficeShape& shape,
                                      std::optional<pdf::PdfAlign> alignment,
                                      std::optional<double> spacingBefore, std::optional<double> spacingAfter,
                                      const pdf::PdfDrawingStylePtr& style,
                                      std::optional<std::u16string> linkUri,
                                      std::optional<std::u16string> linkContents) {
  // The spacings are forwarded unchanged. Clearing afterwards means that the next block does not
  // collapse against the shape's spacing after.
  inner_->Shape(shape, alignment, spacingBefore, spacingAfter, style, std::move(linkUri),
                std::move(linkContents));
  Clear();
}

void NativeSpacingCollapseFlow::Drawing(const core::drawing::OfficeDrawing& drawing,
                                        std::optional<pdf::PdfAlign> alignment,
                                        std::optional<double> spacingBefore,
                                        std::optional<double> spacingAfter,
                                        const pdf::PdfDrawingStylePtr& style,
                                        std::optional<std::u16string> linkUri,
                                        std::optional<std::u16string> linkContents) {
  // An absent spacing before stays absent rather than becoming 0, and skips the collapse step.
  // With 10 points remembered, a given 4 becomes 0.
  if (spacingBefore) spacingBefore = CollapseSpacingBefore(*spacingBefore);
  inner_->Drawing(drawing, alignment, spacingBefore, spacingAfter, style, std::move(linkUri),
                  std::move(linkContents));
  // Taken from the argument as it is; when absent, it also removes what an earlier block left.
  PreviousSpacingAfter = spacingAfter;
}

void NativeSpacingCollapseFlow::Image(const pdf::PreparedImage& image, double width, double height,
                                      std::optional<pdf::PdfAlign> alignment,
                                      const pdf::PdfImageStylePtr& style) {
  // The image style is passed on as it is, so its spacing adds to that of its neighbours instead
  // of collapsing.
  inner_->Image(image, width, height, alignment, style);
  Clear();
}

void NativeSpacingCollapseFlow::Table(const std::shared_ptr<pdf::TableBlock>& table) {
  inner_->Table(table);
  Clear();
}

void NativeSpacingCollapseFlow::TextField(const std::u16string& name, double width, double height,
                                          const std::optional<std::u16string>& value, pdf::PdfAlign alignment,
                                          double fontSize, double spacingBefore, double spacingAfter,
                                          const pdf::PdfFormFieldStylePtr& style) {
  // Spacings given to a form field are forwarded in full, and the block after it starts with
  // nothing to collapse against. The other field blocks work the same way.
  inner_->TextField(name, width, height, value, alignment, fontSize, spacingBefore, spacingAfter, style);
  Clear();
}

void NativeSpacingCollapseFlow::ChoiceField(const std::u16string& name,
                                            const std::vector<std::u16string>& options,
                                            const std::optional<std::u16string>& value, double width,
                                            double height, pdf::PdfAlign alignment, double fontSize,
                                            double spacingBefore, double spacingAfter, bool isComboBox,
                                            const pdf::PdfFormFieldStylePtr& style) {
  inner_->ChoiceField(name, options, value, width, height, alignment, fontSize, spacingBefore, spacingAfter,
                      isComboBox, style);
  Clear();
}

void NativeSpacingCollapseFlow::CheckBox(const std::u16string& name, bool checked, double size,
                                         pdf::PdfAlign alignment, double spacingBefore, double spacingAfter,
                                         const std::u16string& checkedValueName,
                                         const pdf::PdfFormFieldStylePtr& style) {
  inner_->CheckBox(name, checked, size, alignment, spacingBefore, spacingAfter, checkedValueName, style);
  Clear();
}

pdf::PdfListStylePtr NativeSpacingCollapseFlow::CollapseListStyle(const pdf::PdfListStylePtr& style) {
  // A missing list style is passed on as missing, and the leading-spacer flag is left unspent.
  if (!style) return style;
  auto collapsed = style->Clone();
  collapsed->SetSpacingBefore(
      ConvertNativePointsToLength(CollapseSpacingBefore(style->SpacingBefore().ToPoints())));
  return collapsed;
}

void NativeSpacingCollapseFlow::RememberListSpacingAfter(const pdf::PdfListStylePtr& style) {
  // Both a missing style and a style without a spacing after leave nothing remembered.
  const auto after = style ? style->SpacingAfter() : std::nullopt;
  PreviousSpacingAfter = after ? std::optional(after->ToPoints()) : std::nullopt;
}

void NativeSpacingCollapseFlow::RichNumbered(const std::vector<pdf::PdfListItemPtr>* items,
                                             pdf::PdfAlign alignment,
                                             const std::optional<core::OfficeColor>& textColor,
                                             std::int32_t startNumber, const pdf::PdfListStylePtr& style) {
  // The collapse must come before the spacing after is remembered. With 2 points remembered and a
  // list style of 6 before and 8 after, the list keeps 4 and leaves 8; in reverse order it would
  // collapse against its own 8 and keep 0.
  inner_->RichNumbered(items, alignment, textColor, startNumber, CollapseListStyle(style));
  RememberListSpacingAfter(style);
}

void NativeSpacingCollapseFlow::RichBullets(const std::vector<pdf::PdfListItemPtr>* items,
                                            pdf::PdfAlign alignment,
                                            const std::optional<core::OfficeColor>& textColor,
                                            const pdf::PdfListStylePtr& style) {
  inner_->RichBullets(items, alignment, textColor, CollapseListStyle(style));
  // The caller's style can be read here because the collapse changed only a copy.
  RememberListSpacingAfter(style);
}

}  // namespace marlune::convert
