/*
 * Decides whether a bordered paragraph and the sibling paragraph beside it form one box, and
 * reshapes the paragraph's panel into a top, middle or bottom piece of that box. Each paragraph is
 * judged on its own by looking one sibling up and one down, so no list of the group is kept
 * anywhere. The pieces fit only if both paragraphs of a pair reach the same answer, which is why
 * the eligibility, border and edge tests apply to both alike.
 */
#include "convert/panels/NativeBorderGroups.h"

#include <algorithm>

#include "convert/NativeUnits.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeListItems.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// A break with no type, or with another type such as a line wrap, stays within the flow and does
// not split the box.
bool IsFlowBreak(pugi::xml_node br) {
  const auto type = ox::Attribute(br, w::type);
  return type && (*type == "page" || *type == "column");
}

// A length set on the paragraph wins over the style's, even when it is zero; with neither the
// result is 0.
double Points(const std::optional<core::OfficeLength>& length, std::optional<double> fallback) {
  return length ? length->ToPoints() : fallback.value_or(0);
}

double RightEdge(const word::WordParagraph& paragraph, const NativeParagraphStyleDefaults& styleDefaults) {
  return Points(paragraph.IndentationAfter(), styleDefaults.RightIndent);
}

}  // namespace

bool HasNativeParagraphBorderFlowBreak(const word::WordParagraph& paragraph) {
  if (!paragraph.Paragraph()) return false;
  // The walk stops at the first hit, and a stopped walk returns false, hence the negation.
  return !ox::WalkDescendantsUntil(paragraph.Paragraph(), [](pugi::xml_node node) {
    return ox::Is(node, w::br) && IsFlowBreak(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

bool HasNativeBorderGroupText(pugi::xml_node paragraph) {
  return !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    return ox::Is(node, ox::QName{"w:t"}) && !ox::Text(node).empty() ? ox::WalkStep::Stop
                                                                     : ox::WalkStep::Descend;
  });
}

// A paragraph that fails here also separates its neighbors: an empty one between two bordered
// paragraphs leaves each with its own box, since only the adjacent sibling is looked at.
bool CanJoinNativeParagraphBorderGroup(const word::WordParagraph& paragraph) {
  const pugi::xml_node element = paragraph.Paragraph();
  return element && HasNativeBorderGroupText(element) &&
         GetNativeTableOfContentsHeadingLevel(paragraph) == 0 &&
         !ox::FirstDescendant(element, w::txbxContent) && !IsNativeListItem(paragraph);
}

// A hanging indent takes precedence over any first-line indent. With a left indent of 36 and a
// hanging indent of 18 the edge is 36 - 18 = 18; with a first-line indent of +18 the minimum is 0
// and the edge stays at 36.
double ResolveNativeParagraphBorderGroupLeft(const word::WordParagraph& paragraph,
                                             const NativeParagraphStyleDefaults& styleDefaults) {
  const double left = Points(paragraph.IndentationBefore(), styleDefaults.LeftIndent);
  double firstLine = 0;
  if (const auto hanging = paragraph.IndentationHanging())
    firstLine = -hanging->ToPoints();
  else
    firstLine = Points(paragraph.IndentationFirstLine(), styleDefaults.FirstLineIndent);
  return left + std::min(0.0, firstLine);
}

bool NativeParagraphBordersMatch(const NativeParagraphBorderSide& a, const NativeParagraphBorderSide& b) {
  // Past this line both sides draw, so both styles can be dereferenced below.
  if (!HasNativeBorder(a) || !HasNativeBorder(b)) return !HasNativeBorder(a) && !HasNativeBorder(b);
  if (*a.Style != *b.Style || a.Shadow != b.Shadow || a.Frame != b.Frame) return false;
  if (NativeBorderWidth(a) != NativeBorderWidth(b) ||
      NativeCappedBorderSpace(a) != NativeCappedBorderSpace(b))
    return false;
  const auto first = NormalizeNativeBorderColor(a.ColorHex);
  const auto second = NormalizeNativeBorderColor(b.ColorHex);
  // Two colors that both normalize to nothing count as equal; one that does and one that does not
  // are different.
  if (!first || !second) return !first && !second;
  return core::text::EqualsIgnoringAsciiCase(*first, *second);
}

// The given borders should be the paragraph's effective ones: the neighbor's are read that way
// here, and other values could make the two paragraphs of a pair disagree about the join.
bool HasNativeMatchingBorderNeighbor(const word::WordParagraph& paragraph, NativeBorderNeighbor side,
                                     const NativeParagraphBorders& borders) {
  const pugi::xml_node element = paragraph.Paragraph();
  if (!element || !HasNativeParagraphBorder(borders) || !CanJoinNativeParagraphBorderGroup(paragraph))
    return false;
  const pugi::xml_node sibling =
      side == NativeBorderNeighbor::Next ? ox::NextElement(element) : ox::PreviousElement(element);
  if (!ox::Is(sibling, w::p)) return false;
  const word::WordParagraph neighbor(paragraph.Document(), sibling);
  if (!CanJoinNativeParagraphBorderGroup(neighbor)) return false;
  // The break tests depend on which paragraph stands first, so the pair is put in document order
  // whichever side was asked for.
  const word::WordParagraph& upper = side == NativeBorderNeighbor::Next ? paragraph : neighbor;
  const word::WordParagraph& lower = side == NativeBorderNeighbor::Next ? neighbor : paragraph;
  // A page break before matters only on the lower paragraph, and section properties only on the
  // upper one, where they end the section. A flow break inside either one parts the box.
  if (HasNativePageBreakBefore(lower) ||
      ox::FirstChild(ox::FirstChild(upper.Paragraph(), w::pPr), w::sectPr) ||
      HasNativeParagraphBorderFlowBreak(upper) || HasNativeParagraphBorderFlowBreak(lower))
    return false;
  const NativeParagraphBorders other = GetNativeEffectiveParagraphBorders(neighbor);
  if (!HasNativeParagraphBorder(other)) return false;
  // The between sides are not compared, so paragraphs that differ only there still join.
  if (!NativeParagraphBordersMatch(borders.Top, other.Top) ||
      !NativeParagraphBordersMatch(borders.Right, other.Right) ||
      !NativeParagraphBordersMatch(borders.Bottom, other.Bottom) ||
      !NativeParagraphBordersMatch(borders.Left, other.Left))
    return false;
  const NativeParagraphStyleDefaults& own = GetNativeParagraphStyleDefaults(paragraph);
  const NativeParagraphStyleDefaults& theirs = GetNativeParagraphStyleDefaults(neighbor);
  // The edges are compared exactly, with no tolerance, so that the side borders of the pieces line
  // up.
  return ResolveNativeParagraphBorderGroupLeft(paragraph, own) ==
             ResolveNativeParagraphBorderGroupLeft(neighbor, theirs) &&
         RightEdge(paragraph, own) == RightEdge(neighbor, theirs);
}

void JoinNativeParagraphBorderGroup(const word::WordParagraph& paragraph, pdf::PdfPanelStyle& panel,
                                    const NativeParagraphBorders& borders) {
  if (!HasNativeParagraphBorder(borders)) return;
  const bool above = HasNativeMatchingBorderNeighbor(paragraph, NativeBorderNeighbor::Previous, borders);
  const bool below = HasNativeMatchingBorderNeighbor(paragraph, NativeBorderNeighbor::Next, borders);
  // A paragraph with no match on either side keeps its panel as it was given.
  if (!above && !below) return;
  // The uniform border would close the box around each piece, so it is removed; the top and bottom
  // are set below as the position requires.
  panel.BorderColor.reset();
  panel.SetBorderWidth(core::OfficeLength());
  const double ownWidth = HasNativeBorder(borders.Between) ? NativeBorderWidth(borders.Between) : 0;
  const auto neighborBetween = [&](pugi::xml_node sibling) {
    return GetNativeEffectiveParagraphBorders(word::WordParagraph(paragraph.Document(), sibling)).Between;
  };
  if (above) {
    // The upper paragraph draws the separator as its bottom border, so this piece has no top
    // border in the normal case.
    panel.TopBorder = nullptr;
    const NativeParagraphBorderSide previous = neighborBetween(ox::PreviousElement(paragraph.Paragraph()));
    const bool draws = HasNativeBorder(previous);
    const double width = draws ? NativeBorderWidth(previous) : 0;
    const double space = draws ? NativeCappedBorderSpace(previous) : 0;
    // Half of the separator's width falls to each side of the shared edge. For a between side 1
    // point wide with 4 points of space, the padding is 0.5 + 4 = 4.5; at the start of a page it
    // is 1 + 4 = 5, with the border moved by -0.5.
    panel.SetTopPaddingOverride(width / 2 + space);
    panel.SetPageStartTopPadding(width + space);
    panel.PageStartTopBorder = CreateNativePanelBorder(previous);
    // The border may be null, when the upper paragraph has no between side to draw.
    if (panel.PageStartTopBorder)
      panel.PageStartTopBorder->SetOffset(ConvertNativePointsToLength(-width / 2));
    // Only the last piece of the box clears this; a middle piece leaves the flag as the caller set
    // it.
    if (!below) panel.SkipClosingAdvance = false;
  }
  if (below) {
    panel.SharesSeparatorWithNext = true;
    const NativeParagraphBorderSide next = neighborBetween(ox::NextElement(paragraph.Paragraph()));
    const double space = HasNativeBorder(next) ? NativeCappedBorderSpace(next) : 0;
    // Replaces the paragraph's own bottom border, which belongs only to the last piece.
    panel.BottomBorder = CreateNativePanelBorder(borders.Between);
    panel.SetBottomPaddingOverride(ownWidth / 2 + space);
    const bool modern = UsesModernNativeWordLayout(paragraph.Document());
    // With 4 points of space and a separator 1 point wide, the inset is 4 in the modern layout and
    // 4.5 otherwise.
    panel.SetFragmentBottomInset(ConvertNativePointsToLength(modern ? space : ownWidth / 2 + space));
  }
}

}  // namespace marlune::convert
