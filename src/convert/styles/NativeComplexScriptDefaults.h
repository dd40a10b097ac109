#pragma once

#include <optional>
#include <pugixml.hpp>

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

  friend bool operator==(const NativeComplexScriptDefaults&, const NativeComplexScriptDefaults&) = default;
};

}  // namespace marlune::convert
