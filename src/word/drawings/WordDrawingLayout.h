#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::word {

enum class WordDrawingPlacementKind { Inline = 0, Anchor = 1 };

// The wrap element of an anchor (the first of none, square, tight, through,
// top-and-bottom among its children); Unspecified when it has none.
enum class WordDrawingWrapKind {
  Inline = 0,
  None = 1,
  Square = 2,
  Tight = 3,
  Through = 4,
  TopAndBottom = 5,
  Unspecified = 6
};

// Where and how a w:drawing is placed, as its own XML says: nothing here
// resolves a reference frame or computes a page position. Lengths in EMU.
struct WordDrawingLayoutInfo {
  WordDrawingPlacementKind PlacementKind = WordDrawingPlacementKind::Inline;
  std::string Name;
  std::int64_t WidthEmu = 0;
  std::int64_t HeightEmu = 0;
  bool UsesSimplePosition = false;
  std::optional<std::string> HorizontalRelativeFrom;
  std::optional<std::string> VerticalRelativeFrom;
  std::optional<std::string> HorizontalAlignment;
  std::optional<std::string> VerticalAlignment;
  std::optional<std::int64_t> HorizontalOffsetEmu;
  std::optional<std::int64_t> VerticalOffsetEmu;
  WordDrawingWrapKind WrapKind = WordDrawingWrapKind::Inline;
  bool BehindDocument = false;
  bool LayoutInCell = true;
  bool AllowOverlap = false;
  std::uint32_t RelativeHeight = 0;
  bool IsGroup = false;

  std::optional<double> HorizontalOffsetPoints() const;
  std::optional<double> VerticalOffsetPoints() const;
};

class WordDrawingLayoutReader {
 public:
  // The layout of an inline or anchored drawing; none for a null drawing or
  // one whose extent lacks cx or cy. Malformed values fall back to their
  // defaults; nothing raises.
  static std::optional<WordDrawingLayoutInfo> TryRead(pugi::xml_node drawing);
  // Whether the drawing's graphic data is a wordprocessing group.
  static bool IsGroupDrawing(pugi::xml_node drawing);
};

}  // namespace marlune::word
