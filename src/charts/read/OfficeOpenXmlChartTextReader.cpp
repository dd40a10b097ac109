/*
 * Works out which typefaces a chart names for its body text, title and axis titles, and whether
 * each group agrees on one. TryReadSharedTextStyle drives the work: it reads the chart space
 * default, hands it as the fallback to the body, title and axis title readers, and builds a style
 * from the results. Raw names come from a:latin elements, and ResolveChartTypeface then turns
 * theme tokens and blanks into family names through fontScheme_, the one field of the class. An
 * empty optional can mean that nothing was named or that the names disagree, so callers look at
 * their lists or at the title text to tell the two apart.
 */
#include "charts/read/OfficeOpenXmlChartTextReader.h"

#include <vector>

#include "charts/read/ChartTypefaces.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using core::text::IsBlankUtf8;

namespace {

const ox::QName kTitle{"c:title"};
const ox::QName kTextProperties{"c:txPr"};
const ox::QName kLatin{"a:latin"};

// Absent and white-space names count alike, so a caller may dereference the optional once this has
// returned false.
bool IsBlank(const std::optional<std::string>& typeface) {
  return !typeface || IsBlankUtf8(*typeface);
}

std::optional<std::string> NonBlankTypeface(pugi::xml_node latin) {
  // A null node yields a null attribute in pugixml, so callers can chain child lookups and pass
  // the result here without checking each step.
  const pugi::xml_attribute typeface = latin.attribute("typeface");
  if (!typeface || IsBlankUtf8(typeface.value())) return std::nullopt;
  return std::string(typeface.value());
}

// The first non-blank a:latin typeface below the element.
std::optional<std::string> FirstTypeface(pugi::xml_node element) {
  std::optional<std::string> found;
  ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    if (!ox::Is(node, kLatin)) return ox::WalkStep::Descend;
    // A blank a:latin does not end the search: its children are skipped and the walk goes on, so a
    // later element with a name can still supply the typeface.
    found = NonBlankTypeface(node);
    return found ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  return found;
}

// The one value of the list, or none when the values differ.
std::optional<std::string> Single(const std::vector<std::string>& values) {
  if (values.empty()) return std::nullopt;
  // The first spelling is the one returned: "Arial" and "ARIAL" give "Arial", while "Arial" and
  // "Calibri" give none. An empty list gives none as well, so callers that care must test for it
  // themselves.
  for (const std::string& value : values)
    if (!core::text::EqualsIgnoringAsciiCase(value, values.front())) return std::nullopt;
  return values.front();
}

// Whether the title shows text: a non-empty a:t, or a cached string.
bool HasTitleText(pugi::xml_node title) {
  bool found = false;
  ox::WalkDescendantsUntil(title, [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"a:t"})) {
      // White space counts as text here, since the string is tested for being empty and not for
      // being blank.
      found = !ox::Text(node).empty();
    } else if (ox::Is(node, ox::QName{"c:pt"}) && ox::Is(ox::ParentElement(node), ox::QName{"c:strCache"})) {
      found = !ox::Text(ox::FirstChild(node, ox::QName{"c:v"})).empty();
    }
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found;
}

// Whether any text below the element is more than white space.
bool HasVisibleTextBelow(pugi::xml_node element) {
  bool found = false;
  ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    found = !IsBlankUtf8(ox::Text(node));
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found;
}

// Looks at a:t alone. Unlike HasTitleText it passes over cached formula strings, so a title that
// shows nothing but a cached string gives false.
bool HasNonEmptyText(pugi::xml_node element) {
  bool found = false;
  ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"a:t"})) return ox::WalkStep::Descend;
    found = !ox::Text(node).empty();
    return found ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  return found;
}

}  // namespace

bool OfficeOpenXmlChartTextReader::IsThemeFontToken(std::string_view text) {
  // The blank test comes first so that front() is not called on an empty view. A token must start
  // with the plus sign itself: " +mn-lt" with a leading space is taken as an ordinary name.
  return !IsBlankUtf8(text) && text.front() == '+';
}

bool OfficeOpenXmlChartTextReader::IsRelevantBodyTextArea(pugi::xml_node element) {
  // The namespace is tested first because the names below are compared without their prefix.
  if (ox::NamespaceOf(element) != ox::Ns::C) return false;
  const std::string_view name = ox::LocalName(element);
  return name == "legend" || name == "catAx" || name == "valAx" || name == "dateAx" || name == "serAx" ||
         name == "dispUnitsLbl" || name == "dTable" || name == "trendlineLbl";
}

