/*
 * Parses sheet-qualified A1 references into a sheet name and 1-based, inclusive row and column
 * bounds. TryParseChartRange splits the text at the last "!", has the sheet name unquoted and
 * reads each corner with TryParseChartCell. Failure is reported by false, not by an exception.
 */
#include "charts/read/workbook/OfficeOpenXmlChartRanges.h"

namespace marlune::charts::read::OfficeOpenXmlChartRanges {

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Brackets are refused even inside quotes, since they mark another workbook. An empty name fails.
bool TryReadSheet(std::string_view text, std::string& sheet) {
  text = Trim(text);
  if (text.find_first_of("[]") != std::string_view::npos) return false;
  sheet.clear();
  // The size test keeps a lone quote from counting as both opening and closing one.
  if (text.size() > 1 && text.front() == '\'' && text.back() == '\'') {
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      sheet += inner[i];
      // Skips the second of two quotes, so 'My ''Q1''' becomes My 'Q1'.
      if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
    }
  } else {
    if (text.find('\'') != std::string_view::npos) return false;
    sheet.assign(text);
  }
  return !sheet.empty();
}

}  // namespace

bool TryParseChartCell(std::string_view text, std::int32_t& row, std::int32_t& column) {
  std::int64_t col = 0;
  std::int64_t rowValue = 0;
  std::size_t letters = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c == '$') continue;
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Letters are accepted only until the first digit, so "A1B" fails.
    if (digits == 0 && upper >= 'A' && upper <= 'Z') {
      // Base 26 without a zero: "AB" is 1 * 26 + 2 = 28, and "XFD" is 16,384, the last column.
      // Checking the limit after each letter also keeps long input from overflowing.
      col = col * 26 + (upper - 'A' + 1);
      if (col > kMaxColumns) return false;
      ++letters;
    } else if (letters > 0 && c >= '0' && c <= '9') {
      rowValue = rowValue * 10 + (c - '0');
      if (rowValue > kMaxRows) return false;
      ++digits;
    } else {
      return false;
    }
  }
  if (letters == 0 || digits == 0 || rowValue < 1) return false;
  // The outputs are written only on success.
  row = static_cast<std::int32_t>(rowValue);
  column = static_cast<std::int32_t>(col);
  return true;
}

bool TryParseChartRange(std::string_view text, ChartRange& range) {
  // The last "!" is taken because a quoted sheet name may contain one, as in 'Q1!Q2'!A1.
  const std::size_t bang = text.rfind('!');
  if (bang == std::string_view::npos || bang == 0 || bang + 1 == text.size()) return false;
  ChartRange parsed;
  if (!TryReadSheet(text.substr(0, bang), parsed.Sheet)) return false;
  const std::string_view cells = Trim(text.substr(bang + 1));
  const std::size_t colon = cells.find(':');
  const std::string_view first = cells.substr(0, colon);
  // A single cell is its own last corner, so A1 gives a range of one cell.
  const std::string_view last = colon == std::string_view::npos ? first : cells.substr(colon + 1);
  if (last.find(':') != std::string_view::npos) return false;
  if (!TryParseChartCell(first, parsed.FirstRow, parsed.FirstColumn) ||
      !TryParseChartCell(last, parsed.LastRow, parsed.LastColumn))
    return false;
  if (parsed.LastRow < parsed.FirstRow || parsed.LastColumn < parsed.FirstColumn) return false;
  // Assigned at the end, so a failed parse leaves the caller's range as it was.
  range = std::move(parsed);
  return true;
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartRanges
