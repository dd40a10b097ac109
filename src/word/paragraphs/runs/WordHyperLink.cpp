/*
 * Reads and changes a hyperlink's target and reads its run and text. The element itself holds only
 * an r:id, while the address sits in a relationship of the owning part, so Uri and SetUri resolve
 * that part first and then look up or add the relationship there.
 */
#include "word/paragraphs/runs/WordHyperLink.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordPartOwnership.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

const core::ooxml::Relationship* WordHyperLink::FindHyperlinkRelationship(
    core::ooxml::Part* part, std::optional<std::string_view> id) {
  if (!part || !id || id->empty()) return nullptr;
  const core::ooxml::Relationship* relationship = part->FindRelationship(*id);
  // A part's ids are shared by relationships of different types, so an id that leads to an image,
  // for example, is not taken as a link.
  if (!relationship || relationship->type != core::ooxml::RelationshipTypes::kHyperlink) return nullptr;
  return relationship;
}

core::ooxml::Part* WordHyperLink::ResolveRelationshipPart(WordDocument& document, pugi::xml_node element) {
  return WordPartOwnership::TryResolve(document, element);
}

core::ooxml::Part* WordHyperLink::OwningPart() const {
  // The hyperlink itself stands in when no paragraph was given.
  return ResolveRelationshipPart(*document_, paragraph_ ? paragraph_ : hyperlink_);
}

std::optional<std::string> WordHyperLink::Uri() const {
  core::ooxml::Part* part = OwningPart();
  const core::ooxml::Relationship* relationship =
      FindHyperlinkRelationship(part, ox::Attribute(hyperlink_, names::r::id));
  if (!relationship) return std::nullopt;
  return relationship->target;
}

void WordHyperLink::SetUri(std::optional<std::string_view> uri) {
  if (!uri) return;
  core::ooxml::Part* part = OwningPart();
  if (part == nullptr) throw core::InvalidOperationError("Unable to resolve hyperlink relationship owner.");
  // The relationship comes before the attribute, since the part hands out the id that r:id must
  // hold.
  const std::string id = part->AddExternalRelationship(core::ooxml::RelationshipTypes::kHyperlink, *uri);
  ox::SetAttribute(hyperlink_, names::r::id, id);
}

pugi::xml_node WordHyperLink::Run() const {
  if (run_) {
    // Climbs from the stored run to check that the link is among its ancestors; a run outside it
    // gives way to the search below.
    for (pugi::xml_node a = ox::ParentElement(run_); a; a = ox::ParentElement(a)) {
      if (a == hyperlink_) return run_;
    }
  }
  return ox::FirstDescendant(hyperlink_, names::w::r);
}

std::u16string WordHyperLink::Text() const {
  // Looks at direct children only, unlike Run, so text in a run nested deeper in the link is not
  // found.
  pugi::xml_node t = ox::FirstChild(ox::FirstChild(hyperlink_, names::w::r), names::w::t);
  return t ? WordParagraph::ReadVisibleText(t) : std::u16string();
}

}  // namespace marlune::word
