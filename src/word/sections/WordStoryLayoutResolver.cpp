/*
 * Finds the sections that show one header or footer part by walking them in order and carrying
 * along the reference types that currently point to it.
 */
#include "word/sections/WordStoryLayoutResolver.h"

#include <set>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::word::WordStoryLayoutResolver {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::vector<WordSection*> GetOwners(WordDocument& document, std::string_view relationshipId, bool header) {
  std::vector<WordSection*> owners;
  // The reference types (default, first, even) that show the part, carried
  // from section to section.
  std::set<std::string> types;
  const ox::QName reference = header ? w::headerReference : w::footerReference;
  for (const auto& section : document.Sections()) {
    for (const pugi::xml_node element : ox::ElementChildren(section->SectionProperties(), reference)) {
      const std::string type(ox::Attribute(element, w::type).value_or("default"));
      // A reference to another part ends the inheritance for its own type only. If section 1 names
      // the part as default, section 2 names nothing and section 3 names another default, the
      // owners are sections 1 and 2.
      if (ox::Attribute(element, ox::names::r::id) == relationshipId)
        types.insert(type);
      else
        types.erase(type);
    }
    // A section without references of its own leaves the set as it was and so still counts.
    if (!types.empty()) owners.push_back(section.get());
  }
  return owners;
}

}  // namespace marlune::word::WordStoryLayoutResolver
