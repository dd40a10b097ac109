/*
 * Reads and writes the borders stored under one cell's w:tcPr/w:tcBorders, and puts the children
 * of a w:tcPr into schema order. Readers start from the w:tcPr cached in the cell and create
 * nothing. Setters go through EnsureSide, which refuses diagonals before it touches the tree, and
 * then through EnsureBorders, which makes the missing parents and refreshes the cell's cache so
 * that later reads see them. Each setter then changes its own attribute on the side element and
 * leaves the others as they were.
 */
#include "word/tables/WordTableCellBorder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/paragraphs/values/Helpers.h"
#include "word/paragraphs/values/WordBorderLengths.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/tables/WordTableCell.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

ox::QName SideName(WordTableCellBorder::Side side) {
  switch (side) {
    case WordTableCellBorder::Side::Left:
      return names::w::left;
    case WordTableCellBorder::Side::Right:
      return names::w::right;
    case WordTableCellBorder::Side::Top:
      return names::w::top;
    case WordTableCellBorder::Side::Bottom:
      return names::w::bottom;
    case WordTableCellBorder::Side::TopLeftToBottomRight:
      return names::w::tl2br;
    case WordTableCellBorder::Side::TopRightToBottomLeft:
      return names::w::tr2bl;
  }
  // Reached only by a value outside the enumerators.
  return names::w::left;
}

// CT_TcBorders in schema order.
const std::initializer_list<ox::QName> kBorderOrder = {{"w:top"},   {"w:start"}, {"w:left"},    {"w:bottom"},
                                                       {"w:end"},   {"w:right"}, {"w:insideH"}, {"w:insideV"},
                                                       {"w:tl2br"}, {"w:tr2bl"}};

// The index of a name is the rank GetOrder returns: w:cnfStyle is 0, w:tcBorders 5 and
// w:tcPrChange 16. A new name must go in at its schema position, not at the end.
constexpr const char* kCellPropertyOrder[] = {
    "w:cnfStyle", "w:tcW",     "w:gridSpan", "w:hMerge",        "w:vMerge",    "w:tcBorders",
    "w:shd",      "w:noWrap",  "w:tcMar",    "w:textDirection", "w:tcFitText", "w:vAlign",
    "w:hideMark", "w:cellIns", "w:cellDel",  "w:cellMerge",     "w:tcPrChange"};

// None removes the attribute instead of writing an empty one. The element itself stays, even when
// it has no attributes left.
void SetOrRemove(pugi::xml_node element, ox::QName attribute, std::optional<std::string> value) {
  if (value) {
    ox::SetAttribute(element, attribute, *value);
  } else {
    ox::RemoveAttribute(element, attribute);
  }
}

// EnsureSide calls this first, so a refused diagonal leaves no half-made w:tcBorders behind.
// Readers skip the check and still report diagonals.
void RequireStraight(WordTableCellBorder::Side side) {
  if (side == WordTableCellBorder::Side::TopLeftToBottomRight ||
      side == WordTableCellBorder::Side::TopRightToBottomLeft) {
    throw core::NotSupportedError("Diagonal cell borders cannot be written.");
  }
}

}  // namespace

pugi::xml_node WordTableCellBorder::SideElement(Side side) const {
  return ox::FirstChild(ox::FirstChild(cell_->CellProperties(), names::w::tcBorders), SideName(side));
}

std::optional<WordBorderStyle> WordTableCellBorder::Style(Side side) const {
  std::optional<std::string_view> token = ox::Attribute(SideElement(side), names::w::val);
  if (!token) return std::nullopt;
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordBorderStyle>(token);
}

// The document is passed on because a theme colour is only a name, which needs the document's
// theme to become a hex value.
std::optional<std::string> WordTableCellBorder::ColorValue(Side side) const {
  std::optional<std::string> color =
      WordRunFormatting::ResolveBorderColorHex(SideElement(side), cell_->Document());
  if (!color) return std::nullopt;
  return Helpers::NormalizeOpenXmlColor(*color);
}

std::optional<core::OfficeLength> WordTableCellBorder::Size(Side side) const {
  std::optional<std::string_view> text = ox::Attribute(SideElement(side), names::w::sz);
  if (!text) return std::nullopt;
  std::optional<std::int64_t> size = core::text::ParseInt64(*text);
  // The range is checked in 64 bits because the cast below would wrap: 4294967296 would turn into
  // 0 and -1 into 4294967295.
  if (!size || *size < 0 || *size > UINT32_MAX) return std::nullopt;
  return WordBorderLengths::FromSize(static_cast<std::uint32_t>(*size));
}

