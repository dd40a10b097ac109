#pragma once

#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "word/BlockContentControls.h"
#include "word/toc/WordTableOfContentEntries.h"

namespace marlune::word {

class WordDocument;

// Rewrites a table of contents from the document itself (on save or when
// fields are updated; the conversion builds its own table): the entries
// the instruction asks for, each a TOC1-9 paragraph linked to its
// bookmark with a PAGEREF to it, inside the TOC field, and the glossary
// placeholder that holds the text shown without entries. Page numbers are
// estimates from explicit breaks.
namespace WordTableOfContentRegeneration {

inline constexpr std::string_view kNoEntriesText = "No table of contents entries found.";

// Every "Table of Contents" block control of the body in document order
// (nested ones included); the body's own block controls go to bodyBlocks
// when given. Changes nothing.
std::vector<WordTableOfContent> FindTableOfContentControls(WordDocument& document,
                                                           std::vector<pugi::xml_node>* bodyBlocks = nullptr);
// Every "Table of Contents" block control of the body; without one, the table the import finds or makes
// (which may change the body).
std::vector<WordTableOfContent> GetTablesOfContents(WordDocument& document);
// The control's TOC instruction: of its simple fields, then of its
// paragraphs' complex fields, then of single w:instrText elements; the
// default " TOC \o "1-3" \h \z \u " without one.
std::string GetTocInstruction(pugi::xml_node sdt);
// The placeholder's text when it has a part or is not the default text;
// else the fallback.
std::string GetNoContentText(WordDocument& document, pugi::xml_node sdt, std::string_view fallback);
// Keeps the text in the control's own glossary placeholder part, made when
// the control names none of this library's.
void PreservePlaceholderText(WordDocument& document, pugi::xml_node sdt, std::string_view text);
// The right tab of the entries: the text width of the section that holds
// the control, 9360 without a usable one.
std::int32_t GetTextWidthTwips(WordDocument& document, pugi::xml_node sdt);
// The title paragraph (a generated "Table of Contents" one without it),
// then the entries inside the field, or one no-content paragraph.
// InvalidOperationError without w:sdtContent.
void ReplaceContentWithFieldResult(WordDocument& document, pugi::xml_node sdt, std::string_view instruction,
                                   std::string_view separator, const std::set<int>& suppressedLevels,
                                   const std::vector<WordTableOfContentEntry>& entries,
                                   std::string_view noContentText);
// Collects the entries and rewrites the content.
void RefreshEntries(WordTableOfContent& table);
// The save-time refresh: only for a table whose fields are TOC fields
// without \c, \f or \l, and that holds no entry paragraph yet or was
// refreshed before.
void RefreshEntriesOnSave(WordTableOfContent& table);

}  // namespace WordTableOfContentRegeneration

}  // namespace marlune::word
