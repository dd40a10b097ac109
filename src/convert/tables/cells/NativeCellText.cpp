/*
 * Turns the content of one table cell into text runs, a paragraph record for each rendered
 * paragraph and, on request, a list of blocks. The main loop walks the cell's elements once; a
 * paragraph, or a group joined by hidden marks, becomes an intermediate record whose gap to its
 * predecessor is settled before it moves into the result. Nested tables are either built as
 * blocks, whose text is then copied back, or flattened by recursion into the cell routine one
 * level deeper. Options, fonts, list markers and table layouts reach each level through the same
 * context, while the table style is layered anew for each cell.
 */
#include "convert/tables/cells/NativeCellText.h"

#include <algorithm>
#include <utility>

#include "convert/NativeUnits.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeInlineControlProjection.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeParagraphDirection.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/cells/NativeCellDefaults.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellJoins.h"
#include "convert/tables/cells/NativeCellListMarker.h"
#include "convert/tables/cells/NativeCellParagraphMetrics.h"
#include "convert/tables/cells/NativeCellParagraphPagination.h"
#include "convert/tables/cells/NativeCellTextRuns.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Gives null both for an empty slot and for another kind of element. The pointer is borrowed from
// the list, so it must not outlive it.
const word::WordParagraph* AsParagraph(const std::unique_ptr<word::WordElement>& element) {
  if (!element || element->Kind() != word::WordElementKind::Paragraph) return nullptr;
  return static_cast<const word::WordParagraph*>(element.get());
}

// Word's fit text: w:tcFitText without w:val or with "on".
bool FitsText(const word::WordTableCell& cell) {
  return word::WordTableCell::IsTextLayoutEnabled(ox::FirstChild(cell.CellProperties(), w::tcFitText));
}

// One rendered paragraph of a cell: its runs and the settings of its PDF
// paragraph style.
struct CellParagraph {
  // Kept apart from Fields while paragraphs may still be joined; the main loop moves them into
  // Fields.Runs at the end.
  pdf::PdfRunList Runs;
  pdf::PdfTableCellParagraphFields Fields;
  // The same amount as Fields.SpacingAfter, but contextual spacing can zero that one and leaves
  // this one alone, which the next paragraph's gap is worked out from.
  double SpacingAfter = 0;  // points
  // What a joined group's line is measured with: the single-line ratio and
  // the size the paragraph counts with.
  double SingleLineRatio = 1;
  // Empty when configured typography applies and the paragraph declares no size; such a member
  // then has no say in the size of a joined line.
  std::optional<double> JoinedFontSize;  // points
};

