/*
 * Builds a plain panel from a block list; the style is cloned, so later changes to the caller's do
 * not reach it, and a given style overrides the default switch.
 */
#include "pdf/model/blocks/ContainerBlock.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

ContainerBlock::ContainerBlock(const PdfBlockList* blocks, bool useDefaultPanelStyle,
                               const PdfPanelStylePtr& style)
    : IPdfBlock(kKind) {
  if (blocks == nullptr) PdfArgument::ThrowNull("blocks");
  blocks_ = *blocks;
  style_ = style ? style->Clone() : std::make_shared<PdfPanelStyle>();
  usesDefaultPanelStyle_ = !style && useDefaultPanelStyle;
}

}  // namespace marlune::pdf
