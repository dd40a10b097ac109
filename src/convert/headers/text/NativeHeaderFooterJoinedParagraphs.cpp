/*
 * Sets a run of header or footer paragraphs with hidden marks as a single zone line. The work goes
 * in passes over the same index range: find the run's end, test each paragraph and compare the
 * styles of its visible runs, then join the texts and build run replacements where small caps or
 * spacing call for them. The text is touched only after the last check, so a false return leaves
 * it unchanged.
 */
#include "convert/headers/text/NativeHeaderFooterJoinedParagraphs.h"

#include "convert/NativeExportWarnings.h"
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "convert/headers/text/NativeHeaderFooterSpacingReplacements.h"
#include "convert/headers/text/NativeHeaderFooterStyledRuns.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// The paragraph is wrapped anew from its element alone, and its mark counts as hidden when an
// empty paragraph of that kind would get no line box. Without an element the mark counts as
// visible.
bool HasHiddenMark(const word::WordParagraph& paragraph) {
  return paragraph.Paragraph() && !ShouldRenderNativeEmptyParagraphLineBox(
                                      word::WordParagraph(paragraph.Document(), paragraph.Paragraph()));
}

bool HoldsFieldOrNote(pugi::xml_node element) {
  for (const ox::QName name :
       {ox::QName{"w:fldSimple"}, w::fldChar, w::footnoteReference, w::endnoteReference})
    if (ox::FirstDescendant(element, name)) return true;
  return false;
}

bool PassesJoinTest(const word::WordParagraph& paragraph, const word::WordParagraph& first,
                    bool pageBreakCheck, const NativeListItemTest& isListItem,
                    const NativeHeaderFooterTextSources& sources,
                    std::optional<NativeHeaderFooterZone> fixedZone) {
  if (!CanJoinNativeTextParagraph(paragraph, isListItem, sources.Defaults, sources.FontMap)) return false;
  // Asked only of later paragraphs: a break before the first one precedes the whole line, while
  // one further on would fall inside it.
  if (pageBreakCheck && HasNativePageBreakBefore(paragraph)) return false;
  if (fixedZone && ox::ParentElement(paragraph.Paragraph()) != ox::ParentElement(first.Paragraph()))
    return false;
  return !HoldsFieldOrNote(paragraph.Paragraph());
}

void ReportRefusedJoin(const NativeHeaderFooterTextSources& sources) {
  if (sources.Options == nullptr) return;
  AddNativeExportWarning(
      *sources.Options, kNativeHiddenJoinCode, "header/footer",
      "Hidden paragraph marks beside lists, headings, decorated paragraphs, flow breaks, objects, "
      "fields, notes or mixed typography retain separate header/footer PDF paragraph boundaries.");
}

}  // namespace

bool TryAddNativeHeaderFooterJoinedParagraphText(NativeHeaderFooterText& text,
                                                 const std::vector<const word::WordParagraph*>& items,
                                                 std::size_t& index, std::ptrdiff_t& joinedUpTo,
                                                 const NativeHeaderFooterTextSources& sources,
                                                 std::optional<NativeHeaderFooterZone> fixedZone) {
  if (static_cast<std::ptrdiff_t>(index) <= joinedUpTo) return false;
  const auto isParagraph = [&](std::size_t k) { return k < items.size() && items[k] != nullptr; };
  if (!isParagraph(index) || !HasHiddenMark(*items[index]) || !isParagraph(index + 1)) return false;
  const word::WordParagraph& first = *items[index];
  const NativeListItemTest isListItem = CreateNativeListItemTest(sources.ListMarkers);
  if (!PassesJoinTest(first, first, false, isListItem, sources, fixedZone)) {
    ReportRefusedJoin(sources);
    return false;
  }
  // With marks hidden, hidden and visible at 4, 5 and 6, the end is 6: the visible mark closes the
  // line and its paragraph belongs to it. A table or the end of the list also ends the run.
  std::size_t end = index;
  while (HasHiddenMark(*items[end]) && isParagraph(end + 1)) ++end;

  std::optional<NativeResolvedTextStyle> groupStyle;
  for (std::size_t k = index; k <= end; ++k) {
    const word::WordParagraph& paragraph = *items[k];
    if (!PassesJoinTest(paragraph, first, k > index, isListItem, sources, fixedZone)) {
      // If the run starts at 2 and paragraph 5 fails, this becomes 4: calls for 3 and 4 then
      // return at once, while 5 may still start a run of its own.
      joinedUpTo = static_cast<std::ptrdiff_t>(k) - 1;
      ReportRefusedJoin(sources);
      return false;
    }
    for (const word::WordParagraph& run : GetNativeRuns(paragraph, false)) {
      if (IsNativeHiddenTextRun(run, &paragraph) || run.Text().empty()) continue;
      NativeResolvedTextStyle style =
          ResolveNativeTextRunStyle(run, &paragraph, sources.Defaults, sources.FontMap);
      // Filled in before the comparison, so that a run with no size of its own matches one that
      // states the default size.
      if (!style.FontSize) style.FontSize = sources.Defaults.FontSize;
      if (!groupStyle) {
        groupStyle = std::move(style);
      } else if (!(style == *groupStyle)) {
        ReportRefusedJoin(sources);
        return false;
      }
    }
  }

  std::u16string joined;
  for (std::size_t k = index; k <= end; ++k) {
    // Paragraphs with fields were refused above, so a page number style reported here is dropped
    // and the line is added with std::nullopt instead.
    std::optional<pdf::PdfPageNumberStyle> ignored;
    joined += GetNativeHeaderFooterParagraphText(*items[k], sources, ignored);
  }
  std::optional<NativeHeaderFooterReplacements> replacements;
  // Small caps take precedence and get replacements per visible run, in paragraph order. Spacing
  // alone is covered by one replacement for the whole joined text, as the visible runs share one
  // style. With neither, a null pointer is passed on.
  if (groupStyle && groupStyle->SmallCaps) {
    replacements.emplace();
    for (std::size_t k = index; k <= end; ++k) {
      for (const NativeHeaderFooterVisibleTextRun& visible :
           GetNativeHeaderFooterVisibleTextRuns(*items[k], sources.Defaults)) {
        AppendNativeHeaderFooterSpacingReplacements(*replacements, *items[k], visible.Run, visible.Text,
                                                    visible.IsToken, sources.Defaults, sources.FontMap);
      }
    }
  } else if (groupStyle && (HasNativeTextSpacing(groupStyle->TextSpacing) ||
                            HasNativeTextSpacing(
                                ResolveNativeTextRunStyle(first, nullptr, sources.Defaults, sources.FontMap)
                                    .TextSpacing))) {
    replacements = NativeHeaderFooterReplacements{
        {joined, CreateNativeHeaderFooterStyledTextRun(joined, *groupStyle, 0), false}};
  }
  AddNativeHeaderFooterResolvedParagraphText(text, first, joined, std::nullopt, fixedZone,
                                             replacements ? &*replacements : nullptr, sources);
  index = end;
  joinedUpTo = static_cast<std::ptrdiff_t>(end);
  return true;
}

}  // namespace marlune::convert
