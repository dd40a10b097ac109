/*
 * Builds the table of bibliography sources from the first matching custom XML part of the main
 * document. Each load starts from an empty table, so a document without a usable part ends up with
 * no sources.
 */
#include "word/paragraphs/WordBibliography.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace b = ooxml::names::b;

bool IsBibliographyType(std::string_view type) {
  constexpr std::string_view kType = "application/bibliography+xml";
  // Equal length is required before the loop indexes kType. Only ASCII capitals are folded, so
  // "Application/Bibliography+XML" matches while a type with parameters appended does not.
  if (type.size() != kType.size()) return false;
  for (std::size_t i = 0; i < type.size(); ++i) {
    const char c = type[i] >= 'A' && type[i] <= 'Z' ? static_cast<char>(type[i] - 'A' + 'a') : type[i];
    if (c != kType[i]) return false;
  }
  return true;
}

}  // namespace

void WordBibliography::LoadBibliography() {
  table_.clear();
  ooxml::Part* main = package_->MainDocumentPart();
  if (main == nullptr) return;
  ooxml::Part* part = nullptr;
  for (ooxml::Part* candidate : main->PartsOfType(ooxml::RelationshipTypes::kCustomXml)) {
    if (IsBibliographyType(candidate->ContentType())) {
      part = candidate;
      break;
    }
  }
  if (part == nullptr) return;
  const pugi::xml_node root = part->Root();
  // The search has already settled on one part, so a wrong root here ends the load without trying
  // later candidates.
  if (!ooxml::Is(root, b::Sources)) return;
  for (pugi::xml_node source : ooxml::ElementChildren(root, b::Source)) {
    const pugi::xml_node tagElement = ooxml::FirstChild(source, b::Tag);
    if (!tagElement) continue;
    const std::string tag = ooxml::Text(tagElement);
    // Sources without a tag, or with an empty one, are left out because the tag is the table's
    // key.
    if (tag.empty()) continue;
    bool replaced = false;
    for (auto& [existing, entry] : table_) {
      if (existing == tag) {
        // A repeated tag overwrites the entry in place: tags A, B, A give the second A first, then
        // B. The stored node is a handle that owns nothing, so it is usable only while the part's
        // XML document lives.
        entry = {source, tag};
        replaced = true;
      }
    }
    if (!replaced) table_.emplace_back(tag, WordBibliographySource{source, tag});
  }
}

}  // namespace marlune::word
