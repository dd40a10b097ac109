#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "word/BlockContentControls.h"

namespace marlune::word {

class WordDocument;

// Finds the document's table of contents for regeneration: a "Table of
// Contents" block control as it stands, or a bare TOC or INDEX field of the
// body (as other tools write them), whose paragraphs are then moved into a
// new control at the same place. Text sharing a paragraph with the field
// is split off into paragraphs of its own before and after the control,
// each keeping the paragraph's properties. A second call finds the control
// and changes nothing. Never called while converting.
namespace WordTableOfContentImport {

// The first of the blocks that is a "Table of Contents" control, else a
// simple field import, else a complex field import.
std::optional<WordTableOfContent> ConvertStdBlockToTableOfContent(WordDocument& document,
                                                                  const std::vector<pugi::xml_node>& blocks);
// The first body paragraph holding a TOC or INDEX w:fldSimple.
std::optional<WordTableOfContent> ConvertRawSimpleFieldToTableOfContent(WordDocument& document);
// The first TOC or INDEX complex field of the body paragraphs that has an
// end; its paragraphs, from begin to end, go into the control.
std::optional<WordTableOfContent> ConvertRawComplexFieldToTableOfContent(WordDocument& document);

bool IsTocOrIndexInstruction(std::string_view instruction);

}  // namespace WordTableOfContentImport

}  // namespace marlune::word
