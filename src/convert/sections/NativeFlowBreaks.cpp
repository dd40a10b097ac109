/*
 * Cuts a paragraph at its visible page and column breaks and renders the parts with a break
 * between them. A cut copies the content on either side of the break into two new paragraphs in
 * the document's scratch tree, so the source paragraph keeps its form. The renderer cuts at the
 * first visible break, writes the part before it and the break, then cuts the rest again until no
 * visible break is left. Spacing, indent and keep settings are changed on the copies just before
 * they are rendered or cut again, so later parts inherit them.
 */
#include "convert/sections/NativeFlowBreaks.h"

#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "convert/paragraphs/NativeParagraphRendering.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Bounds the rendering loop, where each pass copies all that remains of the paragraph. Exactly 256
// breaks still pass; 257 throw.
constexpr int kMaxFlowBreaks = 256;
constexpr ox::QName kKeepNext{"w:keepNext"};
constexpr ox::QName kSdtEndPr{"w:sdtEndPr"};
constexpr ox::QName kFootnoteReference{"w:footnoteReference"};
// The rule of a note separator story.
constexpr ox::QName kSeparator{"w:separator"};
constexpr ox::QName kContinuationSeparator{"w:continuationSeparator"};
constexpr ox::QName kEndnoteReference{"w:endnoteReference"};
constexpr ox::QName kVmlShape{"v:shape"};
constexpr ox::QName kFirstLineChars{"w:firstLineChars"};
constexpr ox::QName kHangingChars{"w:hangingChars"};

// A w:br without w:type is a plain line break and matches neither "page" nor "column", so it stays
// in the text.
bool IsFlowBreakOfType(pugi::xml_node element, std::string_view type) {
  return ox::Is(element, w::br) && ox::Attribute(element, w::type) == type;
}

bool IsFlowBreak(pugi::xml_node element) {
  return IsFlowBreakOfType(element, "page") || IsFlowBreakOfType(element, "column");
}

// The w:br children of the visible runs, in order.
std::vector<pugi::xml_node> VisibleFlowBreaks(const word::WordParagraph& paragraph,
                                              const std::vector<word::WordParagraph>& runs,
                                              const WordPdfExportOptions* options) {
  std::vector<pugi::xml_node> breaks;
  for (const word::WordParagraph& run : runs) {
    if (options != nullptr) options->CancellationToken.ThrowIfCancellationRequested();
    // A break in hidden text must not start a page, so its run is passed over before its children
    // are read.
    if (!run.Run() || IsNativeHiddenTextRun(run, &paragraph)) continue;
    for (pugi::xml_node child : ox::ElementChildren(run.Run(), w::br)) {
      if (IsFlowBreak(child)) breaks.push_back(child);
    }
  }
  return breaks;
}

// Copies only the w:pPr, as a deep copy: the callers fill in the content, and later changes to the
// properties do not reach the source.
pugi::xml_node NewParagraph(word::WordDocument& document, pugi::xml_node source) {
  pugi::xml_node paragraph = ox::AppendElement(document.Scratch(), w::p);
  if (pugi::xml_node properties = ox::FirstChild(source, w::pPr)) paragraph.append_copy(properties);
  return paragraph;
}

// A missing w:pPr is put at the front, because WordprocessingML wants it as the first child of
// w:p.
pugi::xml_node Properties(pugi::xml_node paragraph) {
  pugi::xml_node properties = ox::FirstChild(paragraph, w::pPr);
  return properties ? properties : ox::PrependElement(paragraph, w::pPr);
}

// Writes an explicit "0" instead of just removing the element: the paragraph style may turn the
// property on, and only a direct value overrides the style.
void ReplaceOnOff(pugi::xml_node properties, ox::QName kind, bool value) {
  while (pugi::xml_node old = ox::FirstChild(properties, kind)) properties.remove_child(old);
  ox::SetAttribute(ox::AppendElement(properties, kind), w::val, value ? "1" : "0");
}

pugi::xml_node Child(pugi::xml_node parent, ox::QName kind) {
  pugi::xml_node child = ox::FirstChild(parent, kind);
  return child ? child : ox::AppendElement(parent, kind);
}

// The paragraph does not end at the cut, so this part gets no space after and no tie to the next
// paragraph. Its page break before is off because the renderer has already written that break once
// for the whole paragraph.
void PrepareBefore(pugi::xml_node paragraph) {
  const pugi::xml_node properties = Properties(paragraph);
  ReplaceOnOff(properties, w::pageBreakBefore, false);
  ReplaceOnOff(properties, kKeepNext, false);
  ox::SetAttribute(Child(properties, w::spacing), w::after, "0");
}

