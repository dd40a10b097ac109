#pragma once

#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
struct NativeLinkTargets;

// The non-blank names of the paragraph's direct w:bookmarkStart children,
// in order, each once; bookmarks inside runs, links or controls are not the
// paragraph's.
std::vector<std::string> GetNativeParagraphBookmarkNames(const word::WordParagraph& paragraph);

// The destinations the paragraph carries, its bookmarks then its heading
// destination, less those written before in the conversion; each returned
// name counts as written. Without link targets: the bookmark names alone.
std::vector<std::u16string> ClaimNativeParagraphDestinations(const word::WordParagraph& paragraph,
                                                             NativeLinkTargets* links);

// Writes the claimed destinations into the flow, placed at its next block.
// A paragraph cut at its breaks writes its heading destination alone before
// its parts, which write their own bookmarks.
void RenderNativeHeadingDestination(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                    NativeLinkTargets* links);
void RenderNativeParagraphBookmarks(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                    NativeLinkTargets* links);

}  // namespace marlune::convert
