#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "core/office/OfficeRecordValues.h"

namespace marlune::convert {

// The complex-script part of a style layer: w:szCs and whether the run is
// complex-script text (w:cs, else w:rtl).
struct NativeComplexScriptDefaults {
  std::optional<double> FontSize;  // points
  std::optional<bool> Enabled;

  // Overlaid with the settings of a w:rPr (null changes nothing); a size
  // that does not parse or is not positive and finite keeps the current one.
  NativeComplexScriptDefaults Merge(pugi::xml_node runProperties) const;
  // Overlaid with every member the other record has.
  NativeComplexScriptDefaults Merge(const NativeComplexScriptDefaults& other) const;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(FontSize, Enabled); }

 public:
  friend bool operator==(const NativeComplexScriptDefaults& a, const NativeComplexScriptDefaults& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeComplexScriptDefaults", Members());
  }
  // "NativeComplexScriptDefaults { FontSize = ..., ... }", the members in their order.
  std::string ToString() const;
};

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeComplexScriptDefaults> : marlune::core::GetHashCodeHasher {};
