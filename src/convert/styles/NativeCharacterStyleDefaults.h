#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeComplexScriptDefaults.h"
#include "core/office/OfficeRecordValues.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The run formatting a character style chain gives (and, as the defaults'
// run style, w:rPrDefault). Every member is empty when no layer set it; the
// default value is the empty record runs without a usable style get.
struct NativeCharacterStyleDefaults {
  std::optional<double> FontSize;  // points
  std::optional<std::string> FontFamily;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<pdf::PdfUnderlineStyle> UnderlineStyle;
  std::optional<pdf::PdfStrikeStyle> StrikeStyle;
  std::optional<bool> Hidden;
  std::optional<bool> AllCaps;
  std::optional<std::string> Baseline;   // w:vertAlign w:val
  std::optional<std::string> ColorHex;   // theme colours resolved; may be "auto"
  std::optional<std::string> Highlight;  // w:highlight w:val
  std::optional<bool> SmallCaps;
  NativeLatinFontFamilies FontFamilies;
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;

  // This record with the values of one style's w:rPr (null: only the two
  // merges, which then change nothing) replacing its own.
  NativeCharacterStyleDefaults Apply(word::WordDocument& document, pugi::xml_node runProperties) const;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept {
    return std::tie(FontSize, FontFamily, Bold, Italic, UnderlineStyle, StrikeStyle, Hidden, AllCaps,
                    Baseline, ColorHex, Highlight, SmallCaps, FontFamilies, ComplexScript, TextSpacing);
  }

 public:
  friend bool operator==(const NativeCharacterStyleDefaults& a, const NativeCharacterStyleDefaults& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeCharacterStyleDefaults", Members());
  }
  // "NativeCharacterStyleDefaults { FontSize = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The w:basedOn chain of a character style, root first; empty for a blank id
// or an undefined style. There is no default character style.
std::vector<pugi::xml_node> GetNativeCharacterStyleChain(word::WordDocument& document,
                                                         std::string_view styleId);

// The folded chain of the style that the run properties' w:rStyle names,
// kept in the document's style index (or the shared empty record).
const NativeCharacterStyleDefaults& GetNativeCharacterStyleDefaults(word::WordDocument& document,
                                                                    pugi::xml_node runProperties);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeCharacterStyleDefaults> : marlune::core::GetHashCodeHasher {};
