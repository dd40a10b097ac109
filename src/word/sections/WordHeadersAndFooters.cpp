#include "word/sections/WordHeadersAndFooters.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::word::WordHeadersAndFooters {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

bool HasReference(const WordSection& section, ooxml::QName kind, std::string_view type) {
  for (pugi::xml_node reference : ooxml::ElementChildren(section.SectionProperties(), kind)) {
    const auto value = ooxml::Attribute(reference, w::type);
    if (value && *value == type) return true;
  }
  return false;
}

}  // namespace

bool GetHeaderReference(const WordSection& section, std::string_view type) {
  return HasReference(section, w::headerReference, type);
}

bool GetFooterReference(const WordSection& section, std::string_view type) {
  return HasReference(section, w::footerReference, type);
}

pugi::xml_node AddSectionProperties(WordDocument& document) {
  return CreateSectionProperties(document, document.BodyRoot(), true);
}

pugi::xml_node CreateSectionProperties(WordDocument& document, pugi::xml_node parent, bool withDefaults) {
  pugi::xml_node sectionProperties = ooxml::AppendElement(parent, w::sectPr);
  ooxml::SetAttribute(sectionProperties, w::rsidR, document.GenerateRsid());
  if (withDefaults) {
    pugi::xml_node size = ooxml::AppendElement(sectionProperties, w::pgSz);
    ooxml::SetAttribute(size, w::wAttr, "12240");
    ooxml::SetAttribute(size, w::h, "15840");
    ooxml::SetAttribute(size, w::code, "1");
    pugi::xml_node margins = ooxml::AppendElement(sectionProperties, w::pgMar);
    ooxml::SetAttribute(margins, w::top, "1440");
    ooxml::SetAttribute(margins, w::right, "1440");
    ooxml::SetAttribute(margins, w::bottom, "1440");
    ooxml::SetAttribute(margins, w::left, "1440");
    ooxml::SetAttribute(margins, w::header, "720");
    ooxml::SetAttribute(margins, w::footer, "720");
    ooxml::SetAttribute(margins, w::gutter, "0");
  }
  return sectionProperties;
}

pugi::xml_node MakeSureSectionIsValid(WordDocument& document, pugi::xml_node sectionProperties) {
  const auto rsid = ooxml::Attribute(sectionProperties, w::rsidR);
  if (!rsid || rsid->empty()) ooxml::SetAttribute(sectionProperties, w::rsidR, document.GenerateRsid());
  return sectionProperties;
}

}  // namespace marlune::word::WordHeadersAndFooters
