/*
 * Reads the cached data of a chart's XML: texts, numbers, categories, flags and the order of
 * series. Points are visited by one shared walk that places each by its index, so gaps survive as
 * default names or NaN instead of shifting later points. Numbers and names are then padded to the
 * length the caller asks for. Malformed values are mostly answered with none or a fallback, but a
 * bad point index or an excess of points or series throws NativeWordChartLimitError, which keeps
 * the vectors grown here bounded.
 */
#include "convert/charts/NativeChartXml.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/render/labels/ChartNumberFormats.h"
#include "charts/render/labels/ChartNumberParsing.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {

namespace ox = core::ooxml;
using charts::OfficeChartType;

namespace {

// Folds only A to Z, independent of the locale; all other bytes must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// Joins the texts without a separator, since one phrase may be split over several runs: "Net " and
// "sales" give "Net sales".
void AppendTexts(pugi::xml_node element, ox::QName name, std::string& text) {
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (ox::Is(node, name)) text += ox::Text(node);
    return true;
  });
}

// Visits the points of the caches of one kind below the element, with
// their index (idx, else their ordinal) and the text of their c:v.
template <typename Visit>
void VisitCachePoints(pugi::xml_node element, bool numbers, Visit&& visit) {
  // Counts only points of the wanted kind and runs on across caches, so points without idx in a
  // second cache continue after those of the first.
  std::int64_t ordinal = 0;
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:pt"})) return true;
    // The parent's name tells the kind of cache; a c:pt under any other parent is passed over in
    // both modes.
    const std::string_view cache = ox::LocalName(ox::ParentElement(node));
    const bool numeric = cache == "numCache" || cache == "numLit";
    const bool textual = cache == "strCache" || cache == "strLit" || cache == "lvl";
    if (numbers ? !numeric : !textual) return true;
    // Bounds the number of points visited, which the index check alone would not do when many
    // points repeat the same idx.
    if (ordinal >= kNativeWordChartMaximumPoints)
      throw NativeWordChartLimitError(kNativeWordChartPointLimitMessage);
    std::uint64_t index = static_cast<std::uint64_t>(ordinal);
    // A missing idx falls back to the ordinal, but one that is present and negative or not an
    // integer throws instead of being guessed.
    if (const pugi::xml_attribute idx = node.attribute("idx")) {
      const std::optional<std::int64_t> parsed = core::text::ParseInt64(idx.value());
      if (!parsed || *parsed < 0) throw NativeWordChartLimitError(kNativeWordChartPointIndexMessage);
      index = static_cast<std::uint64_t>(*parsed);
    }
    // Must come before the visit, because the visitors resize their vectors to index + 1.
    EnsureNativeWordChartPointIndex(index);
    ++ordinal;
    visit(static_cast<std::size_t>(index), ox::Text(ox::FirstChild(node, ox::QName{"c:v"})),
          static_cast<bool>(ox::FirstChild(node, ox::QName{"c:v"})));
    return true;
  });
}

// Names count from one: index 0 is "Category 1".
std::u16string DefaultCategory(std::int64_t index) {
  return u"Category " + core::text::Utf8ToUtf16(std::to_string(index + 1));
}

}  // namespace

// Indexes are zero-based, so the maximum itself is already out of range, whereas a count equal to
// it is accepted below.
void EnsureNativeWordChartPointIndex(std::uint64_t index) {
  if (index >= static_cast<std::uint64_t>(kNativeWordChartMaximumPoints))
    throw NativeWordChartLimitError(kNativeWordChartPointIndexMessage);
}

void EnsureNativeWordChartPointCount(std::int64_t count) {
  if (count > kNativeWordChartMaximumPoints)
    throw NativeWordChartLimitError(kNativeWordChartPointLimitMessage);
}

// A missing attribute gives none, an empty one an empty text. The view points into the document
// and must not outlive it.
std::optional<std::string_view> NativeWordChartValue(pugi::xml_node element) {
  const pugi::xml_attribute value = element.attribute("val");
  if (!value) return std::nullopt;
  return std::string_view(value.value());
}

