#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

// A paragraph of runs with its own copy of a paragraph style (or none: the
// layout's defaults apply).
class RichParagraphBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::RichParagraph;

  // Copies the runs; clones the style.
  RichParagraphBlock(const PdfRunList* runs, PdfAlign align, std::optional<core::OfficeColor> color,
                     const PdfParagraphStylePtr& style);
  // Shares the paragraph's own run list.
  RichParagraphBlock(const std::shared_ptr<PdfParagraph>& paragraph, const PdfParagraphStylePtr& style);
  // Over the given list without copying it, and without style.
  static std::shared_ptr<RichParagraphBlock> ForSnapshot(std::shared_ptr<const PdfRunList> runs,
                                                         PdfAlign align,
                                                         std::optional<core::OfficeColor> color);

  const PdfRunList& Runs() const noexcept { return *runs_; }
  const PdfParagraphStylePtr& Style() const noexcept { return style_; }
  const std::shared_ptr<PdfParagraph>& SourceParagraph() const noexcept { return sourceParagraph_; }
  const std::u16string& StructureType() const noexcept { return structureType_; }
  PdfAlign Align() const noexcept { return align_; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }

  // The same runs, source, alignment, colour and structure type with a clone
  // of the given style (or none).
  std::shared_ptr<RichParagraphBlock> WithStyle(const PdfParagraphStylePtr& style) const;
  // The same block under another structure type ("P" by default).
  std::shared_ptr<RichParagraphBlock> WithStructureType(std::u16string type) const;

 private:
  RichParagraphBlock() : IPdfBlock(kKind) {}

  std::shared_ptr<const PdfRunList> runs_;
  PdfParagraphStylePtr style_;
  std::shared_ptr<PdfParagraph> sourceParagraph_;
  std::u16string structureType_ = u"P";
  PdfAlign align_ = PdfAlign::Left;
  std::optional<core::OfficeColor> color_;
};

}  // namespace marlune::pdf
