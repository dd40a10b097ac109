/*
 * Gathers neighbouring list paragraphs into one native PDF list when the list model can reproduce
 * their layout, and otherwise declines so that the caller can render them another way.
 * TryGetNativeListItem judges a paragraph by itself and yields a candidate with its item,
 * numbering and style; TryRenderNativeList takes the candidate at the index, extends it with
 * matching followers and writes the group in one call. Candidates are cached by paragraph, since
 * one that ends a group is looked at again as the head of the next. Making a candidate writes
 * nothing and claims no destination names; both happen only once the group is settled.
 */
#include "convert/lists/NativeListBlocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "convert/NativeColor.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/lists/NativeListStyle.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeDocumentStartSpacing.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr double kMarkerFitTolerance = 0.01;
constexpr double kSizeTolerance = 0.001;

const word::WordParagraph* AsParagraph(const word::WordElement* element) {
  // The kind is tested before the cast because static_cast checks nothing at run time.
  if (element == nullptr || element->Kind() != word::WordElementKind::Paragraph) return nullptr;
  return static_cast<const word::WordParagraph*>(element);
}

bool HasShadingFill(const word::WordParagraph& paragraph) {
  const pugi::xml_node shading = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::shd);
  std::optional<std::string> fill = NormalizeNativeShadingFill(ox::Attribute(shading, w::fill));
  // The style's fill counts only when the paragraph has no w:shd of its own. A direct w:shd whose
  // fill gives no colour therefore switches the style's shading off.
  if (!shading) fill = GetNativeParagraphStyleDefaults(paragraph).ShadingFillColorHex;
  return ParseNativeColor(fill).has_value();
}

// Pictures, drawings, text boxes, charts and embedded objects stay inline.
bool HoldsObjects(pugi::xml_node paragraph) {
  bool found = false;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    // Once something is found the result is left alone, so a later node cannot reset it to false.
    if (found) return false;
    found = ox::Is(node, w::drawing) || ox::Is(node, w::pict) || ox::Is(node, ox::QName{"w:object"});
    return !found;
  });
  return found;
}

bool HasFlowBreakOrPicture(const word::WordParagraph& paragraph,
                           const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    // Hidden runs are passed over before any other test, so a break or picture inside hidden text
    // does not keep the paragraph out of a list.
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    // Pictures, charts and embedded objects take the paragraph road.
    if (run.Run() && HoldsObjects(run.Run())) return true;
    // Breaks are looked for in the content view's run where there is one, else in the run itself.
    const pugi::xml_node element = run.ContentViewRun() ? run.ContentViewRun() : run.Run();
    if (element && word::WordParagraph::ContainsNonTextWrappingBreak(element)) return true;
  }
  return false;
}

bool SameFamily(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Two absent families match; one absent and one present do not.
  if (a.has_value() != b.has_value()) return false;
  return !a || core::text::EqualsIgnoringAsciiCase(*a, *b);
}

// The marker stands in the text's face: same size, font, family, weight and slant.
bool MarkerMatchesText(const NativeListMarkerMetrics& marker, const NativeFontMap* fontMap) {
  const word::ListInfo& info = marker.Info;
  const NativeResolvedTextStyle& text = marker.TextStyle;
  if (!IsPlainNativeListMarkerTextSpacing(
          ResolveNativeListMarkerTextSpacing(text.ListMarkerTextSpacing, info)))
    return false;
  // An unset marker size falls back to the text's size and so matches. With text at 11, a marker
  // at 11.5 is refused, one at 11.0005 accepted.
  if (std::abs(info.MarkerFontSize.value_or(text.EffectiveFontSize) - text.EffectiveFontSize) >=
      kSizeTolerance)
    return false;
  std::optional<pdf::PdfStandardFont> font = text.Font;
  // A marker family that maps to no font leaves the text's font in place here; the family
  // comparison below still sees the difference.
  if (!word::WordDocumentTraversal::ShouldUseTextFontForMarker(marker.Text, &info) && info.MarkerFontFamily) {
    if (const auto mapped = TryResolveNativeMappedFont(*info.MarkerFontFamily, fontMap)) font = mapped;
  }
  if (font != text.Font) return false;
  if (!SameFamily(ResolveNativeListMarkerFontFamily(marker.Text, fontMap, text, info), text.FontFamily))
    return false;
  // Unset bold or italic follows the text, so only an explicit difference refuses the marker.
  return info.MarkerBold.value_or(text.Bold) == text.Bold &&
         info.MarkerItalic.value_or(text.Italic) == text.Italic;
}

