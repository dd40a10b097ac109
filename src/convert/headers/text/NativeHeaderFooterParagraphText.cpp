/*
 * Turns a header or footer story into lines of zone text. The nesting check runs first, then the
 * story is split into blocks; paragraphs are collected until a table or the end flushes them, and
 * a table goes cell by cell into fixed zones. Each paragraph not taken into a joined line is read
 * into a ParagraphContent, and AddNativeHeaderFooterResolvedParagraphText then adds the marker or
 * indent run and appends the line. The same reading, without spacing replacements or chart
 * warnings, also serves GetNativeHeaderFooterParagraphText, which the cell code uses to find blank
 * paragraphs.
 */
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"

#include <algorithm>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/text/NativeHeaderFooterJoinedParagraphs.h"
#include "convert/headers/text/NativeHeaderFooterListMarkers.h"
#include "convert/headers/text/NativeHeaderFooterParagraphIndent.h"
#include "convert/headers/text/NativeHeaderFooterSpacingReplacements.h"
#include "convert/headers/text/NativeHeaderFooterStyledRuns.h"
#include "convert/headers/text/NativeHeaderFooterSupplementalText.h"
#include "convert/headers/text/NativeHeaderFooterTextBoxReplacements.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeSymbolText.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/lists/WordListScopes.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordPaperText.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Sixteen nested boxes are accepted and the seventeenth is refused.
// EnsureNativeHeaderFooterTextBoxDepth takes the number of boxes already around a new one, so it
// throws from 16 on.
constexpr int kMaxTextBoxLevels = 16;
constexpr ox::QName kChart{"c:chart"};

// The deepest w:txbxContent nesting of the story, walked with an explicit
// stack.
void ValidateNativeHeaderFooterTextBoxNesting(pugi::xml_node root) {
  // Each entry pairs a node with the number of w:txbxContent elements down to and including it.
  // The explicit stack keeps deeply nested input from using up the call stack.
  std::vector<std::pair<pugi::xml_node, int>> stack{{root, 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    for (pugi::xml_node child = ox::FirstElement(node); child; child = ox::NextElement(child)) {
      int level = depth;
      if (ox::Is(child, w::txbxContent)) {
        level = depth + 1;
        // Level 17 passes 16 to the check, which throws and ends the walk with the same message
        // that other callers of the check get.
        if (level > kMaxTextBoxLevels) EnsureNativeHeaderFooterTextBoxDepth(level - 1);
      }
      stack.emplace_back(child, level);
    }
  }
}

NativeHeaderFooterZone JustificationZone(const word::WordParagraph& paragraph) {
  const auto justification = ResolveNativeParagraphJustification(paragraph);
  if (justification == "center") return NativeHeaderFooterZone::Center;
  if (justification == "right") return NativeHeaderFooterZone::Right;
  // Any other justification, such as justified text, falls to the left zone.
  return NativeHeaderFooterZone::Left;
}

std::u16string RunsText(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults) {
  std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  // Deleted text shows as the view shows it.
  ApplyNativeTrackedChangeMarkup(runs);
  // Without runs the paragraph's own text is the only source, and ShouldRenderNativeDirectText
  // decides whether it shows; otherwise the paragraph yields an empty text.
  if (runs.empty()) {
    const std::u16string own = paragraph.Text();
    return ShouldRenderNativeDirectText(paragraph, runs, own)
               ? word::WordPaperText::NormalizeIdentifierBreaksForLayout(own)
               : std::u16string();
  }
  std::u16string text;
  for (const word::WordParagraph& run : runs) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    std::u16string piece =
        word::WordPaperText::NormalizeIdentifierBreaksForLayout(ReadNativeRunTextWithSymbols(run));
    // The font map can be null here because only the capital flags and the language are read from
    // the style, not its font.
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(run, &paragraph, defaults, nullptr);
    // Plain text cannot carry small capitals, so both kinds of capitals become upper case, by the
    // rules of the run's language.
    if (style.AllCaps || style.SmallCaps) piece = ToUpperNativeText(piece, style.Language);
    text += piece;
  }
  return text;
}

// The line's marker run, or for a list paragraph without a marker a base
// run that starts the text at its indent.
struct ListLineRuns {
  // ResolveListLineRuns sets at most one of Marker and Base. When Base stays null,
  // AddNativeHeaderFooterResolvedParagraphText may still fill it.
  pdf::PdfTextRunPtr Marker;
  pdf::PdfTextRunPtr Base;
  // Whether the paragraph is a list item with a resolved marker, whose
  // offsets place its line.
  bool ListItem = false;
};

