#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace marlune::word {

class WordDocument;
class WordSection;

// Section-property creation, header and footer creation, and the reference
// tests of header and footer resolution.
namespace WordHeadersAndFooters {

// Whether the section's w:sectPr has a direct reference whose w:type equals
// type exactly (a reference without w:type never matches).
bool GetHeaderReference(const WordSection& section, std::string_view type);
bool GetFooterReference(const WordSection& section, std::string_view type);

// Off the conversion road: unless the section already has a reference of
// the type ("default", "first" or "even"), a new header (footer) part with
// an empty root, its relationship from the main document part, a reference
// to it in the section's w:sectPr and its story in the section's slot of
// the type.
void AddHeaderReference(WordDocument& document, WordSection& section, std::string_view type);
void AddFooterReference(WordDocument& document, WordSection& section, std::string_view type);
// A new reference element of the kind, right after the last header or
// footer reference of the w:sectPr, else as its first child.
pugi::xml_node InsertHeaderFooterReference(pugi::xml_node sectionProperties, bool header);

// A new w:sectPr with a fresh w:rsidR in the body (appended at its end);
// with defaults it holds Letter w:pgSz and the standard w:pgMar.
pugi::xml_node AddSectionProperties(WordDocument& document);
pugi::xml_node CreateSectionProperties(WordDocument& document, pugi::xml_node parent, bool withDefaults);
// Gives w:rsidR a fresh value when it is absent or empty.
pugi::xml_node MakeSureSectionIsValid(WordDocument& document, pugi::xml_node sectionProperties);

}  // namespace WordHeadersAndFooters
}  // namespace marlune::word