NativeLineSpacing ResolveCellLineSpacing(const word::WordParagraph& paragraph,
                                         const NativeDocumentDefaults& defaults) {
  return ResolveNativeParagraphLineSpacing(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
}

// Under a configured default table style, a paragraph without its own line
// spacing takes the table's, and its size is only what it declares.
void KeepConfiguredTypography(const word::WordParagraph& paragraph, const NativeLineSpacing& lineSpacing,
                              const NativeTableStyleDefaults& cellStyle, CellParagraph& made) {
  // Both fields go together, since either one left behind would still impose the factor worked out
  // for the paragraph.
  if (!lineSpacing.Value) {
    made.Fields.LineHeight.reset();
    made.Fields.LineSpacing.reset();
  }
  const std::optional<double> size = ResolveNativeConfiguredCellFontSize(paragraph, cellStyle);
  made.Fields.FontSize = size ? std::optional(ConvertNativePointsToLength(*size)) : std::nullopt;
}

// A cell list item's marker runs, when its marker shows text, and the
// indents (points) with its first line starting earlier by the marker's
// anchor shift.
NativeCellListMarker CreateCellListMarker(const word::WordParagraph& paragraph,
                                          const std::optional<NativeListMarker>& listMarker,
                                          const NativeDocumentDefaults& defaults,
                                          const NativeTableContext& context,
                                          NativeTableCellParagraphIndentation& indents) {
  // An item whose marker has no text returns before the indents are touched, yet its indents were
  // already resolved as those of a list item.
  if (!listMarker || listMarker->Text.empty()) return {};
  NativeCellListMarker marker = CreateNativeCellListMarkerRuns(
      listMarker->Text, paragraph, defaults, indents.Left, indents.FirstLine, context.FontMap);
  // The caller's indents are changed in place: a first line at 0 with a shift of 18 moves to -18.
  // The first-line indent and the tab stops must therefore be read after this step.
  indents.FirstLine -= marker.AnchorShift;
  return marker;
}

// Whether one of the cell's pictures that stand in their line is in the
// paragraph.
bool HoldsInlineImage(const word::WordParagraph& paragraph, const NativeInlineImages& inlineImages) {
  for (const auto& entry : inlineImages) {
    // Comparing the nearest paragraph ancestor keeps a picture that sits in a paragraph nested
    // further inside from counting for the outer one.
    if (ox::NearestAncestor(entry.first, w::p) == paragraph.Paragraph()) return true;
  }
  return false;
}

// Builds the record in two stages: the content is first written into a temporary PDF paragraph,
// whose runs are merged and taken over, and then the layout settings are resolved one by one into
// Fields. The runs may come out empty, which the main loop reads as a paragraph without content.
// Spacing towards neighbours is not settled here, as that needs the surrounding elements.
CellParagraph CreateCellParagraph(const word::WordParagraph& paragraph,
                                  const NativeDocumentDefaults& defaults,
                                  const NativeTableStyleDefaults& cellStyle,
                                  const NativeTableContext& context, bool fitText,
                                  const NativeInlineImages& inlineImages) {
  const std::vector<word::WordParagraph> runs = GetNativeRunningContentRuns(paragraph, defaults);
  // One cache serves the font metrics, the test for renderable runs and the content, so it has to
  // live until the content has been added.
  NativeRunStyleCache styles(paragraph, defaults, context.FontMap);
  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, context.FontMap, styles);
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  const std::optional<NativeListMarker> listMarker =
      context.ListMarkers != nullptr ? context.ListMarkers->Find(paragraph) : std::nullopt;
  // Whether the paragraph is a list item is decided by the marker's presence, not by its text.
  NativeTableCellParagraphIndentation indents =
      ResolveNativeTableCellParagraphIndentation(paragraph, listMarker.has_value(), cellStyle);
  const NativeCellListMarker marker = CreateCellListMarker(paragraph, listMarker, defaults, context, indents);

  bool renderable = false;
  for (const word::WordParagraph& run : runs)
    renderable = renderable || IsNativeRenderableTextRun(run, paragraph, &styles);
  const std::u16string equationText =
      HasNativeEquations(paragraph) ? JoinNativeEquationContent(paragraph) : std::u16string();
  // Equation text, when there is any, replaces the paragraph's plain text as a whole.
  const std::u16string text = equationText.empty() ? paragraph.Text() : equationText;
  // The text is handed on when a run renders, when it comes from equations or when the direct-text
  // check asks for it; otherwise it stays empty so that no unrendered text slips into the cell.
  const std::u16string direct =
      renderable || !equationText.empty() || ShouldRenderNativeDirectText(paragraph, runs, text)
          ? text
          : std::u16string();
  // A paragraph whose sole content is a picture in its line has no renderable text run, so the
  // picture has to switch the projection of the runs on by itself.
  const bool projectRuns = renderable || HoldsInlineImage(paragraph, inlineImages);
  pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, ResolveNativeParagraphDefaultColor(paragraph));
  // Gathered once for the tabs of the text and for the PDF stops.
  const std::vector<word::WordTabStop> tabStops = GetNativeParagraphEffectiveTabStops(paragraph);
  NativeInlineControlProjection controls(paragraph, true);
  // A cell has no room below its paragraph: the items of its repeating
  // sections follow the paragraph's own text.
  const std::vector<pugi::xml_node> repeatingSections =
      GetNativeInlineControlLists(paragraph.Paragraph()).RepeatingSections;
  // When none of the three holds, the target stays without content and the record carries at most
  // the marker's runs.
  if (projectRuns || !direct.empty() || !repeatingSections.empty()) {
    AddNativeParagraphContent(target, paragraph, runs, SelectNativeRenderableTabStops(tabStops), projectRuns,
                              direct, defaults, context.FontMap, false, &styles, nullptr, &inlineImages,
                              &controls, false, &repeatingSections);
  }

  CellParagraph result;
  // The marker goes in front and stays out of the merge below, so it remains a run of its own even
  // when it is formatted like the text that follows.
  result.Runs = marker.Runs;
  // Neighbouring pieces of one formatting are one run, as the cell's text
  // is measured and drawn.
  const pdf::PdfRunList merged = MergeNativeCellTextRuns(*target.Runs());
  result.Runs.insert(result.Runs.end(), merged.begin(), merged.end());
  pdf::PdfTableCellParagraphFields& fields = result.Fields;
  // Two sets of defaults are in use: the parameter has the cell's table style layered in, while
  // this one is the bare document set. The spacing and declared-size helpers receive the table
  // style separately, so they are given the bare set.
  const NativeDocumentDefaults& document = context.Defaults;
  // Read once for the spacing and the line spacing.
  const std::optional<double> sectionPitch =
      GetNativeSectionLineGridPitch(paragraph, document.NoteContentSection);
  fields.SpacingBefore = ConvertNativePointsToLength(
      GetNativeCellParagraphSpacingBefore(paragraph, cellStyle, context.FontMap, document, sd, sectionPitch));
  result.SpacingAfter =
      GetNativeCellParagraphSpacingAfter(paragraph, cellStyle, context.FontMap, document, sd, sectionPitch);
  fields.SpacingAfter = ConvertNativePointsToLength(result.SpacingAfter);
  // w:left is where the paragraph starts.
  const bool rightToLeft = IsNativeParagraphRightToLeft(paragraph);
  // Start and end swap sides for right-to-left text: a start of 36 and an end of 0 become a left
  // indent of 0 and a right indent of 36.
  fields.LeftIndent = ConvertNativePointsToLength(rightToLeft ? indents.Right : indents.Left);
  fields.RightIndent = ConvertNativePointsToLength(rightToLeft ? indents.Left : indents.Right);
  fields.FirstLineIndent = ConvertNativePointsToLength(indents.FirstLine);
  // The cell's lines: its line spacing at its fonts' single-line ratio, the
  // factor resolved at the larger of its largest size and its declared one.
  const NativeLineSpacing lineSpacing =
      ResolveNativeParagraphLineSpacing(paragraph, defaults, sd, sectionPitch);
  // With an effective size of 10 and a declared size of 12 the factor is resolved at 12, although
  // the field below still records the layout size.
  const double resolvingSize = std::max(
      metrics.EffectiveFontSize, ResolveNativeTableCellParagraphFontSize(paragraph, cellStyle, sd, document));
  const std::optional<double> lineHeight = lineSpacing.Resolve(metrics.SingleLineHeight, resolvingSize);
  // Without a factor of its own the paragraph takes the line height of the table style.
  fields.LineHeight = lineHeight ? lineHeight : cellStyle.ParagraphLineHeight;
  fields.LineSpacing =
      ShareNativeLineSpacing(paragraph.Document(), lineSpacing.ToPdfLineSpacing(metrics.SingleLineHeight));
  fields.FontSize = ConvertNativePointsToLength(metrics.LayoutFontSize);
  if (document.DefaultTabStopWidth)
    fields.DefaultTabStopWidth = ConvertNativePointsToLength(*document.DefaultTabStopWidth);
  // The stops are worked out from the indents before their sides are swapped, with the first line
  // already shifted for a marker.
  fields.TabStops = ResolveNativeParagraphTabStops(paragraph, tabStops, indents.FirstLine, indents.Left);
  const std::optional<std::string> justification =
      ResolveNativeTableCellParagraphJustification(paragraph, cellStyle);
  // The justification helper writes to a full paragraph style, so a throwaway one receives the
  // result and its flags are copied over.
  pdf::PdfParagraphStyle justified;
  ApplyNativeParagraphJustification(justified, paragraph, justification);
  fields.JustificationMode = justified.JustificationMode();
  fields.JustifyLinesEndingInLineBreak = justified.JustifyLinesEndingInLineBreak();
  fields.JustifyLastLine = justified.JustifyLastLine();
  fields.UseWordJustificationSpacing = justified.UseWordJustificationSpacing();
  fields.LayoutGeneration =
      document.ModernWordLayout ? pdf::PdfLayoutGeneration::Modern : pdf::PdfLayoutGeneration::Legacy;
  fields.Align = MapNativeParagraphAlign(true, justification, rightToLeft);
  const NativeParagraphPaginationDefaults pagination =
      ResolveNativeCellParagraphPagination(paragraph, sd, defaults, cellStyle);
  // These flags are dereferenced without a check, so the resolved pagination must have each of
  // them set.
  fields.KeepTogether = *pagination.KeepTogether;
  fields.KeepWithNext = *pagination.KeepWithNext;
  fields.WidowControl = *pagination.WidowControl;
  fields.FitText = fitText;
  fields.AllowLoneFirstLine = true;
  result.SingleLineRatio = metrics.SingleLineHeight;
  // Under configured typography a joined line counts just the declared size, which may be missing;
  // otherwise the layout size is used and is present in each member.
  result.JoinedFontSize = cellStyle.UseConfiguredTypography
                              ? ResolveNativeConfiguredCellFontSize(paragraph, cellStyle)
                              : std::optional(metrics.LayoutFontSize);
  // Has to come after the size and line fields are filled, because it overwrites or clears them;
  // run earlier, its effect would be lost.
  if (cellStyle.UseConfiguredTypography) KeepConfiguredTypography(paragraph, lineSpacing, cellStyle, result);
  return result;
}