std::optional<std::int64_t> NativeWordChartIntegerValue(pugi::xml_node element) {
  const std::optional<std::string_view> value = NativeWordChartValue(element);
  return value ? core::text::ParseInt64(*value) : std::nullopt;
}

// A missing element is off, but an element without val is on. With val, only "1" and "true" in any
// case count as on, after trimming; anything else is off.
bool IsNativeWordChartBooleanOn(pugi::xml_node element) {
  if (!element) return false;
  const std::optional<std::string_view> value = NativeWordChartValue(element);
  if (!value) return true;
  const std::string_view text = core::text::TrimAsciiWhiteSpace(*value);
  return text == "1" || EqualsIgnoringAsciiCase(text, "true");
}

// Needs an explicit val that reads as off; a missing c:varyColors does not count as disabled.
bool IsNativeWordChartVaryColorsDisabled(pugi::xml_node chartTypeElement) {
  const pugi::xml_node vary = ox::FirstChild(chartTypeElement, ox::QName{"c:varyColors"});
  return vary && vary.attribute("val") && !IsNativeWordChartBooleanOn(vary);
}

bool IsNativeWordLineLikeChart(OfficeChartType kind) {
  return kind == OfficeChartType::Line || kind == OfficeChartType::LineStacked ||
         kind == OfficeChartType::LineStacked100 || kind == OfficeChartType::Scatter ||
         kind == OfficeChartType::Radar;
}

std::optional<std::u16string> GetFirstNativeWordChartText(pugi::xml_node element) {
  if (!element) return std::nullopt;
  std::string text;
  AppendTexts(element, ox::QName{"a:t"}, text);
  // Rich text comes first; cached c:v values are used only when the a:t runs are missing or blank,
  // and the two are never mixed.
  if (core::text::TrimAsciiWhiteSpace(text).empty()) {
    text.clear();
    AppendTexts(element, ox::QName{"c:v"}, text);
  }
  std::u16string result = core::text::Utf8ToUtf16(text);
  if (core::text::IsBlank(result)) return std::nullopt;
  return result;
}

// The value is set to 0 on failure, so callers must go by the result. Infinite and NaN results are
// refused as well.
bool TryParseNativeWordChartNumber(std::string_view text, double& value) {
  value = 0;
  const std::optional<double> parsed = charts::render::ParseChartNumber(core::text::Utf8ToUtf16(text));
  if (!parsed || !std::isfinite(*parsed)) return false;
  value = *parsed;
  return true;
}

// Indexes 0 and 2 holding "A" and "C" give "A", "Category 2", "C": an absent point gets a default
// name, while a present but blank one stays an empty string.
std::vector<std::u16string> ExtractNativeWordChartStringValues(pugi::xml_node element) {
  std::vector<std::optional<std::u16string>> slots;
  VisitCachePoints(element, false, [&](std::size_t index, const std::string& text, bool) {
    // Points may come in any order, so the list grows only when needed; a repeated index keeps the
    // last text.
    if (slots.size() <= index) slots.resize(index + 1);
    std::u16string value = core::text::Utf8ToUtf16(text);
    slots[index] = core::text::IsBlank(value) ? std::u16string() : std::move(value);
  });
  std::vector<std::u16string> values;
  values.reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i)
    values.push_back(slots[i] ? std::move(*slots[i]) : DefaultCategory(static_cast<std::int64_t>(i)));
  return values;
}

// The position in the result is the point's index. Absent and unreadable points are both NaN, so a
// gap is never taken for zero.
std::vector<double> ExtractNativeWordChartNumberValues(pugi::xml_node element) {
  std::vector<double> values;
  VisitCachePoints(element, true, [&](std::size_t index, const std::string& text, bool) {
    if (values.size() <= index) values.resize(index + 1, std::numeric_limits<double>::quiet_NaN());
    double value = 0;
    values[index] =
        TryParseNativeWordChartNumber(text, value) ? value : std::numeric_limits<double>::quiet_NaN();
  });
  return values;
}

