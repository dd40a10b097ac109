#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/links/NativeBookmarkTargets.h"
#include "convert/toc/NativeTableOfContents.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class NativeFontMap;
class NativeNoteNumbering;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Heading paragraphs, by their w:p, and the destination each one gets.
using NativeHeadingDestinations = std::unordered_map<const void*, std::u16string>;

// The link lookups of one conversion, built before the body is written,
// and the destination names written so far. A PDF holds each name once,
// while the merge repeats paragraphs with their bookmarks: the first
// occurrence of a name is written, later ones are not.
struct NativeLinkTargets {
  std::optional<NativeBookmarkTargets> Bookmarks;
  NativeHeadingDestinations Headings;
  // The headings every table of contents of the document lists from.
  std::vector<NativeTableOfContentsEntry> Contents;
  std::unordered_set<std::u16string> Written;

  // True when the name is not blank and was not written before; from now on
  // it counts as written.
  bool Claim(const std::u16string& name);
  const std::u16string* FindHeading(pugi::xml_node paragraph) const;
};

// The bookmark targets (CreateNativeBookmarkTargets), the heading
// destinations and the contents entries of the conversion.
NativeLinkTargets CreateNativeLinkTargets(word::WordDocument& document, WordPdfExportOptions* options,
                                          const NativeNoteNumbering& numbering, NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults);

// The bookmarks the conversion's links may jump to; none without link
// targets or without internal links.
inline const NativeBookmarkTargets* GetNativeBookmarkTargets(const NativeLinkTargets* links) {
  return links != nullptr && links->Bookmarks ? &*links->Bookmarks : nullptr;
}

}  // namespace marlune::convert
