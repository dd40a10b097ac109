/*
 * Builds the table-of-contents object either around a control already in a tree or from creation
 * options that can place the control, define styles, set levels and queue an update. With options,
 * placement comes first, because the later edits work on Element(), the node that Placed returned.
 */
#include "core/Errors.h"
#include "word/BlockContentControls.h"
#include "word/package/WordDocument.h"
#include "word/toc/WordTableOfContentReaders.h"
#include "word/toc/WordTableOfContentUpdates.h"

namespace marlune::word {
namespace {

// The control the facade holds: the one given, or the body's copy of it
// when it came from another tree.
pugi::xml_node Placed(WordDocument& document, pugi::xml_node sdt, bool addToBody) {
  // Runs while the base class is being initialised, so a null control throws before the document
  // is touched.
  if (!sdt) throw core::ArgumentNullError("sdtBlock");
  return addToBody ? document.AppendBlockToBody(document.BodyRoot(), sdt) : sdt;
}

}  // namespace

WordTableOfContent::WordTableOfContent(WordDocument& document, pugi::xml_node sdt, bool queueFieldUpdate)
    : WordBlockControl(WordElementKind::TableOfContent, document, sdt), queueFieldUpdate_(queueFieldUpdate) {
  WordTableOfContentReaders::GetPlaceholderPart(document, Element());
}

WordTableOfContent::WordTableOfContent(WordDocument& document, pugi::xml_node sdt, const Creation& creation)
    : WordBlockControl(WordElementKind::TableOfContent, document, Placed(document, sdt, creation.AddToBody)),
      queueFieldUpdate_(false),
      template_(creation.Template) {
  WordTableOfContentReaders::GetPlaceholderPart(document, Element());
  if (creation.AddToBody) {
    WordTableOfContentStyles::EnsureDefined(document.EnsureStyleDefinitionsInitialized());
    document.EnsureStyleDefinition("TOCHeading", "paragraph");
  }
  // Both bounds have to be given; one alone is ignored.
  if (creation.MinLevel && creation.MaxLevel) {
    const auto [minimum, maximum] =
        WordTableOfContentUpdates::NormalizeLevels(*creation.MinLevel, *creation.MaxLevel);
    // The range 1 to 3 is not written, so the instruction stays as it came; 2 to 4 would be
    // written.
    if (minimum != 1 || maximum != 3) WordTableOfContentUpdates::ConfigureLevels(Element(), minimum, maximum);
  }
  if (creation.UpdateOnOpen) WordTableOfContentUpdates::QueueUpdateOnOpen(document, Element(), false);
}

}  // namespace marlune::word
