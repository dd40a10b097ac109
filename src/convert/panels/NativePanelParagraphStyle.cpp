/*
 * Divides the spacing after between a panel and the paragraph inside it, working on a clone of the
 * paragraph's style.
 */
#include "convert/panels/NativePanelParagraphStyle.h"

#include <algorithm>

namespace marlune::convert {

pdf::PdfParagraphStylePtr CreateNativePanelParagraphStyle(const pdf::PdfParagraphStylePtr& paragraph,
                                                          const pdf::PdfPanelStylePtr& panel) {
  if (!paragraph) return nullptr;
  auto style = paragraph->Clone();
  style->SetSpacingBefore(core::OfficeLength());
  core::OfficeLength after;
  if (panel) {
    const std::int64_t own = paragraph->SpacingAfter() ? paragraph->SpacingAfter()->Emu() : 0;
    // The clamp keeps the remainder from going negative: 10 pt of its own less the panel's 6 pt
    // leaves 4 pt, while 4 pt less 6 pt leaves 0.
    after = core::OfficeLength(std::max<std::int64_t>(own - panel->SpacingAfter().Emu(), 0));
  }
  style->SetSpacingAfter(after);
  return style;
}

}  // namespace marlune::convert
