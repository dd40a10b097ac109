#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;

// Asking Word to update a table of contents when the file is next opened,
// rewriting its level switch, and the paragraph styles its entries use.
// They change the document in memory only; a save writes them.
namespace WordTableOfContentUpdates {

// Marks every simple field, then every field character, of the control
// dirty. False without content, or when every field was dirty already.
bool MarkFieldsAsDirty(pugi::xml_node sdt);
// Marks the fields dirty (unless all were and force is off) and switches
// update-fields-on-open on, remembering on the document that it did.
void QueueUpdateOnOpen(WordDocument& document, pugi::xml_node sdt, bool force);
// Each level clamped to 1-9, the smaller first.
std::pair<std::int32_t, std::int32_t> NormalizeLevels(std::int32_t a, std::int32_t b);
// Writes \o "min-max" into every TOC instruction of the control, in place
// of its level switch or after it, and marks the fields dirty.
void ConfigureLevels(pugi::xml_node sdt, std::int32_t minLevel, std::int32_t maxLevel);

}  // namespace WordTableOfContentUpdates

// The TOCHeading style and the entry styles TOC1-TOC9.
namespace WordTableOfContentStyles {

// Appends each of the styles the styles part lacks; nothing without the
// part or its root.
void EnsureDefined(core::ooxml::Part* stylesPart);
// The right tab of the entry styles: the text width of the first section
// of the part's main document less 10 twips, 9350 outside 1441-31679 or
// without page size and margins.
std::int32_t ResolveRightTabTwips(core::ooxml::Part& part);

}  // namespace WordTableOfContentStyles

}  // namespace marlune::word
