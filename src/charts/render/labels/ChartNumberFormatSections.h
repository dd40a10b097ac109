#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlune::charts::render {

// The pieces of one section of a chart number format code. Outside double
// quotes and after no backslash, "#", "0" and "?" are digit placeholders.

// The section a value takes: the negative one for a value below zero, the
// zero one for a value within 1e-7 of zero when there is a third, else the
// first; trimmed.
std::u16string_view SelectSignedNumberFormatSection(std::u16string_view format, double value);
// format[start, end) without white space at either end.
std::u16string_view TrimNumberFormatSection(std::u16string_view format, std::size_t start, std::size_t end);

// The index of the last placeholder; -1 without one.
long GetLastDataLabelPlaceholderIndex(std::u16string_view section);
// Whether a placeholder stands at an index in [from, end).
bool HasLaterDataLabelPlaceholder(std::u16string_view section, std::size_t from, std::size_t end);
// A "," between two placeholders of the integer part.
bool HasDataLabelGrouping(std::u16string_view section);
// The commas straight after the last placeholder (white space between
// them allowed): each divides the value by 1000.
int GetDataLabelScalingCommaCount(std::u16string_view section);
// After the first ".": the run of "0" and "#", and the "0" in the run of
// "0", "#" and "?"; at most 6 each.
int GetDataLabelDecimalPlaces(std::u16string_view section);
int GetDataLabelRequiredDecimalPlaces(std::u16string_view section);

// The literal text before the first and after the last placeholder; false
// when the section has none.
bool TryGetDataLabelFormatAffixes(std::u16string_view section, std::u16string& prefix,
                                  std::u16string& suffix);
// A literal as it prints: escapes and quoted text kept, brackets, fill and
// padding characters and the format syntax dropped.
std::u16string NormalizeDataLabelFormatLiteral(std::u16string_view text);
bool IsDataLabelFormatSyntax(char16_t character);

}  // namespace marlune::charts::render
