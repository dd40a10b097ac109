/*
 * Turns a paragraph's bookmarks and its heading entry into named destinations in the flow. Names
 * are read from the XML as UTF-8, widened to UTF-16 and passed through the shared
 * NativeLinkTargets, whose Claim lets a name through once per conversion. Rendering therefore
 * changes that shared state, and the order in which paragraphs are rendered decides which one gets
 * a repeated name.
 */
#include "convert/links/NativeParagraphBookmarks.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "convert/document/INativePdfFlow.h"
#include "convert/links/NativeLinkTargets.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::vector<std::string> GetNativeParagraphBookmarkNames(const word::WordParagraph& paragraph) {
  std::vector<std::string> names;
  if (!paragraph.Paragraph()) return names;
  // A paragraph can hold many thousands of bookmarks: duplicates are found
  // by hash, not by a search of the names so far.
  std::unordered_set<std::string_view> seen;
  for (const pugi::xml_node start : ox::ElementChildren(paragraph.Paragraph(), w::bookmarkStart)) {
    const auto name = ox::Attribute(start, w::name);
    if (!name || core::text::IsBlankUtf8(*name)) continue;
    // Bookmarks named a, b, a give {a, b}: the set decides, the vector keeps document order.
    if (seen.insert(*name).second) names.emplace_back(*name);
  }
  return names;
}

std::vector<std::u16string> ClaimNativeParagraphDestinations(const word::WordParagraph& paragraph,
                                                             NativeLinkTargets* links) {
  std::vector<std::u16string> claimed;
  for (const std::string& name : GetNativeParagraphBookmarkNames(paragraph)) {
    std::u16string wide = core::text::Utf8ToUtf16(name);
    // Without link targets there is no record of written names, so each one passes.
    if (links == nullptr || links->Claim(wide)) claimed.push_back(std::move(wide));
  }
  if (links == nullptr) return claimed;
  // The heading goes through Claim after the bookmarks, so a heading destination equal to one of
  // them is not returned twice.
  if (const std::u16string* heading = links->FindHeading(paragraph.Paragraph());
      heading != nullptr && links->Claim(*heading)) {
    claimed.push_back(*heading);
  }
  return claimed;
}

void RenderNativeHeadingDestination(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                    NativeLinkTargets* links) {
  if (links == nullptr) return;
  const std::u16string* heading = links->FindHeading(paragraph.Paragraph());
  if (heading == nullptr) return;
  const std::vector<std::string> own = GetNativeParagraphBookmarkNames(paragraph);
  // A destination that is also one of the paragraph's own bookmarks is left unclaimed here;
  // claiming it would make the later bookmark pass refuse the name.
  if (std::find(own.begin(), own.end(), core::text::Utf16ToUtf8(*heading)) != own.end()) return;
  if (links->Claim(*heading)) flow.Bookmark(*heading);
}

void RenderNativeParagraphBookmarks(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                    NativeLinkTargets* links) {
  for (const std::u16string& name : ClaimNativeParagraphDestinations(paragraph, links)) flow.Bookmark(name);
}

}  // namespace marlune::convert