// The item's runs as the paragraph stage projects the paragraph's content.
pdf::PdfRunList CreateItemRuns(const word::WordParagraph& paragraph,
                               const std::vector<word::WordParagraph>& runs,
                               const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                               NativeRunStyleCache& styles) {
  // One renderable run is enough. The paragraph's direct text is passed on only if some run
  // renders or the direct-text check asks for it; otherwise it is empty.
  bool renderable = false;
  for (const word::WordParagraph& run : runs)
    renderable = renderable || IsNativeRenderableTextRun(run, paragraph, &styles);
  const std::u16string text = paragraph.Text();
  const std::u16string direct =
      renderable || ShouldRenderNativeDirectText(paragraph, runs, text) ? text : std::u16string();
  // A scratch paragraph that never reaches the flow: the shared content code writes into it and
  // only its runs are copied out, so list items get their runs from the same code as paragraphs.
  pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
  AddNativeParagraphContent(target, paragraph, runs, GetNativeRenderableTabStops(paragraph), renderable,
                            direct, defaults, fontMap, false, &styles);
  return *target.Runs();
}

bool IsBlankText(const pdf::PdfRunList& runs) {
  // An empty list counts as blank.
  for (const pdf::PdfTextRunPtr& run : runs) {
    if (!core::text::IsBlank(run->Text())) return false;
  }
  return true;
}

const std::optional<NativeListItemCandidate>& CachedCandidate(const word::WordParagraph& paragraph,
                                                              const NativeListMarkerLookup& markers,
                                                              const NativeDocumentDefaults& defaults,
                                                              const NativeFontMap* fontMap,
                                                              NativeListItemCache& cache) {
  // The key is the paragraph alone, so a cache must be used with one set of markers, defaults and
  // fonts. Refusals are stored as well: a paragraph that gave no candidate is not examined again.
  const auto [found, inserted] = cache.try_emplace(paragraph.Paragraph());
  if (inserted) found->second = TryGetNativeListItem(paragraph, markers, defaults, fontMap);
  return found->second;
}

