/*
 * Turns Word runs into the text runs of a PDF paragraph. AddNativeRun tries note marks first, then
 * adds the run's text in one go, or element by element when the run holds positional tabs or
 * symbols. Both ways lead to the styled AddNativeRunText, which drops hidden text, resolves style
 * and link and adds the pieces to the target. The caller's tabCounter goes by reference through
 * these calls, so the runs of a paragraph have to be added in document order with the same
 * counter.
 */
#include "convert/runs/NativeRunProjection.h"

#include "convert/fonts/NativeFontMap.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/links/NativeLinkTargets.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeCasedText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeSymbolText.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "convert/tables/cells/NativeCellParagraphMetrics.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kAlignment{"w:alignment"};
constexpr ox::QName kRelativeTo{"w:relativeTo"};
constexpr ox::QName kSymbol{"w:sym"};

// The result can be a view of the absent argument itself, so that text has to outlive the use, as
// the literals passed here do.
std::string_view AttributeOr(pugi::xml_node element, ox::QName name, std::string_view absent) {
  const auto value = ox::Attribute(element, name);
  return value ? *value : absent;
}

// A table cell (its defaults carry the table's run style) has no page or
// column of its own: there a page or column break of the run, which the
// text holds as U+2028, is a line break.
std::u16string_view WithCellBreaks(const word::WordParagraph& run, std::u16string_view text,
                                   const NativeDocumentDefaults& defaults, std::u16string& replaced) {
  if (defaults.TableRunStyle == nullptr || text.find(u'\u2028') == std::u16string_view::npos) return text;
  // The text is read again from the run, so text must be that run's own. The returned view points
  // into replaced, which the caller has to keep alive as long as the view.
  replaced = run.GetTextWithNonTextBreakReplacement(u'\n');
  return replaced;
}

// The left and right indents (points) a positional tab measures from: a
// list paragraph's level indents where its marker stands in the line, a
// cell paragraph's with the table style below its own and its styles'.
struct PositionalTabIndents {
  double Left = 0;
  double Right = 0;
};

PositionalTabIndents ResolvePositionalTabIndents(const word::WordParagraph& paragraph,
                                                 const NativeTableStyleDefaults* tableStyle,
                                                 const NativeDocumentDefaults& defaults) {
  if (tableStyle != nullptr) {
    const bool listItem = word::WordDocumentTraversal::GetListInfo(paragraph).has_value();
    const NativeTableCellParagraphIndentation cell =
        ResolveNativeTableCellParagraphIndentation(paragraph, listItem, *tableStyle);
    return {cell.Left, cell.Right};
  }
  // Outside a table the full paragraph style is built just to read its indents, with the
  // document's default font size standing for both sizes.
  NativeParagraphFontMetrics metrics;
  metrics.EffectiveFontSize = defaults.FontSize;
  metrics.LayoutFontSize = defaults.FontSize;
  const auto style = CreateNativeParagraphStyle(paragraph, metrics, defaults);
  // This comes before the indents are read, so that a list level's indents are part of the result.
  ApplyNativeInlineListIndent(paragraph, *style);
  return {style->LeftIndent().ToPoints(), style->RightIndent().ToPoints()};
}

// A run whose text is read element by element: a positional tab and a
// symbol are no part of the run's text.
bool HoldsPositionalTabsOrSymbols(const word::WordParagraph& run) {
  // One such element is enough to send the whole run down the element by element path.
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    if (ox::Is(element, w::ptab) || ox::Is(element, kSymbol)) return true;
  }
  return false;
}

}  // namespace

void AddNativeRunText(pdf::PdfParagraph& target, std::u16string_view text,
                      const std::vector<word::WordTabStop>& tabStops, int& tabCounter) {
  // No style, link or hidden test is applied here; each piece of the text becomes a run made by
  // the target itself.
  AddNativeTextRuns(target, text, tabStops, tabCounter,
                    [&](std::u16string piece) { return target.CreateRun(std::move(piece)); });
}

pdf::PdfTextRunPtr AddNativeTab(pdf::PdfParagraph& target, const std::vector<word::WordTabStop>& tabStops,
                                int index) {
  pdf::PdfTabLeaderStyle leader = pdf::PdfTabLeaderStyle::None;
  pdf::PdfTabAlignment alignment = pdf::PdfTabAlignment::Left;
  // An index outside the list, negative ones included, gives a left tab without a leader: with two
  // tab stops, index 2 does.
  if (index >= 0 && static_cast<std::size_t>(index) < tabStops.size()) {
    const pugi::xml_node tab = tabStops[static_cast<std::size_t>(index)].Element();
    leader = MapNativeTabLeader(AttributeOr(tab, w::leader, "none"));
    alignment = MapNativeTabAlignment(AttributeOr(tab, w::val, "left"));
  }
  return target.AddRun(target.CreateRun(u"\t", leader, alignment));
}

