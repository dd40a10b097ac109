#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
class WordHyperLink;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {
class INativePdfFlow;
}

namespace marlune::convert {

class NativeBookmarkTargets;

// What the text of one hyperlink carries: an absolute address, or a
// destination its anchor names; an anchor no destination carries leaves the
// text underlined without navigation.
struct NativeHyperLinkDecision {
  std::optional<std::u16string> Uri;
  std::optional<std::u16string> Destination;
  bool MissingAnchor = false;
  // The tooltip; without one the annotation shows the linked text.
  std::optional<std::u16string> Contents;
};

// The hyperlink's address when it is an absolute URI the PDF link accepts
// (no control characters, no back slashes); relative and refused addresses
// count as none.
std::optional<std::u16string> GetNativeHyperLinkUri(const word::WordHyperLink& hyperlink);

// The decision for a run inside a hyperlink; none outside one and for a
// hyperlink without a usable target (its text stays plain). An address wins
// over an anchor. Without bookmark targets no anchor resolves.
std::optional<NativeHyperLinkDecision> DecideNativeHyperLink(const word::WordParagraph& run,
                                                             const NativeBookmarkTargets* targets);
std::optional<NativeHyperLinkDecision> DecideNativeHyperLink(const word::WordHyperLink& hyperlink,
                                                             const NativeBookmarkTargets* targets);

// The hyperlink's tooltip when it is not blank.
std::optional<std::u16string> GetNativeHyperLinkContents(const word::WordHyperLink& hyperlink);

// Appends text with the target's current run defaults as linked runs: each
// piece underlined (in the run's own line kind when it has one), tabs and
// line breaks unlinked, and blank pieces without a link.
void AddNativeHyperLinkText(pdf::PdfParagraph& target, std::u16string_view text,
                            const NativeHyperLinkDecision& link,
                            const std::vector<word::WordTabStop>& tabStops, int& tabCounter);

// Appends the hyperlink's whole text with the target's run defaults, as
// linked runs when it has a usable target; an anchor that names no
// destination leaves the text underlined in the default run formatting.
void AddNativeHyperLinkRun(pdf::PdfParagraph& target, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets);

// A hyperlink standing as an element of its own: a paragraph holding only
// its linked text; nothing when it has no text.
void RenderNativeHyperLink(INativePdfFlow& flow, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets);

}  // namespace marlune::convert
