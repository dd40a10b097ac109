/*
 * Takes apart a number format code: SelectSignedNumberFormatSection picks the section for a value,
 * and the other functions read digits, grouping, scaling and literal text out of one section. The
 * searches for placeholders and for the decimal point share ScanUnquoted, so that a digit inside a
 * literal is not taken for a placeholder. Positions are UTF-16 indices into the section, and the
 * returned views point into the caller's format.
 */
#include "charts/render/labels/ChartNumberFormatSections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

constexpr int kMaximumDecimalPlaces = 6;
constexpr double kZeroTolerance = 1e-7;

bool IsPlaceholder(char16_t c) {
  return c == u'#' || c == u'0' || c == u'?';
}

// Calls visit(index, character) for every character outside quotes that is
// not escaped, until visit returns false.
template <typename Visit>
void ScanUnquoted(std::u16string_view section, Visit visit) {
  bool quoted = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted) {
      // Inside quotes a backslash is an ordinary character, because this test comes before the one
      // for escapes.
      continue;
    } else if (c == u'\\') {
      // Steps over the escaped character, so that \0 is literal text and no placeholder.
      ++i;
    } else if (!visit(i, c)) {
      return;
    }
  }
}

long FirstPlaceholderIndex(std::u16string_view section) {
  long first = -1;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (!IsPlaceholder(c)) return true;
    first = static_cast<long>(i);
    return false;
  });
  return first;
}

// The index just past the first unquoted "."; none without one.
std::size_t DecimalsStart(std::u16string_view section) {
  std::size_t start = std::u16string_view::npos;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (c != u'.') return true;
    start = i + 1;
    return false;
  });
  return start;
}

}  // namespace

std::u16string_view TrimNumberFormatSection(std::u16string_view format, std::size_t start, std::size_t end) {
  return core::text::Trim(format.substr(start, end - start));
}

std::u16string_view SelectSignedNumberFormatSection(std::u16string_view format, double value) {
  std::vector<std::pair<std::size_t, std::size_t>> sections;
  for (std::size_t start = 0;;) {
    const std::size_t end = format.find(u';', start);
    sections.emplace_back(start, end == std::u16string_view::npos ? format.size() : end);
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  std::size_t chosen = 0;
  // Under "0;(0);-" the value -3 takes "(0)" and 0 takes the dash. With only one or two sections
  // zero falls to the first.
  if (sections.size() > 1 && value < 0) {
    chosen = 1;
  } else if (sections.size() > 2 && std::fabs(value) < kZeroTolerance) {
    chosen = 2;
  }
  return TrimNumberFormatSection(format, sections[chosen].first, sections[chosen].second);
}

long GetLastDataLabelPlaceholderIndex(std::u16string_view section) {
  long last = -1;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (IsPlaceholder(c)) last = static_cast<long>(i);
    return true;
  });
  return last;
}

bool HasLaterDataLabelPlaceholder(std::u16string_view section, std::size_t from, std::size_t end) {
  bool found = false;
  // The scan starts at the beginning of the section and not at from, so that the quote state is
  // right when it gets there.
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (i >= end) return false;
    found = i >= from && IsPlaceholder(c);
    return !found;
  });
  return found;
}

bool HasDataLabelGrouping(std::u16string_view section) {
  const std::size_t decimals = DecimalsStart(section);
  // decimals is one past the point, so the integer part ends at decimals - 1, before the point
  // itself.
  const std::size_t integerEnd = decimals == std::u16string_view::npos ? section.size() : decimals - 1;
  bool sawPlaceholder = false;
  bool grouping = false;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (i >= integerEnd) return false;
    if (IsPlaceholder(c)) sawPlaceholder = true;
    // In "#,##0" the comma at index 1 has placeholders on both sides and groups; in "0,," none
    // follows, so those commas are left to GetDataLabelScalingCommaCount.
    grouping = c == u',' && sawPlaceholder && HasLaterDataLabelPlaceholder(section, i + 1, integerEnd);
    return !grouping;
  });
  return grouping;
}

int GetDataLabelScalingCommaCount(std::u16string_view section) {
  // For "0,," the last placeholder is at 0 and the count is 2; for "#,##0" it is at 4 and the
  // count is 0, since the grouping comma lies before it.
  const long last = GetLastDataLabelPlaceholderIndex(section);
  if (last < 0) return 0;
  int commas = 0;
  for (std::size_t i = static_cast<std::size_t>(last) + 1; i < section.size(); ++i) {
    if (section[i] == u',') {
      ++commas;
    } else if (!core::text::IsWhiteSpace(section[i])) {
      break;
    }
  }
  return commas;
}

int GetDataLabelDecimalPlaces(std::u16string_view section) {
  const std::size_t start = DecimalsStart(section);
  if (start == std::u16string_view::npos) return 0;
  int places = 0;
  // "0.0#" gives 2 places here but only 1 required place below, so 1.5 can print as 1.5 and not as
  // 1.50.
  for (std::size_t i = start; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i) ++places;
  return std::min(places, kMaximumDecimalPlaces);
}

int GetDataLabelRequiredDecimalPlaces(std::u16string_view section) {
  const std::size_t start = DecimalsStart(section);
  if (start == std::u16string_view::npos) return 0;
  int required = 0;
  for (std::size_t i = start; i < section.size() && IsPlaceholder(section[i]); ++i) {
    if (section[i] == u'0') ++required;
  }
  return std::min(required, kMaximumDecimalPlaces);
}

bool IsDataLabelFormatSyntax(char16_t c) {
  return c == u'#' || c == u',' || c == u'.' || c == u'0' || c == u'?' || c == u';';
}

std::u16string NormalizeDataLabelFormatLiteral(std::u16string_view text) {
  std::u16string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\') {
      if (i + 1 < text.size()) result.push_back(text[++i]);
    } else if (c == u'"') {
      const std::size_t close = text.find(u'"', i + 1);
      const std::size_t end = close == std::u16string_view::npos ? text.size() : close;
      result.append(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == u'[' && text.find(u']', i + 1) != std::u16string_view::npos) {
      // A bracketed part such as [Red] goes as a whole; a "[" without its "]" falls through and
      // prints.
      i = text.find(u']', i + 1);
    } else if (c == u'*' || c == u'_') {
      // "*" and "_" take the character after them along, so "_)" prints nothing.
      ++i;
    } else if (!IsDataLabelFormatSyntax(c)) {
      result.push_back(c);
    }
  }
  return result;
}

bool TryGetDataLabelFormatAffixes(std::u16string_view section, std::u16string& prefix,
                                  std::u16string& suffix) {
  // Both outputs are cleared even when the result is false. Only the outer text counts: $#,##0.00"
  // kg" gives "$" and " kg", and literals between the first and the last placeholder are left out.
  prefix.clear();
  suffix.clear();
  const long first = FirstPlaceholderIndex(section);
  if (first < 0) return false;
  const long last = GetLastDataLabelPlaceholderIndex(section);
  prefix = NormalizeDataLabelFormatLiteral(section.substr(0, static_cast<std::size_t>(first)));
  suffix = NormalizeDataLabelFormatLiteral(section.substr(static_cast<std::size_t>(last) + 1));
  return true;
}

}  // namespace marlune::charts::render