void AddNativeRun(pdf::PdfParagraph& target, const word::WordParagraph& run,
                  const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                  int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                  NativeRunStyleCache* styles) {
  // Comes before the text is looked at, because a run with note marks may have no text. Once the
  // marks are added, the run is finished.
  if (TryAddNativeNoteMarks(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles)) return;
  if (!HoldsPositionalTabsOrSymbols(run)) {
    // Both strings are declared here because the text passed on may refer to them until the call
    // returns.
    std::u16string own;
    std::u16string replaced;
    const std::u16string& text = styles ? styles->Text(run) : (own = run.Text());
    AddNativeRunText(target, WithCellBreaks(run, text, defaults, replaced), run, paragraph, tabStops,
                     tabCounter, defaults, fontMap, styles);
    return;
  }
  // The hidden test is needed here because a positional tab goes straight to the target, past the
  // test in AddNativeRunText.
  if (IsNativeHiddenTextRun(run, &paragraph)) return;
  // Going in content order keeps the tab in its place: "A", a w:ptab and "B" are added as text,
  // tab, text.
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    if (ox::Is(element, w::ptab)) {
      // tabCounter stays as it is, since a positional tab uses none of the paragraph's tab stops.
      const std::vector<pdf::PdfTextRunPtr> tab{
          CreateNativePositionalTab(element, paragraph, defaults.TableStyle, defaults)};
      target.AddRuns(&tab);
      continue;
    }
    // The view narrows the run to this one element, so the calls below can treat it like a run of
    // its own.
    const word::WordParagraph view = run.CreateContentView({element});
    // A symbol is no part of the view's text, so its character is passed on separately.
    if (const std::optional<std::u16string> symbol = ReadNativeSymbolText(element)) {
      AddNativeRunText(target, *symbol, view, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
      continue;
    }
    std::u16string replaced;
    // Breaks are replaced in the view, not the run; the run would give its whole text again for
    // each element.
    AddNativeRunText(target, WithCellBreaks(view, view.Text(), defaults, replaced), view, paragraph, tabStops,
                     tabCounter, defaults, fontMap, styles);
  }
}

NativeResolvedTextStyle ResolveNativeSizedRunStyle(const word::WordParagraph& run,
                                                   const word::WordParagraph& paragraph,
                                                   const NativeDocumentDefaults& defaults,
                                                   const NativeFontMap* fontMap,
                                                   NativeRunStyleCache* styles) {
  NativeResolvedTextStyle style =
      styles != nullptr ? styles->Get(run) : ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap);
  // A size the run's style resolves to is kept. Otherwise the font map's default wins over the
  // document's: with 10 in the map and 11 in the defaults the run gets 10, and 11 if the map has
  // none. When unsized runs are left to the table, the size stays empty.
  if (!style.FontSize && !defaults.LeaveUnsizedRunsToTable) {
    const std::optional<double> mapSize = fontMap != nullptr ? fontMap->DefaultFontSize() : std::nullopt;
    style.FontSize = mapSize ? *mapSize : defaults.FontSize;
  }
  return style;
}

void AddNativeRunText(pdf::PdfParagraph& target, std::u16string_view text, const word::WordParagraph& run,
                      const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                      int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                      NativeRunStyleCache* styles) {
  if (text.empty() || IsNativeHiddenTextRun(run, &paragraph)) return;
  const NativeResolvedTextStyle style = ResolveNativeSizedRunStyle(run, paragraph, defaults, fontMap, styles);
  const NativeBookmarkTargets* targets = GetNativeBookmarkTargets(defaults.Links);
  const std::optional<NativeHyperLinkDecision> link = DecideNativeHyperLink(run, targets);
  // The link is passed as a pointer to the local value, null when the run has none, so it is only
  // valid during this call.
  AddNativeCasedText(target, text, style, tabStops, tabCounter, link ? &*link : nullptr);
  // Keeps this run's style from carrying over to whatever is added to the target next.
  ResetNativeTextStyle(target);
}

pdf::PdfTextRunPtr CreateNativePositionalTab(pugi::xml_node positionalTab,
                                             const word::WordParagraph& paragraph,
                                             const NativeTableStyleDefaults* tableStyle,
                                             const NativeDocumentDefaults& defaults) {
  // Any other alignment, or none, leaves a left tab at fraction 0.
  const std::string_view alignmentToken = AttributeOr(positionalTab, kAlignment, "");
  pdf::PdfTabAlignment alignment = pdf::PdfTabAlignment::Left;
  double fraction = 0;
  if (alignmentToken == "center") {
    alignment = pdf::PdfTabAlignment::Center;
    fraction = 0.5;
  } else if (alignmentToken == "right") {
    alignment = pdf::PdfTabAlignment::Right;
    fraction = 1.0;
  }
  const std::string_view leaderToken = AttributeOr(positionalTab, w::leader, "");
  pdf::PdfTabLeaderStyle leader = pdf::PdfTabLeaderStyle::None;
  if (leaderToken == "dot") {
    leader = pdf::PdfTabLeaderStyle::Dots;
  } else if (leaderToken == "hyphen") {
    leader = pdf::PdfTabLeaderStyle::Hyphens;
  } else if (leaderToken == "underscore") {
    leader = pdf::PdfTabLeaderStyle::Underscores;
  }
  const PositionalTabIndents indents = ResolvePositionalTabIndents(paragraph, tableStyle, defaults);
  const double left = indents.Left;
  const double right = indents.Right;
  double offset = 0;
  // Anything but "indent", a missing w:relativeTo included, measures from the margins. Read as a
  // fraction of the width between the indents plus an offset, the position needs this correction
  // to land on the same fraction of the full width. With indents of 36 and 18 points the offset is
  // -36 for left, 27 - 36 = -9 for center and 54 - 36 = 18 for right. On a full width of 468 the
  // center tab is then at 207 - 9 = 198 from the left indent, which is 234 from the margin, half
  // of 468.
  if (AttributeOr(positionalTab, kRelativeTo, "") != "indent") {
    offset = (left + right) * fraction - left;
  } else if (alignment == pdf::PdfTabAlignment::Center) {
    offset = right * 0.5;
  }
  return pdf::PdfTextRun::RelativeTab(fraction, offset, alignment, leader);
}

}  // namespace marlune::convert
