/*
 * Supplies block instances with distinct ids and translates a block kind into its class name. Both
 * work without a block at hand: the ids come from one counter shared by the whole process, the
 * names from a fixed table.
 */
#include "pdf/model/blocks/IPdfBlock.h"

#include <array>
#include <atomic>

namespace marlune::pdf {

std::uint64_t IPdfBlock::NextInstanceId() noexcept {
  // Counting starts at 1, which leaves 0 unused. The atomic increment alone keeps two threads from
  // getting the same id; relaxed order is enough because no other data is published through the
  // counter.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The names are found by position, so they must stand in the order of the enum's values, and a new
// kind needs its name at the matching place. Index 0 gives RichParagraphBlock and 24
// RunningContentSectionBlock. The views point at string literals and stay valid for the whole run.
std::string_view BlockClassName(PdfBlockKind kind) noexcept {
  static constexpr std::array<std::string_view, 25> kNames{"RichParagraphBlock",
                                                           "HeadingBlock",
                                                           "BulletListBlock",
                                                           "NumberedListBlock",
                                                           "TableBlock",
                                                           "RowBlock",
                                                           "TableOfContentsBlock",
                                                           "ImageBlock",
                                                           "DrawingBlock",
                                                           "ShapeBlock",
                                                           "CheckBoxBlock",
                                                           "ChoiceFieldBlock",
                                                           "TextFieldBlock",
                                                           "BookmarkBlock",
                                                           "SpacerBlock",
                                                           "PageBreakBlock",
                                                           "ColumnBreakBlock",
                                                           "HorizontalRuleBlock",
                                                           "PageBlock",
                                                           "ContainerBlock",
                                                           "MultiColumnBlock",
                                                           "SemanticBlock",
                                                           "PdfCanvasBlock",
                                                           "ContinuedFlowBlock",
                                                           "RunningContentSectionBlock"};
  const auto index = static_cast<std::size_t>(kind);
  // A value past the table, such as 25, gets the base class name instead of reading out of bounds.
  return index < kNames.size() ? kNames[index] : std::string_view("IPdfBlock");
}

}  // namespace marlune::pdf
