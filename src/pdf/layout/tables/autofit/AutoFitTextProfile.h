#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// The kinds of text an automatic column width tells apart. Characters are
// tested one UTF-16 unit at a time: a letter is of a letter category, upper
// and lower case are Lu and Ll, a digit is Nd and a surrogate unit is none of
// them. Unless said otherwise a classifier first trims white space.

// Four or more "-", 32 to 40 hexadecimal digits and hyphens once white space
// and braces are trimmed.
bool IsGuidLikeAutoFitText(std::u16string_view text);
// A letter, then two or more all-digit parts: A-12-345.
bool IsSingleLetterNumericDelimitedCodeAutoFitText(std::u16string_view text);
// Such codes separated by commas or semicolons.
bool IsSingleLetterNumericDelimitedCodeListAutoFitText(std::u16string_view text);
// Upper-case letters, digits, "-" and "_", split by "-" into several parts.
bool IsUppercaseDelimitedCodeAutoFitText(std::u16string_view text);
bool IsCompactDateTimeAutoFitText(std::u16string_view text);
// Two short names around one slash or backslash.
bool IsShortSingleSlashQualifiedAutoFitText(std::u16string_view text);
bool IsShortCamelCaseAutoFitText(std::u16string_view text);
bool IsStructuredPathAutoFitText(std::u16string_view text);
// Two names around one slash or backslash, the second with a digit or "_".
bool IsQualifiedIdentifierAutoFitText(std::u16string_view text);
// Names joined by single dots: System.Text.Json.
bool IsDottedQualifiedAutoFitText(std::u16string_view text);
// The three below read the untrimmed text.
bool HasTechnicalAutoFitBreakCharacters(std::u16string_view text);
bool HasCamelCaseAutoFitBreak(std::u16string_view text);
bool HasWhitespaceAutoFitBreak(std::u16string_view text);

// One part or none, or up to four parts whose parts after the first have at
// most two characters.
bool IsCompactSingleLetterNumericDelimitedCode(std::size_t partCount, std::size_t longestLaterPart);

// The classifiers' answers for one cell text, computed once per measurement.
struct AutoFitTextProfile {
  AutoFitTextProfile() = default;
  explicit AutoFitTextProfile(std::u16string_view text);

  bool IsGuidLike = false;
  bool IsSingleLetterNumericDelimitedCode = false;
  bool IsSingleLetterNumericDelimitedCodeList = false;
  bool IsUppercaseDelimitedCode = false;
  bool IsCompactDateTime = false;
  bool IsShortSingleSlashQualified = false;
  bool IsShortCamelCase = false;
  bool IsStructuredPath = false;
  bool IsQualifiedIdentifier = false;
  bool IsDottedQualified = false;
  bool HasTechnicalBreakCharacters = false;
  bool HasCamelCaseBreak = false;
  bool HasWhitespaceBreak = false;

  // A camel-case break and no technical break character.
  bool IsCamelCaseOnly() const noexcept { return HasCamelCaseBreak && !HasTechnicalBreakCharacters; }
  bool IsEitherSingleLetterCode() const noexcept {
    return IsSingleLetterNumericDelimitedCode || IsSingleLetterNumericDelimitedCodeList;
  }

  friend bool operator==(const AutoFitTextProfile&, const AutoFitTextProfile&) = default;
  std::int32_t GetHashCode() const noexcept;
  // "AutoFitTextProfile { IsGuidLike = False, ... }", the flags in order.
  std::string ToString() const;
};

// What the body cells of one grid column hold.
struct AutoFitColumnProfile {
  bool StructuredPath = false;
  bool QualifiedIdentifier = false;
  bool DottedQualified = false;
  // Only in a table of more than 99 rows and more than 5 columns.
  bool LargeTableCode = false;

  friend bool operator==(const AutoFitColumnProfile&, const AutoFitColumnProfile&) = default;
  std::int32_t GetHashCode() const noexcept;
  // "AutoFitColumnProfile { StructuredPath = True, ... }".
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::AutoFitTextProfile> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::pdf::AutoFitColumnProfile> : marlune::core::GetHashCodeHasher {};
