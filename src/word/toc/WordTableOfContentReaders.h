#pragma once

#include <pugixml.hpp>
#include <string>
#include <utility>

namespace marlune::word {

class WordDocument;

// What the conversion reads of a table of contents held in a block content
// control (its w:sdt); it builds the entries itself from the headings.
namespace WordTableOfContentReaders {

// A TOC1-9, Index1-9 or TableofFigures paragraph: an entry the field made.
bool IsGeneratedResultParagraph(pugi::xml_node paragraph);
// The first direct content paragraph that holds no field code and is not
// an entry the field made; null without one.
pugi::xml_node TitleParagraph(pugi::xml_node sdt);
// The first direct content paragraph without a simple field that holds a
// w:t, and the text of that w:t; "" without one.
pugi::xml_node TextParagraph(pugi::xml_node sdt);
std::u16string Text(pugi::xml_node sdt);
// The level range of the first TOC instruction with a \o switch (its
// quotes also written as "&quot;"), ordered and clamped to 1-9; (1, 3)
// without one.
std::pair<int, int> ConfiguredLevels(pugi::xml_node sdt);
// The glossary w:docPart the control names as its placeholder; null
// without one. Each answer is kept for the control (RetainPlaceholderPart);
// once the document is disposed the kept answer is given, without reading
// the tree.
pugi::xml_node GetPlaceholderPart(WordDocument& document, pugi::xml_node sdt);
// Keeps the part as the control's placeholder answer (null forgets it).
void RetainPlaceholderPart(WordDocument& document, pugi::xml_node sdt, pugi::xml_node docPart);
// The text of the control's glossary placeholder, else the first w:t of a
// TOC or Index simple field of a direct content paragraph; "" otherwise
// (and, once the document is disposed, without a kept placeholder).
std::u16string PlaceholderText(WordDocument& document, pugi::xml_node sdt);

}  // namespace WordTableOfContentReaders

}  // namespace marlune::word