ListLineRuns ResolveListLineRuns(const word::WordParagraph& paragraph, std::u16string_view text,
                                 const NativeHeaderFooterTextSources& sources) {
  // Each early return leaves ListItem false, so a paragraph without a marker table, a marker or
  // list data is later placed by its own indent like ordinary text.
  if (sources.ListMarkers == nullptr) return {};
  const std::optional<NativeListMarker> marker = sources.ListMarkers->Find(paragraph);
  if (!marker) return {};
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (!info) return {};
  const NativeResolvedTextStyle style =
      ResolveNativeTextRunStyle(paragraph, nullptr, sources.Defaults, sources.FontMap);
  const NativeHeaderFooterListOffsets offsets = ResolveNativeHeaderFooterListOffsets(paragraph, *info);
  if (!marker->Text.empty()) {
    // A marker run also keeps a list item with blank text alive, since the blank-line test in
    // AddNativeHeaderFooterResolvedParagraphText lets a line with a marker through.
    return {CreateNativeHeaderFooterListMarkerTextRun(marker->Text, *info, style, sources.FontMap, offsets),
            nullptr, true};
  }
  // The marker is resolved but has no text, so only the text offset is left to apply. An offset of
  // 0 or an empty text needs no base run for it.
  if (!text.empty() && offsets.Text > 0)
    return {nullptr, CreateNativeHeaderFooterStyledTextRun(text, style, offsets.Text), true};
  // ListItem is still true, which stops the caller from applying the paragraph's own indent to a
  // list line.
  return {nullptr, nullptr, true};
}

NativeHeaderFooterZone MapNativeTextBoxHeaderFooterZone(word::WordTextBoxHorizontalAlignment alignment) {
  switch (alignment) {
    case word::WordTextBoxHorizontalAlignment::Center:
      return NativeHeaderFooterZone::Center;
    case word::WordTextBoxHorizontalAlignment::Right:
    // Outside is treated as right whatever the page side; the default branch sends every remaining
    // alignment to the left.
    case word::WordTextBoxHorizontalAlignment::Outside:
      return NativeHeaderFooterZone::Right;
    default:
      return NativeHeaderFooterZone::Left;
  }
}

// A box standing in a shape group the drawing anchors, which Word places
// where its alignment puts it.
bool IsAnchoredGroup(const word::WordTextBox& box) {
  const pugi::xml_node drawing = box.Drawing();
  return ox::FirstChild(drawing, word::drawing_names::wp::anchor) &&
         ox::FirstDescendant(drawing, ox::names::wpg::wgp);
}

// What one paragraph adds to its zone.
struct ParagraphContent {
  std::u16string Text;
  // Set when the paragraph's page fields give a number style, and handed on to the zone with the
  // line.
  std::optional<pdf::PdfPageNumberStyle> Style;
  // Where a text box of list items stands, when it holds some.
  std::optional<NativeHeaderFooterZone> Zone;
  // Styled pieces for the line; empty when plain text is enough.
  std::optional<NativeHeaderFooterReplacements> Replacements;
};

// A paragraph holding a text box shows the box's pieces (its page fields
// still give the style); any other its field-aware text, else its runs.
ParagraphContent ReadParagraph(const word::WordParagraph& paragraph,
                               const NativeHeaderFooterTextSources& sources, bool withReplacements) {
  ParagraphContent content;
  if (const std::optional<word::WordTextBox> box = FindNativeParagraphTextBox(paragraph)) {
    // The call also fills content.Text with what the box shows, so it runs even when the caller
    // asked for no replacements.
    content.Replacements = CreateNativeHeaderFooterTextBoxReplacements(paragraph, sources, content.Text);
    std::u16string fields;
    // Only the style is wanted here. The field-aware text goes to a throwaway string, so it does
    // not overwrite the box's text.
    TryBuildNativeHeaderFooterParagraphText(paragraph, sources.Defaults, fields, content.Style);
    const std::vector<word::WordParagraph> inner = GetNativeTextBoxParagraphs(*box);
    // Only an anchored group or a box with at least one list item takes its zone from the box's
    // alignment. For other boxes Zone stays empty and the outer paragraph's justification decides.
    if (IsAnchoredGroup(*box) || std::any_of(inner.begin(), inner.end(), [](const word::WordParagraph& item) {
          return word::WordDocumentTraversal::GetListInfo(item).has_value();
        }))
      content.Zone = MapNativeTextBoxHeaderFooterZone(box->HorizontalAlignment());
  } else {
    // Three sources are tried in order: the field-aware text, then a single field token, then the
    // text of the runs.
    if (!TryBuildNativeHeaderFooterParagraphText(paragraph, sources.Defaults, content.Text, content.Style)) {
      if (std::optional<NativePageFieldToken> field = TryGetNativeHeaderFooterFieldToken(paragraph)) {
        content.Text = std::move(field->Token);
        content.Style = field->Style;
      } else {
        // The failed attempt was given content.Style to write to, so it is cleared to keep a page
        // number style off text without fields.
        content.Style.reset();
        content.Text = RunsText(paragraph, sources.Defaults);
      }
    }
    if (withReplacements)
      content.Replacements =
          CreateNativeHeaderFooterSpacingReplacements(paragraph, sources.Defaults, sources.FontMap);
  }
  // Runs for box and plain paragraphs alike and comes last, because it appends to the text found
  // so far and compares new values with it.
  content.Text = AppendNativeHeaderFooterSupplementalText(content.Text, paragraph);
  return content;
}

