/*
 * Turns margin XML or a cell's own margins into a padding object, and lays one padding over
 * another side by side. An unset side means that nothing was declared there, which lets a merge
 * show the value beneath. A null pointer stands for a padding with no side set, so callers can
 * pass results straight into the merge.
 */
#include "convert/tables/cells/NativeCellPaddings.h"

#include "convert/NativeUnits.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

std::optional<core::OfficeLength> ReadSide(pugi::xml_node margins, NativeBorderEdge edge) {
  const auto points = ConvertNativeTwipsToPoints(ox::Attribute(GetNativeBorderEdge(margins, edge), w::wAttr));
  if (!points) return std::nullopt;
  return core::OfficeLength::FromPoints(*points);
}

}  // namespace

NativeCellPaddingPtr CreateNativeConditionalTableCellPadding(pugi::xml_node margins) {
  if (!margins) return nullptr;
  const auto top = ReadSide(margins, NativeBorderEdge::Top);
  const auto bottom = ReadSide(margins, NativeBorderEdge::Bottom);
  const auto left = ReadSide(margins, NativeBorderEdge::Left);
  const auto right = ReadSide(margins, NativeBorderEdge::Right);
  if (!top && !bottom && !left && !right) return nullptr;
  auto padding = std::make_shared<pdf::PdfCellPadding>();
  padding->SetTop(top);
  padding->SetBottom(bottom);
  padding->SetLeft(left);
  padding->SetRight(right);
  return padding;
}

NativeCellPaddingPtr CreateNativeTableCellPadding(const word::WordTableCell& cell) {
  // Twenty twips make a point, so 108 becomes 5.4. A negative margin turns into an unset side, but
  // 0 stays a real value.
  auto side = [](const std::optional<core::OfficeLength>& margin) -> std::optional<core::OfficeLength> {
    if (!margin || margin->ToTwips() < 0) return std::nullopt;
    return core::OfficeLength::FromPoints(static_cast<double>(margin->ToTwips()) / 20.0);
  };
  const auto top = side(cell.MarginTop());
  const auto bottom = side(cell.MarginBottom());
  const auto left = side(cell.MarginLeft());
  const auto right = side(cell.MarginRight());
  // This tests presence, not size: a cell whose only margin is 0 still gets a padding, and that 0
  // overrides in a merge.
  if (!top && !bottom && !left && !right) return nullptr;
  auto padding = std::make_shared<pdf::PdfCellPadding>();
  padding->SetTop(top);
  padding->SetBottom(bottom);
  padding->SetLeft(left);
  padding->SetRight(right);
  return padding;
}

NativeCellPaddingPtr MergeNativeCellPadding(const NativeCellPaddingPtr& existing,
                                            const NativeCellPaddingPtr& overlay) {
  // The overlay is shared here, not copied, and may itself be null.
  if (!existing) return overlay;
  if (!overlay) return existing->Clone();
  auto merged = std::make_shared<pdf::PdfCellPadding>();
  // Each side is chosen alone: left 0 over left 5.4 and right 5.4 gives left 0, right 5.4.
  merged->SetTop(overlay->Top() ? overlay->Top() : existing->Top());
  merged->SetBottom(overlay->Bottom() ? overlay->Bottom() : existing->Bottom());
  merged->SetLeft(overlay->Left() ? overlay->Left() : existing->Left());
  merged->SetRight(overlay->Right() ? overlay->Right() : existing->Right());
  return merged;
}

std::optional<pdf::PdfCellVerticalAlign> MapNativeNullableCellVerticalAlign(
    std::optional<std::string_view> value) {
  // No value stays distinct from top, so the caller can tell an undeclared alignment from a
  // declared one.
  if (!value) return std::nullopt;
  if (*value == "center") return pdf::PdfCellVerticalAlign::Middle;
  if (*value == "bottom") return pdf::PdfCellVerticalAlign::Bottom;
  return pdf::PdfCellVerticalAlign::Top;
}

}  // namespace marlune::convert
