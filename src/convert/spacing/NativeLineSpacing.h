#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "core/office/OfficeRecordValues.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::convert {

// One layer's line spacing: w:line with its rule, the grid pitch that applies
// (set only when a paragraph's spacing is resolved) and w:textAlignment.
// Value, Rule and GridPitch inherit as one unit; FontAlignment on its own.
struct NativeLineSpacing {
  std::optional<double> Value;  // 240ths of a line for "auto", twips otherwise
  std::optional<std::string> Rule;
  std::optional<double> GridPitch;  // points
  std::optional<std::string> FontAlignment;

  NativeLineSpacing Inherit(const NativeLineSpacing& base) const;
  // The PDF rule with single-line ratio r.
  pdf::PdfLineSpacing ToPdfLineSpacing(double singleLineRatio) const;
  // The line advance as a factor of the font size; none for an exact or
  // at-least rule without a positive font size.
  std::optional<double> Resolve(double singleLineRatio, double fontSize) const;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Value, Rule, GridPitch, FontAlignment); }

 public:
  friend bool operator==(const NativeLineSpacing& a, const NativeLineSpacing& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeLineSpacing", Members()); }
  // "NativeLineSpacing { Value = ..., ... }", the members in their order.
  std::string ToString() const;
};

// One level of line spacing from a w:spacing and a w:textAlignment (either
// may be null). A w:line that does not parse or is negative counts as absent;
// a rule is "auto" when w:line is given without w:lineRule.
NativeLineSpacing ReadNativeLineSpacing(pugi::xml_node spacing, pugi::xml_node textAlignment);

// The factor of an exact or at-least height: height / font size, and for
// "atLeast" never below the single-line ratio.
double ResolveNativeLineSpacingHeight(double singleLineRatio, double fontSize, std::string_view rule,
                                      double height);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeLineSpacing> : marlune::core::GetHashCodeHasher {};