// Returns exactly count values, cutting longer input. With 5 and 7 and a count of 4, fill appends
// the one-based positions 3 and 4; without fill, two NaN are appended. A negative count gives an
// empty list.
std::vector<double> NormalizeNativeWordChartNumberValues(const std::vector<double>& values,
                                                         std::int64_t count, bool fill) {
  EnsureNativeWordChartPointCount(count);
  std::vector<double> result;
  result.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (std::int64_t i = 0; i < count; ++i) {
    if (static_cast<std::size_t>(i) < values.size())
      result.push_back(values[static_cast<std::size_t>(i)]);
    else
      result.push_back(fill ? static_cast<double>(i + 1) : std::numeric_limits<double>::quiet_NaN());
  }
  return result;
}

std::vector<std::u16string> CreateNativeWordChartDefaultCategories(std::int64_t count) {
  EnsureNativeWordChartPointCount(count);
  std::vector<std::u16string> categories;
  for (std::int64_t i = 0; i < count; ++i) categories.push_back(DefaultCategory(i));
  return categories;
}

std::u16string FormatNativeWordChartNumber(double value) {
  return charts::render::FormatOptionalDecimals(value, 4, false);
}

// Tries cached strings, then cached numbers formatted as text, then default names. The result has
// at least valueCount entries but may have more, as surplus categories are not cut.
std::vector<std::u16string> ExtractNativeWordChartCategories(pugi::xml_node category,
                                                             std::int64_t valueCount) {
  EnsureNativeWordChartPointCount(valueCount);
  std::vector<std::u16string> categories = ExtractNativeWordChartStringValues(category);
  if (categories.empty()) {
    // A NaN gap becomes an empty label here, not a default name.
    for (double value : ExtractNativeWordChartNumberValues(category))
      categories.push_back(std::isnan(value) ? std::u16string() : FormatNativeWordChartNumber(value));
  }
  if (categories.empty() && valueCount > 0) return CreateNativeWordChartDefaultCategories(valueCount);
  // Two categories for four values are completed with "Category 3" and "Category 4".
  while (static_cast<std::int64_t>(categories.size()) < valueCount)
    categories.push_back(DefaultCategory(static_cast<std::int64_t>(categories.size())));
  return categories;
}

// Falls back to the document position when c:order is missing, is not an integer or does not fit
// 32 bits.
std::int32_t GetNativeWordChartSeriesOrder(pugi::xml_node series, std::int32_t position) {
  const pugi::xml_node order = ox::FirstChild(series, ox::QName{"c:order"});
  const std::optional<std::string_view> value = ox::AttributeByLocalName(order, "val");
  if (!value) return position;
  const std::optional<std::int64_t> parsed = core::text::ParseInt64(*value);
  if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
      *parsed > std::numeric_limits<std::int32_t>::max())
    return position;
  return static_cast<std::int32_t>(*parsed);
}

std::vector<NativeWordSeriesEntry> GetNativeWordOrderedSeriesElements(pugi::xml_node chartTypeElement) {
  std::vector<NativeWordSeriesEntry> entries;
  std::int32_t position = 0;
  for (pugi::xml_node child : ox::ElementChildren(chartTypeElement)) {
    if (!ox::Is(child, ox::QName{"c:ser"})) continue;
    // Checked before adding, so exactly the maximum number of series is accepted and the next one
    // throws.
    if (position >= kNativeWordChartMaximumSeries)
      throw NativeWordChartLimitError(kNativeWordChartSeriesLimitMessage);
    entries.push_back({child, position, GetNativeWordChartSeriesOrder(child, position)});
    ++position;
  }
  // The sort must be stable so that equal orders keep document order: orders 2, 0, 0 give
  // positions 1, 2, 0.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const NativeWordSeriesEntry& a, const NativeWordSeriesEntry& b) { return a.Order < b.Order; });
  return entries;
}

// Scatter series hold their values in c:yVal, the other kinds in c:val. One cached point is
// enough, even if its text is unreadable, because it still yields a NaN entry.
bool IsNativeWordChartSeriesRenderable(pugi::xml_node series, OfficeChartType kind) {
  const ox::QName cache = kind == OfficeChartType::Scatter ? ox::QName{"c:yVal"} : ox::QName{"c:val"};
  return !ExtractNativeWordChartNumberValues(ox::FirstChild(series, cache)).empty();
}

}  // namespace marlune::convert