// The first paragraph after index that shows a line, or null at a table,
// another element or the end.
const word::WordParagraph* GetNextRenderableParagraph(const NativeElementList& elements, std::size_t index) {
  for (std::size_t k = index + 1; k < elements.size(); ++k) {
    const word::WordParagraph* candidate = AsParagraph(elements[k]);
    // A paragraph without a node ends the search just as a table does, whereas one that has a node
    // but shows no line is stepped over.
    if (candidate == nullptr || !candidate->Paragraph()) return nullptr;
    // The test runs on a fresh wrapper made from the document and the node alone, while the list's
    // own element is what gets returned.
    const word::WordParagraph whole(candidate->Document(), candidate->Paragraph());
    if (ShouldRenderNativeEmptyParagraphLineBox(whole) || !whole.Text().empty()) return candidate;
  }
  return nullptr;
}

// Marker runs are part of Runs, so a list item with a visible marker and no text of its own still
// counts as showing text.
bool ShowsText(const CellParagraph& member) {
  return std::any_of(member.Runs.begin(), member.Runs.end(),
                     [](const pdf::PdfTextRunPtr& run) { return run && !run->Text().empty(); });
}

// The paragraphs start to end that hidden marks join, as one: their runs in
// order and the first member's settings (the last's when none shows text),
// with the first's spacing before and the last's spacing after and keep with
// next. The line is measured over the members that show text (the last
// alone when none does): the smallest of their sizes, the largest of their
// single-line ratios, under the representative's line spacing.
CellParagraph JoinCellParagraphs(const NativeElementList& elements, std::size_t start, std::size_t end,
                                 const NativeDocumentDefaults& defaults,
                                 const NativeTableStyleDefaults& cellStyle, const NativeTableContext& context,
                                 bool fitText, const NativeInlineImages& inlineImages) {
  // Each member is built in full first, so its marker, fonts and spacing are its own before
  // anything is combined. The elements from start to end must be paragraphs, as the pointers are
  // used without a check.
  std::vector<CellParagraph> members;
  for (std::size_t k = start; k <= end; ++k) {
    const word::WordParagraph* member = AsParagraph(elements[k]);
    members.push_back(CreateCellParagraph(word::WordParagraph(member->Document(), member->Paragraph()),
                                          defaults, cellStyle, context, fitText, inlineImages));
  }
  // Holds pointers into members, so that vector must not grow from here on.
  std::vector<const CellParagraph*> measured;
  for (const CellParagraph& member : members) {
    if (ShowsText(member)) measured.push_back(&member);
  }
  const bool anyText = !measured.empty();
  if (!anyText) measured.push_back(&members.back());
  // As soon as one member shows text the first supplies the settings, even if the text is in a
  // later one.
  CellParagraph joined = anyText ? members.front() : members.back();
  const word::WordParagraph* representative = AsParagraph(elements[anyText ? start : end]);
  const NativeLineSpacing lineSpacing = ResolveCellLineSpacing(
      word::WordParagraph(representative->Document(), representative->Paragraph()), defaults);
  // The copied record brings its own runs along; without clearing them they would appear twice
  // once the loop below adds each member's.
  joined.Runs.clear();
  for (const CellParagraph& member : members)
    joined.Runs.insert(joined.Runs.end(), member.Runs.begin(), member.Runs.end());
  std::optional<double> fontSize;
  double single = 0;
  // Members of sizes 12 and 9 with ratios 1.15 and 1.22 give a line of size 9 and ratio 1.22; the
  // two values need not come from the same member.
  for (const CellParagraph* member : measured) {
    if (member->JoinedFontSize && (!fontSize || *member->JoinedFontSize < *fontSize))
      fontSize = member->JoinedFontSize;
    single = std::max(single, member->SingleLineRatio);
  }
  pdf::PdfTableCellParagraphFields& fields = joined.Fields;
  fields.FontSize = fontSize ? std::optional(ConvertNativePointsToLength(*fontSize)) : std::nullopt;
  // The same rule as for a single paragraph is applied again here, because the joined size and
  // ratio call for a new line factor.
  if (cellStyle.UseConfiguredTypography && !lineSpacing.Value) {
    fields.LineSpacing.reset();
    fields.LineHeight.reset();
  } else {
    // If no measured member has a size, the cell's default size is used to resolve the factor, but
    // the size field itself stays empty.
    const std::optional<double> factor = lineSpacing.Resolve(single, fontSize.value_or(defaults.FontSize));
    fields.LineHeight = factor ? factor : cellStyle.ParagraphLineHeight;
    fields.LineSpacing =
        ShareNativeLineSpacing(representative->Document(), lineSpacing.ToPdfLineSpacing(single));
  }
  fields.SpacingBefore = members.front().Fields.SpacingBefore;
  fields.SpacingAfter = members.back().Fields.SpacingAfter;
  // The amount in points has to follow the field above, since the gap to the next paragraph is
  // computed from it.
  joined.SpacingAfter = members.back().SpacingAfter;
  fields.KeepWithNext = members.back().Fields.KeepWithNext;
  return joined;
}

