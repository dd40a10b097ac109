// The setters of a section's break type, columns and gutter side, used when
// documents are created or edited.
#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"
#include "word/sections/WordSectionPropertyOrder.h"
#include "word/sections/WordSectionTwips.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Writes a section's break type, columns and right-to-left gutter directly into its w:sectPr, so
// the element tree is the state these setters share. The column setters all work on one w:cols
// element, which holds the count, spacing and separator as attributes and explicit columns as
// w:col children. Two of them depend on each other: while w:equalWidth is off and w:col children
// stand, the count can only be set to their number, so the definitions have to be replaced or
// cleared first.
constexpr std::size_t kMaxColumns = 32'767;

// An absent value deletes the attribute rather than leaving an empty one, so the format's default
// applies again.
void SetOrRemove(pugi::xml_node element, ooxml::QName name, const std::optional<std::string>& value) {
  if (value) {
    ooxml::SetAttribute(element, name, *value);
  } else {
    ooxml::RemoveAttribute(element, name);
  }
}

// A column length in twips, checked into 32 bits.
std::int64_t ColumnTwips(core::OfficeLength length) {
  const std::int64_t twips = length.ToTwips();
  if (twips < INT32_MIN || twips > INT32_MAX)
    throw core::OverflowError("Value was either too large or too small for an Int32.");
  return twips;
}

}  // namespace

WordSectionColumn::WordSectionColumn(core::OfficeLength width, std::optional<core::OfficeLength> spaceAfter)
    : Width(width), SpaceAfter(spaceAfter) {
  // The width is judged after conversion, so a positive length that comes to 0 twips is refused as
  // well.
  if (width.ToTwips() <= 0)
    throw core::ArgumentOutOfRangeError("width", "Specified argument was out of the range of valid values.");
  // Called for its range check alone; the result is dropped.
  ColumnTwips(width);
  // Tested in EMU, so a tiny negative space is refused even if it would convert to 0 twips.
  if (spaceAfter && spaceAfter->Emu() < 0)
    throw core::ArgumentOutOfRangeError("spaceAfter",
                                        "Specified argument was out of the range of valid values.");
  if (spaceAfter) ColumnTwips(*spaceAfter);
}

void WordSection::SetBreakType(WordSectionBreakType type) {
  const std::string_view token = WordSectionBreakTypeExtensions::ToOpenXml(type);
  // Removing every w:type first clears duplicates and stray attributes, so the section ends with
  // one element holding just the new token.
  ooxml::RemoveChildren(sectionProperties_, w::type);
  ooxml::SetAttribute(WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::type), w::val, token);
}

void WordSection::SetColumnCount(std::optional<std::int32_t> count) {
  const pugi::xml_node cols = ooxml::FirstChild(sectionProperties_, w::cols);
  const auto equal = ooxml::Attribute(cols, w::equalWidth);
  // With w:equalWidth="0" and three w:col children, only a count of 3 passes; 2 or no count
  // throws. The check runs before w:cols is touched, so a refused call changes nothing.
  if (equal && !ooxml::ParseOnOff(*equal, w::equalWidth)) {
    int explicitColumns = 0;
    for (pugi::xml_node col : ooxml::ElementChildren(cols, w::col)) explicitColumns += col ? 1 : 0;
    if (explicitColumns > 0 && (!count || *count != explicitColumns))
      throw core::InvalidOperationError(
          "Replace or clear ColumnDefinitions before changing the explicit section column count.");
  }
  SetOrRemove(WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::cols), w::num,
              count ? std::optional(std::to_string(*count)) : std::nullopt);
}

void WordSection::SetColumnsSpace(std::optional<core::OfficeLength> space) {
  // Converted before EnsureChild, so an overflowing length throws without leaving a new, empty
  // w:cols behind.
  const std::optional<std::string> twips =
      space ? std::optional(std::to_string(ColumnTwips(*space))) : std::nullopt;
  SetOrRemove(WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::cols), w::space, twips);
}

void WordSection::SetHasColumnSeparator(bool value) {
  SetOrRemove(WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::cols), w::sep,
              value ? std::optional<std::string>("1") : std::nullopt);
}

void WordSection::SetColumnDefinitions(const std::vector<WordSectionColumn>& columns) {
  if (columns.size() > kMaxColumns)
    throw core::ArgumentError(
        "Column definitions must contain non-null columns within the section count range.", "value");
  // Without w:cols there are no explicit columns to clear, so an empty list leaves the section as
  // it is.
  if (columns.empty() && !ooxml::FirstChild(sectionProperties_, w::cols)) return;
  // Read before the old columns and w:num are overwritten: if the section reports 2 columns,
  // clearing the definitions leaves 2 equal ones.
  const std::int32_t emptyCount = ColumnCount().value_or(1);
  const pugi::xml_node cols = WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::cols);
  ooxml::RemoveChildren(cols, w::col);
  ooxml::SetAttribute(cols, w::equalWidth, columns.empty() ? "1" : "0");
  ooxml::SetAttribute(
      cols, w::num, std::to_string(columns.empty() ? emptyCount : static_cast<std::int32_t>(columns.size())));
  for (const WordSectionColumn& column : columns) {
    const pugi::xml_node col = ooxml::AppendElement(cols, w::col);
    ooxml::SetAttribute(col, w::wAttr, std::to_string(ColumnTwips(column.Width)));
    if (column.SpaceAfter)
      ooxml::SetAttribute(col, w::space, std::to_string(ColumnTwips(*column.SpaceAfter)));
  }
}

void WordSection::SetRtlGutter(bool value) {
  if (!value) {
    ooxml::RemoveChildren(sectionProperties_, w::rtlGutter);
    return;
  }
  // An on/off element without w:val means on, so dropping the attribute also turns on an existing
  // w:rtlGutter that says "0".
  ooxml::RemoveAttribute(WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::rtlGutter), w::val);
}

}  // namespace marlune::word
