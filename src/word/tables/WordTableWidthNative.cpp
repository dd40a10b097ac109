/*
 * Translates between width elements, with their w:type and w:w attributes, and WordTableWidth, and
 * classifies them for layout decisions. Read is strict and throws on what it cannot represent,
 * while the resolving functions return none for an unknown type. ResolveType serves table widths
 * and ResolveCellType cell widths, with different rules for missing, empty and zero values; the
 * cell predicates all build on the latter. Throughout, a trailing percent sign in w:w outranks a
 * known w:type.
 */
#include "word/tables/WordTableWidthNative.h"

#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/ParseInteger.h"
#include "word/tables/WordTableCell.h"

namespace marlune::word::WordTableWidthNative {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Equals the limit in WordTableWidth::Percent, so Read reports a larger value as NotSupportedError
// before the factory could throw its own error.
constexpr double kMaximumPercent = 42949672.94;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// An invariant floating-point number: white space, a sign, a decimal point and an exponent allowed.
std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus sign, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" is none. "inf" and "nan" do parse, which is why
  // callers test std::isfinite.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Parsing goes through 64 bits so that a value outside the 32-bit range is detected and gives none
// instead of wrapping.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::optional<std::int64_t> value = core::text::ParseInt64(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// A width in twips, or a universal measure as twips (Strict documents).
std::optional<std::int32_t> ParseTwips(std::string_view text) {
  std::optional<std::int64_t> value = ox::ParseMeasure(text, ox::MeasureUnit::Twips, true);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// A missing w:w and a blank one both come back empty, so callers cannot tell them apart.
std::string_view WidthText(pugi::xml_node element) {
  return Trim(ox::Attribute(element, names::w::wAttr).value_or(""));
}

pugi::xml_node CellWidthElement(const WordTableCell& cell) {
  return ox::FirstChild(cell.CellProperties(), names::w::tcW);
}

}  // namespace

std::optional<std::string> NativeType(pugi::xml_node element) {
  std::optional<std::string_view> type = ox::Attribute(element, names::w::type);
  if (!element || !type) return "dxa";
  if (*type == "dxa" || *type == "pct" || *type == "auto" || *type == "nil") return std::string(*type);
  return std::nullopt;
}

// Ignores w:type and lets negatives through: a pct width of "2500" gives 2500, not 50 percent.
std::optional<std::int32_t> NumericValue(pugi::xml_node element) {
  std::optional<std::string_view> text = ox::Attribute(element, names::w::wAttr);
  if (!text) return std::nullopt;
  return ParseTwips(*text);
}

std::optional<WordTableWidth> Read(pugi::xml_node element) {
  if (!element) return std::nullopt;
  std::optional<std::string> type = NativeType(element);
  if (!type) {
    throw core::NotSupportedError("Unsupported Word preferred-width type: " +
                                  std::string(ox::Attribute(element, names::w::type).value_or("")));
  }
  std::string_view text = WidthText(element);
  // Checked before the type is used, so w:w="50%" reads as 50 percent even when w:type says dxa,
  // auto or nil.
  if (!text.empty() && text.back() == '%') {
    std::optional<double> percent = ParseDouble(text.substr(0, text.size() - 1));
    if (percent && std::isfinite(*percent) && *percent >= 0 && *percent <= kMaximumPercent) {
      return WordTableWidth::Percent(*percent);
    }
    throw core::NotSupportedError("Unsupported Word percentage width: " + std::string(text));
  }
  // Auto and nil return before the number is parsed, so unusable w:w text does not make them
  // throw.
  if (*type == "auto") return WordTableWidth::Auto();
  if (*type == "nil") return WordTableWidth::Nil();
  std::int32_t value = 0;
  // Empty text keeps the zero, giving a zero length or zero percent rather than an error.
  if (!text.empty()) {
    std::optional<std::int32_t> parsed = ParseTwips(text);
    if (!parsed || *parsed < 0)
      throw core::NotSupportedError("Unsupported Word preferred width: " + std::string(text));
    value = *parsed;
  }
  // Plain pct numbers are fiftieths of a percent: 2500 / 50 = 50 percent.
  if (*type == "pct") return WordTableWidth::Percent(value / 50.0);
  return WordTableWidth::Length(ox::TwipsToLength(value));
}

void Write(pugi::xml_node element, const WordTableWidth& width) {
  const char* type = "nil";
  if (width.WidthKind() == WordTableWidth::Kind::Length) type = "dxa";
  if (width.WidthKind() == WordTableWidth::Kind::Percent) type = "pct";
  if (width.WidthKind() == WordTableWidth::Kind::Auto) type = "auto";
  // Converted before either attribute is set, so an OverflowError leaves the element untouched.
  std::string value = std::to_string(width.ToNativeValue());
  ox::SetAttribute(element, names::w::type, type);
  ox::SetAttribute(element, names::w::wAttr, value);
}

// Gives the type a table width effectively has. An unknown type is none whatever the number says;
// otherwise an empty or zero width, "0%" included, counts as auto. "50%" gives pct, and nil with a
// nonzero number gives auto, so nil is never returned.
std::optional<std::string> ResolveType(pugi::xml_node tableWidth) {
  std::string_view text = WidthText(tableWidth);
  bool percent = !text.empty() && text.back() == '%';
  std::optional<std::string> type = NativeType(tableWidth);
  if (!type) return std::nullopt;
  if (text.empty()) return "auto";
  // Text that is not a plain number, such as "10mm", parses to none, which does not equal 0.0, so
  // it falls through to the type.
  if (ParseDouble(percent ? text.substr(0, text.size() - 1) : text) == 0.0) return "auto";
  if (percent) return "pct";
  if (*type == "nil") return "auto";
  return type;
}

// Unlike ResolveType, this keeps nil and does not turn zero into auto. A missing element is auto,
// but an element of known type with an empty w:w is dxa, even if that type is pct or nil.
std::optional<std::string> ResolveCellType(pugi::xml_node cellWidth) {
  if (!cellWidth) return "auto";
  std::optional<std::string> type = NativeType(cellWidth);
  if (!type) return std::nullopt;
  std::string_view text = WidthText(cellWidth);
  if (text.empty()) return "dxa";
  if (text.back() == '%') return "pct";
  return type;
}

std::optional<double> AbsoluteCellPoints(const WordTableCell& cell) {
  pugi::xml_node width = CellWidthElement(cell);
  // An unknown type resolves to none, which also differs from "dxa" and so ends here.
  if (ResolveCellType(width) != "dxa") return std::nullopt;
  std::string_view text = WidthText(width);
  if (text.empty()) return 0.0;
  std::optional<std::int32_t> value = ParseTwips(text);
  if (!value || *value < 0) return std::nullopt;
  // A point is 20 twips, so 1440 gives 72 points.
  return *value / 20.0;
}

// True only for a nil type with a nonempty w:w that does not end in a percent sign;
// ResolveCellType gives another type in the other cases.
bool PreservesCellGrid(const WordTableCell& cell) {
  return ResolveCellType(CellWidthElement(cell)) == "nil";
}

bool HasAbsoluteCellPreference(const WordTableCell& cell) {
  return AbsoluteCellPoints(cell).has_value() || PreservesCellGrid(cell);
}

// A cell without w:tcW qualifies, because it resolves to auto; one of unknown type does not.
bool CanDisableCellWrapping(const WordTableCell& cell) {
  std::optional<std::string> type = ResolveCellType(CellWidthElement(cell));
  return type == "auto" || type == "pct";
}

std::optional<double> Percentage(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view trimmed = Trim(*text);
  if (trimmed.empty()) return std::nullopt;
  if (trimmed.back() == '%') {
    std::optional<double> value = ParseDouble(trimmed.substr(0, trimmed.size() - 1));
    if (value && std::isfinite(*value) && *value > 0) return *value / 100.0;
    return std::nullopt;
  }
  // Without the sign only whole numbers count: "2500" gives 0.5, the same as "50%", while "2500.5"
  // gives none.
  std::optional<std::int32_t> value = ParseInt32(trimmed);
  if (value && *value > 0) return *value / 5000.0;
  return std::nullopt;
}

}  // namespace marlune::word::WordTableWidthNative
