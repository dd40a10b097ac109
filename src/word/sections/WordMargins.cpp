/*
 * Reads and writes the attributes of a section's w:pgMar. Each getter and setter picks an
 * attribute name and its signedness, the getters a fallback in twips as well, and leaves the work
 * to Read or Write. Both ask the section for its w:sectPr on each call, so a change made through a
 * setter shows in the next getter and no length is kept here.
 */
#include "word/sections/WordMargins.h"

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

// Used for a w:pgMar that has just been made, both by Write and by Normal, so the two start from
// the same values.
void SetStandardMargins(pugi::xml_node margins) {
  ooxml::SetAttribute(margins, w::top, "1440");
  ooxml::SetAttribute(margins, w::right, "1440");
  ooxml::SetAttribute(margins, w::bottom, "1440");
  ooxml::SetAttribute(margins, w::left, "1440");
  ooxml::SetAttribute(margins, w::header, "720");
  ooxml::SetAttribute(margins, w::footer, "720");
  ooxml::SetAttribute(margins, w::gutter, "0");
}

}  // namespace

// The fallback is in twips and goes through the same conversion as a written value: without
// w:left, Left converts 1440 twips, which is one inch.
std::optional<core::OfficeLength> WordMargins::Read(const char* attribute, bool isSigned,
                                                    std::int64_t fallback) const {
  const pugi::xml_node margins = ooxml::FirstChild(section_->SectionProperties(), ooxml::names::w::pgMar);
  const ooxml::QName name{attribute};
  // The sign only changes the accepted range. Top and bottom may be below zero, so w:top="-720" is
  // in range there, while a negative w:left is not.
  const auto twips = isSigned
                         ? ooxml::ReadMeasure(margins, name, ooxml::MeasureUnit::Twips, INT32_MIN, INT32_MAX)
                         : ooxml::ReadMeasure(margins, name, ooxml::MeasureUnit::Twips, 0, UINT32_MAX);
  return ooxml::TwipsToLength(twips.value_or(fallback));
}

std::optional<core::OfficeLength> WordMargins::Left() const {
  return Read("w:left", false, 1440);
}
std::optional<core::OfficeLength> WordMargins::Right() const {
  return Read("w:right", false, 1440);
}
std::optional<core::OfficeLength> WordMargins::Top() const {
  return Read("w:top", true, 1440);
}
std::optional<core::OfficeLength> WordMargins::Bottom() const {
  return Read("w:bottom", true, 1440);
}
std::optional<core::OfficeLength> WordMargins::HeaderDistance() const {
  return Read("w:header", false, 720);
}
std::optional<core::OfficeLength> WordMargins::FooterDistance() const {
  return Read("w:footer", false, 720);
}
std::optional<core::OfficeLength> WordMargins::Gutter() const {
  return Read("w:gutter", false, 0);
}

// The length becomes text before the tree is touched, so a conversion that throws leaves the
// section as it was.
void WordMargins::Write(const char* attribute, bool isSigned, std::optional<core::OfficeLength> value) {
  std::optional<std::string> twips;
  if (value) twips = isSigned ? WordSectionTwips::Signed(*value) : WordSectionTwips::Unsigned(*value);
  const pugi::xml_node sectionProperties = section_->SectionProperties();
  pugi::xml_node margins = ooxml::FirstChild(sectionProperties, w::pgMar);
  // This also happens when the value is none. SetLeft without a value on a section without w:pgMar
  // leaves a new element with the other six standard attributes and no w:left, which Left then
  // reads as 1440.
  if (!margins) {
    margins = ooxml::InsertElementInOrder(sectionProperties, w::pgMar, WordSectionPropertyOrder::kChildren);
    SetStandardMargins(margins);
  }
  const ooxml::QName name{attribute};
  if (twips) {
    ooxml::SetAttribute(margins, name, *twips);
  } else {
    ooxml::RemoveAttribute(margins, name);
  }
}

void WordMargins::SetLeft(std::optional<core::OfficeLength> value) {
  Write("w:left", false, value);
}
void WordMargins::SetRight(std::optional<core::OfficeLength> value) {
  Write("w:right", false, value);
}
void WordMargins::SetTop(std::optional<core::OfficeLength> value) {
  Write("w:top", true, value);
}
void WordMargins::SetBottom(std::optional<core::OfficeLength> value) {
  Write("w:bottom", true, value);
}

// Appends without looking for an existing w:pgMar and without regard to the order of siblings, so
// the caller picks a parent and a moment that suit both.
pugi::xml_node WordMargins::Normal(pugi::xml_node parent) {
  const pugi::xml_node margins = ooxml::AppendElement(parent, w::pgMar);
  SetStandardMargins(margins);
  return margins;
}

}  // namespace marlune::word
