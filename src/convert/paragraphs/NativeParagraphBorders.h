#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::convert {

// One side of w:pBdr as written.
struct NativeParagraphBorderSide {
  std::optional<std::string> Style;     // w:val ("single", "nil", ...)
  std::optional<std::string> ColorHex;  // w:color; none when blank or "auto"
  std::optional<std::uint32_t> Size;    // w:sz, eighths of a point
  std::optional<std::uint32_t> Space;   // w:space, points
  bool Shadow = false;
  bool Frame = false;

  // No style, colour, size or space; the flags do not count.
  bool IsEmpty() const noexcept { return !Style && !ColorHex && !Size && !Space; }
  friend bool operator==(const NativeParagraphBorderSide&, const NativeParagraphBorderSide&) = default;
};

struct NativeParagraphBorders {
  NativeParagraphBorderSide Top;
  NativeParagraphBorderSide Right;
  NativeParagraphBorderSide Bottom;
  NativeParagraphBorderSide Left;
  NativeParagraphBorderSide Between;

  friend bool operator==(const NativeParagraphBorders&, const NativeParagraphBorders&) = default;
};

// None without the element; a present element gives a side, possibly empty.
std::optional<NativeParagraphBorderSide> ReadNativeParagraphBorderSide(pugi::xml_node side);

// The borders with each side element present in the w:pBdr (even one without
// attributes) replacing that side; a null w:pBdr changes nothing. This is the
// fold of a style chain, root first.
NativeParagraphBorders MergeNativeParagraphBorders(pugi::xml_node paragraphBorders,
                                                   const NativeParagraphBorders& borders);

// None for null, blank and "auto" (any ASCII case); the text otherwise.
std::optional<std::string> NormalizeNativeBorderColor(std::optional<std::string_view> color);
// A w:shd w:fill by the same rule as a border colour.
std::optional<std::string> NormalizeNativeShadingFill(std::optional<std::string_view> fill);

}  // namespace marlune::convert
