/*
 * Looks up where footnotes and endnotes go, the first in the section's own properties and the
 * second in the document.
 */
#include "word/sections/WordNoteSettings.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/sections/WordSection.h"

namespace marlune::word {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// A missing w:footnotePr or w:pos gives an empty node, so the lookups chain without a test in
// between.
std::optional<WordFootnotePosition> WordFootnoteSettings::Position() const {
  const pugi::xml_node pos =
      ooxml::FirstChild(ooxml::FirstChild(section_->SectionProperties(), w::footnotePr), w::pos);
  return WordOpenXmlValueTypeExtensions::ToOfficeEnumOptional<WordFootnotePosition>(
      ooxml::Attribute(pos, w::val));
}

// The section serves only to reach its document, so sections of one document give the same answer.
WordEndnotePosition WordEndnoteSettings::Position() const {
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordEndnotePosition>(
      section_->Document().DocumentEndnotePosition());
}

}  // namespace marlune::word