// Text zones show text, pictures and shapes: a chart of the paragraph is
// left out, which the reading with warnings says.
void ReportChart(const word::WordParagraph& paragraph, const NativeHeaderFooterTextSources& sources) {
  // Without options there is nowhere to report to. The search for a chart element comes before the
  // runs are built, so paragraphs without charts cost little.
  if (sources.Options == nullptr || !ox::FirstDescendant(paragraph.Paragraph(), kChart)) return;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, false)) {
    // A chart in a hidden run gives no warning, since it would not show anyway.
    if (!run.HasGraphicCandidate() || !run.Chart() || IsNativeHiddenTextRun(run, &paragraph)) continue;
    AddNativeExportWarning(
        *sources.Options, "native-header-footer-chart-unsupported", "header/footer paragraph",
        "Charts in Word headers and footers are not mapped by the Vantrelox PDF engine yet.");
    // One warning is enough for a paragraph, however many charts it holds.
    return;
  }
}

void AddNativeHeaderFooterParagraphText(NativeHeaderFooterText& text, const word::WordParagraph& paragraph,
                                        const NativeHeaderFooterTextSources& sources,
                                        std::optional<NativeHeaderFooterZone> fixedZone) {
  ReportChart(paragraph, sources);
  const ParagraphContent content = ReadParagraph(paragraph, sources, true);
  // The fixed zone of a table cell outranks the zone of a text box. The replacements go in as a
  // plain pointer into content, which therefore has to live until the call returns.
  AddNativeHeaderFooterResolvedParagraphText(
      text, paragraph, content.Text, content.Style, fixedZone ? fixedZone : content.Zone,
      content.Replacements ? &*content.Replacements : nullptr, sources);
}

// Each paragraph in order, a run of paragraphs joined by hidden marks as
// one line.
void AddParagraphs(NativeHeaderFooterText& text, const std::vector<const word::WordParagraph*>& items,
                   const NativeHeaderFooterTextSources& sources,
                   std::optional<NativeHeaderFooterZone> fixedZone) {
  // Starts before the first index. The same variable goes into every call for this list, so that
  // the joining code can keep track across paragraphs; do not reset it inside the loop.
  std::ptrdiff_t joinedUpTo = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Null entries stand for tables. They stay in the list that the joining code receives and add
    // no line themselves.
    if (items[i] == nullptr) continue;
    if (!TryAddNativeHeaderFooterJoinedParagraphText(text, items, i, joinedUpTo, sources, fixedZone))
      AddNativeHeaderFooterParagraphText(text, *items[i], sources, fixedZone);
  }
}

void AddNativeHeaderFooterTableCellText(NativeHeaderFooterText& text, pugi::xml_node cell,
                                        NativeHeaderFooterZone zone, word::WordDocument& document,
                                        const NativeHeaderFooterTextSources& sources) {
  std::vector<word::WordParagraph> paragraphs;
  // All paragraphs are built before pointers to them are taken further down, because a growing
  // vector would move its elements and leave such pointers dangling.
  for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cell))
    paragraphs.emplace_back(document, element);
  // Blank paragraphs at the end of a cell add no lines.
  std::size_t kept = paragraphs.size();
  // Works back from the end and stops at the first paragraph with text. For "A", blank, "B", blank
  // it keeps 3: the last blank is dropped, while the one in the middle stays as an empty line
  // because the cell's zone is fixed.
  while (kept > 0) {
    std::optional<pdf::PdfPageNumberStyle> style;
    if (!IsNativeHeaderFooterBlank(GetNativeHeaderFooterParagraphText(paragraphs[kept - 1], sources, style)))
      break;
    --kept;
  }
  std::vector<const word::WordParagraph*> items;
  for (std::size_t i = 0; i < kept; ++i) items.push_back(&paragraphs[i]);
  AddParagraphs(text, items, sources, zone);
}

