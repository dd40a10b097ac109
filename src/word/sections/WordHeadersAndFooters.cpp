/*
 * Adds header and footer references to a section and creates or completes section properties.
 * Adding a reference touches three places that must agree: a new part in the package, a reference
 * element in the section's XML, and a story object in the section's slot. AddReference does these
 * in order, since the element needs the relationship id of the part and the story needs its root.
 * The remaining functions work directly on the w:sectPr element.
 */
#include "word/sections/WordHeadersAndFooters.h"

#include <memory>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace marlune::word::WordHeadersAndFooters {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

bool HasReference(const WordSection& section, ooxml::QName kind, std::string_view type) {
  for (pugi::xml_node reference : ooxml::ElementChildren(section.SectionProperties(), kind)) {
    const auto value = ooxml::Attribute(reference, w::type);
    // A reference without a type attribute matches no type, not even "default".
    if (value && *value == type) return true;
  }
  return false;
}

// What a header or a footer part is made of.
struct StoryKind {
  const char* base;  // word/<base>N.xml
  std::string_view relationshipType;
  std::string_view contentType;
  ooxml::QName root;
};

// The address of this constant also matters: AddReference compares against it to tell headers from
// footers.
constexpr StoryKind kHeaderKind{"header", ooxml::RelationshipTypes::kHeader,
                                "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml",
                                w::hdr};
constexpr StoryKind kFooterKind{"footer", ooxml::RelationshipTypes::kFooter,
                                "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml",
                                w::ftr};

// Everything except "default" and "first" lands in the Even slot, so callers should pass only the
// three known types.
WordHeaderFooterSlot CreationSlotOf(std::string_view type) {
  if (type == "default") return WordHeaderFooterSlot::Default;
  if (type == "first") return WordHeaderFooterSlot::First;
  return WordHeaderFooterSlot::Even;
}

// The new part under the first free numbered name, with its relationship
// from the main document part (the package records its content type).
pugi::xml_node AddStoryPart(WordDocument& document, const StoryKind& kind, std::string& relationshipId) {
  ooxml::Part& main = document.MainDocumentPartRoot();
  std::string name;
  // The empty name forces the first pass, then the number rises until the name is free: with
  // header1.xml and header3.xml present, the new part is header2.xml.
  for (int i = 1; name.empty() || document.Package().FindPart(name) != nullptr; ++i)
    name = "word/" + std::string(kind.base) + std::to_string(i) + ".xml";
  ooxml::Part& part = document.Package().AddPart(&main, kind.relationshipType, name, kind.contentType);
  // Read without a check because AddPart was given the main part as parent, which is what creates
  // the relationship.
  relationshipId = *main.RelationshipIdOf(part);
  return part.EnsureRoot(kind.root);
}

template <typename Story>
void AddReference(WordDocument& document, WordSection& section, std::string_view type, const StoryKind& kind,
                  WordHeaderFooterSet<Story>& slots) {
  // Identity, not content, decides, so a copy of kHeaderKind would be treated as a footer.
  const bool header = &kind == &kHeaderKind;
  // Returns before anything is created, so repeating a call adds no second part and keeps the
  // current story object.
  if (HasReference(section, header ? w::headerReference : w::footerReference, type)) return;
  std::string relationshipId;
  const pugi::xml_node root = AddStoryPart(document, kind, relationshipId);
  const pugi::xml_node reference = InsertHeaderFooterReference(section.SectionProperties(), header);
  ooxml::SetAttribute(reference, w::type, type);
  // Inserted first, looked up second: the lookup depends on the element's ancestors. The prefix is
  // declared on the reference itself only when it is not already in scope, because r:id could not
  // be resolved without it.
  if (!ooxml::LookupNamespaceUri(reference, "r"))
    ooxml::SetAttribute(reference, ooxml::QName{"xmlns:r"}, ooxml::NamespaceUri(ooxml::Ns::R));
  ooxml::SetAttribute(reference, ooxml::names::r::id, relationshipId);
  // Assigning destroys any story already in the slot, so pointers to it must not be kept across
  // this call.
  slots.slots[static_cast<int>(CreationSlotOf(type))] =
      std::make_unique<Story>(document, root, std::string(type), section);
}

}  // namespace

void AddHeaderReference(WordDocument& document, WordSection& section, std::string_view type) {
  AddReference(document, section, type, kHeaderKind, section.MutableHeaders());
}

void AddFooterReference(WordDocument& document, WordSection& section, std::string_view type) {
  AddReference(document, section, type, kFooterKind, section.MutableFooters());
}

// Header and footer references must come before the other children of w:sectPr. The new one goes
// after the last reference of either kind, or to the front if there is none: header, footer,
// w:pgSz becomes header, footer, new, w:pgSz.
pugi::xml_node InsertHeaderFooterReference(pugi::xml_node sectionProperties, bool header) {
  const ooxml::QName kind = header ? w::headerReference : w::footerReference;
  pugi::xml_node last;
  for (pugi::xml_node child : ooxml::ElementChildren(sectionProperties)) {
    if (ooxml::Is(child, w::headerReference) || ooxml::Is(child, w::footerReference)) last = child;
  }
  return last ? ooxml::InsertElementAfter(last, kind) : ooxml::PrependElement(sectionProperties, kind);
}

bool GetHeaderReference(const WordSection& section, std::string_view type) {
  return HasReference(section, w::headerReference, type);
}

bool GetFooterReference(const WordSection& section, std::string_view type) {
  return HasReference(section, w::footerReference, type);
}

pugi::xml_node AddSectionProperties(WordDocument& document) {
  // The element is appended, so it becomes the last child of the body, where the final section's
  // properties belong. Content appended to the body afterwards would land behind it.
  return CreateSectionProperties(document, document.BodyRoot(), true);
}

// Appends without looking for an existing w:sectPr, so calling it twice on one parent gives two.
// Without defaults the new element carries only its revision id.
pugi::xml_node CreateSectionProperties(WordDocument& document, pugi::xml_node parent, bool withDefaults) {
  pugi::xml_node sectionProperties = ooxml::AppendElement(parent, w::sectPr);
  ooxml::SetAttribute(sectionProperties, w::rsidR, document.GenerateRsid());
  if (withDefaults) {
    WordPageSizes::GetDefault(sectionProperties, WordPageSize::Letter);
    WordMargins::Normal(sectionProperties);
  }
  return sectionProperties;
}

pugi::xml_node MakeSureSectionIsValid(WordDocument& document, pugi::xml_node sectionProperties) {
  const auto rsid = ooxml::Attribute(sectionProperties, w::rsidR);
  // An empty id counts as missing, while an existing one is kept. The same node is returned,
  // changed in place.
  if (!rsid || rsid->empty()) ooxml::SetAttribute(sectionProperties, w::rsidR, document.GenerateRsid());
  return sectionProperties;
}

}  // namespace marlune::word::WordHeadersAndFooters
