/*
 * Turns a border edge of a table or cell element into the pieces of a PDF cell border. An edge is
 * first looked up by position, then tested for visibility, and only a visible one gets a side with
 * its colour, width, dash and line style. A hidden side is a separate object rather than a null
 * pointer, so callers can tell a side switched off from one never given. The two accessors at the
 * end map a PDF edge to the matching member of a border.
 */
#include "convert/tables/cells/NativeCellBorderSides.h"

#include "convert/NativeColor.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kEnd{"w:end"};
constexpr ox::QName kInsideH{"w:insideH"};
constexpr ox::QName kInsideV{"w:insideV"};

// The fallback counts only when the first name is absent: a w:left of "nil" still wins over a
// visible w:start.
pugi::xml_node FirstOf(pugi::xml_node container, ox::QName name, ox::QName fallback) {
  pugi::xml_node found = ox::FirstChild(container, name);
  return found ? found : ox::FirstChild(container, fallback);
}

}  // namespace

pugi::xml_node GetNativeBorderEdge(pugi::xml_node container, NativeBorderEdge edge) {
  switch (edge) {
    case NativeBorderEdge::Top:
      return ox::FirstChild(container, w::top);
    case NativeBorderEdge::Left:
      return FirstOf(container, w::left, w::start);
    case NativeBorderEdge::Bottom:
      return ox::FirstChild(container, w::bottom);
    case NativeBorderEdge::Right:
      return FirstOf(container, w::right, kEnd);
    case NativeBorderEdge::InsideH:
      return ox::FirstChild(container, kInsideH);
    case NativeBorderEdge::InsideV:
      return ox::FirstChild(container, kInsideV);
  }
  // Reached only with a value outside the enum; the caller then gets a null node, as for a missing
  // edge.
  return {};
}

// An edge element without a w:val does not draw, whatever its w:sz or w:color say.
bool IsNativeVisibleBorderEdge(pugi::xml_node edge) {
  const auto style = ox::Attribute(edge, w::val);
  return style && *style != "nil" && *style != "none";
}

pdf::PdfCellBorderDashStyle ToNativeBorderDashStyle(std::optional<std::string_view> style) {
  if (!style) return pdf::PdfCellBorderDashStyle::Solid;
  if (*style == "dotDash" || *style == "dotDotDash" || *style == "dashDotStroked") {
    return pdf::PdfCellBorderDashStyle::DashDot;
  }
  if (*style == "dashed" || *style == "dashSmallGap") return pdf::PdfCellBorderDashStyle::Dashed;
  if (*style == "dotted") return pdf::PdfCellBorderDashStyle::Dotted;
  return pdf::PdfCellBorderDashStyle::Solid;
}

pdf::PdfCellBorderLineStyle ToNativeBorderLineStyle(std::optional<std::string_view> style) {
  // An empty optional compares unequal to "double", so a missing style gives a single line without
  // a check of its own.
  return style == "double" ? pdf::PdfCellBorderLineStyle::Double : pdf::PdfCellBorderLineStyle::Single;
}

std::int64_t ReadNativeBorderEighths(pugi::xml_node edge) {
  const auto size = ox::Attribute(edge, w::sz);
  const auto parsed = size ? core::text::ParseInt64(*size) : std::nullopt;
  // Text that does not parse, a negative number and one above the 32-bit signed maximum all become
  // 4, half a point. An explicit 0 is in range and stays 0.
  return parsed && *parsed >= 0 && *parsed <= 0x7FFFFFFF ? *parsed : 4;
}

pdf::PdfCellBorderSidePtr CreateNativeCellBorderSide(pugi::xml_node edge) {
  if (!IsNativeVisibleBorderEdge(edge)) return nullptr;
  const auto style = ox::Attribute(edge, w::val);
  auto side = std::make_shared<pdf::PdfCellBorderSide>();
  const auto color = NormalizeNativeBorderColor(ox::Attribute(edge, w::color));
  side->Color = ParseNativeColor(color).value_or(core::OfficeColor(0, 0, 0));
  // An eighth of a point is 0.125: a w:sz of 12 gives 1.5 points.
  side->SetWidth(core::OfficeLength::FromPoints(static_cast<double>(ReadNativeBorderEighths(edge)) * 0.125));
  side->DashStyle = ToNativeBorderDashStyle(style);
  side->LineStyle = ToNativeBorderLineStyle(style);
  return side;
}

pdf::PdfCellBorderSidePtr NativeHiddenCellBorderSide() {
  auto side = std::make_shared<pdf::PdfCellBorderSide>();
  // No colour and no width are exactly what IsNativeHiddenCellBorderSide tests, so the two
  // functions must change together.
  side->Color.reset();
  side->SetWidth(core::OfficeLength(0));
  return side;
}

// A null pointer is not hidden: it means that there is no side at all.
bool IsNativeHiddenCellBorderSide(const pdf::PdfCellBorderSide* side) {
  return side != nullptr && !side->Color && side->Width().Emu() <= 0;
}

// Returns the border's own pointer by reference, so assigning to it replaces the side. The
// reference must not outlive the border. Any value besides the three named ones yields the left
// side.
pdf::PdfCellBorderSidePtr& NativeCellBorderSideAt(pdf::PdfCellBorder& border, pdf::PdfCellBorderEdge edge) {
  switch (edge) {
    case pdf::PdfCellBorderEdge::Top:
      return border.Top;
    case pdf::PdfCellBorderEdge::Right:
      return border.Right;
    case pdf::PdfCellBorderEdge::Bottom:
      return border.Bottom;
    default:
      return border.Left;
  }
}

bool& NativeCellBorderShowAt(pdf::PdfCellBorder& border, pdf::PdfCellBorderEdge edge) {
  switch (edge) {
    case pdf::PdfCellBorderEdge::Top:
      return border.ShowTop;
    case pdf::PdfCellBorderEdge::Right:
      return border.ShowRight;
    case pdf::PdfCellBorderEdge::Bottom:
      return border.ShowBottom;
    default:
      return border.ShowLeft;
  }
}

}  // namespace marlune::convert
