#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/text/PdfTextRun.h"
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
struct NativeResolvedTextStyle;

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

// One piece of hyperlink text in the target's current run defaults (which
// carry the piece's resolved style) with the link: underlined in the
// style's own line kind, else single when it links or forceUnderline is
// set. A blank piece cannot carry a link; it keeps the underline.
pdf::PdfTextRunPtr CreateNativeHyperLinkTextRun(const pdf::PdfParagraph& target, std::u16string text,
                                                const NativeHyperLinkDecision& link, bool forceUnderline);

// Appends text with the target's current run defaults as linked runs
// (CreateNativeHyperLinkTextRun, underlined also where the anchor names no
// destination), tabs and line breaks unlinked.
void AddNativeHyperLinkText(pdf::PdfParagraph& target, std::u16string_view text,
                            const NativeHyperLinkDecision& link,
                            const std::vector<word::WordTabStop>& tabStops, int& tabCounter);

// Appends one piece of the hyperlink's text: plain when the hyperlink has
// no usable target, else as linked runs. With a style the target's run
// defaults are set to it first (the caller resets them); without one, text
// whose anchor names no destination is underlined in the default run
// formatting rather than the target's.
void AddNativeHyperLinkRun(pdf::PdfParagraph& target, std::u16string_view text,
                           const word::WordHyperLink& hyperlink,
                           const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                           const NativeResolvedTextStyle* style, const NativeBookmarkTargets* targets);

// Appends the hyperlink's whole text with the target's run defaults, no
// style, no tab stops and a fresh tab count.
void AddNativeHyperLinkRun(pdf::PdfParagraph& target, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets);

// A hyperlink standing as an element of its own: a paragraph holding only
// its linked text; nothing when it has no text.
void RenderNativeHyperLink(INativePdfFlow& flow, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets);

}  // namespace marlune::convert