pugi::xml_node WordTableCellBorder::EnsureBorders() {
  pugi::xml_node properties = WordTableCell::GetOrCreateTableCellProperties(cell_->Element());
  // The line above may have just made the w:tcPr, and SideElement reads only the cached one.
  cell_->RefreshCellProperties();
  pugi::xml_node borders = ox::FirstChild(properties, names::w::tcBorders);
  if (!borders) {
    borders = ox::AppendElement(properties, names::w::tcBorders);
    // The new element was appended last, so with w:tcW and w:shd present it has to move between
    // them. The handle is returned after the sort, which therefore must move nodes and not copy
    // them.
    WordTableCellPropertiesNormalizer::Normalize(properties);
  }
  return borders;
}

pugi::xml_node WordTableCellBorder::EnsureSide(Side side) {
  RequireStraight(side);
  pugi::xml_node borders = EnsureBorders();
  pugi::xml_node element = ox::FirstChild(borders, SideName(side));
  // A side that exists is returned with its attributes intact; a new one is placed by
  // kBorderOrder.
  return element ? element : ox::InsertElementInOrder(borders, SideName(side), kBorderOrder);
}

void WordTableCellBorder::SetStyle(Side side, std::optional<WordBorderStyle> style) {
  pugi::xml_node element = EnsureSide(side);
  std::optional<std::string> token;
  if (style) token = std::string(WordOpenXmlValueTypeExtensions::ToOpenXml(*style));
  SetOrRemove(element, names::w::val, token);
}

void WordTableCellBorder::SetSpace(Side side, std::optional<core::OfficeLength> space) {
  pugi::xml_node element = EnsureSide(side);
  // w:space counts whole points, hence the factor 1, while w:sz counts eighths.
  std::optional<std::uint32_t> points = WordBorderLengths::ToNative(space, 1);
  SetOrRemove(element, names::w::space,
              points ? std::optional<std::string>(std::to_string(*points)) : std::nullopt);
}

void WordTableCellBorder::SetSize(Side side, std::optional<core::OfficeLength> size) {
  pugi::xml_node element = EnsureSide(side);
  // Eighths of a point: a line of 1.5 points is a w:sz of 12.
  std::optional<std::uint32_t> eighths = WordBorderLengths::ToNative(size, 8);
  SetOrRemove(element, names::w::sz,
              eighths ? std::optional<std::string>(std::to_string(*eighths)) : std::nullopt);
}

// The theme attributes go even when the colour is none. ColorValue prefers a theme colour, so one
// left behind would hide the literal colour written here.
void WordTableCellBorder::SetLiteralColor(pugi::xml_node sideElement, std::optional<std::string> color) {
  SetOrRemove(sideElement, names::w::color, color ? Helpers::NormalizeOpenXmlColor(*color) : std::nullopt);
  ox::RemoveAttribute(sideElement, names::w::themeColor);
  ox::RemoveAttribute(sideElement, names::w::themeTint);
  ox::RemoveAttribute(sideElement, names::w::themeShade);
}

int WordTableCellPropertiesNormalizer::GetOrder(pugi::xml_node element) {
  if (element.type() != pugi::node_element) return 100;
  for (int rank = 0; rank < static_cast<int>(std::size(kCellPropertyOrder)); ++rank) {
    if (ox::Is(element, ox::QName{kCellPropertyOrder[rank]})) return rank;
  }
  // Above every rank in the table, so unknown children sort behind w:tcPrChange.
  return 100;
}

void WordTableCellPropertiesNormalizer::Normalize(pugi::xml_node cellProperties) {
  std::vector<pugi::xml_node> children = ox::ChildElementList(cellProperties);
  if (children.size() < 2) return;
  std::vector<pugi::xml_node> sorted = children;
  // Stability keeps duplicates and unknown children in their present order, so the first of two
  // equal elements is still the one a first-child lookup finds.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](pugi::xml_node a, pugi::xml_node b) { return GetOrder(a) < GetOrder(b); });
  if (sorted == children) return;
  // Every child is moved, even one already in place, because moving to the end in rank order is
  // what builds the sequence: w:shd, w:tcW (ranks 6, 1) becomes w:tcW, w:shd.
  for (pugi::xml_node child : sorted) ox::MoveToEnd(cellProperties, child);
}

}  // namespace marlune::word
