#include "core/fonts/faces/OfficeFontFamilyParser.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "core/Errors.h"

namespace marlune::core::fonts {

namespace {

bool IsWhiteSpace(char16_t c) {
  return u_isUWhiteSpace(c);
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string_view CleanSegment(std::u16string_view segment) {
  segment = Trim(segment);
  while (segment.size() > 1 && (segment.front() == u'"' || segment.front() == u'\'') &&
         segment.back() == segment.front())
    segment = Trim(segment.substr(1, segment.size() - 2));
  return segment;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

void AppendScalar(std::u16string& out, char32_t c, std::size_t maxLength, bool& full) {
  const std::size_t units = c > 0xFFFF ? 2 : 1;
  if (out.size() + units > maxLength) {
    full = true;
    return;
  }
  if (units == 1) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

std::u16string Unescape(std::u16string_view text, std::size_t maxLength) {
  std::u16string out;
  bool full = false;
  for (std::size_t i = 0; i < text.size() && !full;) {
    if (text[i] != u'\\') {
      AppendScalar(out, text[i++], maxLength, full);
      continue;
    }
    ++i;
    if (i >= text.size()) {
      AppendScalar(out, u'\\', maxLength, full);
      break;
    }
    if (HexValue(text[i]) >= 0) {
      char32_t value = 0;
      std::size_t digits = 0;
      while (i < text.size() && digits < 6 && HexValue(text[i]) >= 0) {
        value = value * 16 + static_cast<char32_t>(HexValue(text[i++]));
        ++digits;
      }
      if (i < text.size()) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
          i += 2;
        } else if (text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\f' || text[i] == u'\r' ||
                   text[i] == u' ') {
          ++i;
        }
      }
      if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) value = 0xFFFD;
      AppendScalar(out, value, maxLength, full);
    } else if (text[i] == u'\n' || text[i] == u'\f' || text[i] == u'\r') {
      i += text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    } else {
      AppendScalar(out, text[i++], maxLength, full);
    }
  }
  return out;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT)) return false;
  return true;
}

}  // namespace

std::vector<std::u16string> OfficeFontFamilyParser::Parse(std::u16string_view text, int maxCount,
                                                          int maxLength, bool semicolonsSeparate,
                                                          bool stopOnEmptyFirst) {
  std::vector<std::u16string> names;
  if (text.empty() || maxCount <= 0 || maxLength <= 0) return names;
  std::int64_t limit = 0;
  if (__builtin_mul_overflow(static_cast<std::int64_t>(maxCount),
                             2 * static_cast<std::int64_t>(maxLength) + 3, &limit))
    throw OverflowError("Arithmetic operation resulted in an overflow.");
  text = text.substr(
      0, static_cast<std::size_t>(std::min<std::int64_t>(limit, static_cast<std::int64_t>(text.size()))));
  std::size_t position = 0;
  bool first = true;
  while (position < text.size() && names.size() < static_cast<std::size_t>(maxCount)) {
    std::size_t end = position;
    char16_t quote = 0;
    bool escaped = false;
    for (; end < text.size(); ++end) {
      const char16_t c = text[end];
      if (escaped) {
        escaped = false;
      } else if (c == u'\\') {
        escaped = true;
      } else if (quote) {
        if (c == quote) quote = 0;
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (c == u',' || (semicolonsSeparate && c == u';')) {
        break;
      }
    }
    const std::u16string_view segment = CleanSegment(text.substr(position, end - position));
    position = end + 1;
    std::u16string name = segment.find(u'\\') == std::u16string_view::npos
                              ? std::u16string(segment.substr(0, static_cast<std::size_t>(maxLength)))
                              : Unescape(segment, static_cast<std::size_t>(maxLength));
    if (first && name.empty() && stopOnEmptyFirst) return {};
    first = false;
    if (name.empty()) continue;
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::u16string& kept) { return EqualsIgnoringCase(kept, name); }))
      names.push_back(std::move(name));
  }
  return names;
}

std::u16string OfficeFontFamilyParser::Quote(std::u16string_view name) {
  std::u16string quoted = u"\"";
  for (char16_t c : name) {
    if (c == u'\\' || c == u'"') quoted.push_back(u'\\');
    quoted.push_back(c);
  }
  quoted.push_back(u'"');
  return quoted;
}

std::u16string OfficeFontFamilyParser::SerializeLiteral(std::u16string_view name) {
  const auto names = Parse(name, 32, 256, true, false);
  if (names.size() == 1 && names[0] == name) return std::u16string(name);
  return Quote(name);
}

}  // namespace marlune::core::fonts
