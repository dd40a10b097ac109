/*
 * Makes an empty paragraph in the document's scratch tree, so a story without paragraphs gets one
 * while its own XML stays unchanged.
 */
#include "convert/headers/stories/NativeImplicitRunningParagraph.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {

word::WordParagraph CreateNativeImplicitRunningParagraph(word::WordDocument& storyDocument) {
  return word::WordParagraph(storyDocument,
                             core::ooxml::AppendElement(storyDocument.Scratch(), core::ooxml::names::w::p));
}

}  // namespace marlune::convert
