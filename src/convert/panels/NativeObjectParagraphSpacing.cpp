/*
 * Holds a paragraph's objects as callbacks until Complete() runs them, in the order added, against
 * a column flow inside one panel. Spacing, keep-with-next and anchored pictures come from the
 * paragraph's style, so that style must not be null once an object is gathered.
 */
#include "convert/panels/NativeObjectParagraphSpacing.h"

#include <algorithm>

#include "convert/columns/NativePdfColumnFlow.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::convert {

NativeObjectParagraphSpacing::NativeObjectParagraphSpacing(double lineHeight, INativePdfFlow& flow,
                                                           pdf::PdfParagraphStylePtr style)
    : lineHeight_(lineHeight), flow_(flow), style_(std::move(style)) {}

// The list is not cleared, so a second call would write the same objects again.
bool NativeObjectParagraphSpacing::Complete() {
  if (objects_.empty()) return false;
  auto panel = std::make_shared<pdf::PdfPanelStyle>();
  panel->SetPaddingX(core::OfficeLength());
  panel->SetPaddingY(core::OfficeLength());
  panel->SetBorderWidth(core::OfficeLength());
  panel->SetSpacingBefore(style_->SpacingBefore());
  panel->SetSpacingAfter(style_->SpacingAfter().value_or(core::OfficeLength()));
  panel->KeepWithNext = style_->KeepWithNext();
  // Pictures anchored to the paragraph land where its objects do.
  panel->AnchoredCanvas = style_->AnchoredCanvas();
  panel->SetMinimumContentHeight(lineHeight_);
  // One object in the line is enough to anchor all the content to the bottom, even beside several
  // placed out of line.
  panel->AnchorContentToBottom =
      std::ranges::any_of(objects_, [](const DeferredObject& object) { return !object.PlacedOutOfLine; });
  const pdf::PdfPageSize pageSize = flow_.PageSize();
  flow_.Panel(
      [&](pdf::PdfContentBuilder& content) {
        // The callback uses pageSize and this object by reference, so it relies on Panel running
        // it before returning.
        NativePdfColumnFlow column(content, pageSize);
        for (const DeferredObject& object : objects_) object.Action(column);
      },
      panel);
  return true;
}

}  // namespace marlune::convert
