#include "pdf/writer/content/ContentNumberRange.h"

#include <charconv>
#include <cmath>

#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf::PdfWriter {
namespace {

bool IsDelimiter(char c) noexcept {
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
      return true;
    default:
      return false;
  }
}

bool EndsToken(char c) noexcept {
  return IsPdfWhiteSpace(c) || IsDelimiter(c);
}

// The position after the literal string that opens at `at`: nested
// parentheses balance, a backslash escapes the next byte.
std::size_t SkipLiteralString(std::string_view content, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < content.size(); ++i) {
    if (content[i] == '\\') {
      ++i;
    } else if (content[i] == '(') {
      ++depth;
    } else if (content[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return content.size();
}

bool NumberWithinRange(std::string_view token) {
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // A token that does not read as a number is an operator, not an operand;
  // one too large for a double is out of range.
  if (error == std::errc::result_out_of_range) return false;
  if (error != std::errc() || end != token.data() + token.size()) return true;
  return std::fabs(value) <= kMaximumContentNumber;
}

}  // namespace

bool ContentNumbersWithinRange(std::string_view content) {
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (IsPdfWhiteSpace(c) || c == ')' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}') {
      ++i;
    } else if (c == '%') {
      while (i < content.size() && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {
      i = SkipLiteralString(content, i);
    } else if (c == '<') {
      if (i + 1 < content.size() && content[i + 1] == '<') {
        i += 2;
      } else {
        const std::size_t close = content.find('>', i);
        i = close == std::string_view::npos ? content.size() : close + 1;
      }
    } else {
      const std::size_t start = i++;
      while (i < content.size() && !EndsToken(content[i])) ++i;
      const std::string_view token = content.substr(start, i - start);
      if (c != '/' && !NumberWithinRange(token)) return false;
    }
  }
  return true;
}

}  // namespace marlune::pdf::PdfWriter
