#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_set>

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

struct NativeNoteContext;

// The special stories of a notes part: the separator drawn above the first
// notes, the continuation separator above notes that go on from an earlier
// page, and the continuation notice below notes that go on (may be absent).
// A story counts only when the settings list its id among their note
// properties; a plain single-spaced separator story stands in for one
// that is missing.
struct NativeNoteStories {
  pugi::xml_node Separator;
  pugi::xml_node ContinuationSeparator;
  pugi::xml_node ContinuationNotice;
};

// The endnote stories of the document; the defaults live in the
// conversion's note context.
NativeNoteStories ResolveNativeEndnoteStories(word::WordDocument& document, NativeNoteContext& context);
// The footnote stories; in the modern layout notes go on under the
// separator itself.
NativeNoteStories ResolveNativePageFootnoteStories(word::WordDocument& document, NativeNoteContext& context);

// The first note of the type (compared exactly) whose id is listed, or none.
pugi::xml_node FindNativeLoadedNoteStory(pugi::xml_node notesRoot, bool endnotes,
                                         const std::unordered_set<std::int64_t>& listedIds,
                                         std::string_view type);

}  // namespace marlune::convert
