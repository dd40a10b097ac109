#include "word/paragraphs/runs/WordTabChar.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word::WordTabChar {

WordParagraph AddTab(WordDocument& document, const WordParagraph& paragraph) {
  pugi::xml_node run = core::ooxml::AppendElement(paragraph.Paragraph(), core::ooxml::names::w::r);
  core::ooxml::AppendElement(run, core::ooxml::names::w::tab);
  return WordParagraph::ForRun(document, paragraph.Paragraph(), run);
}

}  // namespace marlune::word::WordTabChar
