#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "core/office/OfficeRecordValues.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

// Spacing given in lines and its switches, one layer: w:spacing's
// w:beforeLines / w:afterLines (hundredths of a line), w:beforeAutospacing /
// w:afterAutospacing, and the paragraph's w:snapToGrid.
struct NativeParagraphSpacing {
  std::optional<std::int32_t> BeforeLines;
  std::optional<std::int32_t> AfterLines;
  std::optional<bool> BeforeAuto;
  std::optional<bool> AfterAuto;
  std::optional<bool> SnapToGrid;

  // This record with every value the paragraph properties give replacing its own.
  NativeParagraphSpacing Merge(pugi::xml_node paragraphProperties) const;
  // Own members first, the base's where this record has none.
  NativeParagraphSpacing Inherit(const NativeParagraphSpacing& base) const;
  // A non-negative integer in its text (white space and a sign allowed), else none.
  static std::optional<std::int32_t> ReadLineUnits(std::optional<std::string_view> attribute);

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept {
    return std::tie(BeforeLines, AfterLines, BeforeAuto, AfterAuto, SnapToGrid);
  }

 public:
  friend bool operator==(const NativeParagraphSpacing& a, const NativeParagraphSpacing& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeParagraphSpacing", Members()); }
  // "NativeParagraphSpacing { BeforeLines = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The line pitch (points) of the document grid of the given section, else of
// the body section that holds the paragraph: a w:docGrid with a w:type other
// than "default" and a positive w:linePitch; none otherwise.
std::optional<double> GetNativeSectionLineGridPitch(const word::WordParagraph& paragraph,
                                                    const word::WordSection* section);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeParagraphSpacing> : marlune::core::GetHashCodeHasher {};
