#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/model/blocks/PdfListBlock.h"

namespace marlune::pdf {

// The painting of a prepared list item's lines, shared by the body flow
// and the notes. x values of the layout are measured from left (page x).

// How a painted piece of an item is marked on a tagged page: the tag of
// its marked content and the id its structure element took; untagged,
// neither, and nothing is marked.
struct ListItemMarking {
  std::u16string_view Tag;
  std::optional<std::int32_t> MarkedContentId;
};

// The item's marker beside its first line, on that line's baseline; the
// item's top baseline is given.
void PaintListItemMarker(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                         const PreparedListItem& item, const RichLine& firstLine, double topBaseline,
                         double left, const ListItemMarking& marking = {});

// Lines of the item's text in its column, width wide, from the top baseline.
struct ListItemTextPaint {
  const std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Heights = nullptr;
  double TopBaseline = 0;
  double Left = 0;
  double Width = 0;
  bool Continues = false;
  double SpacingAfter = 0;
  ListItemMarking Marking;
};
void PaintListItemText(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                       const PreparedListItem& item, const ListItemTextPaint& paint);

// On a tagged page, the item's element ("LI") under its list's ("L"), each
// registered the first time its page asks, the list's under the flow's
// semantic parent; none untagged or inside marked content opened around
// the list.
StructureElementPtr EnsureListItemStructure(LayoutContext& context, const PdfListBlock& list,
                                            const PdfListItem& item);
// The marking of one piece of the item, tagged "Lbl" or "LBody", under its
// element; empty without one.
ListItemMarking RegisterListItemPiece(LayoutContext& context, const StructureElementPtr& item,
                                      std::u16string_view tag, const void* key);

// The top baseline of an item's lines whose top is at y.
double ListItemTopBaseline(const LayoutContext& context, const PreparedListLayout& layout, double y);

}  // namespace marlune::pdf
