/*
 * Keeps the document variables in a table between two passes over the settings XML:
 * LoadDocumentVariables fills it, Set and Remove edit it, and CreateDocumentVariables writes it
 * back. Names are compared exactly, including case. Loading has to come before writing, since the
 * write removes XML variables whose names the table doesn't hold.
 */
#include "word/paragraphs/properties/WordDocumentVariables.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/properties/WordReadOnlyPackage.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// w:docVars and the settings that follow it in schema order.
const std::initializer_list<ooxml::QName> kDocVarsAndLater = {
    w::docVars,          {"w:rsids"},          {"w:mathPr"},        {"w:attachedSchema"},
    {"w:themeFontLang"}, {"w:clrSchemeMapping"}, {"w:doNotIncludeSubdocsInStats"},
    {"w:doNotAutoCompressPictures"}, {"w:forceUpgrade"}, {"w:captions"}, {"w:readModeInkLockDown"},
    {"w:smartTagType"},  {"w:shapeDefaults"},  {"w:doNotEmbedSmartTags"}, {"w:decimalSymbol"},
    {"w:listSeparator"},
};

}  // namespace

// Starts from an empty table, so loading again discards edits that were not written. A missing
// main part, settings part or w:docVars leaves the table empty without an error.
void WordDocumentVariables::LoadDocumentVariables() {
  table_.clear();
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) return;
  ooxml::Part* settings = main->FirstPartOfType(ooxml::RelationshipTypes::kSettings);
  if (settings == nullptr) return;
  const pugi::xml_node root = settings->Root();
  if (!ooxml::Is(root, w::settings)) return;
  const pugi::xml_node docVars = ooxml::FirstChild(root, w::docVars);
  for (pugi::xml_node variable : ooxml::ElementChildren(docVars, w::docVar)) {
    const auto name = ooxml::Attribute(variable, w::name);
    if (!name || name->empty()) continue;
    // Going through Set keeps the names unique: a repeated name stays at its first position and
    // takes the later value. A missing w:val is read as an empty value.
    Set(*name, ooxml::Attribute(variable, w::val).value_or(""));
  }
}

void WordDocumentVariables::Set(std::string_view name, std::string_view value) {
  for (auto& [existing, text] : table_) {
    if (existing == name) {
      text = value;
      return;
    }
  }
  table_.emplace_back(std::string(name), std::string(value));
}

void WordDocumentVariables::Remove(std::string_view name) {
  std::erase_if(table_, [name](const auto& entry) { return entry.first == name; });
}

void WordDocumentVariables::CreateDocumentVariables() {
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) throw core::InvalidOperationError("Main document part is missing.");
  // Checked before GetSettings can make the part; a read-only package that already has settings
  // passes this point.
  if (main->FirstPartOfType(ooxml::RelationshipTypes::kSettings) == nullptr) ThrowIfReadOnlyPackage(*document_);
  const pugi::xml_node settings = WordSettings::GetSettings(*document_);
  pugi::xml_node docVars = ooxml::FirstChild(settings, w::docVars);
  // An empty table removes the container as well as its variables, so no empty w:docVars is left
  // behind.
  if (table_.empty()) {
    ooxml::RemoveElement(docVars);
    return;
  }
  if (!docVars) docVars = ooxml::InsertElementInOrder(settings, w::docVars, kDocVarsAndLater);
  // Collected first and removed afterwards, so that the child list doesn't change while it is
  // being walked.
  std::vector<pugi::xml_node> stale;
  for (pugi::xml_node variable : ooxml::ElementChildren(docVars, w::docVar)) {
    const std::string_view name = ooxml::Attribute(variable, w::name).value_or("");
    const bool kept = std::any_of(table_.begin(), table_.end(), [name](const auto& entry) { return entry.first == name; });
    // A variable whose name is missing or empty is dropped whatever the table holds.
    if (name.empty() || !kept) stale.push_back(variable);
  }
  for (pugi::xml_node variable : stale) ooxml::RemoveElement(variable);
  for (const auto& [name, value] : table_) {
    pugi::xml_node variable;
    // Reuses an element that already has the name, which keeps its place and its other attributes;
    // names without one are appended in table order.
    for (pugi::xml_node candidate : ooxml::ElementChildren(docVars, w::docVar)) {
      if (ooxml::Attribute(candidate, w::name) == name) {
        variable = candidate;
        break;
      }
    }
    if (!variable) {
      variable = ooxml::AppendElement(docVars, w::docVar);
      ooxml::SetAttribute(variable, w::name, name);
    }
    ooxml::SetAttribute(variable, w::val, value);
  }
}

}  // namespace marlune::word
