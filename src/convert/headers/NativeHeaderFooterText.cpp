/*
 * Collects the lines of a header or footer into its left, centre and right zones and keeps, beside
 * the text, whether a page token was seen and which page-number style was agreed on. Text comes in
 * through Append, which normalises a line, tests the result for tokens and blankness, merges the
 * style and then joins the line to its zone. The token flag and the style are shared by the three
 * zones, so two zones that disagree drop the style for the whole text.
 */
#include "convert/headers/NativeHeaderFooterText.h"

#include <algorithm>

#include "convert/NativeDirectText.h"

namespace marlune::convert {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

char16_t FoldCase(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view token) {
  const auto found = std::search(text.begin(), text.end(), token.begin(), token.end(),
                                 [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
  return found != text.end();
}

bool HasPageToken(std::u16string_view text) {
  for (std::u16string_view token : {u"{page}", u"{pages}", u"{sectionpages}", u"{documentpages}"}) {
    if (ContainsIgnoringCase(text, token)) return true;
  }
  return false;
}

}  // namespace

bool IsNativeHeaderFooterBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0xA0 ||
           c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000 || c == 0x85 ||
           c == 0x1680 || c == 0x202F || c == 0x205F;
  });
}

std::u16string NormalizeNativeHeaderFooterText(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  std::u16string piece;
  auto flush = [&] {
    result += NormalizeNativeDirectText(piece);
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // CR LF is taken as one break: "a\r\n\nb" gives two breaks, not three.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      flush();
      result += kLineBreak;
    } else {
      piece += c;
    }
  }
  flush();
  return result;
}

void MergeNativeHeaderFooterPageNumberStyle(std::optional<pdf::PdfPageNumberStyle>& held, bool& conflict,
                                            std::optional<pdf::PdfPageNumberStyle> style) {
  if (!style || conflict) return;
  // Once lower and upper Roman have met, a later lower Roman is ignored too, because the flag is
  // tested first. A missing style neither agrees nor conflicts.
  if (held && *held != *style) {
    held.reset();
    conflict = true;
    return;
  }
  held = style;
}

void NativeHeaderFooterText::RecordPageNumberStyle(std::optional<pdf::PdfPageNumberStyle> style) {
  MergeNativeHeaderFooterPageNumberStyle(style_, styleConflict_, style);
}

bool NativeHeaderFooterText::HasContent() const {
  return std::any_of(zones_.begin(), zones_.end(),
                     [](const Zone& zone) { return zone.Text && !IsNativeHeaderFooterBlank(*zone.Text); });
}

void NativeHeaderFooterText::Append(NativeHeaderFooterZone zone, std::u16string_view text,
                                    std::optional<pdf::PdfPageNumberStyle> style) {
  Zone& target = zones_[Index(zone)];
  const std::u16string line = NormalizeNativeHeaderFooterText(text);
  const bool blank = IsNativeHeaderFooterBlank(line);
  if (HasPageToken(line)) hasPageNumber_ = true;
  RecordPageNumberStyle(style);
  if (target.Lines == 0) {
    // Even an empty first line gives the zone a value, so a set Text does not mean visible
    // content; HasContent tests for that.
    target.Text = line;
  } else {
    std::u16string joined = target.Text.value_or(u"");
    joined += kLineBreak;
    // A blank line after a blank line keeps both apart.
    if (blank && target.LastLineBlank) joined += kLineBreak;
    joined += line;
    target.Text = std::move(joined);
  }
  ++target.Lines;
  target.LastLineBlank = blank;
}

}  // namespace marlune::convert
