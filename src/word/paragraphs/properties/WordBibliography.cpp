/*
 * Keeps the document's bibliography sources in a table ordered by first appearance and keyed by
 * tag. Loading picks the part and fills the table with nodes that still live in that part's tree;
 * Set and Remove change only the table. Saving rebuilds the part's root from the table, so it
 * copies the sources out before the old root goes and then points the entries at the new copies.
 */
#include "word/paragraphs/properties/WordBibliography.h"

#include <algorithm>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/properties/WordReadOnlyPackage.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace b = ooxml::names::b;

// Compares ASCII letters without case, so "application/Bibliography+XML" matches. The length check
// keeps kType[i] in range and also turns away a type followed by parameters.
bool IsBibliographyType(std::string_view type) {
  constexpr std::string_view kType = "application/bibliography+xml";
  if (type.size() != kType.size()) return false;
  for (std::size_t i = 0; i < type.size(); ++i) {
    const char c = type[i] >= 'A' && type[i] <= 'Z' ? static_cast<char>(type[i] - 'A' + 'a') : type[i];
    if (c != kType[i]) return false;
  }
  return true;
}

// A new custom XML part of the main part: customXml/itemN.xml, N the first free number.
ooxml::Part& AddBibliographyPart(ooxml::Package& package, ooxml::Part& main) {
  std::string name;
  // The empty name forces the first pass. With item1.xml and item2.xml taken, the loop builds
  // item1, item2 and item3, and stops at item3 because no part has that name.
  for (int i = 1; name.empty() || package.FindPart(name) != nullptr; ++i)
    name = "customXml/item" + std::to_string(i) + ".xml";
  return package.AddPart(&main, ooxml::RelationshipTypes::kCustomXml, name, "application/xml");
}

}  // namespace

// Works on the copy alone, so the entry's own node keeps its old b:Tag.
pugi::xml_node WordBibliographySource::ToOpenXml(pugi::xml_node parent) const {
  const pugi::xml_node copy = ooxml::AppendCopy(parent, source);
  pugi::xml_node written = ooxml::FirstChild(copy, b::Tag);
  if (tag.empty()) {
    ooxml::RemoveChildren(copy, b::Tag);
    return copy;
  }
  // The first b:Tag keeps its place and takes the tag; later ones go.
  if (!written) written = ooxml::AppendElement(copy, b::Tag);
  for (pugi::xml_node other = written.next_sibling(); other;) {
    // Taken before the removal, since a removed node no longer leads to its sibling.
    const pugi::xml_node next = other.next_sibling();
    if (ooxml::Is(other, b::Tag)) ooxml::RemoveElement(other);
    other = next;
  }
  // Setting the text changes a single text node, so other content of the old tag has to be cleared
  // first.
  written.remove_children();
  written.text().set(tag.c_str());
  return copy;
}

void WordBibliography::LoadBibliography() {
  table_.clear();
  part_ = nullptr;
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) return;
  for (ooxml::Part* candidate : main->PartsOfType(ooxml::RelationshipTypes::kCustomXml)) {
    if (IsBibliographyType(candidate->ContentType())) {
      part_ = candidate;
      break;
    }
  }
  // From here on part_ stays set even when the root is not b:Sources or no source has a tag; a
  // later save then works on this part instead of adding one.
  if (part_ == nullptr) return;
  const pugi::xml_node root = part_->Root();
  if (!ooxml::Is(root, b::Sources)) return;
  for (pugi::xml_node source : ooxml::ElementChildren(root, b::Source)) {
    const pugi::xml_node tagElement = ooxml::FirstChild(source, b::Tag);
    if (!tagElement) continue;
    const std::string tag = ooxml::Text(tagElement);
    // Sources without a tag text stay out of the table. Going through Set means a repeated tag
    // keeps its first place with the last source: A, B, A gives the later A, then B.
    if (!tag.empty()) Set({source, tag});
  }
}

void WordBibliography::Set(WordBibliographySource source) {
  for (auto& [tag, entry] : table_) {
    if (tag == source.tag) {
      entry = std::move(source);
      return;
    }
  }
  // Copied before the source is moved from, so that both the key and the entry hold the tag.
  std::string tag = source.tag;
  table_.emplace_back(std::move(tag), std::move(source));
}

void WordBibliography::Remove(std::string_view tag) {
  std::erase_if(table_, [tag](const auto& entry) { return entry.first == tag; });
}

void WordBibliography::SaveBibliography() {
  ooxml::Package& package = document_->Package();
  ooxml::Part* main = package.MainDocumentPart();
  if (main == nullptr) return;
  if (part_ == nullptr) {
    // With neither a part nor sources there is nothing to write, so a read-only package passes
    // here without an error.
    if (table_.empty()) return;
    ThrowIfReadOnlyPackage(*document_);
    part_ = &AddBibliographyPart(package, *main);
  }
  if (table_.empty()) {
    if (const auto id = main->RelationshipIdOf(*part_)) main->DeleteRelationship(*id);
    // Forgotten along with its relationship, so that a later save with sources adds a new part.
    part_ = nullptr;
    return;
  }
  // The sources may live in the part's old root, which the new one replaces:
  // they are written aside first.
  pugi::xml_node aside = ooxml::AppendElement(document_->Scratch(), b::Sources);
  for (const auto& [tag, source] : table_) source.ToOpenXml(aside);
  const pugi::xml_node root = part_->Tree().CreateRoot(b::Sources);
  // ToOpenXml appended one element for each entry in table order, so the children of aside and the
  // table can be walked in step. The entries must move to the new copies because their nodes may
  // belong to the replaced root.
  auto entry = table_.begin();
  for (pugi::xml_node source : ooxml::ElementChildren(aside)) {
    (entry++)->second.source = ooxml::AppendCopy(root, source);
  }
}

}  // namespace marlune::word
