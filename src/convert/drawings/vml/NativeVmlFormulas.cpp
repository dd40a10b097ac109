/*
 * Turns the adjustments and formulas of a VML shape into one table of named numbers. The table is
 * seeded with the geometry words, then takes the shape type's adjustments, the shape's own, and
 * last the formula results. The order matters because each formula is evaluated against the table
 * as it stands at that moment, so it can use adjustments and earlier results but no later ones.
 * The evaluator itself keeps no state: it splits a formula into tokens, takes the first as the
 * operator and resolves the others as operands.
 */
#include "convert/drawings/vml/NativeVmlFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

bool IsVmlElement(pugi::xml_node node, std::string_view localName) {
  return ox::NamespaceOf(node) == ox::Ns::V &&
         core::text::EqualsIgnoringAsciiCase(ox::LocalName(node), localName);
}

bool IsBlankSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string_view> SplitEntries(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> entries;
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further separator the end is clamped to the text's size, so the next start lies
    // past it and the loop stops. The entries are views into the text and must not outlive it.
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::optional<double> TryResolveNativeVmlFormulaOperand(std::string_view operand,
                                                        const NativeVmlFormulaValues& values,
                                                        double coordWidth, double coordHeight) {
  // The table comes first, so a stored value wins over a geometry word of the same name. The words
  // below serve tables that were filled without them.
  if (const auto found = values.find(operand); found != values.end()) return found->second;
  const auto is = [&](std::string_view name) { return core::text::EqualsIgnoringAsciiCase(operand, name); };
  if (is("width") || is("right")) return coordWidth;
  if (is("height") || is("bottom")) return coordHeight;
  if (is("left") || is("top")) return 0.0;
  if (is("center")) return coordWidth * 0.5;
  if (is("middle")) return coordHeight * 0.5;
  return ParseNativeVmlDouble(operand);
}

}  // namespace

void AddNativeVmlAdjustments(NativeVmlFormulaValues& values, pugi::xml_node element) {
  std::string_view text = GetNativeOpenXmlAttribute(element, "adj").value_or("");
  if (core::text::IsBlankUtf8(text)) text = GetNativeOpenXmlAttribute(element, "adjustment").value_or("");
  const std::vector<std::string_view> entries = SplitEntries(text, ",; ");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (const auto value = ParseNativeVmlDouble(entries[i])) values["#" + std::to_string(i)] = *value;
  }
}

NativeVmlFormulaValues GetNativeVmlFormulaValues(pugi::xml_node shape, pugi::xml_node shapeType,
                                                 double coordWidth, double coordHeight) {
  NativeVmlFormulaValues values{{"left", 0},
                                {"top", 0},
                                {"width", coordWidth},
                                {"right", coordWidth},
                                {"height", coordHeight},
                                {"bottom", coordHeight},
                                {"center", coordWidth * 0.5},
                                {"middle", coordHeight * 0.5}};
  // The shape comes second so that its entries overwrite the type's index by index. With
  // "5400,10800" on the type and "2700" on the shape, "#0" is 2700 and "#1" stays 10800.
  if (shapeType) AddNativeVmlAdjustments(values, shapeType);
  AddNativeVmlAdjustments(values, shape);
  int number = 0;
  ox::WalkDescendants(shapeType ? shapeType : shape, [&](pugi::xml_node node) {
    if (!IsVmlElement(node, "f")) return true;
    const std::string_view formula = GetNativeOpenXmlAttribute(node, "eqn").value_or("");
    if (core::text::IsBlankUtf8(formula)) return true;
    // The number is taken before the evaluation, so a formula that fails still uses up its name
    // and the ones after it keep theirs. A blank eqn has returned above and takes no number.
    const std::string name = "@" + std::to_string(number++);
    if (const auto value = TryEvaluateNativeVmlFormula(formula, values, coordWidth, coordHeight))
      values[name] = *value;
    return true;
  });
  return values;
}

std::optional<double> TryEvaluateNativeVmlFormula(std::string_view formula,
                                                  const NativeVmlFormulaValues& values, double coordWidth,
                                                  double coordHeight) {
  std::vector<std::string_view> tokens;
  for (std::size_t i = 0; i < formula.size();) {
    if (IsBlankSpace(formula[i]) || formula[i] == ',') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < formula.size() && !IsBlankSpace(formula[i]) && formula[i] != ',') ++i;
    tokens.push_back(formula.substr(start, i - start));
  }
  if (tokens.empty()) return std::nullopt;
  const auto operand = [&](std::size_t index) -> std::optional<double> {
    // An operand left out counts as unresolved, which lets short formulas fall back to the
    // defaults.
    if (index >= tokens.size()) return std::nullopt;
    return TryResolveNativeVmlFormulaOperand(tokens[index], values, coordWidth, coordHeight);
  };
  const auto a = [&](double fallback) { return operand(1).value_or(fallback); };
  const auto b = [&](double fallback) { return operand(2).value_or(fallback); };
  const auto c = [&](double fallback) { return operand(3).value_or(fallback); };
  const auto is = [&](std::string_view name) { return core::text::EqualsIgnoringAsciiCase(tokens[0], name); };
  if (is("val")) return a(0);
  // The third operand is subtracted: "sum 10800 0 #0" with "#0" at 5400 gives 5400.
  if (is("sum")) return a(0) + b(0) - c(0);
  if (is("prod")) {
    // The second operand and the divisor default to 1, so "prod 6 4" is 24. A zero divisor gives
    // 0, which keeps infinities and NaN out of the path's coordinates.
    const double divisor = c(1);
    return std::abs(divisor) > std::numeric_limits<double>::denorm_min() ? a(0) * b(1) / divisor : 0.0;
  }
  if (is("mid")) return (a(0) + b(0)) * 0.5;
  if (is("abs")) return std::abs(a(0));
  if (is("min")) return std::min(a(0), b(0));
  if (is("max")) return std::max(a(0), b(0));
  if (is("if")) {
    // Tested without a default: an unresolved condition takes the third operand, as zero and
    // negative ones do.
    const std::optional<double> test = operand(1);
    return test && *test > 0 ? b(0) : c(0);
  }
  // A negative operand is raised to 0 first, as its root would be NaN.
  if (is("sqrt")) return std::sqrt(std::max(a(0), 0.0));
  if (is("mod")) {
    // The length of a vector, not a remainder: "mod 3 4 0" is 5.
    const double x = a(0), y = b(0), z = c(0);
    return std::sqrt(x * x + y * y + z * z);
  }
  return std::nullopt;
}

}  // namespace marlune::convert
