/*
 * Fills in the padding that cells of a table get by default, in layers written one over the other
 * into the same style. Fallback values go in first, then the padding of the table style, then the
 * table's own margins. A side that a layer doesn't give keeps what the layer before it left, so
 * the order decides which value wins.
 */
#include "convert/tables/cells/NativeTableCellMargins.h"

#include "convert/NativeUnits.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Keeps a missing margin apart from a margin of 0, which is a real value and replaces the earlier
// layer.
std::optional<core::OfficeLength> Length(const std::optional<double>& points) {
  if (!points) return std::nullopt;
  return core::OfficeLength::FromPoints(*points);
}

// A left or right margin: 32-bit twips, not negative.
std::optional<double> ReadIntegerMargin(pugi::xml_node margin) {
  const auto value = ParseNativeTwips(ox::Attribute(margin, w::wAttr));
  // The range is checked before the cast to 32 bits, which could turn a larger number into another
  // width. For example, 108 twips give 5.4 points.
  if (!value || *value < 0 || *value > INT32_MAX) return std::nullopt;
  return ConvertNativeTwipsToPoints(static_cast<std::int32_t>(*value));
}

}  // namespace

void ApplyNativeTableDefaultCellMargins(pugi::xml_node table, pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults,
                                        bool keepConfiguredMargins) {
  // The flag holds back only these fallbacks; the two later layers still replace configured sides.
  if (!keepConfiguredMargins) {
    if (!style.CellPaddingTop()) style.SetCellPaddingTop(core::OfficeLength(0));
    if (!style.CellPaddingBottom()) style.SetCellPaddingBottom(core::OfficeLength(0));
    if (!style.CellPaddingLeft()) style.SetCellPaddingLeft(core::OfficeLength::FromPoints(5.4));
    if (!style.CellPaddingRight()) style.SetCellPaddingRight(core::OfficeLength::FromPoints(5.4));
  }
  if (const auto& padding = defaults.CellPadding) {
    if (padding->Top()) style.SetCellPaddingTop(padding->Top());
    if (padding->Bottom()) style.SetCellPaddingBottom(padding->Bottom());
    if (padding->Left()) style.SetCellPaddingLeft(padding->Left());
    if (padding->Right()) style.SetCellPaddingRight(padding->Right());
  }
  const pugi::xml_node margins = ox::FirstChild(ox::FirstChild(table, w::tblPr), ox::QName{"w:tblCellMar"});
  if (!margins) return;
  const auto text = [&](ox::QName side) {
    return Length(ConvertNativeTwipsToPoints(ox::Attribute(ox::FirstChild(margins, side), w::wAttr)));
  };
  if (auto top = text(w::top)) style.SetCellPaddingTop(top);
  if (auto bottom = text(w::bottom)) style.SetCellPaddingBottom(bottom);
  // A rejected left or right value comes back empty, so the side keeps its earlier padding.
  if (auto left = Length(ReadIntegerMargin(ox::FirstChild(margins, w::left)))) style.SetCellPaddingLeft(left);
  if (auto right = Length(ReadIntegerMargin(ox::FirstChild(margins, w::right))))
    style.SetCellPaddingRight(right);
}

}  // namespace marlune::convert