// A row's first cell stands on the left, its last on the right and the
// cells between in the centre; a row of one cell on the left.
void AddNativeHeaderFooterTableText(NativeHeaderFooterText& text, pugi::xml_node table,
                                    word::WordDocument& document,
                                    const NativeHeaderFooterTextSources& sources) {
  for (const auto& cells : GetNativeHeaderFooterTableRows(table)) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The cast relies on the returned number matching the values of NativeHeaderFooterZone; keep
      // the two in step.
      const auto zone = static_cast<NativeHeaderFooterZone>(GetNativeHeaderFooterCellZone(i, cells.size()));
      AddNativeHeaderFooterTableCellText(text, cells[i], zone, document, sources);
    }
  }
}

}  // namespace

void EnsureNativeHeaderFooterTextBoxDepth(int depth) {
  if (depth >= kMaxTextBoxLevels) {
    throw core::InvalidDataError("Header or footer text-box nesting exceeds the supported limit of " +
                                 std::to_string(kMaxTextBoxLevels) + " levels.");
  }
}

void AddNativeHeaderFooterResolvedParagraphText(
    NativeHeaderFooterText& text, const word::WordParagraph& paragraph, std::u16string_view line,
    std::optional<pdf::PdfPageNumberStyle> style, std::optional<NativeHeaderFooterZone> fixedZone,
    const NativeHeaderFooterReplacements* replacements, const NativeHeaderFooterTextSources& sources) {
  ListLineRuns runs = ResolveListLineRuns(paragraph, line, sources);
  // In a fixed zone a blank line is appended as an empty one, so the lines below it keep their
  // place. Without a fixed zone it vanishes. A marker turns even a blank line into a real one.
  if (IsNativeHeaderFooterBlank(line) && !runs.Marker) {
    if (fixedZone) text.Append(*fixedZone, u"", style);
    return;
  }
  // A base run from the list code already carries its offset, so it is left alone. Otherwise one
  // is built only if there is an indent or spacing to carry; an ordinary paragraph at indent 0
  // passes a null base.
  if (!runs.Base) {
    const NativeResolvedTextStyle own =
        ResolveNativeTextRunStyle(paragraph, nullptr, sources.Defaults, sources.FontMap);
    // A paragraph that is no list item starts its line at its own indent.
    const double indent = runs.ListItem ? 0 : ResolveNativeHeaderFooterParagraphIndent(paragraph);
    if (indent > 0 || HasNativeTextSpacing(own.TextSpacing))
      runs.Base = CreateNativeHeaderFooterStyledTextRun(line, own, indent);
  }
  text.Append(fixedZone.value_or(JustificationZone(paragraph)), line, style, runs.Marker, runs.Base,
              replacements);
}

std::u16string GetNativeHeaderFooterParagraphText(const word::WordParagraph& paragraph,
                                                  const NativeHeaderFooterTextSources& sources,
                                                  std::optional<pdf::PdfPageNumberStyle>& style) {
  ParagraphContent content = ReadParagraph(paragraph, sources, false);
  // Overwrites whatever the caller passed in, also with none, so a style from an earlier paragraph
  // cannot leak through.
  style = content.Style;
  return std::move(content.Text);
}

std::optional<NativeHeaderFooterText> GetNativeHeaderFooterText(const word::WordHeaderFooter* story,
                                                                const NativeHeaderFooterTextSources& sources,
                                                                const core::CancellationToken& token) {
  if (story == nullptr) return std::nullopt;
  // Comes before the blocks are read, so a story nested too deeply throws before any text is
  // built.
  ValidateNativeHeaderFooterTextBoxNesting(story->Root());
  NativeHeaderFooterText text;
  const std::vector<NativeHeaderFooterBlock> blocks = GetNativeHeaderFooterBlocks(story, token);
  // Paragraphs between tables are added together, so that hidden marks can
  // join them.
  std::vector<const word::WordParagraph*> paragraphs;
  for (const NativeHeaderFooterBlock& block : blocks) {
    token.ThrowIfCancellationRequested();
    if (block.Paragraph) {
      // Points into blocks, which must stay unchanged until the last AddParagraphs call has
      // returned.
      paragraphs.push_back(&*block.Paragraph);
      continue;
    }
    // The null entry marks the table's place behind the collected paragraphs. They are flushed
    // before the table is added, which keeps the lines in story order.
    paragraphs.push_back(nullptr);
    AddParagraphs(text, paragraphs, sources, std::nullopt);
    paragraphs.clear();
    AddNativeHeaderFooterTableText(text, block.Table, story->Document(), sources);
  }
  // Adds the paragraphs behind the last table, or all of them when the story has no table.
  AddParagraphs(text, paragraphs, sources, std::nullopt);
  if (!text.HasContent()) return std::nullopt;
  return text;
}

}  // namespace marlune::convert
