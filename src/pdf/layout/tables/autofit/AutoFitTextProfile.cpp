/*
 * Sorts a cell's text by its shape: codes, dates, paths, identifiers and the places where it could
 * break. The predicates are independent and may overlap, so "A-12-34" is both a single-letter
 * numeric code and an uppercase code. The text profile's constructor runs them on the raw text and
 * keeps the answers as flags; most predicates trim it themselves. Hash and text of both profile
 * types then come from tables of member pointers, whose order fixes the result.
 */
#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text/RecordText.h"
#include "pdf/layout/tables/autofit/AutoFitCharacters.h"
#include "pdf/layout/tables/autofit/AutoFitTokenSegments.h"

namespace marlune::pdf {

using namespace autofit;

namespace {

bool IsHyphen(char16_t c) noexcept {
  return c == u'-';
}

// More than two parts: one letter, then non-empty all-digit parts.
bool HasSingleLetterNumericParts(std::u16string_view code) {
  std::size_t index = 0;
  bool valid = true;
  // Relies on the walk ending at the first false, since a later part would overwrite valid.
  // "A-12-34" leaves index at 3 and passes; "A-12" stops at 2 and fails.
  ForEachNonEmptyPart(code, IsHyphen, [&](std::u16string_view part) {
    valid = index == 0 ? part.size() == 1 && IsLetter(part[0]) : All(part, IsDigit);
    ++index;
    return valid;
  });
  return valid && index > 2;
}

bool IsShortSlashQualifiedPart(std::u16string_view part) {
  return part.size() >= 1 && part.size() <= 20 && Any(part, IsLetter) && All(part, [](char16_t c) {
           return IsLetter(c) || IsDigit(c) || c == u'-' || c == u'.' || c == u'_';
         });
}

bool IsQualifiedIdentifierPart(std::u16string_view part, bool secondPart) {
  const bool allowed =
      All(part, [](char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'-' || c == u'.'; });
  if (!allowed || !Any(part, IsLetter)) return false;
  // The part after the slash must also hold a digit or underscore, which separates
  // "sales/order_id" from a plain word pair such as "sales/orders".
  return !secondPart || Any(part, [](char16_t c) { return IsDigit(c) || c == u'_'; });
}

// The position of the one slash or backslash of the text, not first and not
// last; npos when there is none, more than one, or it stands at an end.
std::size_t SingleInnerSlash(std::u16string_view text) noexcept {
  std::size_t position = std::u16string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSlash(text[i])) continue;
    if (position != std::u16string_view::npos) return std::u16string_view::npos;
    position = i;
  }
  // With no slash found, position + 1 wraps to 0 and matches only an empty text, so npos comes
  // back either way.
  if (position == 0 || position + 1 == text.size()) return std::u16string_view::npos;
  return position;
}

}  // namespace

bool IsGuidLikeAutoFitText(std::u16string_view text) {
  std::u16string_view value = Trim(text);
  while (!value.empty() && (value.front() == u'{' || value.front() == u'}')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == u'{' || value.back() == u'}')) value.remove_suffix(1);
  // Only the hyphen count is checked, not where they stand. The usual 36 characters fit the range,
  // while 32 hex digits without hyphens are refused.
  return Count(value, u'-') >= 4 && value.size() >= 32 && value.size() <= 40 &&
         All(value, [](char16_t c) { return c == u'-' || IsHexDigit(c); });
}

bool IsUppercaseDelimitedCodeAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() <= 4 || Count(value, u'-') == 0 || Any(value, IsWhiteSpace)) return false;
  // A letter must be upper case, and digits alone are not enough: "AB-12" passes, "Ab-12" and
  // "2024-01-15" do not.
  const bool shaped =
      All(value, [](char16_t c) { return IsLetter(c) ? IsUpper(c) : IsDigit(c) || c == u'-' || c == u'_'; });
  if (!shaped || !Any(value, IsLetter)) return false;
  std::size_t parts = 0;
  // Stops at the second part, as two are enough. "ABCD-" has a hyphen but just one non-empty part,
  // so it is refused.
  ForEachNonEmptyPart(value, IsHyphen, [&](std::u16string_view) { return ++parts < 2; });
  return parts > 1;
}

bool IsSingleLetterNumericDelimitedCodeAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  return value.size() >= 5 && Count(value, u'-') >= 2 && HasSingleLetterNumericParts(value);
}