// The break goes between pieces: A, B and C become A, break, B, break, C. An empty list still adds
// a break to a target that has runs, which is how an empty paragraph keeps its line; callers that
// do not want this skip empty lists first.
void AppendRuns(pdf::PdfRunList& target, const pdf::PdfRunList& runs) {
  if (!target.empty()) target.push_back(pdf::PdfTextRun::LineBreak());
  target.insert(target.end(), runs.begin(), runs.end());
}

// The cells of a built table in row, then column order, each non-empty one
// on its own line, as the flattened table reads.
void AppendTableBlockText(const pdf::TableBlock& block, NativeCellText& text) {
  for (const pdf::PdfTableRow& row : block.Rows()) {
    for (const pdf::PdfTableCellPtr& cell : row) {
      // Skipping here keeps an empty cell from adding a blank line to the flattened text.
      if (cell->Runs().empty()) continue;
      AppendRuns(text.Runs, cell->Runs());
      text.Paragraphs.insert(text.Paragraphs.end(), cell->Paragraphs().begin(), cell->Paragraphs().end());
    }
  }
}

}  // namespace

// Wraps the cell in an element reader that lives for this call and hands it to the overload below.
// Without options a default cancellation token is used.
NativeCellText CreateNativeCellText(const word::WordTableCell& cell, std::int32_t depth,
                                    const NativeTableStyleDefaults& cellStyle,
                                    const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                    bool allowBlocks) {
  NativeCellElements elements(
      cell, context.Options != nullptr ? context.Options->CancellationToken : core::CancellationToken());
  return CreateNativeCellText(elements, depth, cellStyle, context, inlineImages, allowBlocks);
}

