/*
 * Makes the styles, footnotes and endnotes parts on demand and gives them their minimum content.
 * Each goes through EnsurePart, which looks for a part of the relationship type before adding one,
 * and then has its root ensured. Repeated calls add nothing twice, since separator notes go only
 * into an empty root and a style only under an id not yet present.
 */
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr std::string_view kContentTypePrefix =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.";
constexpr ox::QName kSeparator{"w:separator"};
constexpr ox::QName kContinuationSeparator{"w:continuationSeparator"};

ox::Part& MainPart(WordDocument& document) {
  ox::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr) throw core::InvalidOperationError("MainDocumentPart is missing.");
  return *main;
}

// The part of the type, added as word/<base>.xml (or a free numbered name).
ox::Part& EnsurePart(WordDocument& document, std::string_view relationshipType, const std::string& base) {
  ox::Part& main = MainPart(document);
  // Found by relationship type, not by name, so a part stored under an unusual name is reused.
  if (ox::Part* part = main.FirstPartOfType(relationshipType)) return *part;
  std::string name = "word/" + base + ".xml";
  // A name already taken by another part is stepped over: word/styles.xml, then word/styles2.xml,
  // word/styles3.xml.
  for (int i = 2; document.Package().FindPart(name) != nullptr; ++i)
    name = "word/" + base + std::to_string(i) + ".xml";
  // The base word serves both the file name and the content type, so it must be the one the
  // content type uses, such as "footnotes".
  return document.Package().AddPart(&main, relationshipType, name,
                                    std::string(kContentTypePrefix) + base + "+xml");
}

// A single-spaced paragraph holding the mark.
void AppendSeparatorNote(pugi::xml_node root, ox::QName noteName, const char* type, const char* id,
                         ox::QName mark) {
  const pugi::xml_node note = ox::AppendElement(root, noteName);
  ox::SetAttribute(note, w::type, type);
  ox::SetAttribute(note, w::id, id);
  const pugi::xml_node paragraph = ox::AppendElement(note, w::p);
  // The paragraph properties have to precede the run in w:p, so they are appended first. With
  // lineRule "auto" the line value counts in 240ths of a line, which makes 240 single spacing.
  const pugi::xml_node spacing = ox::AppendElement(ox::AppendElement(paragraph, w::pPr), w::spacing);
  ox::SetAttribute(spacing, w::after, "0");
  ox::SetAttribute(spacing, w::line, "240");
  ox::SetAttribute(spacing, w::lineRule, "auto");
  ox::AppendElement(ox::AppendElement(paragraph, w::r), mark);
}

pugi::xml_node GenerateNotesPart(WordDocument& document, std::string_view relationshipType,
                                 const std::string& base, ox::QName rootName, ox::QName noteName) {
  ox::Part& part = EnsurePart(document, relationshipType, base);
  const pugi::xml_node root = part.EnsureRoot(rootName);
  // One child element is enough to leave the part untouched, so existing notes are neither changed
  // nor joined by separators.
  if (!ox::FirstElement(root)) {
    AppendSeparatorNote(root, noteName, "separator", "-1", kSeparator);
    AppendSeparatorNote(root, noteName, "continuationSeparator", "0", kContinuationSeparator);
  }
  return root;
}

}  // namespace

ox::Part* WordDocument::EnsureStyleDefinitionsInitialized() {
  // A read-only package is only looked up, never added to, so callers must be ready for null.
  if (IsReadOnly()) return MainPart(*this).FirstPartOfType(ox::RelationshipTypes::kStyles);
  ox::Part& part = EnsurePart(*this, ox::RelationshipTypes::kStyles, "styles");
  part.EnsureRoot(w::styles);
  return &part;
}

// A style is matched by its id alone, whatever its type, and an existing one is left as it is. A
// new style gets the id as its name too and no formatting.
void WordDocument::EnsureStyleDefinition(std::string_view styleId, std::string_view type) {
  const pugi::xml_node root =
      EnsurePart(*this, ox::RelationshipTypes::kStyles, "styles").EnsureRoot(w::styles);
  for (pugi::xml_node style : ox::ElementChildren(root, w::style))
    if (ox::Attribute(style, w::styleId) == styleId) return;
  const pugi::xml_node style = ox::AppendElement(root, w::style);
  ox::SetAttribute(style, w::type, type);
  ox::SetAttribute(style, w::styleId, styleId);
  ox::SetAttribute(ox::AppendElement(style, w::name), w::val, styleId);
}

// Only paragraph and run style references are followed; table styles are not. A reference with a
// missing or empty value is skipped, so no style with an empty id is made.
void WordDocument::EnsureContentStyleDefinitions(pugi::xml_node content) {
  ox::WalkDescendants(content, [&](pugi::xml_node node) {
    const bool paragraph = ox::Is(node, w::pStyle);
    if (paragraph || ox::Is(node, w::rStyle))
      if (const auto id = ox::Attribute(node, w::val); id && !id->empty())
        EnsureStyleDefinition(*id, paragraph ? "paragraph" : "character");
    return true;
  });
}

pugi::xml_node WordDocument::GenerateFootNotesPart1Content() {
  return GenerateNotesPart(*this, ox::RelationshipTypes::kFootnotes, "footnotes", w::footnotes, w::footnote);
}

pugi::xml_node WordDocument::GenerateEndNotesPart1Content() {
  return GenerateNotesPart(*this, ox::RelationshipTypes::kEndnotes, "endnotes", w::endnotes, w::endnote);
}

}  // namespace marlune::word
