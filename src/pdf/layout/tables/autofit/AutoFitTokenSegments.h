#pragma once

#include <cstddef>
#include <string_view>

#include "pdf/layout/tables/autofit/AutoFitCharacters.h"
#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"

namespace marlune::pdf {

// The pieces of a cell text that the line breaker does not split, which bound
// an automatic column's width. Each sequence is produced lazily as views into
// the text: visit(piece) gets one piece at a time and answers whether to go
// on, and the sequence answers false when a visitor stopped it. Empty pieces
// are never visited, except as noted.

// The trimmed non-empty entries between commas and semicolons.
template <typename Visit>
bool ForEachSingleLetterNumericDelimitedCodeEntry(std::u16string_view text, Visit visit) {
  return autofit::ForEachNonEmptyPart(
      text, [](char16_t c) { return c == u',' || c == u';'; },
      [&](std::u16string_view entry) {
        const std::u16string_view trimmed = autofit::Trim(entry);
        return trimmed.empty() || visit(trimmed);
      });
}

// The tokens of a run in the monospaced Courier family: the trimmed text
// whole when it has at most 16 characters and no line feed (a short code is
// never broken), else its pieces between spaces, line feeds and tabs.
template <typename Visit>
bool ForEachAutoFitCodeRunToken(std::u16string_view text, Visit visit) {
  const std::u16string_view value = autofit::Trim(text);
  if (value.empty()) return true;
  if (value.size() <= 16 && value.find(u'\n') == std::u16string_view::npos) return visit(value);
  return autofit::ForEachNonEmptyPart(
      value, [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\t'; }, visit);
}

// The text cut before every upper-case letter that follows a lower-case one:
// orderLineId gives order, Line and Id. An empty text is one empty segment.
template <typename Visit>
bool ForEachAutoFitCamelCaseSegment(std::u16string_view text, Visit visit) {
  std::size_t start = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (autofit::IsUpper(text[i]) && autofit::IsLower(text[i - 1])) {
      if (!visit(text.substr(start, i - start))) return false;
      start = i;
    }
  }
  return visit(text.substr(start));
}

// The trimmed value cut at "-" when it is GUID-like or an upper-case code, at
// "." when it is dotted qualified; else whole, or as its camel-case words.
template <typename Visit>
bool ForEachAutoFitPreferredValuePart(std::u16string_view part, bool splitCamelCase, Visit visit) {
  const std::u16string_view value = autofit::Trim(part);
  if (value.empty()) return true;
  if (IsGuidLikeAutoFitText(value) || IsUppercaseDelimitedCodeAutoFitText(value)) {
    return autofit::ForEachNonEmptyPart(
        value, [](char16_t c) { return c == u'-'; }, visit);
  }
  if (IsDottedQualifiedAutoFitText(value)) {
    return autofit::ForEachNonEmptyPart(
        value, [](char16_t c) { return c == u'.'; }, visit);
  }
  if (!splitCamelCase) return visit(value);
  return ForEachAutoFitCamelCaseSegment(
      value, [&](std::u16string_view segment) { return segment.empty() || visit(segment); });
}

// A token cut at "," and ";", each trimmed part cut at "=", and each piece
// taken as a value.
template <typename Visit>
bool ForEachAutoFitTechnicalTokenPart(std::u16string_view token, bool splitCamelCase, Visit visit) {
  return autofit::ForEachNonEmptyPart(
      token, [](char16_t c) { return c == u',' || c == u';'; },
      [&](std::u16string_view part) {
        const std::u16string_view trimmed = autofit::Trim(part);
        return trimmed.empty() || autofit::ForEachNonEmptyPart(
                                      trimmed, [](char16_t c) { return c == u'='; },
                                      [&](std::u16string_view piece) {
                                        return ForEachAutoFitPreferredValuePart(piece, splitCamelCase, visit);
                                      });
      });
}

// The segments of any other run: the text cut at white space and path
// separators (space, line feed, carriage return, tab, "/", "\", "|", ":"),
// each piece cut further as a technical token.
template <typename Visit>
bool ForEachAutoFitPreferredWidthSegment(std::u16string_view text, bool splitCamelCase, Visit visit) {
  return autofit::ForEachNonEmptyPart(
      text, [](char16_t c) { return autofit::IsSeparatorOf(u" \n\r\t/\\|:", c); },
      [&](std::u16string_view piece) {
        return ForEachAutoFitTechnicalTokenPart(piece, splitCamelCase, visit);
      });
}

}  // namespace marlune::pdf
