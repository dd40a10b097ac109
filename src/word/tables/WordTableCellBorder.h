#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/OfficeLength.h"
#include "word/paragraphs/WordValueEnums.h"

namespace marlune::word {

class WordTableCell;

// The borders written on one cell's own w:tcPr/w:tcBorders, read through the
// cell's cached w:tcPr; no fall-back to table, style or neighbour borders.
class WordTableCellBorder {
 public:
  enum class Side { Left, Right, Top, Bottom, TopLeftToBottomRight, TopRightToBottomLeft };

  explicit WordTableCellBorder(WordTableCell& cell) noexcept : cell_(&cell) {}

  pugi::xml_node SideElement(Side side) const;
  std::optional<WordBorderStyle> Style(Side side) const;
  // Theme colour, else w:color, normalised; none without either.
  std::optional<std::string> ColorValue(Side side) const;
  // w:sz in eighths of a point.
  std::optional<core::OfficeLength> Size(Side side) const;

  // Writers of the four straight sides (none removes the attribute).
  void SetStyle(Side side, std::optional<WordBorderStyle> style);
  void SetSpace(Side side, std::optional<core::OfficeLength> space);
  void SetSize(Side side, std::optional<core::OfficeLength> size);
  pugi::xml_node EnsureBorders();
  pugi::xml_node EnsureSide(Side side);
  static void SetLiteralColor(pugi::xml_node sideElement, std::optional<std::string> color);

 private:
  WordTableCell* cell_;
};

// Keeps the children of a w:tcPr in schema order.
namespace WordTableCellPropertiesNormalizer {
// The schema rank of a w:tcPr child; 100 for anything else.
int GetOrder(pugi::xml_node element);
// A stable sort by rank; the tree is touched only when the order changes.
void Normalize(pugi::xml_node cellProperties);
}  // namespace WordTableCellPropertiesNormalizer

}  // namespace marlune::word
