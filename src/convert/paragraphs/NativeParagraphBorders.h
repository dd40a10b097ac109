#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "core/office/OfficeRecordValues.h"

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
 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Style, ColorHex, Size, Space, Shadow, Frame); }

 public:
  friend bool operator==(const NativeParagraphBorderSide& a, const NativeParagraphBorderSide& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeParagraphBorderSide", Members());
  }
  // "NativeParagraphBorderSide { Style = ..., ... }", the members in their order.
  std::string ToString() const;
};

struct NativeParagraphBorders {
  NativeParagraphBorderSide Top;
  NativeParagraphBorderSide Right;
  NativeParagraphBorderSide Bottom;
  NativeParagraphBorderSide Left;
  NativeParagraphBorderSide Between;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Top, Right, Bottom, Left, Between); }

 public:
  friend bool operator==(const NativeParagraphBorders& a, const NativeParagraphBorders& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeParagraphBorders", Members()); }
  // "NativeParagraphBorders { Top = ..., ... }", the members in their order.
  std::string ToString() const;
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

template <>
struct std::hash<marlune::convert::NativeParagraphBorderSide> : marlune::core::GetHashCodeHasher {};

template <>
struct std::hash<marlune::convert::NativeParagraphBorders> : marlune::core::GetHashCodeHasher {};
