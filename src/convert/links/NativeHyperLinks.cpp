/*
 * Turns a Word hyperlink into text runs of a PDF paragraph. The link is first reduced to a
 * decision: an absolute address, a bookmark destination, a missing anchor, or no link at all.
 * AddNativeTextRuns then hands over the text in pieces, and each piece becomes a run that carries
 * the decision. Anchors are resolved through NativeBookmarkTargets, so a run names only a
 * destination that the conversion writes.
 */
#include "convert/links/NativeHyperLinks.h"

#include <algorithm>

#include "convert/document/INativePdfFlow.h"
#include "convert/links/NativeBookmarkTargets.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kTooltip{"w:tooltip"};

// Covers the control ranges 0x00 to 0x1F and 0x7F to 0x9F. A tab or line break counts, a plain
// space (0x20) does not.
bool HasControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); });
}

// A missing and a blank attribute both give none. Other text is returned as it stands, with its
// outer spaces.
std::optional<std::u16string> NonBlankAttribute(pugi::xml_node element, ox::QName name) {
  const auto value = ox::Attribute(element, name);
  if (!value) return std::nullopt;
  std::u16string text = core::text::Utf8ToUtf16(*value);
  if (core::text::IsBlank(text)) return std::nullopt;
  return text;
}

}  // namespace

// None does not mean that there is no link: a relative target also ends here, and the caller then
// tries the anchor.
std::optional<std::u16string> GetNativeHyperLinkUri(const word::WordHyperLink& hyperlink) {
  const std::optional<std::string> target = hyperlink.Uri();
  if (!target) return std::nullopt;
  std::u16string uri = core::text::Utf8ToUtf16(*target);
  if (HasControlCharacter(uri) || !core::text::IsAbsoluteUri(uri)) return std::nullopt;
  return uri;
}

std::optional<std::u16string> GetNativeHyperLinkContents(const word::WordHyperLink& hyperlink) {
  return NonBlankAttribute(hyperlink.Element(), kTooltip);
}

// The address wins over the anchor. A link with the relative target "chapter.docx" and the anchor
// "Intro" is therefore treated as a jump to Intro. None is returned only when there is neither an
// absolute address nor a non-blank anchor.
std::optional<NativeHyperLinkDecision> DecideNativeHyperLink(const word::WordHyperLink& hyperlink,
                                                             const NativeBookmarkTargets* targets) {
  NativeHyperLinkDecision decision;
  decision.Uri = GetNativeHyperLinkUri(hyperlink);
  if (!decision.Uri) {
    const std::optional<std::u16string> anchor = NonBlankAttribute(hyperlink.Element(), w::anchor);
    if (!anchor) return std::nullopt;
    if (targets != nullptr) {
      if (const auto resolved = targets->Resolve(core::text::Utf16ToUtf8(*anchor)))
        decision.Destination = core::text::Utf8ToUtf16(*resolved);
    }
    // With null targets nothing can be resolved, so an anchor reached here counts as missing.
    decision.MissingAnchor = !decision.Destination;
  }
  // The tooltip belongs to the navigation and is not read for a link that leads nowhere.
  if (!decision.MissingAnchor) decision.Contents = GetNativeHyperLinkContents(hyperlink);
  return decision;
}

std::optional<NativeHyperLinkDecision> DecideNativeHyperLink(const word::WordParagraph& run,
                                                             const NativeBookmarkTargets* targets) {
  const std::optional<word::WordHyperLink> hyperlink = run.Hyperlink();
  if (!hyperlink) return std::nullopt;
  return DecideNativeHyperLink(*hyperlink, targets);
}

pdf::PdfTextRunPtr CreateNativeHyperLinkTextRun(const pdf::PdfParagraph& target, std::u16string text,
                                                const NativeHyperLinkDecision& link, bool forceUnderline) {
  pdf::PdfTextRun::Parameters p = target.CreateRunParameters(std::move(text));
  const bool linked = link.Uri || link.Destination;
  // An underline the paragraph's run settings already bring, such as a double one, is kept; the
  // single line is only the fallback.
  if (p.underlineStyle == pdf::PdfUnderlineStyle::None && (linked || forceUnderline))
    p.underlineStyle = pdf::PdfUnderlineStyle::Single;
  p.underline = p.underlineStyle != pdf::PdfUnderlineStyle::None;
  // The PDF run refuses a link on blank text: a space between tabs of the
  // link is underlined like the rest, without navigation.
  if (!linked || core::text::IsBlank(p.text)) return pdf::PdfTextRun::Create(p);
  p.linkUri = link.Uri;
  p.linkDestinationName = link.Destination;
  p.linkContents = link.Contents;
  return pdf::PdfTextRun::Create(p);
}

void AddNativeHyperLinkText(pdf::PdfParagraph& target, std::u16string_view text,
                            const NativeHyperLinkDecision& link,
                            const std::vector<word::WordTabStop>& tabStops, int& tabCounter) {
  // Every piece gets the same decision, so a link cut by tabs still works in each part. A missing
  // anchor forces the underline, as no address or destination would ask for it.
  AddNativeTextRuns(target, text, tabStops, tabCounter, [&](std::u16string piece) {
    return CreateNativeHyperLinkTextRun(target, std::move(piece), link, link.MissingAnchor);
  });
}

void AddNativeHyperLinkRun(pdf::PdfParagraph& target, std::u16string_view text,
                           const word::WordHyperLink& hyperlink,
                           const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                           const NativeResolvedTextStyle* style, const NativeBookmarkTargets* targets) {
  // Comes before any run is made, because the linked runs take their parameters from the target
  // paragraph.
  if (style != nullptr) ApplyNativeTextStyle(target, *style);
  const std::optional<NativeHyperLinkDecision> link = DecideNativeHyperLink(hyperlink, targets);
  if (!link) {
    AddNativeRunText(target, text, tabStops, tabCounter);
  } else if (link->MissingAnchor && style == nullptr) {
    // Without a style the runs start from fresh parameters, with text and underline only, and take
    // nothing from the paragraph's own run settings.
    AddNativeTextRuns(target, text, tabStops, tabCounter, [](std::u16string piece) {
      pdf::PdfTextRun::Parameters p;
      p.text = std::move(piece);
      p.underline = true;
      return pdf::PdfTextRun::Create(p);
    });
  } else {
    AddNativeHyperLinkText(target, text, *link, tabStops, tabCounter);
  }
}

void AddNativeHyperLinkRun(pdf::PdfParagraph& target, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets) {
  // This form has no tab stops and no style, and its tab count starts at zero on each call.
  static const std::vector<word::WordTabStop> kNoTabStops;
  int tabCounter = 0;
  AddNativeHyperLinkRun(target, hyperlink.Text(), hyperlink, kNoTabStops, tabCounter, nullptr, targets);
}

void RenderNativeHyperLink(INativePdfFlow& flow, const word::WordHyperLink& hyperlink,
                           const NativeBookmarkTargets* targets) {
  // An empty link adds no paragraph, so it leaves no blank line in the flow.
  if (hyperlink.Text().empty()) return;
  flow.Paragraph([&](pdf::PdfParagraph& paragraph) { AddNativeHyperLinkRun(paragraph, hyperlink, targets); },
                 pdf::PdfAlign::Left, std::nullopt, nullptr);
}

}  // namespace marlune::convert
