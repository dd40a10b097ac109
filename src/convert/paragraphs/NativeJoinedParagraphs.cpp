/*
 * Writes a chain of paragraphs whose marks are hidden as one PDF paragraph.
 * TryRenderNativeJoinedParagraphs finds the chain, tests its members, gathers the runs and style
 * of each, and only then writes to the flow. Each refusal comes before the first write, so after a
 * false return the caller can still render the paragraph by itself. The caller owns index and
 * reportedThrough, which carry the position and the reach of a refused chain from one call to the
 * next.
 */
#include "convert/paragraphs/NativeJoinedParagraphs.h"

#include <algorithm>
#include <limits>

#include "convert/NativeExportWarnings.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/panels/NativeHorizontalRules.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Null for an index past the end as well as for an element of another kind, so callers can probe
// index + 1 without a bounds check.
const word::WordParagraph* AsParagraph(const NativeElementList& elements, std::size_t index) {
  if (index >= elements.size() || elements[index]->Kind() != word::WordElementKind::Paragraph) return nullptr;
  return static_cast<const word::WordParagraph*>(elements[index].get());
}

// The whole w:p of a facade.
word::WordParagraph Whole(const word::WordParagraph& facade) {
  return word::WordParagraph(facade.Document(), facade.Paragraph());
}

// A mark counts as hidden when the whole w:p, taken as an empty paragraph, would get no line box.
bool HasHiddenMark(const word::WordParagraph& paragraph) {
  return paragraph.Paragraph() && !ShouldRenderNativeEmptyParagraphLineBox(Whole(paragraph));
}

// Searches at any depth, so an object nested in a content control or a link is found too.
bool HoldsAny(pugi::xml_node element, std::initializer_list<ox::QName> names) {
  for (const ox::QName name : names)
    if (ox::FirstDescendant(element, name)) return true;
  return false;
}

// Breaks inside hidden runs are passed over: they do not show, so they do not keep a paragraph
// from being joined.
bool HasVisibleFlowBreak(const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    for (const pugi::xml_node br : ox::ElementChildren(run.Run(), w::br))
      if (word::WordParagraph::IsHardPaginationBreak(br)) return true;
  }
  return false;
}

// Stricter than HasVisibleContent, which also accepts a line break. Only members that pass this
// test shape the font metrics in JoinedStyle.
bool IsTextBearing(const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs)
    if (IsNativeRenderableTextRun(run, paragraph)) return true;
  return false;
}

// A paragraph whose only run holds a text-wrapping break has visible content but bears no text: it
// is drawn as part of the joined paragraph, yet its font size has no say in the layout.
bool HasVisibleContent(const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    if (IsNativeRenderableTextRun(run, paragraph)) return true;
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    for (const pugi::xml_node br : ox::ElementChildren(run.Run(), w::br))
      if (word::WordParagraph::IsTextWrappingBreak(br)) return true;
  }
  return false;
}

// One paragraph of the chain with what its content and the joined style
// read of it.
struct ChainParagraph {
  word::WordParagraph Paragraph;
  std::vector<word::WordParagraph> Runs;
  NativeParagraphPdfStyle Style;
  bool TextBearing = false;
  // When no member of the chain has this set, the chain is written as one empty line instead of a
  // paragraph.
  bool VisibleContent = false;
};

// The paragraph's text; in a running story the text of its content runs,
// which show the page's numbers in place of the fields' cached results.
std::u16string DisplayText(const ChainParagraph& member, const NativeDocumentDefaults& defaults) {
  if (defaults.RunningContentContext == nullptr) return member.Paragraph.Text();
  std::u16string text;
  for (const word::WordParagraph& run : member.Runs) text += run.Text();
  return text;
}

// A running story records its refused joins once, when it is made, not on
// every page it is drawn on.
void ReportUnsupportedJoin(WordPdfExportOptions* options, const NativeDocumentDefaults& defaults) {
  if (options == nullptr || defaults.RunningContentContext != nullptr) return;
  AddNativeExportWarning(
      *options, kNativeHiddenJoinCode, "body",
      "Hidden paragraph marks beside lists, headings, decorated paragraphs, flow breaks or "
      "objects retain separate PDF paragraph boundaries.");
}

