/*
 * Turns text into colours and colours into text, and gives colour values their equality, hash code
 * and theme lookup. Parsing trims the input to ASCII once, then tries role names, named colours
 * and hex digits in that order. Formatting reads the bytes through the checked accessors, so a
 * role colour throws before a digit is written. A literal colour may carry exact doubles beside
 * its rounded bytes, and equality, hashing and ToNormalizedRgb take them into account while the
 * hex text does not. One table of roles serves parsing, printing and the theme slots.
 */
#include "core/office/colors/OfficeColor.h"

#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/math/Rounding.h"
#include "core/office/OfficeValueHash.h"
#include "core/office/colors/OfficeNamedColors.h"
#include "core/office/themes/OfficeTheme.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core {

namespace {

// The views refer to string literals, which live as long as the program, so ThemeSlot can return
// one without copying it.
struct RoleEntry {
  OfficeColorRole role;
  std::string_view name;       // the member name, also the parse and print form
  // Has to be spelled in lower case: TryParse compares it with text that LowerAscii has already
  // folded, so a capital here would make the role impossible to parse.
  std::string_view lowerName;  // for the case-insensitive parse
  std::string_view themeSlot;  // empty when the role has no DrawingML slot
};

// Every role but None, in enumeration order.
constexpr std::array<RoleEntry, 12> kRoles{{
    {OfficeColorRole::Accent1, "Accent1", "accent1", "accent1"},
    {OfficeColorRole::Accent2, "Accent2", "accent2", "accent2"},
    {OfficeColorRole::Accent3, "Accent3", "accent3", "accent3"},
    {OfficeColorRole::Accent4, "Accent4", "accent4", "accent4"},
    {OfficeColorRole::Accent5, "Accent5", "accent5", "accent5"},
    {OfficeColorRole::Accent6, "Accent6", "accent6", "accent6"},
    {OfficeColorRole::Text, "Text", "text", "dk1"},
    {OfficeColorRole::TextMuted, "TextMuted", "textmuted", "dk2"},
    {OfficeColorRole::Background, "Background", "background", "lt1"},
    {OfficeColorRole::Success, "Success", "success", ""},
    {OfficeColorRole::Warning, "Warning", "warning", ""},
    {OfficeColorRole::Danger, "Danger", "danger", ""},
}};

// Null for None, which the table leaves out, and for numbers outside the enumeration; callers test
// for it.
const RoleEntry* FindRole(OfficeColorRole role) noexcept {
  for (const RoleEntry& entry : kRoles) {
    if (entry.role == role) return &entry;
  }
  return nullptr;
}

// The text without white space at its ends, as ASCII. Role names, colour
// names and hex digits are all ASCII, so blank text and text with any other
// character left can never parse.
bool TrimToAscii(std::string_view text, std::string& ascii) {
  const std::u16string wide = text::Utf8ToUtf16(text);
  const std::u16string_view trimmed = text::Trim(wide);
  if (trimmed.empty()) return false;
  ascii.clear();
  for (char16_t unit : trimmed) {
    // Surrogate units also lie above 0x7F, so the narrowing below loses nothing. On this path
    // ascii may hold a partial prefix, and the callers give up without using it.
    if (unit > 0x7F) return false;
    ascii.push_back(static_cast<char>(unit));
  }
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The white space that an unsigned hexadecimal number may have around its
// digits: tab, line feed, vertical tab, form feed, carriage return, space.
bool IsNumberWhiteSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The −1 for other characters is what ends the digit loop in TryParseTrimmedHex.
int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes color only on success; both callers have already reset it. For example "#1af" is doubled
// to "11aaff" and read as 0x11AAFF, which gives the bytes 17, 170 and 255.
bool TryParseTrimmedHex(std::string_view trimmed, OfficeColor& color) {
  std::string digits(trimmed.substr(!trimmed.empty() && trimmed.front() == '#' ? 1 : 0));
  if (digits.size() == 3 || digits.size() == 4) {
    std::string doubled;
    for (char c : digits) doubled.append(2, c);
    digits = doubled;
  }
  // The length is counted before white space next to the digits is skipped.
  if (digits.size() != 6 && digits.size() != 8) return false;

  // With "#  1234" six characters follow the sign, so the length check passes and the value is
  // 0x001234: red 0, green 18, blue 52.
  std::size_t i = 0;
  while (i < digits.size() && IsNumberWhiteSpace(digits[i])) ++i;
  const std::size_t firstDigit = i;
  std::uint32_t value = 0;
  // At most eight digits reach this loop, so the shifts never push a digit out of the 32 bits.
  for (int digit; i < digits.size() && (digit = HexDigitValue(digits[i])) >= 0; ++i) {
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  if (i == firstDigit) return false;
  while (i < digits.size() && IsNumberWhiteSpace(digits[i])) ++i;
  // White space is accepted around the digits but not between them: "12 456" stops at the space
  // and fails here.
  if (i != digits.size()) return false;

  const auto byteAt = [value](int shift) { return static_cast<std::uint8_t>(value >> shift); };
  // The character count, not the value, decides whether an alpha byte is present; with six the
  // constructor's default of 255 applies.
  color = digits.size() == 6 ? OfficeColor(byteAt(16), byteAt(8), byteAt(0))
                             : OfficeColor(byteAt(24), byteAt(16), byteAt(8), byteAt(0));
  return true;
}

// The range test is negated so that NaN, for which both comparisons are false, is refused as well.
void CheckChannel(const char* name, double value) {
  if (!(value >= 0.0 && value <= 1.0)) {
    throw ArgumentOutOfRangeError(name, "Normalized RGB channels must be finite values between 0 and 1.");
  }
}

void AppendHexByte(std::string& out, std::uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out.push_back(kDigits[value >> 4]);
  out.push_back(kDigits[value & 0xF]);
}

}  // namespace

OfficeColor OfficeColor::FromNormalizedRgb(double red, double green, double blue, std::uint8_t alpha) {
  // The checks come before the conversion, because casting a double outside the byte range is
  // undefined.
  CheckChannel("r", red);
  CheckChannel("g", green);
  CheckChannel("b", blue);
  const auto toByte = [](double channel) {
    return static_cast<std::uint8_t>(math::RoundHalfToEven(255.0 * channel));
  };
  OfficeColor color(toByte(red), toByte(green), toByte(blue), alpha);
  // This is the same division that ToNormalizedRgb uses, so the caller's values come back equal
  // either way. For example 0.5 rounds from 127.5 to 128, and 128 / 255 is not 0.5, so the doubles
  // are kept; 1.0 becomes 255 and needs none. One inexact channel stores all three.
  const bool bytesAreExact = color.r_ / 255.0 == red && color.g_ / 255.0 == green && color.b_ / 255.0 == blue;
  if (!bytesAreExact) {
    color.hasExactChannels_ = true;
    color.exactRed_ = red;
    color.exactGreen_ = green;
    color.exactBlue_ = blue;
  }
  return color;
}

OfficeColor OfficeColor::Parse(std::string_view text) {
  OfficeColor color;
  if (!TryParse(text, color)) throw FormatError("Invalid color value: '" + std::string(text) + "'.");
  return color;
}

bool OfficeColor::TryParse(std::string_view text, OfficeColor& color) {
  color = OfficeColor();
  std::string trimmed;
  if (!TrimToAscii(text, trimmed)) return false;
  const std::string lower = LowerAscii(trimmed);
  for (const RoleEntry& entry : kRoles) {
    if (entry.lowerName == lower) {
      color = OfficeColor(entry.role);
      return true;
    }
  }
  if (const auto named = FindNamedColor(lower)) {
    color = *named;
    return true;
  }
  // Gets the text in its original case, since HexDigitValue accepts both.
  return TryParseTrimmedHex(trimmed, color);
}

OfficeColor OfficeColor::ParseHex(std::string_view text) {
  OfficeColor color;
  if (!TryParseHex(text, color)) throw FormatError("Invalid hex color value: '" + std::string(text) + "'.");
  return color;
}

bool OfficeColor::TryParseHex(std::string_view text, OfficeColor& color) {
  color = OfficeColor();
  std::string trimmed;
  return TrimToAscii(text, trimmed) && TryParseTrimmedHex(trimmed, color);
}

OfficeColor OfficeColor::Resolve(const OfficeTheme& theme) const {
  const OfficeColor* entry = theme.Palette().ForRole(role_);
  // Without a palette entry the colour returns itself, so an unmatched role stays a role colour
  // and its channel reads still throw.
  return entry ? *entry : *this;
}

std::optional<std::string_view> OfficeColor::ThemeSlot() const noexcept {
  const RoleEntry* entry = FindRole(role_);
  // Success, Warning and Danger have an empty slot, and a literal colour has no entry; both give
  // nullopt.
  if (entry == nullptr || entry->themeSlot.empty()) return std::nullopt;
  return entry->themeSlot;
}

void OfficeColor::RequireLiteral() const {
  if (IsRoleColor()) {
    throw InvalidOperationError(
        "Resolve the color against an OfficeTheme before reading RGBA components or formatting a literal.");
  }
}

OfficeColor::NormalizedRgb OfficeColor::ToNormalizedRgb() const {
  RequireLiteral();
  if (hasExactChannels_) return {exactRed_, exactGreen_, exactBlue_};
  return {r_ / 255.0, g_ / 255.0, b_ / 255.0};
}

std::string OfficeColor::ToHex() const {
  std::string hex = ToRgbHex();
  AppendHexByte(hex, A());
  return hex;
}

std::string OfficeColor::ToRgbHex() const {
  std::string hex;
  // Leaves room for the alpha pair that ToHex appends.
  hex.reserve(8);
  AppendHexByte(hex, R());
  AppendHexByte(hex, G());
  AppendHexByte(hex, B());
  return hex;
}

std::string OfficeColor::ToString() const {
  if (IsRoleColor()) {
    if (const RoleEntry* entry = FindRole(role_)) return std::string(entry->name);
    // A role value outside the enumeration prints as its number.
    return std::to_string(static_cast<std::int32_t>(role_));
  }
  // Prints the rounded bytes only, so parsing the text of a colour with exact channels gives a
  // colour that does not compare equal to it.
  return "#" + (a_ == 255 ? ToRgbHex() : ToHex());
}

std::int32_t OfficeColor::GetHashCode() const noexcept {
  // Role colours differ only in their role, so the bytes can be left out.
  if (IsRoleColor()) return static_cast<std::int32_t>(static_cast<std::uint32_t>(role_) ^ 0x9E3779B9u);
  const std::uint32_t packed = static_cast<std::uint32_t>(r_) << 24 | static_cast<std::uint32_t>(g_) << 16 |
                               static_cast<std::uint32_t>(b_) << 8 | a_;
  const auto hash = static_cast<std::int32_t>(packed);
  if (!hasExactChannels_) return hash;
  // HashDouble treats both zeros alike, as SameDouble does, so equal colours keep equal hashes.
  return CombineHash(CombineHash(CombineHash(hash, HashDouble(exactRed_)), HashDouble(exactGreen_)),
                     HashDouble(exactBlue_));
}

// The flag takes part: a colour with exact channels differs from one with the same bytes and none.
bool operator==(const OfficeColor& a, const OfficeColor& b) noexcept {
  if (a.role_ != b.role_ || a.r_ != b.r_ || a.g_ != b.g_ || a.b_ != b.b_ || a.a_ != b.a_ ||
      a.hasExactChannels_ != b.hasExactChannels_) {
    return false;
  }
  return !a.hasExactChannels_ ||
         (SameDouble(a.exactRed_, b.exactRed_) && SameDouble(a.exactGreen_, b.exactGreen_) &&
          SameDouble(a.exactBlue_, b.exactBlue_));
}

}  // namespace marlune::core
