/*
 * Resolves a cell paragraph's alignment, indents, font size and spacing by asking one formatting
 * layer after another until one has a value. The order runs from the paragraph itself through its
 * style chain to the cell's table style, and for size and spacing on to the document defaults.
 * Spacing before and after share one routine, which works out font metrics only when the
 * paragraph's own XML gives spacing in lines. The public spacing functions differ only in who
 * looks up the style defaults and the grid pitch.
 */
#include "convert/tables/cells/NativeCellParagraphMetrics.h"

#include <algorithm>
#include <cmath>

#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/paragraphs/NativeParagraphDirection.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Presence decides, not size: a direct 0 beats a style's 36. With no direct or style value a table
// indent of 7.2 is used, and with none at all the result is 0.
double Points(const std::optional<core::OfficeLength>& direct, const std::optional<double>& style,
              const std::optional<double>& table) {
  if (direct) return direct->ToPoints();
  return style.value_or(table.value_or(0));
}

// The line height factor that spacing given in lines counts with: the
// paragraph's own line spacing over its style chain's and the document's,
// at its fonts' single-line ratio without the table style's fonts, and the
// larger of its largest size with the table style's run formatting and
// its declared cell size.
struct LineBasis {
  double LineHeight = 0;
  double FontSize = 0;
};

// Measures the paragraph's runs twice, each time with its own style cache, because the table style
// must count for the font size but not for the single-line ratio.
LineBasis ResolveLineBasis(const word::WordParagraph& paragraph, const NativeTableStyleDefaults& cellStyle,
                           const NativeFontMap* fontMap, const NativeDocumentDefaults& defaults) {
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  const std::vector<word::WordParagraph> runs = GetNativeRunningContentRuns(paragraph, defaults);
  // The table's run style goes into a local copy, so the caller's defaults stay free of it for the
  // second measurement. The copy points into cellStyle, whose RunStyle must be set.
  NativeDocumentDefaults tableDefaults = defaults;
  tableDefaults.TableRunStyle = &*cellStyle.RunStyle;
  NativeRunStyleCache tableStyles(paragraph, tableDefaults, fontMap);
  const double effective =
      ResolveNativeParagraphFontMetrics(paragraph, runs, tableDefaults, fontMap, tableStyles)
          .EffectiveFontSize;
  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  const double single =
      ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, fontMap, styles).SingleLineHeight;
  LineBasis basis;
  // The larger size wins: runs measured at 10 with a declared size of 12 give 12.
  basis.FontSize =
      std::max(effective, ResolveNativeTableCellParagraphFontSize(paragraph, cellStyle, sd, defaults));
  // FontSize has to be set before this, since the line spacing is resolved against it. When that
  // yields nothing, the document's line height is used.
  basis.LineHeight = ResolveNativeParagraphLineSpacing(paragraph, defaults, sd)
                         .Resolve(single, basis.FontSize)
                         .value_or(defaults.ParagraphLineHeight);
  return basis;
}

// Each step below runs only while value is still empty, so the order of the blocks is the order of
// precedence. The before flag picks the matching side at every step.
double CellParagraphSpacing(const word::WordParagraph& paragraph, const NativeTableStyleDefaults& cellStyle,
                            const NativeFontMap* fontMap, const NativeDocumentDefaults& defaults,
                            const NativeParagraphStyleDefaults& sd, std::optional<double> sectionPitch,
                            bool before) {
  const auto [linesBefore, linesAfter] =
      ResolveNativeParagraphSpacingInLines(paragraph, &cellStyle, defaults, sd, sectionPitch);
  // Spacing given in lines comes first and so hides a direct distance on the same paragraph.
  std::optional<double> value = before ? linesBefore : linesAfter;
  if (!value) {
    if (const auto direct = before ? paragraph.LineSpacingBefore() : paragraph.LineSpacingAfter())
      value = direct->ToPoints();
  }
  if (!value) {
    const pugi::xml_node spacing = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::spacing);
    // Only a value in lines reads the line basis, which costs a look at
    // every run.
    const bool inLines =
        ox::Attribute(spacing, before ? ox::QName{"w:beforeLines"} : ox::QName{"w:afterLines"}).has_value();
    // Without a lines attribute the basis is left at zeros and only a plain distance is expected
    // from the XML.
    const LineBasis basis = inLines ? ResolveLineBasis(paragraph, cellStyle, fontMap, defaults) : LineBasis{};
    value = before ? GetNativeSpacingBeforePoints(spacing, basis.LineHeight, basis.FontSize)
                   : GetNativeSpacingAfterPoints(spacing, basis.LineHeight, basis.FontSize);
  }
  if (!value) value = before ? sd.SpacingBefore : sd.SpacingAfter;
  if (!value) value = before ? cellStyle.ParagraphSpacingBefore : cellStyle.ParagraphSpacingAfter;
  if (!value) {
    // A default distance counts only if the document declares it: 8 in ParagraphSpacingAfter with
    // the declared flag off still ends as 0.
    if (before ? defaults.ParagraphSpacingBeforeDeclared : defaults.ParagraphSpacingAfterDeclared)
      value = before ? defaults.ParagraphSpacingBefore : defaults.ParagraphSpacingAfter;
  }
  // Clamping waits until the end, so a bad value does not fall through to a lower layer: a direct
  // -6 over a style's 8 gives 0, not 8.
  return value && *value > 0 && std::isfinite(*value) ? *value : 0.0;
}

}  // namespace