// The first paragraph's style with the smallest text size and the largest
// single-line ratio of the text paragraphs, the last one's spacing after
// and keep-with-next.
pdf::PdfParagraphStylePtr JoinedStyle(const std::vector<ChainParagraph>& chain,
                                      const word::WordParagraph* next,
                                      const NativeDocumentDefaults& defaults) {
  const ChainParagraph& first = chain.front();
  const ChainParagraph& last = chain.back();
  NativeParagraphFontMetrics metrics = first.Style.Metrics;
  bool text = false;
  // The first text member replaces the starting metrics and later ones narrow them. With text
  // sizes 12, 10 and 11 the layout size goes 12, 10, 10; with line ratios 1.15, 1.2 and 1.1 the
  // height ends at 1.2. A member without text is skipped, so a tiny empty paragraph in the chain
  // cannot shrink the result.
  for (const ChainParagraph& member : chain) {
    if (!member.TextBearing) continue;
    metrics.LayoutFontSize = text ? std::min(metrics.LayoutFontSize, member.Style.Metrics.LayoutFontSize)
                                  : member.Style.Metrics.LayoutFontSize;
    metrics.SingleLineHeight = text
                                   ? std::max(metrics.SingleLineHeight, member.Style.Metrics.SingleLineHeight)
                                   : member.Style.Metrics.SingleLineHeight;
    text = true;
  }
  auto style = CreateNativeParagraphStyle(first.Paragraph, text ? metrics : first.Style.Metrics, defaults);
  style->TabStops() = first.Style.Style->TabStops();
  // Contextual spacing matters only at the outer edges of the chain: before its first paragraph,
  // and after its last one as seen against the paragraph that follows. Spacing between members
  // disappears, since they become one paragraph.
  if (ShouldSuppressNativeContextualSpacingBefore(first.Paragraph))
    style->SetSpacingBefore(core::OfficeLength());
  if (ShouldSuppressNativeContextualSpacingAfter(last.Paragraph, next))
    style->SetSpacingAfter(core::OfficeLength());
  else
    style->SetSpacingAfter(last.Style.Style->SpacingAfter());
  style->SetKeepWithNext(last.Style.Style->KeepWithNext());
  return style;
}

}  // namespace

// On success the chain holds at least two paragraphs and end is the index of its last. On failure
// both outputs are left as they were.
bool TryGetNativeParagraphJoinChain(const NativeElementList& elements, std::size_t start, std::size_t& end,
                                    std::vector<const word::WordParagraph*>& chain) {
  const word::WordParagraph* first = AsParagraph(elements, start);
  if (first == nullptr || !HasHiddenMark(*first) || AsParagraph(elements, start + 1) == nullptr) return false;
  chain = {first};
  end = start;
  // Tests the member added last, so the paragraph that ends the chain with a visible mark is still
  // part of it. With hidden marks at 3 and 4 and a visible one at 5, the chain is 3, 4, 5 and end
  // is 5; if 5 is a table, the chain is 3, 4 and end is 4.
  while (HasHiddenMark(*chain.back())) {
    const word::WordParagraph* next = AsParagraph(elements, end + 1);
    if (next == nullptr) break;
    chain.push_back(next);
    ++end;
  }
  return true;
}