// The rest continues the paragraph, so it has no space before and no first-line or hanging indent.
// The variants counted in characters go too, since they would take precedence over the "0" in
// w:firstLine. With w:left 720 and w:hanging 360, the first line of the rest starts at 720 and not
// at 360.
void PrepareAfter(pugi::xml_node paragraph) {
  const pugi::xml_node properties = Properties(paragraph);
  ReplaceOnOff(properties, w::pageBreakBefore, false);
  ox::SetAttribute(Child(properties, w::spacing), w::before, "0");
  pugi::xml_node indent = Child(properties, w::ind);
  ox::SetAttribute(indent, w::firstLine, "0");
  indent.remove_attribute(kFirstLineChars.text);
  indent.remove_attribute(w::hanging.text);
  indent.remove_attribute(kHangingChars.text);
}

struct Pieces {
  pugi::xml_node Before;
  pugi::xml_node After;
};

// An empty set means that any break of the type will do. Otherwise the break must be one of the
// nodes in the set, compared by identity, so an equal break elsewhere does not match.
bool IsSplitBreak(pugi::xml_node element, const std::set<pugi::xml_node>& breaks, std::string_view type) {
  return IsFlowBreakOfType(element, type) && (breaks.empty() || breaks.contains(element));
}

// Formatting and content control properties describe the container, so both halves need them. The
// w:pPr is not listed because NewParagraph has copied it already.
bool IsCopiedToBothPieces(pugi::xml_node element) {
  return ox::Is(element, w::rPr) || ox::Is(element, w::sdtPr) || ox::Is(element, kSdtEndPr);
}

// Whether the break the paragraph splits at lies in the element (never in
// properties), found without recursion: the content beside the break may
// nest without bound, while the break itself stands in a visible run.
bool HoldsSplitBreak(pugi::xml_node element, const std::set<pugi::xml_node>& breaks, std::string_view type) {
  if (IsSplitBreak(element, breaks, type)) return true;
  // The walk returns false when it was stopped, hence the negation: a stop means that the break
  // was found.
  return !ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    if (IsCopiedToBothPieces(node)) return ox::WalkStep::Skip;
    return IsSplitBreak(node, breaks, type) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

// Splits one child element at the break; its pieces go into beforeParent
// and afterParent (only those with renderable content survive). Only the
// elements that hold the break are entered.
bool SplitElement(pugi::xml_node element, const std::set<pugi::xml_node>& breaks, std::string_view type,
                  pugi::xml_node beforeParent, pugi::xml_node afterParent) {
  // Reports the cut without adding the break to either parent, which is how the break drops out of
  // both parts.
  if (IsSplitBreak(element, breaks, type)) return true;
  if (!ox::FirstElement(element)) return false;
  // Both halves get a shell with the same name and attributes, so a hyperlink cut in two keeps its
  // target on each side. A run with w:rPr, "A", a page break and "B" becomes one run with w:rPr
  // and "A" and another with w:rPr and "B".
  pugi::xml_node before = beforeParent.append_child(element.name());
  pugi::xml_node after = afterParent.append_child(element.name());
  for (pugi::xml_attribute attribute : element.attributes()) {
    before.append_copy(attribute);
    after.append_copy(attribute);
  }
  bool split = false;
  for (pugi::xml_node child : ox::ChildElementList(element)) {
    if (IsCopiedToBothPieces(child)) {
      before.append_copy(child);
      after.append_copy(child);
    } else if (split) {
      after.append_copy(child);
    } else if (!HoldsSplitBreak(child, breaks, type) || !SplitElement(child, breaks, type, before, after)) {
      before.append_copy(child);
    } else {
      split = true;
    }
  }
  // No cut took place below this element: the shells are taken out again and the caller copies the
  // whole element into the part before the break.
  if (!split) {
    beforeParent.remove_child(before);
    afterParent.remove_child(after);
    return false;
  }
  // A break at the very start of a run leaves a first shell with nothing but w:rPr; such a shell
  // is dropped instead of staying as an empty run.
  if (!HasNativeRenderableOpenXmlContent(before)) beforeParent.remove_child(before);
  if (!HasNativeRenderableOpenXmlContent(after)) afterParent.remove_child(after);
  return true;
}

// The mark of a paragraph that ends in a break can take an empty line of
// its own after it: in the newer layout after a column break, in the older
// one after a page break when the document asks.
bool KeepsParagraphMarkAfterBreak(word::WordDocument& document, std::string_view breakType) {
  if (UsesModernNativeWordLayout(document)) return breakType == "column";
  return breakType == "page" && document.CompatibilitySettings().SplitPageBreakAndParagraphMark();
}

// Splits at the first of the visible breaks of that type; none when the
// paragraph has none of that type.
std::optional<NativeParagraphSplit> SplitAtVisibleBreaksOfType(const word::WordParagraph& paragraph,
                                                               const std::vector<pugi::xml_node>& visible,
                                                               const std::string& breakType) {
  std::set<pugi::xml_node> ofType;
  for (pugi::xml_node br : visible) {
    if (IsFlowBreakOfType(br, breakType)) ofType.insert(br);
  }
  // This return is needed: TrySplitNativeParagraphAtBreak reads an empty set as "any break of the
  // type" and would then cut at a hidden one.
  if (ofType.empty()) return std::nullopt;
  return TrySplitNativeParagraphAtBreak(paragraph, ofType, breakType);
}

}  // namespace

