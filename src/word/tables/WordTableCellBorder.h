#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/OfficeLength.h"
#include "word/paragraphs/values/WordValueEnums.h"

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

  // The readers by side name.
  std::optional<WordBorderStyle> LeftStyle() const { return Style(Side::Left); }
  std::optional<std::string> LeftColorValue() const { return ColorValue(Side::Left); }
  std::optional<core::OfficeLength> LeftSize() const { return Size(Side::Left); }
  std::optional<WordBorderStyle> RightStyle() const { return Style(Side::Right); }
  std::optional<std::string> RightColorValue() const { return ColorValue(Side::Right); }
  std::optional<core::OfficeLength> RightSize() const { return Size(Side::Right); }
  std::optional<WordBorderStyle> TopStyle() const { return Style(Side::Top); }
  std::optional<std::string> TopColorValue() const { return ColorValue(Side::Top); }
  std::optional<core::OfficeLength> TopSize() const { return Size(Side::Top); }
  std::optional<WordBorderStyle> BottomStyle() const { return Style(Side::Bottom); }
  std::optional<std::string> BottomColorValue() const { return ColorValue(Side::Bottom); }
  std::optional<core::OfficeLength> BottomSize() const { return Size(Side::Bottom); }
  std::optional<WordBorderStyle> TopLeftToBottomRightStyle() const {
    return Style(Side::TopLeftToBottomRight);
  }
  std::optional<std::string> TopLeftToBottomRightColorValue() const {
    return ColorValue(Side::TopLeftToBottomRight);
  }
  std::optional<core::OfficeLength> TopLeftToBottomRightSize() const {
    return Size(Side::TopLeftToBottomRight);
  }
  std::optional<WordBorderStyle> TopRightToBottomLeftStyle() const {
    return Style(Side::TopRightToBottomLeft);
  }
  std::optional<std::string> TopRightToBottomLeftColorValue() const {
    return ColorValue(Side::TopRightToBottomLeft);
  }
  std::optional<core::OfficeLength> TopRightToBottomLeftSize() const {
    return Size(Side::TopRightToBottomLeft);
  }
  // The writers of the straight sides by name.
  void SetLeftStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Left, style); }
  void SetLeftSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Left, space); }
  void SetLeftSize(std::optional<core::OfficeLength> size) { SetSize(Side::Left, size); }
  pugi::xml_node EnsureLeft() { return EnsureSide(Side::Left); }
  void SetRightStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Right, style); }
  void SetRightSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Right, space); }
  void SetRightSize(std::optional<core::OfficeLength> size) { SetSize(Side::Right, size); }
  pugi::xml_node EnsureRight() { return EnsureSide(Side::Right); }
  void SetTopStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Top, style); }
  void SetTopSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Top, space); }
  void SetTopSize(std::optional<core::OfficeLength> size) { SetSize(Side::Top, size); }
  pugi::xml_node EnsureTop() { return EnsureSide(Side::Top); }
  void SetBottomStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Bottom, style); }
  void SetBottomSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Bottom, space); }
  void SetBottomSize(std::optional<core::OfficeLength> size) { SetSize(Side::Bottom, size); }
  pugi::xml_node EnsureBottom() { return EnsureSide(Side::Bottom); }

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
