#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "core/office/OfficeRecordValues.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/lists/WordListInfo.h"

namespace marlune::convert {

// The horizontal shape of text that one style layer gives: character width
// (w:w), extra spacing after each character (w:spacing), the kerning threshold
// (w:kern) and the OpenType ligature setting (w14:ligatures). Layers fold with
// Merge; Resolve fills the two members every drawn run needs.
struct NativeTextSpacing {
  std::optional<double> WidthPercentage;
  std::optional<double> CharacterSpacing;  // points, may be negative
  std::optional<double> KerningMinimumFontSize;
  std::optional<std::string> LigatureSetting;  // w14:val as written

  // This record overlaid with the settings of a w:rPr (null changes nothing).
  // A w:w outside 1 to 600 percent raises InvalidOperationError.
  NativeTextSpacing Merge(pugi::xml_node runProperties) const;
  // This record overlaid with every member the other record has.
  NativeTextSpacing Merge(const NativeTextSpacing& other) const;
  // Width 100 and spacing 0 where unset; with OpenType features disabled a
  // ligature setting becomes "none".
  NativeTextSpacing Resolve(bool openTypeFeaturesEnabled) const;
  // kern, liga, clig, dlig and hlig, each written explicitly.
  std::shared_ptr<const core::text::OfficeTextFeatureSettings> ResolveFeatureSettings(double fontSize) const;
  // The run with this scaling, spacing and feature set; scaling and spacing
  // are replaced only when they differ. fontSize stands in for a run without
  // a size of its own.
  std::shared_ptr<pdf::PdfTextRun> ApplyTo(const std::shared_ptr<pdf::PdfTextRun>& run,
                                           double fontSize) const;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept {
    return std::tie(WidthPercentage, CharacterSpacing, KerningMinimumFontSize, LigatureSetting);
  }

 public:
  friend bool operator==(const NativeTextSpacing& a, const NativeTextSpacing& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeTextSpacing", Members()); }
  // "NativeTextSpacing { WidthPercentage = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The w14:val of the last w14:ligatures child of the run properties, or none.
std::optional<std::string> ReadNativeLigatureSetting(pugi::xml_node runProperties);

// The percentage of a w:w element: none without the element or its w:val, or
// when the value is no integer; InvalidOperationError outside 1 to 600.
std::optional<double> ReadNativeCharacterScale(pugi::xml_node characterScale);

// The spacing of a list marker: the numbering level's character scale (1 to
// 600 percent or InvalidOperationError) and character spacing over the base,
// never kerned, resolved with OpenType features on.
NativeTextSpacing ResolveNativeListMarkerTextSpacing(const NativeTextSpacing& base,
                                                     const word::ListInfo& level);

// The target with the source's scaling, spacing and feature set.
std::shared_ptr<pdf::PdfTextRun> CopyNativeTextSpacing(const pdf::PdfTextRun& source,
                                                       const std::shared_ptr<pdf::PdfTextRun>& target);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeTextSpacing> : marlune::core::GetHashCodeHasher {};
