#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "charts/model/OfficeChartStyle.h"
#include "core/office/OfficeRecordValues.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts::read {

// The typefaces of a chart's text, resolved against the document theme's
// font scheme (a:fontScheme, or none): the shared renderer draws the body
// text of a chart in one family and its title in one family, so the chart
// qualifies only when its text areas agree. Typefaces compare ignoring
// ASCII case.
class OfficeOpenXmlChartTextReader {
 public:
  explicit OfficeOpenXmlChartTextReader(pugi::xml_node fontScheme) : fontScheme_(fontScheme) {}

  // A title whose text comes from a formula with no cached text.
  static bool HasUncachedFormulaTitle(pugi::xml_node chart);
  // The first typeface of the chart space's c:txPr, unresolved.
  static std::optional<std::string> ReadChartDefaultTypeface(pugi::xml_node chart);
  // A named typeface as it is; a theme token (+mj-lt, +mn-lt, ...) or a blank
  // one through the font scheme (blank: the major font when major is set).
  std::optional<std::string> ResolveChartTypeface(const std::optional<std::string>& typeface,
                                                  bool major) const;
  // The one typeface of a text area's properties outside its title; none
  // when they disagree or do not resolve.
  std::optional<std::string> ReadBodyTypeface(pugi::xml_node area,
                                              const std::optional<std::string>& fallback) const;
  // The one typeface of a title's text runs.
  std::optional<std::string> ReadTitleTypeface(pugi::xml_node title,
                                               const std::optional<std::string>& fallback) const;
  static std::optional<std::string> ReadTitleRunTypeface(pugi::xml_node run);
  // False when axis titles with text disagree or do not resolve.
  bool TryReadAxisTitleTypeface(pugi::xml_node chart, std::optional<std::string>& typeface,
                                const std::optional<std::string>& fallback) const;
  // The chart's body and title families as a style (none when the chart
  // names neither); false when its text areas disagree.
  bool TryReadSharedTextStyle(pugi::xml_node chart, std::optional<OfficeChartStyle>& style) const;

  static bool IsRelevantBodyTextArea(pugi::xml_node element);
  static bool IsThemeFontToken(std::string_view text);

  // One text role's look: every part absent in the empty record. Font style
  // bits are core::text::OfficeFontStyle's.
  struct NativeText {
    std::optional<std::string> Typeface;
    std::optional<double> Size;
    std::optional<std::int32_t> FontStyle;
    std::optional<core::OfficeColor> Color;

    // Typefaces equal ignoring ASCII case, the rest equal or both absent.
    bool SameAs(const NativeText& other) const;

   private:
    // The members that equality, the hash and the text form go through, in order.
    auto Members() const noexcept { return std::tie(Typeface, Size, FontStyle, Color); }

   public:
    // Equal member by member, typefaces as written (NaN sizes alike).
    friend bool operator==(const NativeText& a, const NativeText& b) {
      return core::SameMembers(a.Members(), b.Members());
    }
    std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeText", Members()); }
    // "NativeText { Typeface = Calibri, Size = 10, FontStyle = Bold, Italic, Color = #FF0000 }".
    std::string ToString() const;
  };

  // What every text of one chart starts from: the chart part's colour map,
  // the theme's a:clrScheme (its sibling a:fontScheme resolves typeface
  // tokens) and the chart space's text defaults, read once per chart.
  struct TextContext {
    pugi::xml_node ColorMap;
    pugi::xml_node ColorScheme;
    NativeText ChartDefaults;
  };

  // The records below refuse text the shared renderer cannot draw with one
  // look per role (a NotSupportedError naming it).
  static TextContext CreateTextContext(pugi::xml_node chart, pugi::xml_node colorMap,
                                       pugi::xml_node colorScheme);
  // An element's look over the chart defaults: its c:txPr, then the runs of
  // its c:tx/c:rich, which must agree. The empty record without element.
  static NativeText ReadNativeText(const TextContext& context, pugi::xml_node element,
                                   bool allowSeveralLines);
  // The one look several elements share.
  static NativeText ReadUniformNativeText(const TextContext& context, bool allowSeveralLines,
                                          const std::vector<pugi::xml_node>& elements);
  static NativeText ReadTextPropertyDefaults(pugi::xml_node textProperties, pugi::xml_node colorMap,
                                             pugi::xml_node colorScheme, const NativeText& inherited);
  // Run properties (a:rPr, a:defRPr, a:endParaRPr) over an inherited look.
  static NativeText ApplyNativeText(pugi::xml_node properties, pugi::xml_node colorMap,
                                    pugi::xml_node colorScheme, const NativeText& inherited);
  static std::map<std::string, pugi::xml_node> ReadListLevels(pugi::xml_node body);
  static void QualifyTextLayout(pugi::xml_node body, bool allowSeveralLines);
  static bool IsNeutralTextBodyAttribute(std::string_view name, std::string_view value);
  static bool IsSameThemeFontGroup(std::string_view latinTypeface, std::string_view otherTypeface);
  static std::string ResolveNativeTypeface(std::string_view typeface, pugi::xml_node colorScheme);

 private:
  pugi::xml_node fontScheme_;
};

}  // namespace marlune::charts::read

template <>
struct std::hash<marlune::charts::read::OfficeOpenXmlChartTextReader::NativeText>
    : marlune::core::GetHashCodeHasher {};
