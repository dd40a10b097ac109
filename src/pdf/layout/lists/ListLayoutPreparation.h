#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfListStyle.h"

namespace marlune::pdf {

// One item of a prepared list: its marker, laid out as one line in the
// marker face (fallback fonts take what the face lacks), and its wrapped text.
struct PreparedListItem {
  const PdfListItem* Item = nullptr;
  std::u16string Marker;
  PdfRunList MarkerRuns;
  RichWrapResult MarkerLine;
  double MarkerWidth = 0;
  TableCellTextLayoutPtr Text;
  // How far a centred or right-aligned list moves the item's first line in.
  double TextShift = 0;
};

// A list measured once for a content width. Points; x relative to the left margin.
struct PreparedListLayout {
  const PdfListBlock* List = nullptr;
  std::shared_ptr<const PdfListStyle> Style;
  std::vector<PreparedListItem> Items;
  PdfStandardFont MarkerFace = PdfStandardFont::Helvetica;
  double MarkerFontSize = 0;
  double MarkerWidth = 0;
  double MarkerGap = 0;
  double Indent = 0;
  double TextWidth = 0;
  double FontSize = 0;
  double Leading = 0;
  double ItemSpacing = 0;
  // The style's spacing before; a frame top drops it.
  double SpacingBefore = 0;
  double SpacingAfter = 0;
  double ContentWidth = 0;

  double TextX() const noexcept { return Indent + MarkerWidth + MarkerGap; }
  // The height of an item's line i (one leading beyond the height list).
  double LineHeight(const PreparedListItem& item, std::size_t line) const;
  // The same for line i of the text's lines.
  double LineHeight(const TableCellTextLayout& text, std::size_t line) const;
};

using PreparedListLayoutPtr = std::shared_ptr<const PreparedListLayout>;

// The list prepared for the width (through the pass's cache): style, sizes,
// leading, markers and their column, the indent (never leaving less than the
// width of "WW" for the text), every item's wrapped text.
PreparedListLayoutPtr PrepareListLayout(LayoutContext& context, const PdfListBlock& list,
                                        double contentWidth);
// Item text wrapped for the list's text column of the width (never
// narrower than "WW"), with the list's font size, leading and line spacing.
TableCellTextLayoutPtr WrapListItemText(LayoutContext& context, const PreparedListLayout& layout,
                                        const PdfRunList& runs, double textWidth);
// Drops the list's prepared layouts once it is placed.
void ForgetListLayouts(LayoutContext& context, const PdfListBlock& list);

// The list's height: the spacing before (unless at a frame top), every
// item's lines and the item spacing between them, the spacing after; the
// last item's last line fitted to the frame when precise.
double MeasurePreparedListHeight(const LayoutContext& context, const PreparedListLayout& layout,
                                 bool preciseLastItem);

// Where an item's marker is painted (x relative to the left margin).
struct ListMarkerPlacement {
  double X = 0;
  double Width = 0;
  PdfAlign Alignment = PdfAlign::Left;
};
ListMarkerPlacement GetListMarkerPlacement(const PreparedListItem& item, const PreparedListLayout& layout);

}  // namespace marlune::pdf
