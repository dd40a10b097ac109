/*
 * Answers where a conversion's links may land and which destination names are already taken.
 * CreateNativeLinkTargets fills the lookups once, Claim then records names as they are handed out,
 * and FindHeading only reads.
 */
#include "convert/links/NativeLinkTargets.h"

#include "convert/links/NativeHeadingDestinations.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {

bool NativeLinkTargets::Claim(const std::u16string& name) {
  // A blank name stops at the first test, so it never enters Written.
  return !core::text::IsBlank(name) && Written.insert(name).second;
}

const std::u16string* NativeLinkTargets::FindHeading(pugi::xml_node paragraph) const {
  // Keyed by the node's internal pointer, so separate handles to the same w:p find the same entry.
  const auto found = Headings.find(paragraph.internal_object());
  return found != Headings.end() ? &found->second : nullptr;
}

NativeLinkTargets CreateNativeLinkTargets(word::WordDocument& document, WordPdfExportOptions* options,
                                          const NativeNoteNumbering& numbering, NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults) {
  NativeLinkTargets links;
  // Bookmarks has to be filled before Headings, which are built with the document's bookmark
  // names.
  links.Bookmarks = CreateNativeBookmarkTargets(document, options, numbering, fontMap, defaults);
  links.Headings = BuildNativeHeadingDestinations(
      document, links.Bookmarks ? links.Bookmarks->DocumentNames() : std::unordered_set<std::string>(),
      links.Contents);
  return links;
}

}  // namespace marlune::convert
