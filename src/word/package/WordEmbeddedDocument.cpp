#include "word/package/WordEmbeddedDocument.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::word {

namespace ooxml = core::ooxml;

WordEmbeddedDocument::WordEmbeddedDocument(WordDocument* document, pugi::xml_node altChunk)
    : WordElement(WordElementKind::EmbeddedDocument), document_(document), altChunk_(altChunk) {
  if (document == nullptr) throw core::ArgumentNullError("wordDocument");
  if (!altChunk) throw core::ArgumentNullError("altChunk");
  const auto id = ooxml::Attribute(altChunk, ooxml::names::r::id);
  if (!id || id->find_first_not_of(" \t\r\n") == std::string_view::npos) {
    throw core::InvalidOperationError("The supplied AltChunk does not declare a relationship id.");
  }
  id_ = std::string(*id);
  ooxml::Part* main = document->Package().MainDocumentPart();
  if (main == nullptr)
    throw core::InvalidOperationError("The Word document is not associated with a main document part.");
  // A chunk in a header or footer names its part through that story's
  // relationships, as Word writes it; the main part's are searched after
  // them for packages that keep every chunk there.
  ooxml::Part* owner = WordPartOwnership::TryResolve(*document, altChunk);
  for (ooxml::Part* searched : {owner, owner != main ? main : nullptr}) {
    if (searched == nullptr) continue;
    for (const ooxml::Relationship& relationship : searched->Relationships()) {
      if (relationship.type != ooxml::RelationshipTypes::kAltChunk || relationship.id != id_) continue;
      if ((part_ = searched->TargetPart(relationship)) != nullptr) return;
    }
  }
  throw core::InvalidOperationError("Could not find an alternative format part with id '" + id_ + "'.");
}

}  // namespace marlune::word
