#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// A heading paragraph of level 1 to 9: it feeds the outline, keeps with the
// next block by default and may carry one link over its lines.
class HeadingBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Heading;
  static constexpr int kMinimumLevel = 1;
  static constexpr int kMaximumLevel = 9;

  // Checks level, text, alignment and link before anything is kept; copies
  // the runs (none: the layout makes one run of the text) and clones the
  // style.
  HeadingBlock(int level, const std::optional<std::u16string>& text, PdfAlign align = PdfAlign::Left,
               std::optional<core::OfficeColor> color = {}, std::optional<std::u16string> linkUri = {},
               std::optional<std::u16string> linkDestinationName = {},
               std::optional<std::u16string> linkContents = {}, const PdfHeadingStylePtr& style = nullptr,
               const PdfRunList* runs = nullptr, bool excludeFromOutline = false);

  int Level() const noexcept { return level_; }
  const std::u16string& Text() const noexcept { return text_; }
  // Null when the heading carries no runs of its own.
  const std::shared_ptr<const PdfRunList>& Runs() const noexcept { return runs_; }
  PdfAlign Align() const noexcept { return align_; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::u16string>& LinkDestinationName() const noexcept { return linkDestinationName_; }
  // The given contents, else the text, whenever a link target is present.
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }
  const PdfHeadingStylePtr& Style() const noexcept { return style_; }
  // The heading records no outline entry even when the options ask for them.
  bool ExcludeFromOutline() const noexcept { return excludeFromOutline_; }

 private:
  int level_;
  std::u16string text_;
  std::shared_ptr<const PdfRunList> runs_;
  PdfAlign align_;
  std::optional<core::OfficeColor> color_;
  std::optional<std::u16string> linkUri_;
  std::optional<std::u16string> linkDestinationName_;
  std::optional<std::u16string> linkContents_;
  PdfHeadingStylePtr style_;
  bool excludeFromOutline_;
};

}  // namespace marlune::pdf
