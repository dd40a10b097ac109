/*
 * Answers which package part holds an element by climbing to its story root and turning that root
 * into a part. Headers and footers go through the package's owner lookup, since a document may
 * have several of each; notes and comments go through the main part's relationships; the rest
 * falls to the main part. Resolve and TryResolve share this one walk and differ in how a missing
 * part is reported.
 */
#include "word/package/WordPartOwnership.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"

namespace marlune::word::WordPartOwnership {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr ooxml::QName kFootnote{"w:footnote"};
constexpr ooxml::QName kEndnote{"w:endnote"};
constexpr ooxml::QName kComment{"w:comment"};

// One walk for both forms; throwing decides whether a missing part raises.
ooxml::Part* Find(WordDocument& document, pugi::xml_node element, bool throwing) {
  auto fail = [&](const char* message) -> ooxml::Part* {
    if (throwing) throw core::InvalidOperationError(message);
    return nullptr;
  };
  // The nearest match wins: a paragraph in a footnote stops at w:footnote before reaching
  // w:footnotes, which is why the branches below test both names.
  pugi::xml_node root =
      ooxml::Is(element, w::body) || ooxml::Is(element, w::hdr) || ooxml::Is(element, w::ftr)
          ? element
          : ooxml::NearestAncestor(element, {w::body, w::hdr, w::ftr, w::footnotes, w::endnotes, w::comments,
                                             kFootnote, kEndnote, kComment});
  if (ooxml::Is(root, w::hdr) || ooxml::Is(root, w::ftr)) {
    const bool header = ooxml::Is(root, w::hdr);
    ooxml::Part* owner = document.Package().OwnerOf(root);
    // The part's root must be this very node; a w:hdr or w:ftr that is not its part's root counts
    // as missing.
    if (owner != nullptr && owner->Root() == root) return owner;
    return fail(header ? "Header part is missing." : "Footer part is missing.");
  }
  ooxml::Part* main = throwing ? &document.MainDocumentPartRoot() : document.Package().MainDocumentPart();
  // Null can arise in the non-throwing form alone, as the throwing one takes the address of a
  // reference.
  if (main == nullptr) return nullptr;
  if (ooxml::Is(root, w::footnotes) || ooxml::Is(root, kFootnote)) {
    ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kFootnotes);
    return part != nullptr ? part : fail("FootnotesPart is missing.");
  }
  if (ooxml::Is(root, w::endnotes) || ooxml::Is(root, kEndnote)) {
    ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kEndnotes);
    return part != nullptr ? part : fail("EndnotesPart is missing.");
  }
  if (ooxml::Is(root, w::comments) || ooxml::Is(root, kComment)) {
    ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kComments);
    return part != nullptr ? part : fail("WordprocessingCommentsPart is missing.");
  }
  return main;
}

}  // namespace

core::ooxml::Part& Resolve(WordDocument& document, pugi::xml_node element) {
  // The dereference holds because with throwing set, fail raises instead of returning null.
  return *Find(document, element, true);
}

core::ooxml::Part* TryResolve(WordDocument& document, pugi::xml_node element) noexcept {
  try {
    // Errors of the core::Error family raised by the lookup also become null; any other exception
    // type would hit noexcept and terminate.
    return Find(document, element, false);
  } catch (const core::Error&) {
    return nullptr;
  }
}

}  // namespace marlune::word::WordPartOwnership
