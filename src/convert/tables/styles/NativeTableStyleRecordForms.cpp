// The hash codes and diagnostic text forms of the table style records. Each
// record lists its members once (Members below); the hash and the text form
// both walk that list, so they follow the equality's order.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/office/IdentityHash.h"
#include "core/text/RecordText.h"
#include "pdf/model/text/PdfTextRunStyleNames.h"

namespace marlune::convert {
namespace {

using core::CombineHash;
using core::HashDouble;
using core::HashInteger;
using core::HashRecordType;
using core::HashText;
using core::text::RecordText;

// A member added to the struct but not here would still count in the equality, yet be missing from
// the hash and the text. The order of the calls feeds the hash and is the order of the printed
// text, so it has to follow the declarations.
template <typename Visit>
void Members(const NativeTableConditionalStyleDefaults& r, Visit&& visit) {
  visit("CellFill", r.CellFill);
  visit("CellBorders", r.CellBorders);
  visit("CellPadding", r.CellPadding);
  visit("CellVerticalAlignment", r.CellVerticalAlignment);
  visit("TextColor", r.TextColor);
  visit("FontSize", r.FontSize);
  visit("FontFamily", r.FontFamily);
  visit("Bold", r.Bold);
  visit("Italic", r.Italic);
  visit("UnderlineStyle", r.UnderlineStyle);
  visit("StrikeStyle", r.StrikeStyle);
  visit("AllCaps", r.AllCaps);
  visit("Baseline", r.Baseline);
  visit("Highlight", r.Highlight);
  visit("ParagraphLineHeight", r.ParagraphLineHeight);
  visit("ParagraphLineSpacingPoints", r.ParagraphLineSpacingPoints);
  visit("ParagraphLineSpacingRule", r.ParagraphLineSpacingRule);
  visit("ParagraphSpacingBefore", r.ParagraphSpacingBefore);
  visit("ParagraphSpacingAfter", r.ParagraphSpacingAfter);
  visit("ParagraphAlignment", r.ParagraphAlignment);
  visit("ParagraphLeftIndent", r.ParagraphLeftIndent);
  visit("ParagraphRightIndent", r.ParagraphRightIndent);
  visit("ParagraphFirstLineIndent", r.ParagraphFirstLineIndent);
  visit("SmallCaps", r.SmallCaps);
  visit("FontFamilies", r.FontFamilies);
  visit("LineSpacing", r.LineSpacing);
  visit("ParagraphSpacing", r.ParagraphSpacing);
  visit("ComplexScript", r.ComplexScript);
  visit("TextSpacing", r.TextSpacing);
  visit("ParagraphPagination", r.ParagraphPagination);
  visit("TextColorDeclared", r.TextColorDeclared);
}

template <typename Visit>
void Members(const NativeTableRunStyleDefaults& r, Visit&& visit) {
  visit("FontSize", r.FontSize);
  visit("FontFamily", r.FontFamily);
  visit("Bold", r.Bold);
  visit("Italic", r.Italic);
  visit("UnderlineStyle", r.UnderlineStyle);
  visit("StrikeStyle", r.StrikeStyle);
  visit("AllCaps", r.AllCaps);
  visit("Baseline", r.Baseline);
  visit("ColorHex", r.ColorHex);
  visit("Highlight", r.Highlight);
  visit("Color", r.Color);
  visit("SmallCaps", r.SmallCaps);
  visit("FontFamilies", r.FontFamilies);
  visit("ComplexScript", r.ComplexScript);
  visit("TextSpacing", r.TextSpacing);
}

// RunStyle and the eight conditional formats are visited as shared holders, not as plain records;
// the NativeSharedRecord overloads below lead on to their contents.
template <typename Visit>
void Members(const NativeTableStyleDefaults& r, Visit&& visit) {
  visit("CellPadding", r.CellPadding);
  visit("CellFill", r.CellFill);
  visit("CellVerticalAlignment", r.CellVerticalAlignment);
  visit("TableBorder", r.TableBorder);
  visit("Borders", r.Borders);
  visit("PreferredWidth", r.PreferredWidth);
  visit("Layout", r.Layout);
  visit("LeftIndent", r.LeftIndent);
  visit("CellSpacing", r.CellSpacing);
  visit("Alignment", r.Alignment);
  visit("ParagraphLineHeight", r.ParagraphLineHeight);
  visit("ParagraphLineSpacingPoints", r.ParagraphLineSpacingPoints);
  visit("ParagraphLineSpacingRule", r.ParagraphLineSpacingRule);
  visit("ParagraphSpacingBefore", r.ParagraphSpacingBefore);
  visit("ParagraphSpacingAfter", r.ParagraphSpacingAfter);
  visit("ParagraphAlignment", r.ParagraphAlignment);
  visit("ParagraphLeftIndent", r.ParagraphLeftIndent);
  visit("ParagraphRightIndent", r.ParagraphRightIndent);
  visit("ParagraphFirstLineIndent", r.ParagraphFirstLineIndent);
  visit("RunStyle", r.RunStyle);
  visit("FirstRowStyle", r.FirstRowStyle);
  visit("LastRowStyle", r.LastRowStyle);
  visit("FirstColumnStyle", r.FirstColumnStyle);
  visit("LastColumnStyle", r.LastColumnStyle);
  visit("Band1HorizontalStyle", r.Band1HorizontalStyle);
  visit("Band1VerticalStyle", r.Band1VerticalStyle);
  visit("LineSpacing", r.LineSpacing);
  visit("ParagraphSpacing", r.ParagraphSpacing);
  visit("SeparateCellBorders", r.SeparateCellBorders);
  visit("RightToLeft", r.RightToLeft);
  visit("UseConfiguredTypography", r.UseConfiguredTypography);
  visit("ParagraphPagination", r.ParagraphPagination);
  visit("Band2HorizontalStyle", r.Band2HorizontalStyle);
  visit("Band2VerticalStyle", r.Band2VerticalStyle);
  visit("RowBandSize", r.RowBandSize);
  visit("ColumnBandSize", r.ColumnBandSize);
}

// The general form has no body, so a further record that gets a Members list also needs its own
// specialisation. The name serves twice: as the heading of the text form and as the start of the
// hash.
template <typename Record>
constexpr std::string_view RecordName();
template <>
constexpr std::string_view RecordName<NativeTableConditionalStyleDefaults>() {
  return "NativeTableConditionalStyleDefaults";
}
template <>
constexpr std::string_view RecordName<NativeTableRunStyleDefaults>() {
  return "NativeTableRunStyleDefaults";
}
template <>
constexpr std::string_view RecordName<NativeTableStyleDefaults>() {
  return "NativeTableStyleDefaults";
}

// The return after the switch covers a value that none of the cases matches and yields an empty
// text.
std::string_view EnumName(pdf::PdfCellVerticalAlign value) noexcept {
  switch (value) {
    case pdf::PdfCellVerticalAlign::Top:
      return "Top";
    case pdf::PdfCellVerticalAlign::Middle:
      return "Middle";
    case pdf::PdfCellVerticalAlign::Bottom:
      return "Bottom";
  }
  return "";
}

// This and the next overload give the enum template of MemberText one name to call for each enum
// type that the records hold.
std::string_view EnumName(pdf::PdfUnderlineStyle value) {
  return pdf::PdfUnderlineStyleName(value);
}

std::string_view EnumName(pdf::PdfStrikeStyle value) {
  return pdf::PdfStrikeStyleName(value);
}

template <typename T>
concept Enum = std::is_enum_v<T>;

// True for a type that has a Members overload, which is why those overloads are declared above:
// the check has to find them. It steers hashing and printing to the templates that walk the list.
template <typename T>
concept NestedRecord = requires(const T& record) {
  Members(record, [](std::string_view, const auto&) {});
};

// Records of other stages, which carry their own hash and text form.
template <typename T>
concept OwnFormsRecord = !NestedRecord<T> && requires(const T& record) {
  { record.GetHashCode() } -> std::same_as<std::int32_t>;
  { record.ToString() } -> std::same_as<std::string>;
};

// Hash codes of the member kinds. An absent optional hashes apart from any
// value it could hold that hashes to 0 only by chance.
std::int32_t MemberHash(bool value) noexcept {
  return value ? 1 : 0;
}
std::int32_t MemberHash(double value) noexcept {
  return HashDouble(value);
}
std::int32_t MemberHash(std::int32_t value) noexcept {
  return HashInteger(value);
}
std::int32_t MemberHash(const std::string& value) noexcept {
  return HashText(value);
}
std::int32_t MemberHash(const core::OfficeColor& value) noexcept {
  return value.GetHashCode();
}
// Uses the enumerator's number, so renumbering an enum changes the hashes of the records holding
// it.
template <Enum T>
std::int32_t MemberHash(T value) noexcept {
  return static_cast<std::int32_t>(value);
}
// Elements and paddings compare by identity.
std::int32_t MemberHash(pugi::xml_node value) noexcept {
  return core::HashIdentity(value.internal_object());
}
// Hashes the address because shared_ptr compares addresses: two separately allocated paddings with
// the same four sides are unequal members.
std::int32_t MemberHash(const std::shared_ptr<const pdf::PdfCellPadding>& value) noexcept {
  return core::HashIdentity(value.get());
}
std::int32_t MemberHash(const std::pair<double, core::OfficeColor>& value) noexcept {
  return CombineHash(HashDouble(value.first), value.second.GetHashCode());
}
// Hashes the contents, not the pointer. The holder's equality falls back to comparing the records
// when the pointers differ, so equal records in separate allocations have to hash alike.
template <typename Record>
std::int32_t MemberHash(const NativeSharedRecord<Record>& value) noexcept {
  return value->GetHashCode();
}
// For members such as FontFamilies or LineSpacing. The concept shuts out the records with a
// Members list: they have both functions as well, but theirs call back into MemberHash and
// MemberText, so taking this route would never end.
template <OwnFormsRecord T>
std::int32_t MemberHash(const T& value) noexcept {
  return value.GetHashCode();
}
// Declared ahead of its body so that the optional overload that follows can see it.
template <NestedRecord T>
std::int32_t MemberHash(const T& value) noexcept;
template <typename T>
std::int32_t MemberHash(const std::optional<T>& value) noexcept {
  // The leading 1 marks presence. For a flag, absent gives 0, false gives CombineHash(1, 0) and
  // true gives CombineHash(1, 1), so a declared false is not simply the 0 of an undeclared one.
  return value ? CombineHash(1, MemberHash(*value)) : 0;
}

// Stands after the other overloads because the lambda calls MemberHash on each kind of member, and
// kinds built only from standard types are found only if declared earlier.
template <NestedRecord T>
std::int32_t MemberHash(const T& value) noexcept {
  // Starting from the record's name gives each record type its own starting value. Absent members
  // are combined too, so each instance of a type goes through the same number of steps.
  std::int32_t hash = HashRecordType(RecordName<T>());
  Members(value, [&](std::string_view, const auto& member) { hash = CombineHash(hash, MemberHash(member)); });
  return hash;
}

// Text forms of the member kinds; RecordText writes numbers, text, flags
// and absent optionals itself.
template <typename T>
const T& MemberText(const T& value) {
  // Reached by numbers, flags, strings and optionals of these; other kinds have a closer overload.
  // It hands back a reference to the member itself, without a copy.
  return value;
}
std::string MemberText(const core::OfficeColor& value) {
  return value.ToString();
}
template <Enum T>
std::string_view MemberText(const T& value) {
  return EnumName(value);
}
// An element by its name; nothing without one.
std::string MemberText(pugi::xml_node value) {
  return value.name();
}
// Prints the contents although equality and hash go by address, so two paddings with identical
// text can still make their records unequal.
std::string MemberText(const std::shared_ptr<const pdf::PdfCellPadding>& value) {
  if (!value) return {};
  // A side that is not set is passed on as absent rather than as 0, which keeps it apart from a
  // declared margin of zero.
  const auto side = [](const std::optional<core::OfficeLength>& length) {
    return length ? std::optional<double>(length->ToPoints()) : std::nullopt;
  };
  return RecordText("PdfCellPadding")
      .Add("Top", side(value->Top()))
      .Add("Bottom", side(value->Bottom()))
      .Add("Left", side(value->Left()))
      .Add("Right", side(value->Right()))
      .Finish();
}
std::string MemberText(const std::pair<double, core::OfficeColor>& value) {
  return "(" + RecordText::NumberText(value.first) + ", " + value.second.ToString() + ")";
}
template <typename Record>
std::string MemberText(const NativeSharedRecord<Record>& value) {
  return value->ToString();
}
template <OwnFormsRecord T>
std::string MemberText(const T& value) {
  return value.ToString();
}
template <NestedRecord T>
std::string MemberText(const T& value);
// Optionals of numbers, flags and strings are kept out because RecordText takes them as they are.
// The rest are unwrapped here: an alignment of Middle becomes the text "Middle", and an absent one
// stays absent.
template <typename T>
std::optional<std::string> MemberText(const std::optional<T>& value) requires(
    !std::is_arithmetic_v<T> && !std::is_same_v<T, std::string>) {
  if (!value) return std::nullopt;
  return std::string(MemberText(*value));
}

// Nested records are printed in full, so the text of a whole table style contains that of its run
// style and of all eight conditional formats.
template <NestedRecord T>
std::string MemberText(const T& value) {
  RecordText text(RecordName<T>());
  Members(value, [&](std::string_view name, const auto& member) { text.Add(name, MemberText(member)); });
  return text.Finish();
}

}  // namespace

// The record satisfies NestedRecord, so this call, like the five below, lands in the template that
// walks Members.
std::int32_t NativeTableConditionalStyleDefaults::GetHashCode() const noexcept {
  return MemberHash(*this);
}

std::string NativeTableConditionalStyleDefaults::ToString() const {
  return MemberText(*this);
}

std::int32_t NativeTableRunStyleDefaults::GetHashCode() const noexcept {
  return MemberHash(*this);
}

std::string NativeTableRunStyleDefaults::ToString() const {
  return MemberText(*this);
}

// Nothing is cached: each call walks the whole list and the contents of the nine shared records
// again.
std::int32_t NativeTableStyleDefaults::GetHashCode() const noexcept {
  return MemberHash(*this);
}

std::string NativeTableStyleDefaults::ToString() const {
  return MemberText(*this);
}

}  // namespace marlune::convert
