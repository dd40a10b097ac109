#pragma once

#include <pugixml.hpp>

namespace marlune::word {

// The stories complex fields live in. A field may span paragraphs, but
// never leaves its story: a text box's content (w:txbxContent), else a
// note, header or footer, else the part's root element; a paragraph
// outside any tree is its own story.
pugi::xml_node GetFieldStoryRoot(pugi::xml_node paragraph) noexcept;

// The story's next paragraph in document order after the given one (the
// first one for a null node); null after the last. A text-box story holds
// every w:p below it; other stories leave out the paragraphs of their text
// boxes.
pugi::xml_node NextFieldStoryParagraph(pugi::xml_node root, pugi::xml_node after) noexcept;

}  // namespace marlune::word
