#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "core/office/OfficeRecordValues.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The Latin families of a run's fonts: ASCII and high-ANSI.
struct NativeLatinFontFamilies {
  std::optional<std::string> Ascii;
  std::optional<std::string> HighAnsi;

  // Ascii, else HighAnsi.
  const std::optional<std::string>& Primary() const noexcept { return Ascii ? Ascii : HighAnsi; }
  // Ascii then HighAnsi, each only when present.
  std::vector<std::string> Enumerate() const;
 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Ascii, HighAnsi); }

 public:
  friend bool operator==(const NativeLatinFontFamilies& a, const NativeLatinFontFamilies& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeLatinFontFamilies", Members());
  }
  // "NativeLatinFontFamilies { Ascii = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The families of a w:rFonts: for each of ASCII and high-ANSI, the theme
// typeface its theme attribute names when that resolves, else the explicit
// name; blank names count as none. Both none without the element.
NativeLatinFontFamilies GetNativeRunFontFamilies(word::WordDocument& document, pugi::xml_node runFonts);

// The Latin typeface of the theme's major or minor font for the first theme
// value naming one ("majorHAnsi", "minorAscii", ...); none without theme,
// font scheme or such a value.
std::optional<std::string> ResolveNativeThemeFontFamily(
    word::WordDocument& document, const std::vector<std::optional<std::string>>& values);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeLatinFontFamilies> : marlune::core::GetHashCodeHasher {};