bool IsSingleLetterNumericDelimitedCodeListAutoFitText(std::u16string_view text) {
  if (!Any(text, [](char16_t c) { return c == u',' || c == u';'; })) return false;
  std::size_t entries = 0;
  const bool allCodes = ForEachSingleLetterNumericDelimitedCodeEntry(text, [&](std::u16string_view entry) {
    ++entries;
    // Entries are tested untrimmed, so they must arrive without surrounding spaces: " B" is two
    // characters and would fail the single-letter test.
    return HasSingleLetterNumericParts(entry);
  });
  return allCodes && entries > 1;
}

bool IsCompactDateTimeAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() < 6 || value.size() > 32) return false;
  std::size_t digits = 0;
  std::size_t separators = 0;
  bool colon = false;
  for (const char16_t c : value) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == u'-' || c == u'.' || c == u'/') {
      ++separators;
    } else if (c == u':') {
      colon = true;
    } else if (c != u'T' && c != u'Z' && c != u't' && c != u'z' && !IsWhiteSpace(c)) {
      return false;
    }
  }
  return digits > 3 && separators >= 1 && (colon || separators > 1);
}

bool IsShortSingleSlashQualifiedAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() < 5 || value.size() > 32 || Any(value, IsWhiteSpace)) return false;
  const std::size_t slash = SingleInnerSlash(value);
  // Both sides need a letter and at most 20 characters, so "12/2024" is refused although its
  // length fits.
  return slash != std::u16string_view::npos && IsShortSlashQualifiedPart(value.substr(0, slash)) &&
         IsShortSlashQualifiedPart(value.substr(slash + 1));
}

bool IsShortCamelCaseAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  // Dots and underscores are not among the technical break characters, so "order.lineNo" still
  // counts, while "order-lineNo" does not.
  return value.size() >= 6 && value.size() <= 16 && !HasTechnicalAutoFitBreakCharacters(value) &&
         !Any(value, IsWhiteSpace) && HasCamelCaseAutoFitBreak(value);
}

bool IsStructuredPathAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() <= 5) return false;
  // Tested before the whitespace rule, so name=value lists may hold spaces: "CN=Print
  // Server,OU=Ops" is accepted here.
  if (Count(value, u'=') > 0 && Count(value, u',') > 0) return true;
  if (Any(value, IsWhiteSpace) || !Any(value, IsLetter)) return false;
  // Slashes need not be apart or inside the text. The letter required above keeps "01/02/2024"
  // out.
  return std::count_if(value.begin(), value.end(), IsSlash) >= 2;
}

bool IsQualifiedIdentifierAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() < 6 || Any(value, IsWhiteSpace)) return false;
  const std::size_t slash = SingleInnerSlash(value);
  return slash != std::u16string_view::npos && IsQualifiedIdentifierPart(value.substr(0, slash), false) &&
         IsQualifiedIdentifierPart(value.substr(slash + 1), true);
}

bool IsDottedQualifiedAutoFitText(std::u16string_view text) {
  const std::u16string_view value = Trim(text);
  if (value.size() <= 4 || Any(value, IsWhiteSpace) || Count(value, u'.') == 0) return false;
  if (value.front() == u'.' || value.back() == u'.') return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u'.') {
      // i - 1 cannot underflow, because a leading dot was refused before the loop.
      if (value[i - 1] == u'.') return false;
    } else if (!IsLetter(c) && !IsDigit(c) && c != u'_') {
      return false;
    }
  }
  // Needs a letter so that numbers such as "10.0.1" are not taken for names.
  return Any(value, IsLetter);
}

bool HasTechnicalAutoFitBreakCharacters(std::u16string_view text) {
  return Any(text, [](char16_t c) { return IsSeparatorOf(u",-/:;=\\|", c); });
}

bool HasCamelCaseAutoFitBreak(std::u16string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Only a lower-to-upper step counts: "pdfFile" has one, "PDFFile" has none. Starting at 1
    // makes empty and one-character texts return false.
    if (IsUpper(text[i]) && IsLower(text[i - 1])) return true;
  }
  return false;
}

bool HasWhitespaceAutoFitBreak(std::u16string_view text) {
  // Works on the untrimmed text, so a leading or trailing space sets the flag as well.
  return Any(text, IsWhiteSpace);
}

bool IsCompactSingleLetterNumericDelimitedCode(std::size_t partCount, std::size_t longestLaterPart) {
  // Three parts with later ones up to two long, as in "A-12-34", are compact; "A-123-4" and the
  // five parts of "A-1-2-3-4" are not. With one part or none the length is ignored.
  return partCount <= 1 || (partCount <= 4 && longestLaterPart <= 2);
}