// The checks on the XML come first because the later ones need the runs and the PDF style, which
// cost more to build.
bool CanJoinNativeTextParagraph(const word::WordParagraph& facade, const NativeListItemTest& isListItem,
                                const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  const word::WordParagraph paragraph = Whole(facade);
  const pugi::xml_node element = paragraph.Paragraph();
  const pugi::xml_node properties = ox::FirstChild(element, w::pPr);
  if (word::WordParagraph::IsSectionMarkOnly(element) || ox::FirstChild(properties, w::sectPr)) return false;
  // The test may be an empty std::function, which would throw if it were called.
  if (isListItem && isListItem(paragraph)) return false;
  if (GetNativeTableOfContentsHeadingLevel(paragraph) > 0 || HasNativeParagraphBarTabs(paragraph))
    return false;
  if (ox::FirstChild(properties, ox::QName{"w:pBdr"}) || ox::FirstChild(properties, w::shd)) return false;
  if (HoldsAny(element, {w::drawing, w::pict, ox::QName{"w:object"}})) return false;
  if (HoldsAny(element, {ox::names::m::oMath, ox::names::m::oMathPara})) return false;
  // Check boxes, form fields and repeating sections are drawn by the
  // paragraph's own rendering (in its line or below it), which a joined
  // paragraph does not run.
  if (ox::FirstDescendant(element, w::sdt)) {
    const NativeInlineControlLists controls = GetNativeInlineControlLists(element);
    if (!controls.CheckBoxes.empty() || !controls.FormFields.empty() || !controls.RepeatingSections.empty())
      return false;
  }
  const std::vector<word::WordParagraph> runs = GetNativeRunningContentRuns(paragraph, defaults);
  const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(paragraph, runs, defaults, fontMap);
  // Each of these yields a value when the paragraph needs a panel or rule drawn around or beside
  // it, and that cannot cover just a part of a joined paragraph.
  if (CreateNativeParagraphPanelStyle(paragraph, *style.Style) ||
      CreateNativeTopBorderRuleStyle(paragraph, *style.Style) ||
      CreateNativeBottomBorderRuleStyle(paragraph, *style.Style))
    return false;
  return !HasVisibleFlowBreak(paragraph, runs);
}

int FirstUnsupportedNativeJoinIndex(const std::vector<const word::WordParagraph*>& chain,
                                    const NativeListItemTest& isListItem,
                                    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (!CanJoinNativeTextParagraph(*chain[i], isListItem, defaults, fontMap)) return static_cast<int>(i);
    // A page break before is allowed on the first member, where it can be issued ahead of the
    // joined paragraph. On a later member it would fall in the middle of that paragraph.
    if (i > 0 && HasNativePageBreakBefore(Whole(*chain[i]))) return static_cast<int>(i);
  }
  return -1;
}