bool HasNativeRenderableOpenXmlContent(pugi::xml_node element) {
  bool found = false;
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    // This walk has no stop, so once something is found each further node only declines to be
    // entered.
    if (found) return false;
    // An empty w:t does not count, but a w:br of any type does. In "A", break, break, "B" the
    // first cut leaves a rest that starts with the second break, and both breaks are written.
    if ((ox::Is(node, w::t) && !node.text().empty()) || ox::Is(node, w::bookmarkStart) ||
        ox::Is(node, w::tab) || ox::Is(node, w::drawing) || ox::Is(node, kFootnoteReference) ||
        ox::Is(node, kEndnoteReference) || ox::Is(node, kSeparator) || ox::Is(node, kContinuationSeparator) ||
        ox::Is(node, ox::names::m::oMath) || ox::Is(node, kVmlShape) || ox::Is(node, w::br)) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtBreak(const word::WordParagraph& paragraph,
                                                                   const std::set<pugi::xml_node>& breaks,
                                                                   const std::string& breakType) {
  const pugi::xml_node source = paragraph.Paragraph();
  if (!source) return std::nullopt;
  word::WordDocument& document = paragraph.Document();
  pugi::xml_node before = NewParagraph(document, source);
  pugi::xml_node after = NewParagraph(document, source);
  bool split = false;
  for (pugi::xml_node child : ox::ChildElementList(source)) {
    // NewParagraph has put the properties into both fragments; copying them here would double
    // them.
    if (ox::Is(child, w::pPr)) continue;
    if (split) {
      after.append_copy(child);
    } else if (HoldsSplitBreak(child, breaks, breakType) &&
               SplitElement(child, breaks, breakType, before, after)) {
      split = true;
    } else {
      before.append_copy(child);
    }
  }
  if (!split) return std::nullopt;
  // The fragments are paragraphs of their own: tell each which fields were
  // open at its start, so a field result spanning the break keeps showing.
  pugi::xml_node splitAt;
  // Finds the cut again in the source tree, since the fragments no longer hold the break. The
  // first match in document order is taken, and after it no further node is entered.
  ox::WalkDescendants(source, [&](pugi::xml_node node) {
    if (!splitAt && IsFlowBreakOfType(node, breakType) && (breaks.empty() || breaks.contains(node))) {
      splitAt = node;
    }
    return !splitAt;
  });
  word::WordComplexFieldRunVisibility::PreserveFragmentContext(source, before, splitAt, after);
  NativeParagraphSplit result;
  result.BreakType = breakType;
  // A side without renderable content stays empty, so a paragraph made only of one break gives a
  // result with neither part.
  if (HasNativeRenderableOpenXmlContent(before)) result.Before.emplace(document, before);
  if (HasNativeRenderableOpenXmlContent(after)) result.After.emplace(document, after);
  return result;
}

std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtVisibleFlowBreak(
    const word::WordParagraph& paragraph) {
  const std::vector<pugi::xml_node> breaks =
      VisibleFlowBreaks(paragraph, CollectNativeContentRuns(paragraph), nullptr);
  if (breaks.empty()) return std::nullopt;
  // The type of the first visible break decides the cut. With a page break followed by a column
  // break the result is "page", and the column break stays in After for the next cut. Reading
  // w:type needs no check, because only elements with a matching type are in the list.
  return SplitAtVisibleBreaksOfType(paragraph, breaks, std::string(*ox::Attribute(breaks.front(), w::type)));
}

std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtVisibleBreak(
    const word::WordParagraph& paragraph, const std::string& breakType) {
  const pugi::xml_node element = paragraph.Paragraph();
  // A cheap look at the raw tree spares collecting the runs when the paragraph has no break of
  // this type. Hidden breaks pass this test and are filtered out below.
  if (!element || ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
        return IsFlowBreakOfType(node, breakType) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      }))
    return std::nullopt;
  return SplitAtVisibleBreaksOfType(
      paragraph, VisibleFlowBreaks(paragraph, CollectNativeContentRuns(paragraph), nullptr), breakType);
}

