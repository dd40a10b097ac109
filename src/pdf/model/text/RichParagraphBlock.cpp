/*
 * Builds paragraph blocks from a run list, from an existing paragraph or as a changed copy of
 * another block. The constructors and WithStyle clone the style they are given, so later edits to
 * the caller's style do not reach the block. Run lists are copied only by the first constructor;
 * the other ways share them.
 */
#include "pdf/model/text/RichParagraphBlock.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

PdfParagraphStylePtr CloneOrNone(const PdfParagraphStylePtr& style) {
  return style ? style->Clone() : nullptr;
}

}  // namespace

RichParagraphBlock::RichParagraphBlock(const PdfRunList* runs, PdfAlign align,
                                       std::optional<core::OfficeColor> color,
                                       const PdfParagraphStylePtr& style)
    : IPdfBlock(kKind) {
  // Tested first, because the list is dereferenced below.
  if (runs == nullptr) PdfArgument::ThrowNull("runs");
  align_ = ValidateParagraphAlign(align, "Paragraph", "align");
  runs_ = std::make_shared<const PdfRunList>(*runs);
  color_ = std::move(color);
  style_ = CloneOrNone(style);
}

RichParagraphBlock::RichParagraphBlock(const std::shared_ptr<PdfParagraph>& paragraph,
                                       const PdfParagraphStylePtr& style)
    : IPdfBlock(kKind) {
  PdfArgument::NotNull(paragraph, "paragraph");
  // Alignment and colour are read once here, whereas the run list stays the paragraph's own.
  runs_ = paragraph->Runs();
  sourceParagraph_ = paragraph;
  align_ = paragraph->Align();
  color_ = paragraph->Color();
  style_ = CloneOrNone(style);
}

std::shared_ptr<RichParagraphBlock> RichParagraphBlock::ForSnapshot(std::shared_ptr<const PdfRunList> runs,
                                                                    PdfAlign align,
                                                                    std::optional<core::OfficeColor> color) {
  // The default constructor is private, so make_shared cannot reach it. Style and source paragraph
  // stay null and the structure type stays "P".
  std::shared_ptr<RichParagraphBlock> block(new RichParagraphBlock());
  block->runs_ = std::move(PdfArgument::NotNull(runs, "runs"));
  block->align_ = ValidateParagraphAlign(align, "Paragraph", "align");
  block->color_ = std::move(color);
  return block;
}

std::shared_ptr<RichParagraphBlock> RichParagraphBlock::WithStyle(const PdfParagraphStylePtr& style) const {
  std::shared_ptr<RichParagraphBlock> block(new RichParagraphBlock(*this));
  block->style_ = CloneOrNone(style);
  return block;
}

std::shared_ptr<RichParagraphBlock> RichParagraphBlock::WithStructureType(std::u16string type) const {
  // The member-wise copy shares the style object with this block, where WithStyle would put a
  // fresh clone in its place.
  std::shared_ptr<RichParagraphBlock> block(new RichParagraphBlock(*this));
  block->structureType_ = std::move(type);
  return block;
}

}  // namespace marlune::pdf
