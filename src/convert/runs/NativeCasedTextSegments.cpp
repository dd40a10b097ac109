/*
 * Cuts run text into upper-cased pieces for caps and small caps, each with the size it needs.
 * Small caps go through the text element by element, and a new piece starts where the kind, lower
 * or other, changes.
 */
#include "convert/runs/NativeCasedTextSegments.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text/CaseMapping.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/RecordText.h"

namespace marlune::convert {

namespace {

// Turkish and Azerbaijani keep the dot of "i" in the capital.
bool UsesDottedCapitalI(std::string_view language) {
  if (language.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(
      icu::StringPiece(language.data(), static_cast<int32_t>(language.size())), status);
  // A tag that cannot be parsed falls back to the ordinary mapping.
  if (U_FAILURE(status)) return false;
  const char* primary = locale.getLanguage();
  return std::strcmp(primary, "tr") == 0 || std::strcmp(primary, "az") == 0;
}

// The first code point decides for the whole element, which must not be empty. White space counts
// as lower, so "Ab cd" gives "A" at full size and "B CD" as one small piece; digits and
// punctuation count as full size.
bool IsLowerKind(std::u16string_view element) {
  if (u_isUWhiteSpace(element.front())) return true;
  UChar32 first;
  std::size_t index = 0;
  U16_NEXT(element.data(), index, element.size(), first);
  return u_charType(first) == U_LOWERCASE_LETTER;
}

std::u16string UpperCase(std::u16string_view text, bool dottedCapitalI) {
  if (!dottedCapitalI) return core::text::ToUpperInvariant(text);
  std::u16string marked(text);
  // Replaced before the general mapping, which knows no language and would turn "i" into a plain
  // "I". The dotted capital is already upper case and passes through unchanged.
  std::replace(marked.begin(), marked.end(), u'i', u'\u0130');
  return core::text::ToUpperInvariant(marked);
}

}  // namespace

double GetNativeSmallCapsFontSize(double fontSize) {
  return std::max(0.5, std::round(fontSize * 1.6) * 0.5);
}

std::u16string ToUpperNativeText(std::u16string_view text, std::string_view language) {
  return UpperCase(text, UsesDottedCapitalI(language));
}

std::vector<NativeCasedTextSegment> GetNativeCasedTextSegments(std::u16string text,
                                                               const NativeLetterCase& letterCase) {
  std::vector<NativeCasedTextSegment> segments;
  // Empty text under small caps leaves here too, so it yields one empty piece instead of none.
  if (!letterCase.AllCaps && (!letterCase.SmallCaps || text.empty())) {
    segments.push_back({std::move(text), std::nullopt});
    return segments;
  }
  // Only a text that changes case asks its language, which is dear to parse.
  const bool dottedCapitalI = UsesDottedCapitalI(letterCase.Language);
  if (letterCase.AllCaps) {
    segments.push_back({UpperCase(text, dottedCapitalI), std::nullopt});
    return segments;
  }
  const double smallSize = GetNativeSmallCapsFontSize(letterCase.EffectiveFontSize);
  std::u16string buffer;
  bool previousLower = false;
  bool first = true;
  for (const std::u16string_view element : core::text::OfficeTextElements::Enumerate(text)) {
    const bool lower = IsLowerKind(element);
    if (!first && lower != previousLower && !buffer.empty()) {
      segments.push_back(
          {std::move(buffer), previousLower ? std::optional<double>(smallSize) : std::nullopt});
      // A moved-from string has no specified content, so it is cleared before the next piece is
      // built.
      buffer.clear();
    }
    buffer += UpperCase(element, dottedCapitalI);
    previousLower = lower;
    first = false;
  }
  // The loop emits a piece only when the kind changes, so the last one is still in the buffer.
  if (!buffer.empty()) {
    segments.push_back({std::move(buffer), previousLower ? std::optional<double>(smallSize) : std::nullopt});
  }
  return segments;
}

std::string NativeCasedTextSegment::ToString() const {
  return core::text::RecordText("NativeCasedTextSegment")
      .Add("Text", Text)
      .Add("SmallCapsFontSize", SmallCapsFontSize)
      .Finish();
}

}  // namespace marlune::convert