bool TryRenderNativeParagraphFlowBreaks(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                        const std::vector<word::WordParagraph>& runs,
                                        WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap, const word::WordParagraph* next) {
  const std::vector<pugi::xml_node> breaks = VisibleFlowBreaks(paragraph, runs, options);
  if (breaks.empty()) return false;
  // An equation paragraph is one piece of text: its breaks are line breaks.
  if (HasNativeEquations(paragraph)) return false;
  // Checked before anything reaches the flow, so the error leaves no half-written paragraph.
  if (breaks.size() > static_cast<std::size_t>(kMaxFlowBreaks)) {
    throw core::NotSupportedError(
        "A paragraph has more visible page or column breaks than PDF conversion supports.");
  }
  std::optional<NativeParagraphSplit> split = TrySplitNativeParagraphAtVisibleFlowBreak(paragraph);
  // Still nothing written or reported here, so the caller can render the paragraph whole.
  if (!split) return false;
  RecordNativeParagraphFrameDiagnostics(paragraph, options, "body paragraph");
  RecordNativeParagraphBarTabDiagnostics(paragraph, options, "body paragraph",
                                         !split->Before && !split->After);
  // The parts are the paragraph: what it reported, they do not report again.
  const auto settle = [options](const word::WordParagraph& part) {
    if (options == nullptr) return;
    // The key is the part's own node, so each new fragment has to be marked before it is rendered.
    options->FrameDiagnosticsDone.insert(part.Paragraph().internal_object());
    options->BarTabDiagnosticsDone.insert(part.Paragraph().internal_object());
  };
  // Written before the heading destination, so that the destination lands on the page where the
  // paragraph starts.
  if (HasNativePageBreakBefore(paragraph)) flow.PageBreak(false);
  RenderNativeHeadingDestination(flow, paragraph, defaults.Links);
  word::WordDocument& document = paragraph.Document();
  // Each pass writes the part before the break, if there is one, and one break. For "A", page
  // break, "B", column break, "C" the first pass writes "A" and the page break, the second "B" and
  // the column break, and then "C" ends the loop.
  while (true) {
    if (options != nullptr) options->CancellationToken.ThrowIfCancellationRequested();
    if (split->Before) {
      settle(*split->Before);
      PrepareBefore(split->Before->Paragraph());
      // No next paragraph is passed, because a break follows this part; only the last part gets
      // the real one.
      RenderNativeParagraph(flow, *split->Before, options, defaults, fontMap, nullptr);
    }
    if (split->BreakType == "column") {
      flow.ColumnBreak();
    } else {
      flow.PageBreak(true);
    }
    if (!split->After && KeepsParagraphMarkAfterBreak(document, split->BreakType)) {
      const pugi::xml_node empty = NewParagraph(document, paragraph.Paragraph());
      // The copied properties may carry a section's end, which does not belong on the added empty
      // line.
      if (pugi::xml_node sectionProperties = ox::FirstChild(ox::FirstChild(empty, w::pPr), w::sectPr)) {
        sectionProperties.parent().remove_child(sectionProperties);
      }
      split->After.emplace(document, empty);
    }
    if (!split->After) return true;
    const word::WordParagraph after = *split->After;
    settle(after);
    // Done before the next cut, because that cut copies these properties into both of its
    // fragments.
    PrepareAfter(after.Paragraph());
    std::optional<NativeParagraphSplit> again = TrySplitNativeParagraphAtVisibleFlowBreak(after);
    if (!again) {
      RenderNativeParagraph(flow, after, options, defaults, fontMap, next);
      return true;
    }
    split = std::move(again);
  }
}

}  // namespace marlune::convert