AutoFitTextProfile::AutoFitTextProfile(std::u16string_view text)
    : IsGuidLike(IsGuidLikeAutoFitText(text)),
      IsSingleLetterNumericDelimitedCode(IsSingleLetterNumericDelimitedCodeAutoFitText(text)),
      IsSingleLetterNumericDelimitedCodeList(IsSingleLetterNumericDelimitedCodeListAutoFitText(text)),
      IsUppercaseDelimitedCode(IsUppercaseDelimitedCodeAutoFitText(text)),
      IsCompactDateTime(IsCompactDateTimeAutoFitText(text)),
      IsShortSingleSlashQualified(IsShortSingleSlashQualifiedAutoFitText(text)),
      IsShortCamelCase(IsShortCamelCaseAutoFitText(text)),
      IsStructuredPath(IsStructuredPathAutoFitText(text)),
      IsQualifiedIdentifier(IsQualifiedIdentifierAutoFitText(text)),
      IsDottedQualified(IsDottedQualifiedAutoFitText(text)),
      HasTechnicalBreakCharacters(HasTechnicalAutoFitBreakCharacters(text)),
      HasCamelCaseBreak(HasCamelCaseAutoFitBreak(text)),
      HasWhitespaceBreak(HasWhitespaceAutoFitBreak(text)) {}

namespace {

// The flags of each record, in their order.
template <typename Record, std::size_t Count>
using Flags = std::array<std::pair<const char*, bool Record::*>, Count>;

// A flag left out of this table would be missing from both hash and text. Keep the count equal to
// the rows: too many rows do not compile, but too few leave null names and member pointers that
// the loops below would use. Reordering rows changes the text and the order of hashing.
constexpr Flags<AutoFitTextProfile, 13> kTextFlags{{
    {"IsGuidLike", &AutoFitTextProfile::IsGuidLike},
    {"IsSingleLetterNumericDelimitedCode", &AutoFitTextProfile::IsSingleLetterNumericDelimitedCode},
    {"IsSingleLetterNumericDelimitedCodeList", &AutoFitTextProfile::IsSingleLetterNumericDelimitedCodeList},
    {"IsUppercaseDelimitedCode", &AutoFitTextProfile::IsUppercaseDelimitedCode},
    {"IsCompactDateTime", &AutoFitTextProfile::IsCompactDateTime},
    {"IsShortSingleSlashQualified", &AutoFitTextProfile::IsShortSingleSlashQualified},
    {"IsShortCamelCase", &AutoFitTextProfile::IsShortCamelCase},
    {"IsStructuredPath", &AutoFitTextProfile::IsStructuredPath},
    {"IsQualifiedIdentifier", &AutoFitTextProfile::IsQualifiedIdentifier},
    {"IsDottedQualified", &AutoFitTextProfile::IsDottedQualified},
    {"HasTechnicalBreakCharacters", &AutoFitTextProfile::HasTechnicalBreakCharacters},
    {"HasCamelCaseBreak", &AutoFitTextProfile::HasCamelCaseBreak},
    {"HasWhitespaceBreak", &AutoFitTextProfile::HasWhitespaceBreak},
}};

constexpr Flags<AutoFitColumnProfile, 4> kColumnFlags{{
    {"StructuredPath", &AutoFitColumnProfile::StructuredPath},
    {"QualifiedIdentifier", &AutoFitColumnProfile::QualifiedIdentifier},
    {"DottedQualified", &AutoFitColumnProfile::DottedQualified},
    {"LargeTableCode", &AutoFitColumnProfile::LargeTableCode},
}};

template <typename Record, std::size_t Count>
std::int32_t HashFlags(const char* name, const Record& record, const Flags<Record, Count>& flags) noexcept {
  // Seeding with the record's name brings the type into the hash as well as its flags.
  std::int32_t hash = core::HashRecordType(name);
  for (const auto& flag : flags) hash = core::CombineHash(hash, record.*flag.second ? 1 : 0);
  return hash;
}

template <typename Record, std::size_t Count>
std::string FlagsText(const char* name, const Record& record, const Flags<Record, Count>& flags) {
  core::text::RecordText text(name);
  // The table's strings are printed as the field names, so changing one changes the text but not
  // the hash.
  for (const auto& flag : flags) text.Add(flag.first, record.*flag.second);
  return text.Finish();
}

}  // namespace

std::int32_t AutoFitTextProfile::GetHashCode() const noexcept {
  return HashFlags("AutoFitTextProfile", *this, kTextFlags);
}

std::string AutoFitTextProfile::ToString() const {
  return FlagsText("AutoFitTextProfile", *this, kTextFlags);
}

std::int32_t AutoFitColumnProfile::GetHashCode() const noexcept {
  return HashFlags("AutoFitColumnProfile", *this, kColumnFlags);
}

std::string AutoFitColumnProfile::ToString() const {
  return FlagsText("AutoFitColumnProfile", *this, kColumnFlags);
}

}  // namespace marlune::pdf