bool TryRenderNativeJoinedParagraphs(INativePdfFlow& flow, const NativeElementList& elements,
                                     std::size_t& index, std::ptrdiff_t& reportedThrough,
                                     const NativeListItemTest& isListItem, WordPdfExportOptions* options,
                                     const NativeDocumentDefaults& defaults, NativeFontMap* fontMap) {
  // Compared as signed numbers, because reportedThrough can be negative. Members of a chain that
  // was already refused leave here without a second warning.
  if (static_cast<std::ptrdiff_t>(index) <= reportedThrough) return false;
  const word::WordParagraph* current = AsParagraph(elements, index);
  if (current == nullptr || !HasHiddenMark(*current) || AsParagraph(elements, index + 1) == nullptr)
    return false;
  // A first paragraph that cannot be joined leaves reportedThrough alone, so the next paragraph
  // may still start a chain.
  if (!CanJoinNativeTextParagraph(*current, isListItem, defaults, fontMap)) {
    ReportUnsupportedJoin(options, defaults);
    return false;
  }
  std::size_t end = index;
  std::vector<const word::WordParagraph*> facades;
  if (!TryGetNativeParagraphJoinChain(elements, index, end, facades)) return false;
  if (const int unsupported = FirstUnsupportedNativeJoinIndex(facades, isListItem, defaults, fontMap);
      unsupported >= 0) {
    // Covers the members before the one that failed. With index 4 and position 2 in the chain this
    // gives 5, so paragraph 5 is turned away at once and paragraph 6 is examined afresh. If 6
    // failed only for its page break before, it can start a chain of its own.
    reportedThrough = static_cast<std::ptrdiff_t>(index) + unsupported - 1;
    ReportUnsupportedJoin(options, defaults);
    return false;
  }

  std::vector<ChainParagraph> chain;
  for (const word::WordParagraph* facade : facades) {
    // The style is filled in afterwards because it is computed from the member's runs.
    ChainParagraph member{Whole(*facade), {}, {}, false, false};
    member.Runs = GetNativeRunningContentRuns(member.Paragraph, defaults);
    member.Style = CreateNativeParagraphPdfStyle(member.Paragraph, member.Runs, defaults, fontMap);
    member.TextBearing = IsTextBearing(member.Paragraph, member.Runs);
    member.VisibleContent = HasVisibleContent(member.Paragraph, member.Runs);
    chain.push_back(std::move(member));
  }
  // Looks past the end of the chain, not past index. A following table or other element leaves
  // next null, so contextual spacing is judged without a neighbour.
  const word::WordElement* following = GetNextNativeRenderableElement(elements, end);
  const auto* next = following != nullptr && following->Kind() == word::WordElementKind::Paragraph
                         ? static_cast<const word::WordParagraph*>(following)
                         : nullptr;
  const pdf::PdfParagraphStylePtr style = JoinedStyle(chain, next, defaults);

  // Must come before the bookmarks, so that they land on the new page together with the text.
  if (HasNativePageBreakBefore(chain.front().Paragraph)) flow.PageBreak(false);
  for (const ChainParagraph& member : chain) {
    // Of the flags only PictureControls is true. CheckBoxes, FormFields and RepeatingSections are
    // false, and InlineFields and Charts keep their default of false, so such content counts as
    // not drawn.
    RecordNativeBodyParagraphDiagnostics(member.Paragraph, member.Runs, options, "joined body paragraph",
                                         {false, false, true, false}, false);
    // A running story is drawn on page after page, which would write the same bookmark again each
    // time.
    if (defaults.RunningContentContext == nullptr)
      RenderNativeParagraphBookmarks(flow, member.Paragraph, defaults.Links);
  }

  const bool visible =
      std::any_of(chain.begin(), chain.end(), [](const ChainParagraph& m) { return m.VisibleContent; });
  // The empty line takes style and metrics from the last paragraph, whose mark closes the chain.
  // The whole chain is still consumed below.
  if (!visible) {
    const ChainParagraph& last = chain.back();
    RenderNativeEmptyParagraph(flow, last.Paragraph, *last.Style.Style, defaults, last.Style.Metrics,
                               fontMap);
  } else {
    const word::WordParagraph& first = chain.front().Paragraph;
    // The callback refers to locals such as chain by reference, so it is valid only until this
    // function returns. Alignment and default colour come from the first paragraph.
    flow.Paragraph(
        [&](pdf::PdfParagraph& target) {
          for (const ChainParagraph& member : chain) {
            std::u16string text = DisplayText(member, defaults);
            // A member without visible content passes its text on only if it is to be drawn as
            // direct text. Otherwise the text is emptied, though the member still goes through the
            // call below with its own runs and tab stops.
            if (!member.VisibleContent && !ShouldRenderNativeDirectText(member.Paragraph, member.Runs, text))
              text.clear();
            AddNativeParagraphContent(target, member.Paragraph, member.Runs,
                                      GetNativeRenderableTabStops(member.Paragraph), member.VisibleContent,
                                      text, defaults, fontMap, false);
          }
        },
        ResolveNativeParagraphAlign(first, true), ResolveNativeParagraphDefaultColor(first), style);
  }
  // Applies when the joined style ends with a spacing of exactly 0. The flow is then told the last
  // paragraph's own spacing: if that is 10 points and contextual spacing set the joined value to
  // 0, PreviousSpacingAfter becomes 10. Without a spacing of its own it becomes empty.
  if (auto* collapse = dynamic_cast<NativeSpacingCollapseFlow*>(&flow);
      collapse != nullptr && style->SpacingAfter() && style->SpacingAfter()->Emu() == 0) {
    const auto& own = chain.back().Style.Style->SpacingAfter();
    collapse->PreviousSpacingAfter = own ? std::optional(own->ToPoints()) : std::nullopt;
  }
  index = end;
  return true;
}

// The returned test keeps the raw pointer, so the lookup must outlive it. A marker with empty text
// does not count, and such a paragraph can still be joined.
NativeListItemTest CreateNativeListItemTest(const NativeListMarkerLookup* listMarkers) {
  if (listMarkers == nullptr) return {};
  return [listMarkers](const word::WordParagraph& paragraph) {
    const std::optional<NativeListMarker> marker = listMarkers->Find(paragraph);
    return marker && !marker->Text.empty();
  };
}

}  // namespace marlune::convert