std::optional<std::string> ResolveNativeTableCellParagraphJustification(
    const word::WordParagraph& paragraph, const NativeTableStyleDefaults& cellStyle) {
  if (auto own = ResolveNativeParagraphJustification(paragraph)) return own;
  return cellStyle.ParagraphAlignment;
}

// Uses the same justification lookup as the text, so an object also follows an alignment that only
// the table style sets.
pdf::PdfAlign ResolveNativeTableCellObjectAlign(const word::WordParagraph& paragraph,
                                                const NativeTableStyleDefaults& cellStyle) {
  return MapNativeParagraphAlign(false, ResolveNativeTableCellParagraphJustification(paragraph, cellStyle),
                                 IsNativeParagraphRightToLeft(paragraph));
}

NativeTableCellParagraphIndentation ResolveNativeTableCellParagraphIndentation(
    const word::WordParagraph& paragraph, bool isListItem, const NativeTableStyleDefaults& cellStyle) {
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  NativeTableCellParagraphIndentation indents;
  indents.Left = Points(paragraph.IndentationBefore(), sd.LeftIndent, cellStyle.ParagraphLeftIndent);
  indents.Right = Points(paragraph.IndentationAfter(), sd.RightIndent, cellStyle.ParagraphRightIndent);
  indents.FirstLine =
      Points(paragraph.IndentationFirstLine(), sd.FirstLineIndent, cellStyle.ParagraphFirstLineIndent);
  // The list lookup takes the left indent resolved above as input, so it must follow it. It
  // replaces the left and first-line indents but leaves the right one alone, and without list
  // information all three stay as they are.
  if (isListItem) {
    if (const auto list = ResolveNativeListIndents(paragraph, indents.Left)) {
      indents.Left = list->Left;
      indents.FirstLine = list->FirstLine;
    }
  }
  // Runs after the list step so that the list's indents are checked too.
  indents.Left = NormalizeNativeTableCellIndent(indents.Left);
  indents.Right = NormalizeNativeTableCellIndent(indents.Right);
  indents.FirstLine = NormalizeNativeTableCellIndent(indents.FirstLine);
  // Comes last to override both a first-line indent and the list level's: a hanging indent of 18
  // gives -18.
  if (const auto hanging = paragraph.IndentationHanging()) indents.FirstLine = -hanging->ToPoints();
  return indents;
}

// Negative values pass unchanged, as a hanging first line needs them.
double NormalizeNativeTableCellIndent(double value) {
  return std::isfinite(value) ? value : 0.0;
}

double ResolveNativeTableCellParagraphFontSize(const word::WordParagraph& paragraph,
                                               const NativeTableStyleDefaults& cellStyle,
                                               const NativeParagraphStyleDefaults& styleDefaults,
                                               const NativeDocumentDefaults& defaults) {
  // An own size of 0 or less counts as missing and the next layer is asked.
  if (const auto own = paragraph.NativeFontSizePoints(); own && *own > 0) return *own;
  if (styleDefaults.FontSize) return *styleDefaults.FontSize;
  return cellStyle.RunStyle->FontSize.value_or(defaults.FontSize);
}

// Looks up the style defaults and grid pitch on each call; a caller that needs both sides can read
// them once and use the longer overloads.
double GetNativeCellParagraphSpacingBefore(const word::WordParagraph& paragraph,
                                           const NativeTableStyleDefaults& cellStyle,
                                           const NativeFontMap* fontMap,
                                           const NativeDocumentDefaults& defaults) {
  return CellParagraphSpacing(paragraph, cellStyle, fontMap, defaults,
                              GetNativeParagraphStyleDefaults(paragraph),
                              GetNativeSectionLineGridPitch(paragraph, defaults.NoteContentSection), true);
}

double GetNativeCellParagraphSpacingAfter(const word::WordParagraph& paragraph,
                                          const NativeTableStyleDefaults& cellStyle,
                                          const NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults) {
  return CellParagraphSpacing(paragraph, cellStyle, fontMap, defaults,
                              GetNativeParagraphStyleDefaults(paragraph),
                              GetNativeSectionLineGridPitch(paragraph, defaults.NoteContentSection), false);
}

// Both extra arguments must belong to this paragraph, or the result will differ from that of the
// shorter overload.
double GetNativeCellParagraphSpacingBefore(const word::WordParagraph& paragraph,
                                           const NativeTableStyleDefaults& cellStyle,
                                           const NativeFontMap* fontMap,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeParagraphStyleDefaults& styleDefaults,
                                           std::optional<double> sectionPitch) {
  return CellParagraphSpacing(paragraph, cellStyle, fontMap, defaults, styleDefaults, sectionPitch, true);
}

double GetNativeCellParagraphSpacingAfter(const word::WordParagraph& paragraph,
                                          const NativeTableStyleDefaults& cellStyle,
                                          const NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults,
                                          const NativeParagraphStyleDefaults& styleDefaults,
                                          std::optional<double> sectionPitch) {
  return CellParagraphSpacing(paragraph, cellStyle, fontMap, defaults, styleDefaults, sectionPitch, false);
}

}  // namespace marlune::convert