NativeCellText CreateNativeCellText(NativeCellElements& cellElements, std::int32_t depth,
                                    const NativeTableStyleDefaults& cellStyle,
                                    const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                    bool allowBlocks) {
  const word::WordTableCell& cell = cellElements.Cell();
  // Only this cell's own paragraphs see the layered defaults; nested tables get the untouched
  // context, so this cell's style layer does not leak into them.
  const NativeDocumentDefaults defaults = CreateNativeCellDocumentDefaults(context.Defaults, cellStyle);
  const core::CancellationToken& token = cellElements.Token();
  const NativeElementList& elements = cellElements.Get();
  const bool fitText = FitsText(cell);
  NativeCellText text;
  // The spacing after of the paragraph before, while one stands right before.
  bool afterParagraph = false;
  double previousSpacingAfter = 0;
  // The last paragraph of a refused join that renders without a new check.
  std::ptrdiff_t lastRefused = -1;
  // The index also moves inside the body: after a joined group it stands on the group's last
  // paragraph, so the members are not visited again.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const word::WordParagraph* element = AsParagraph(elements[i]);
    if (element == nullptr) {
      // Anything other than a paragraph breaks adjacency, so the paragraph after it keeps its full
      // spacing before.
      afterParagraph = false;
      if (elements[i] && elements[i]->Kind() == word::WordElementKind::Table) {
        token.ThrowIfCancellationRequested();
        auto& nested = static_cast<word::WordTable&>(*elements[i]);
        std::shared_ptr<pdf::TableBlock> block;
        // Building may also yield no block, and the table then falls through to flattened text
        // like one for which blocks are not allowed.
        if (allowBlocks && context.FontMap != nullptr)
          block = BuildNativeTableBlock(nested, std::nullopt, depth + 1, context);
        // A table built as a block already holds its cells' text.
        if (block) {
          // The text is copied before the block is moved into the list, since the pointer is empty
          // afterwards.
          AppendTableBlockText(*block, text);
          text.Blocks.push_back(std::move(block));
        } else {
          // The owner's depth is passed as it is because the callee adds the level itself; the
          // block builder above expects the level already added.
          AppendNativeNestedTableText(nested, depth, context, inlineImages, text);
        }
      }
      continue;
    }
    if (!element->Paragraph()) continue;
    const word::WordParagraph paragraph(element->Document(), element->Paragraph());
    // Gives the index of the last paragraph in the group, which is i itself when nothing is
    // joined.
    const std::size_t end = GetNativeJoinedCellParagraphEnd(
        elements, i, lastRefused, context.Options, defaults, cellStyle, context.ListMarkers, context.FontMap);
    const word::WordParagraph* lastElement = AsParagraph(elements[end]);
    const word::WordParagraph last(lastElement->Document(), lastElement->Paragraph());
    // The last member's mark decides whether a group without runs still takes up a line.
    const bool markShown = ShouldRenderNativeEmptyParagraphLineBox(last);
    CellParagraph made =
        end > i ? JoinCellParagraphs(elements, i, end, defaults, cellStyle, context, fitText, inlineImages)
                : CreateCellParagraph(paragraph, defaults, cellStyle, context, fitText, inlineImages);
    // The group's start is remembered before the index jumps ahead, as the end-carrier test needs
    // both ends.
    const std::size_t first = i;
    i = end;
    // A skipped paragraph leaves the remembered spacing as it was, so the gap is then measured
    // between the paragraphs on either side of it.
    if (made.Runs.empty() && !markShown) continue;

    AppendRuns(text.Runs, made.Runs);
    // The gap between two paragraphs is the larger of the spacing after and
    // the spacing before.
    double before =
        ShouldSuppressNativeContextualSpacingBefore(paragraph) ? 0.0 : made.Fields.SpacingBefore.ToPoints();
    // The spacing after is already laid out by the paragraph before, so just the excess is kept: 8
    // after and 12 before leave 4, making 12 in total, while 8 and 6 leave 0 and the gap stays 8.
    if (afterParagraph) before = std::max(0.0, before - previousSpacingAfter);
    made.Fields.SpacingBefore = core::OfficeLength::FromPoints(before);
    afterParagraph = true;
    previousSpacingAfter = made.SpacingAfter;
    // The search starts behind the whole group because the index already stands on its last
    // member.
    const word::WordParagraph* next = GetNextRenderableParagraph(elements, i);
    if (next != nullptr && ShouldSuppressNativeContextualSpacingAfter(last, next))
      made.Fields.SpacingAfter = core::OfficeLength();
    // The runs were copied into the cell's text above, so they can be moved now; doing it sooner
    // would leave that text empty.
    made.Fields.Runs = std::move(made.Runs);
    // Must be settled before the fields are moved into the shared paragraph, as it reads two of
    // them.
    const bool endCarrier =
        allowBlocks && IsNativeNestedTableCellEndCarrier(elements, first, i, made.Fields.KeepTogether,
                                                         made.Fields.KeepWithNext, context.ListMarkers);
    text.Paragraphs.push_back(std::make_shared<pdf::PdfTableCellParagraph>(std::move(made.Fields)));
    // A paragraph that merely ends the cell after a nested table stays in the runs and paragraphs
    // and is left out of the blocks alone.
    if (allowBlocks && !endCarrier) text.Blocks.push_back(text.Paragraphs.back()->ToBlock());
  }
  return text;
}

