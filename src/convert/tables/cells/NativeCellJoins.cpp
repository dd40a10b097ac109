/*
 * Decides which neighbouring paragraphs of a cell run together because their paragraph marks are
 * hidden, and recognises the empty paragraph that closes a cell after a nested table. A join goes
 * ahead only if the whole chain passes: the general rules for joining text, then the cell's own
 * demand for a known font size. One failing member refuses the group, and the caller's lastRefused
 * carries that verdict over to the calls for the following paragraphs. Groups are index ranges
 * into the cell's element list, both ends included.
 */
#include "convert/tables/cells/NativeCellJoins.h"

#include <vector>

#include "convert/NativeColor.h"
#include "convert/NativeExportWarnings.h"
#include "convert/NativeUnits.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// A running story records its refused joins once, when it is made, not on
// every page it is drawn on.
void ReportRefusedJoin(WordPdfExportOptions* options, const NativeDocumentDefaults& defaults) {
  // Without options there is nowhere to record a warning.
  if (options == nullptr || defaults.RunningContentContext != nullptr) return;
  AddNativeExportWarning(*options, kNativeHiddenJoinCode, "table cell",
                         "Hidden paragraph marks beside lists, headings, decorated paragraphs, flow breaks, "
                         "objects or unresolved configured typography retain separate PDF paragraph "
                         "boundaries.");
}

// Under a configured default table style a member without a declared size
// cannot share one line's metrics with the others.
bool LacksConfiguredSize(const word::WordParagraph& paragraph, const NativeTableStyleDefaults& cellStyle) {
  return cellStyle.UseConfiguredTypography && !ResolveNativeConfiguredCellFontSize(paragraph, cellStyle);
}

}  // namespace

bool IsNativeNestedTableCellEndCarrier(const NativeElementList& elements, std::size_t first, std::size_t last,
                                       bool keepTogether, bool keepWithNext,
                                       const NativeListMarkerLookup* listMarkers) {
  // Excluding first == 0 here is what makes reading elements[first - 1] below valid.
  if (keepTogether || keepWithNext || first != last || first == 0 || last + 1 != elements.size())
    return false;
  const auto& before = elements[first - 1];
  if (!before || before->Kind() != word::WordElementKind::Table) return false;
  const auto& element = elements[first];
  if (!element || element->Kind() != word::WordElementKind::Paragraph) return false;
  const auto& facade = static_cast<const word::WordParagraph&>(*element);
  const word::WordParagraph paragraph(facade.Document(), facade.Paragraph());
  const pugi::xml_node p = paragraph.Paragraph();
  for (pugi::xml_node child = p.first_child(); child; child = child.next_sibling()) {
    // Strict on purpose of the rule: an element child other than w:pPr, even an empty run or a
    // bookmark, counts as content. Text and comment nodes between elements do not.
    if (child.type() == pugi::node_element && !ox::Is(child, w::pPr)) return false;
  }
  if (ox::FirstChild(ox::FirstChild(p, w::pPr), w::sectPr) || HasNativePageBreakBefore(paragraph) ||
      word::WordParagraph::IsSectionMarkOnly(p))
    return false;
  const NativeListItemTest isListItem = CreateNativeListItemTest(listMarkers);
  if ((isListItem && isListItem(paragraph)) || GetNativeTableOfContentsHeadingLevel(paragraph) > 0)
    return false;
  if (HasNativeParagraphBarTabs(paragraph) || HasNativeParagraphFrame(paragraph) ||
      HasNativeParagraphBorder(GetNativeEffectiveParagraphBorders(paragraph)))
    return false;
  // Only a fill that parses as a colour counts as shading, so "auto" or a blank fill is judged by
  // ParseNativeColor.
  return !ParseNativeColor(GetNativeEffectiveParagraphShadingFill(paragraph));
}

std::optional<double> ResolveNativeConfiguredCellFontSize(const word::WordParagraph& paragraph,
                                                          const NativeTableStyleDefaults& cellStyle) {
  // This is the w:rPr inside w:pPr, the formatting of the paragraph mark; sizes set on the runs
  // themselves are not looked at. A w:sz counts half-points, so 21 means 10.5 points.
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  if (const auto size = ReadNativeHalfPointSize(ox::FirstChild(mark, ox::QName{"w:sz"}))) return size;
  if (const auto styleSize = GetNativeParagraphStyleDefaults(paragraph).FontSize) return styleSize;
  return cellStyle.RunStyle->FontSize;
}

std::size_t GetNativeJoinedCellParagraphEnd(const NativeElementList& elements, std::size_t start,
                                            std::ptrdiff_t& lastRefused, WordPdfExportOptions* options,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeTableStyleDefaults& cellStyle,
                                            const NativeListMarkerLookup* listMarkers,
                                            const NativeFontMap* fontMap) {
  // lastRefused is signed because a cell's walk has to begin below 0: with 0, the paragraph at
  // index 0 would count as refused already.
  if (static_cast<std::ptrdiff_t>(start) <= lastRefused) return start;
  std::size_t end = start;
  std::vector<const word::WordParagraph*> chain;
  if (!TryGetNativeParagraphJoinChain(elements, start, end, chain)) return start;
  const NativeListItemTest isListItem = CreateNativeListItemTest(listMarkers);
  // The first member is tested before the length of the group, so a start that cannot join is
  // reported even if its chain holds nothing else. lastRefused stays put, because only start
  // itself is given up and the next paragraph may begin a group of its own.
  if (!CanJoinNativeTextParagraph(*chain.front(), isListItem, defaults, fontMap) ||
      LacksConfiguredSize(*chain.front(), cellStyle)) {
    ReportRefusedJoin(options, defaults);
    return start;
  }
  if (end == start) return start;
  int failed = FirstUnsupportedNativeJoinIndex(chain, isListItem, defaults, fontMap);
  // Looks for a member without a size only ahead of the failure already found, so failed ends as
  // the earliest of both kinds: with failed at 3 and no size on member 2, it becomes 2 and the
  // loop stops. Member 0 was tested above.
  for (std::size_t k = 1; k < chain.size() && (failed < 0 || k < static_cast<std::size_t>(failed)); ++k) {
    if (LacksConfiguredSize(*chain[k], cellStyle)) failed = static_cast<int>(k);
  }
  if (failed >= 0) {
    // failed counts from start. With start 4 and failed 2, lastRefused becomes 5: paragraphs 4 and
    // 5 stand alone, and 6, the one that failed, is tried afresh as a start.
    lastRefused = static_cast<std::ptrdiff_t>(start) + failed - 1;
    ReportRefusedJoin(options, defaults);
    return start;
  }
  return end;
}

}  // namespace marlune::convert
