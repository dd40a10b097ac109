/*
 * Writes the side borders of a paragraph into w:pPr/w:pBdr. Each public setter turns its value
 * into attribute text, or into none, and passes it to Write, which finds or makes the side element
 * and sets or removes one attribute. The object holds only the w:p node, so the tree is looked up
 * again on each call.
 */
#include "word/paragraphs/WordParagraphBorders.h"

#include <utility>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphPropertyOrder.h"
#include "word/paragraphs/values/WordBorderLengths.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr ooxml::QName kParagraphBorders{"w:pBdr"};

// CT_PBdr in schema order.
const std::initializer_list<ooxml::QName> kSideOrder = {{"w:top"},   {"w:left"},    {"w:bottom"},
                                                        {"w:right"}, {"w:between"}, {"w:bar"}};

// Gives the element name Write looks up and creates. The names must also stand in kSideOrder,
// which lists w:between and w:bar as well, so that a new side lands correctly beside them.
ooxml::QName SideName(WordParagraphBorders::Side side) {
  switch (side) {
    case WordParagraphBorders::Side::Top:
      return w::top;
    case WordParagraphBorders::Side::Left:
      return w::left;
    case WordParagraphBorders::Side::Bottom:
      return w::bottom;
    case WordParagraphBorders::Side::Right:
      return w::right;
  }
  // Reached only by a value cast from outside the enumerators.
  return w::top;
}

std::optional<std::string> NativeText(std::optional<std::uint32_t> value) {
  return value ? std::optional(std::to_string(*value)) : std::nullopt;
}

}  // namespace

WordParagraphBorders::WordParagraphBorders(const WordParagraph& paragraph) noexcept
    : paragraph_(paragraph.Paragraph()) {}

pugi::xml_node WordParagraphBorders::GetOrCreateParagraphBorders() {
  const pugi::xml_node borders = ooxml::FirstChild(ooxml::FirstChild(paragraph_, w::pPr), kParagraphBorders);
  return borders ? borders : SetParagraphBorders(pugi::xml_node());
}

// A w:pBdr handle taken before this call may be dead afterwards, since the old element is removed;
// go on with the returned node.
pugi::xml_node WordParagraphBorders::SetParagraphBorders(pugi::xml_node borders) {
  pugi::xml_node properties = ooxml::FirstChild(paragraph_, w::pPr);
  // w:pPr has to be the first child of w:p, hence the prepend.
  if (!properties) properties = ooxml::PrependElement(paragraph_, w::pPr);
  pugi::xml_node placed =
      ooxml::InsertElementInOrder(properties, kParagraphBorders, WordParagraphPropertyOrder::kChildren);
  for (pugi::xml_attribute attribute : borders.attributes()) placed.append_copy(attribute);
  for (pugi::xml_node child : borders.children()) placed.append_copy(child);
  // Copied first, so that the paragraph's own w:pBdr may be given.
  for (pugi::xml_node child : ooxml::ChildElementList(properties)) {
    // Drops each other w:pBdr, so that just the new copy remains.
    if (ooxml::Is(child, kParagraphBorders) && child != placed) ooxml::RemoveElement(child);
  }
  return placed;
}

void WordParagraphBorders::Write(Side side, const char* attribute, std::optional<std::string> value) {
  const pugi::xml_node borders = GetOrCreateParagraphBorders();
  pugi::xml_node element = ooxml::FirstChild(borders, SideName(side));
  if (!element) element = ooxml::InsertElementInOrder(borders, SideName(side), kSideOrder);
  if (value) {
    ooxml::SetAttribute(element, ooxml::QName{attribute}, *value);
  } else {
    ooxml::RemoveAttribute(element, ooxml::QName{attribute});
  }
}

void WordParagraphBorders::SetSize(Side side, std::optional<core::OfficeLength> size) {
  // Eight units a point: 1.5 points give "12". The conversion runs before Write, so a length it
  // throws on leaves the paragraph untouched.
  Write(side, "w:sz", NativeText(WordBorderLengths::ToNative(size, 8)));
}

void WordParagraphBorders::SetSpace(Side side, std::optional<core::OfficeLength> space) {
  Write(side, "w:space", NativeText(WordBorderLengths::ToNative(space, 1)));
}

void WordParagraphBorders::SetStyle(Side side, std::optional<WordBorderStyle> style) {
  const std::optional<std::string_view> token = WordOpenXmlValueTypeExtensions::ToOpenXml(style);
  Write(side, "w:val", token ? std::optional<std::string>(*token) : std::nullopt);
}

void WordParagraphBorders::SetColorValue(Side side, std::optional<std::string> color) {
  if (color) {
    // Takes out every "#", not just a leading one: "#ff8800" ends as "FF8800", and "#Auto" goes
    // through "AUTO" to "auto".
    std::erase(*color, '#');
    color = core::text::Utf16ToUtf8(core::text::ToUpperInvariant(core::text::Utf8ToUtf16(*color)));
    // ST_HexColor knows "auto" only in lower case.
    if (*color == "AUTO") color = "auto";
  }
  Write(side, "w:color", std::move(color));
}

}  // namespace marlune::word