void AppendNativeNestedTableText(word::WordTable& table, std::int32_t ownerDepth,
                                 const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                 NativeCellText& text) {
  const std::int32_t depth = ownerDepth + 1;
  const NativeTableLayout& layout = context.Layouts.GetLayout(table, depth);
  const NativeTableCellStyles styles(table, layout, context.Defaults,
                                     UsesNativeConfiguredTableStyle(context.Options));
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& placement : row) {
      // A merged area is read once, at the cell that starts it.
      if (placement.ContinuesHorizontalMerge || placement.ContinuesVerticalMerge) continue;
      const NativeTableStyleDefaultsPtr cellStyle = styles.Of(placement);
      // Recurses with blocks left off, so tables nested further down are flattened as well. The
      // outer cell's pictures are passed along so that paragraphs at this level can find theirs.
      NativeCellText cellText =
          CreateNativeCellText(*placement.Cell, depth, *cellStyle, context, inlineImages);
      // Empty paragraphs alone never produce a run, because no break is added to an empty target.
      // A cell holding just those is dropped here, along with its paragraph records.
      if (cellText.Runs.empty()) continue;
      AppendRuns(text.Runs, cellText.Runs);
      text.Paragraphs.insert(text.Paragraphs.end(), cellText.Paragraphs.begin(), cellText.Paragraphs.end());
    }
  }
}

}  // namespace marlune::convert
