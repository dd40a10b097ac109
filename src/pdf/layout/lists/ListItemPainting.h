#pragma once

#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfListBlock.h"

namespace marlune::pdf {

// The painting of a prepared list item's lines, shared by the body flow
// and the notes. x values of the layout are measured from left (page x).

// The item's marker beside its first line, on that line's baseline; the
// item's top baseline is given.
void PaintListItemMarker(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                         const PreparedListItem& item, const RichLine& firstLine, double topBaseline,
                         double left);

// Lines of the item's text in its column, width wide, from the top baseline.
struct ListItemTextPaint {
  const std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Heights = nullptr;
  double TopBaseline = 0;
  double Left = 0;
  double Width = 0;
  bool Continues = false;
  double SpacingAfter = 0;
};
void PaintListItemText(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                       const PreparedListItem& item, const ListItemTextPaint& paint);

// The top baseline of an item's lines whose top is at y.
double ListItemTopBaseline(const LayoutContext& context, const PreparedListLayout& layout, double y);

}  // namespace marlune::pdf