bool SameColor(const std::optional<core::OfficeColor>& a, const std::optional<core::OfficeColor>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// Each empty result means the paragraph cannot be a native list item. The tests on numbering,
// suffix and shading come first, so the runs are collected and built only for paragraphs that
// passed them. Nothing is written to a flow here, which lets the caller look ahead freely.
std::optional<NativeListItemCandidate> TryGetNativeListItem(const word::WordParagraph& element,
                                                            const NativeListMarkerLookup& markers,
                                                            const NativeDocumentDefaults& defaults,
                                                            const NativeFontMap* fontMap) {
  if (!element.Paragraph()) return std::nullopt;
  // Built again from the w:p, so that the checks concern the whole paragraph even if the element
  // stands for a part of it.
  const word::WordParagraph paragraph(element.Document(), element.Paragraph());
  const word::ResolvedListMarker* resolved = markers.FindResolved(paragraph);
  if (resolved == nullptr) return std::nullopt;
  const word::ListInfo& info = resolved->Info;
  if (!info.HasMarker || resolved->Level != info.Level) return std::nullopt;
  // Only a suffix that is neither a space nor nothing goes on: the item's text starts at a fixed
  // column, not right behind the marker.
  if (info.Suffix == word::WordListLevelSuffix::Space || info.Suffix == word::WordListLevelSuffix::Nothing)
    return std::nullopt;
  if (HasShadingFill(paragraph) || HasNativeParagraphBarTabs(paragraph) ||
      IgnoresNativeNumberingIndentStop(paragraph))
    return std::nullopt;

  // Bullet characters are normalized, number text is kept as resolved. The same string then serves
  // for measuring, for the item and for the list style.
  const std::u16string markerText =
      info.Numbered ? resolved->Text : NormalizeNativeBulletMarker(resolved->Text);
  const std::optional<NativeListMarkerMetrics> marker =
      ResolveNativeListMarkerMetrics(paragraph, markerText, defaults, fontMap);
  if (!marker) return std::nullopt;

  // The body must start exactly at the hanging indent, as the list layout sets it.
  pdf::PdfParagraphStyle geometry;
  // The indent is applied before the alignment, and the column is resolved from the geometry that
  // both have set.
  ApplyNativeInlineListIndent(paragraph, geometry);
  ApplyNativeInlineListMarkerAlignment(paragraph, *marker, defaults, fontMap, geometry);
  const double column = ResolveNativeInlineListMarkerColumnWidth(paragraph, &*marker, defaults, geometry);
  // A first-line indent of -18 means a hanging indent of 18, so the column has to lie within 0.01
  // of 18. A positive first-line indent counts as 0.
  if (std::abs(column - std::max(0.0, -geometry.FirstLineIndent().ToPoints())) > kMarkerFitTolerance)
    return std::nullopt;

  if (!MarkerMatchesText(*marker, fontMap)) return std::nullopt;
  // A list is written as one block from finished runs, so page breaks and objects rule the
  // paragraph out before the runs are collected.
  if (HasNativePageBreakBefore(paragraph) || paragraph.PageBreak() || HoldsObjects(paragraph.Paragraph()))
    return std::nullopt;
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  if (HasFlowBreakOrPicture(paragraph, runs)) return std::nullopt;
  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  const pdf::PdfRunList itemRuns = CreateItemRuns(paragraph, runs, defaults, fontMap, styles);
  // A paragraph with a marker but no visible text is refused too.
  if (itemRuns.empty() || IsBlankText(itemRuns)) return std::nullopt;

  NativeListItemCandidate candidate;
  candidate.Numbered = info.Numbered;
  candidate.Level = info.Level;
  // The resolved index, not the marker text, decides later whether numbers follow on.
  candidate.Number = resolved->Index;
  const bool blankMarker = core::text::IsBlank(markerText);
  // A blank marker is passed as no marker at all, not as a string of spaces.
  candidate.Item = std::make_shared<pdf::PdfListItem>(
      &itemRuns, blankMarker ? std::nullopt : std::optional<std::u16string>(markerText), std::nullopt);
  // The list model has no justification: justified items are set ragged.
  candidate.Alignment = ResolveNativeParagraphAlign(paragraph, false);
  candidate.TextColor = marker->TextStyle.Color;

  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, fontMap, styles);
  // Set while the paragraph style is created and read by the list style, so the two calls must
  // stay in this order.
  bool undeclaredSpacingAfter = false;
  const auto paragraphStyle =
      CreateNativeParagraphStyle(paragraph, metrics, defaults, &undeclaredSpacingAfter);
  candidate.Style = CreateNativeListStyle(paragraph, markerText, info, defaults, marker->TextStyle, fontMap,
                                          *paragraphStyle, undeclaredSpacingAfter);

  // Only the part of the marker beyond its anchor shift has to fit. A marker 20 wide with a shift
  // of 5 needs 15, which fits a marker width of 18; with no shift it needs 20 and the paragraph is
  // refused.
  const double anchored =
      marker->Width(defaults) - GetNativeMarkerAnchorShift(marker->Width(defaults), &info);
  const auto& width = candidate.Style->MarkerWidth();
  if (width && anchored > width->ToPoints() + kMarkerFitTolerance) return std::nullopt;
  return candidate;
}

namespace {

// The items carry their paragraphs' destinations, claimed when the list is
// written (candidates are made ahead and may never be).
void NameNativeListItemDestinations(std::vector<pdf::PdfListItemPtr>& items,
                                    const std::vector<const word::WordParagraph*>& paragraphs,
                                    NativeLinkTargets* links) {
  // Both vectors run in parallel: the paragraph at i must be the one that item i was made from.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const word::WordParagraph whole(paragraphs[i]->Document(), paragraphs[i]->Paragraph());
    std::vector<std::u16string> names = ClaimNativeParagraphDestinations(whole, links);
    if (names.empty()) continue;
    // The item is replaced, not changed, because the cached candidate shares the same object. The
    // first name goes in at construction, the others are added as additional names.
    auto named = std::make_shared<pdf::PdfListItem>(&items[i]->Runs(), items[i]->Marker(), names.front());
    names.erase(names.begin());
    named->SetAdditionalBookmarkNames(std::move(names));
    items[i] = std::move(named);
  }
}

}  // namespace

