/*
 * Loads name and value pairs from the settings part of the main document into a table that keeps
 * the order in which names first appear. Each load clears the table before looking for the part,
 * so any early return leaves it empty.
 */
#include "word/paragraphs/WordDocumentVariables.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"

namespace marlune::word {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

void WordDocumentVariables::LoadDocumentVariables() {
  table_.clear();
  ooxml::Part* main = package_->MainDocumentPart();
  if (main == nullptr) return;
  ooxml::Part* settings = main->FirstPartOfType(ooxml::RelationshipTypes::kSettings);
  if (settings == nullptr) return;
  const pugi::xml_node root = settings->Root();
  if (!ooxml::Is(root, w::settings)) return;
  const pugi::xml_node docVars = ooxml::FirstChild(root, w::docVars);
  for (pugi::xml_node variable : ooxml::ElementChildren(docVars, w::docVar)) {
    const auto name = ooxml::Attribute(variable, w::name);
    if (!name || name->empty()) continue;
    // A variable without a value attribute is still recorded, with an empty string; only a missing
    // or empty name drops it.
    const std::string value(ooxml::Attribute(variable, w::val).value_or(""));
    bool replaced = false;
    for (auto& [existing, text] : table_) {
      if (existing == *name) {
        // Replacing in place keeps the first occurrence's position, so x=1, y=2, x=3 gives x=3,
        // y=2.
        text = value;
        replaced = true;
      }
    }
    if (!replaced) table_.emplace_back(std::string(*name), value);
  }
}

}  // namespace marlune::word