bool OfficeOpenXmlChartTextReader::HasUncachedFormulaTitle(pugi::xml_node chart) {
  bool found = false;
  ox::WalkDescendantsUntil(chart, [&](pugi::xml_node node) {
    if (!ox::Is(node, kTitle)) return ox::WalkStep::Descend;
    const pugi::xml_node reference =
        ox::FirstChild(ox::FirstChild(node, ox::QName{"c:tx"}), ox::QName{"c:strRef"});
    if (reference && ox::FirstChild(reference, ox::QName{"c:f"})) {
      const pugi::xml_node cache = ox::FirstChild(reference, ox::QName{"c:strCache"});
      // A cache holding nothing but white space counts as no cache. Titles without a c:f leave
      // found false, and the walk continues through the rest of the chart, axis titles included.
      found = !cache || !HasVisibleTextBelow(cache);
    }
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found;
}

std::optional<std::string> OfficeOpenXmlChartTextReader::ReadChartDefaultTypeface(pugi::xml_node chart) {
  // The default text properties belong to the c:chartSpace parent, not to c:chart itself, so a
  // chart node under another parent has no default.
  const pugi::xml_node chartSpace = ox::ParentElement(chart);
  if (!ox::Is(chartSpace, ox::QName{"c:chartSpace"})) return std::nullopt;
  const pugi::xml_node properties = ox::FirstChild(chartSpace, kTextProperties);
  return properties ? FirstTypeface(properties) : std::nullopt;
}

std::optional<std::string> OfficeOpenXmlChartTextReader::ResolveChartTypeface(
    const std::optional<std::string>& typeface, bool major) const {
  // A named typeface returns before the font scheme is looked at, so it works without a theme;
  // tokens and blanks give none in that case.
  if (!IsBlank(typeface) && !IsThemeFontToken(*typeface)) return typeface;
  if (!fontScheme_) return std::nullopt;
  if (!IsBlank(typeface)) {
    const std::string& token = *typeface;
    // The length test guards the three index reads that follow. Whatever comes after the dash is
    // ignored, so "+mn-ea" leads to the same Latin font as "+mn-lt".
    if (token.size() < 4 || (token[1] != 'm' && token[1] != 'M') || token[3] != '-') return std::nullopt;
    if (token[2] == 'j' || token[2] == 'J') {
      // The token overrides the caller's choice: "+mj-lt" takes the major font even when a body
      // reader passed false. A blank typeface skips this block and keeps the caller's value.
      major = true;
    } else if (token[2] == 'n' || token[2] == 'N') {
      major = false;
    } else {
      return std::nullopt;
    }
  }
  return ThemeLatinTypeface(fontScheme_, major);
}

std::optional<std::string> OfficeOpenXmlChartTextReader::ReadBodyTypeface(
    pugi::xml_node area, const std::optional<std::string>& fallback) const {
  std::vector<std::string> candidates;
  ox::WalkDescendants(area, [&](pugi::xml_node node) {
    // Titles are left out because they have their own readers; a heading font on an axis must not
    // count against the axis labels.
    if (ox::Is(node, kTitle)) return false;
    if (ox::Is(node, kLatin) && ox::NearestAncestor(node, kTextProperties)) {
      if (const auto typeface = NonBlankTypeface(node)) candidates.push_back(*typeface);
    }
    return true;
  });
  // An area that names nothing takes the fallback, and with a blank fallback the theme's minor
  // font.
  if (candidates.empty()) return ResolveChartTypeface(fallback, false);
  std::vector<std::string> resolved;
  for (const std::string& candidate : candidates) {
    const std::optional<std::string> typeface = ResolveChartTypeface(candidate, false);
    // One candidate that does not resolve fails the whole area. Dropping it would let the
    // remaining names appear to agree.
    if (IsBlank(typeface)) return std::nullopt;
    resolved.push_back(*typeface);
  }
  return Single(resolved);
}

std::optional<std::string> OfficeOpenXmlChartTextReader::ReadTitleRunTypeface(pugi::xml_node run) {
  // The nearest setting wins: the run's own properties, then its paragraph's defaults, then the
  // list style level that matches the paragraph. A blank name at one step falls through to the
  // next, and none at the end lets the caller apply the title default.
  if (auto typeface = NonBlankTypeface(ox::FirstChild(ox::FirstChild(run, ox::QName{"a:rPr"}), kLatin)))
    return typeface;
  const pugi::xml_node paragraph = ox::NearestAncestor(run, ox::QName{"a:p"});
  const pugi::xml_node paragraphProperties = ox::FirstChild(paragraph, ox::QName{"a:pPr"});
  if (auto typeface = NonBlankTypeface(
          ox::FirstChild(ox::FirstChild(paragraphProperties, ox::QName{"a:defRPr"}), kLatin)))
    return typeface;
  const pugi::xml_node levels =
      ox::FirstChild(ox::NearestAncestor(run, ox::QName{"c:rich"}), ox::QName{"a:lstStyle"});
  const std::string name = ParagraphLevelName(paragraph);
  for (pugi::xml_node level = ox::FirstElement(levels); level; level = ox::NextElement(level))
    if (ox::LocalName(level) == name)
      return NonBlankTypeface(ox::FirstChild(ox::FirstChild(level, ox::QName{"a:defRPr"}), kLatin));
  return std::nullopt;
}

std::optional<std::string> OfficeOpenXmlChartTextReader::ReadTitleTypeface(
    pugi::xml_node title, const std::optional<std::string>& fallback) const {
  if (!title) return std::nullopt;
  std::optional<std::string> titleDefault;
  // The title's own c:txPr takes precedence over the chart-wide fallback, which is used when no
  // typeface was found there.
  for (pugi::xml_node child = ox::FirstElement(title); child && !titleDefault; child = ox::NextElement(child))
    if (ox::Is(child, kTextProperties)) titleDefault = FirstTypeface(child);
  if (!titleDefault) titleDefault = fallback;
  std::vector<pugi::xml_node> runs;
  ox::WalkDescendants(ox::FirstDescendant(title, ox::QName{"c:rich"}), [&](pugi::xml_node node) {
    if ((ox::Is(node, ox::QName{"a:r"}) || ox::Is(node, ox::QName{"a:fld"})) &&
        ox::FirstChild(node, ox::QName{"a:t"}))
      runs.push_back(node);
    return true;
  });
  // A title without rich text runs, such as one fed by a formula, is judged by its default alone.
  if (runs.empty()) return ResolveChartTypeface(titleDefault, true);
  std::vector<std::string> resolved;
  for (pugi::xml_node run : runs) {
    std::optional<std::string> typeface = ReadTitleRunTypeface(run);
    // Runs are resolved before they are compared, so a run without a name and a run naming
    // "+mj-lt" agree when there is no title default: both lead to the major font.
    typeface = ResolveChartTypeface(typeface ? typeface : titleDefault, true);
    if (IsBlank(typeface)) return std::nullopt;
    resolved.push_back(*typeface);
  }
  return Single(resolved);
}

bool OfficeOpenXmlChartTextReader::TryReadAxisTitleTypeface(
    pugi::xml_node chart, std::optional<std::string>& typeface,
    const std::optional<std::string>& fallback) const {
  // Cleared first so that a false return leaves no old value behind. True with an empty typeface
  // means that no axis title shows text.
  typeface.reset();
  std::vector<std::string> typefaces;
  const pugi::xml_node plotArea = ox::FirstChild(chart, ox::QName{"c:plotArea"});
  for (pugi::xml_node axis = ox::FirstElement(plotArea); axis; axis = ox::NextElement(axis)) {
    if (!ox::Is(axis, ox::QName{"c:catAx"}) && !ox::Is(axis, ox::QName{"c:dateAx"}) &&
        !ox::Is(axis, ox::QName{"c:valAx"}) && !ox::Is(axis, ox::QName{"c:serAx"}))
      continue;
    const pugi::xml_node title = ox::FirstChild(axis, kTitle);
    // A title without text draws nothing, so its font must not disqualify the chart.
    if (!title || !HasTitleText(title)) continue;
    const std::optional<std::string> read = ReadTitleTypeface(title, fallback);
    if (IsBlank(read)) return false;
    typefaces.push_back(*read);
  }
  if (typefaces.empty()) return true;
  typeface = Single(typefaces);
  return typeface.has_value();
}

bool OfficeOpenXmlChartTextReader::TryReadSharedTextStyle(pugi::xml_node chart,
                                                          std::optional<OfficeChartStyle>& style) const {
  style.reset();
  const std::optional<std::string> fallback = ReadChartDefaultTypeface(chart);
  std::vector<std::string> bodies;
  bool unresolved = false;
  ox::WalkDescendants(chart, [&](pugi::xml_node node) {
    // The walk goes on below a matching area, so a c:dispUnitsLbl inside a c:valAx is read as part
    // of the axis and again by itself.
    if (!IsRelevantBodyTextArea(node)) return true;
    const std::optional<std::string> body = ReadBodyTypeface(node, fallback);
    if (IsBlank(body)) {
      unresolved = true;
    } else {
      bodies.push_back(*body);
    }
    return true;
  });
  if (unresolved) return false;
  const std::optional<std::string> body = Single(bodies);
  // Single gives none both for an empty list and for a disagreement; a chart without body areas
  // must pass, so the list is tested too.
  if (!bodies.empty() && !body) return false;
  const pugi::xml_node title = ox::FirstChild(chart, kTitle);
  const std::optional<std::string> titleTypeface = ReadTitleTypeface(title, fallback);
  // Typed title text must have a resolved typeface. Without such text a missing typeface is
  // accepted and TitleFontFamily stays empty.
  if (HasNonEmptyText(title) && IsBlank(titleTypeface)) return false;
  std::optional<std::string> axisTitles;
  if (!TryReadAxisTitleTypeface(chart, axisTitles, fallback)) return false;
  if (body || titleTypeface) {
    OfficeChartStyle::Settings settings;
    settings.FontFamily = body;
    settings.TitleFontFamily = titleTypeface;
    style.emplace(settings);
  }
  return true;
}

}  // namespace marlune::charts::read