// Writes the longest group of matching items that starts at index and returns true with index on
// the last element taken, not one past it. On false neither flow nor index has changed; only the
// cache may have gained an entry.
bool TryRenderNativeList(INativePdfFlow& flow, const NativeElementList& elements, std::size_t& index,
                         const NativeListMarkerLookup& markers, const NativeDocumentDefaults& defaults,
                         const NativeFontMap* fontMap, NativeListItemCache& cache) {
  const word::WordParagraph* first = AsParagraph(index < elements.size() ? elements[index].get() : nullptr);
  if (first == nullptr) return false;
  // This reference stays in use while the loop below adds entries, so the cache type must keep
  // references valid on insertion.
  const std::optional<NativeListItemCandidate>& head =
      CachedCandidate(*first, markers, defaults, fontMap, cache);
  if (!head) return false;

  std::vector<pdf::PdfListItemPtr> items{head->Item};
  std::vector<const word::WordParagraph*> paragraphs{first};
  // Widened before adding one, so the largest int does not overflow.
  std::int64_t expected = static_cast<std::int64_t>(head->Number) + 1;
  std::size_t last = index;
  // A head that must be kept together forms a list of its own.
  const bool alone = head->Style && head->Style->KeepTogether();
  while (!alone && last + 1 < elements.size()) {
    const word::WordParagraph* next = AsParagraph(elements[last + 1].get());
    if (next == nullptr) break;
    const std::optional<NativeListItemCandidate>& item =
        CachedCandidate(*next, markers, defaults, fontMap, cache);
    // Followers are compared with the head, not with their neighbour, because the whole group is
    // written with the head's style, alignment and colour. Numbers must run on without a gap: 3,
    // 4, 5, 7 gives a list of three starting at 3, and 7 is left for the next call.
    if (!item || item->Numbered != head->Numbered || item->Level != head->Level ||
        item->Alignment != head->Alignment || !SameColor(item->TextColor, head->TextColor) ||
        !NativeListStylesEquivalent(head->Style.get(), item->Style.get()) ||
        !NativeListContextualSpacingEquivalent(*first, *next) || (head->Numbered && item->Number != expected))
      break;
    items.push_back(item->Item);
    paragraphs.push_back(next);
    ++expected;
    ++last;
  }

  pdf::PdfListStylePtr style = ApplyNativeListContextualItemSpacing(head->Style, paragraphs);
  // Read before the suppression below can set it to zero; the collapse flow needs the original
  // value at the end.
  const std::optional<core::OfficeLength> spacingAfter = style ? style->SpacingAfter() : std::nullopt;
  const bool suppressBefore = ShouldSuppressNativeContextualSpacingBefore(*first);
  // The element that ended the group decides about the space after it; at the end of the elements,
  // or before something that is not a paragraph, null is passed.
  const bool suppressAfter = ShouldSuppressNativeContextualSpacingAfter(
      *paragraphs.back(), last + 1 < elements.size() ? AsParagraph(elements[last + 1].get()) : nullptr);
  if (style && (suppressBefore || suppressAfter)) {
    // The style may be the one held by the cached candidate, so it is cloned before any change.
    style = style->Clone();
    if (suppressBefore) style->SetSpacingBefore(core::OfficeLength(0));
    if (suppressAfter) style->SetSpacingAfter(core::OfficeLength(0));
  }
  // Runs after the contextual suppression, so it sees 0 where the space before was already
  // dropped. On true the list's own space before is cleared, so that it does not count twice.
  if (style && RenderNativeDocumentStartSpacing(flow, *first, style->SpacingBefore().ToPoints())) {
    style = style->Clone();
    style->SetSpacingBefore(core::OfficeLength(0));
  }

  // From here on the list is certain to be written, so names can be claimed. It must precede the
  // flow calls, which take the items that carry them.
  NameNativeListItemDestinations(items, paragraphs, defaults.Links);
  if (head->Numbered) {
    // The list starts at the head's number, so a list continued after other content keeps
    // counting.
    flow.RichNumbered(&items, head->Alignment, head->TextColor, head->Number, style);
  } else {
    flow.RichBullets(&items, head->Alignment, head->TextColor, style);
  }
  // The list went out with no space after it, but a collapsing flow is still told the unsuppressed
  // value. With 8 pt suppressed the style says 0 and PreviousSpacingAfter 8. Other flows are left
  // alone.
  if (suppressAfter) {
    if (auto* collapse = dynamic_cast<NativeSpacingCollapseFlow*>(&flow))
      collapse->PreviousSpacingAfter =
          spacingAfter ? std::optional<double>(spacingAfter->ToPoints()) : std::nullopt;
  }
  index = last;
  return true;
}

}  // namespace marlune::convert
