/*
 * Folds the w:tblStylePr formats of table styles into flat records, in two independent passes.
 * ResolveNativeConditionalFontDefaults walks a whole chain and yields one set of font defaults per
 * format type. GetNativeTableConditionalStyleDefaults takes a single style and type and merges
 * cell, run and paragraph properties over the record passed in, so a chain is folded by feeding
 * each result into the next call. In both, what comes later wins, which is why styles have to
 * arrive root first. The paragraph merge also needs font defaults, because line heights are worked
 * out as multiples of a font size.
 */
#include "convert/tables/styles/NativeTableConditionalFormats.h"

#include "convert/NativeColor.h"
#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/fonts/NativeFontDecorations.h"
#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "convert/tables/borders/NativeTableBorders.h"
#include "convert/tables/cells/NativeCellPaddings.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// The match is exact and case-sensitive; a format without w:type matches no type, since an absent
// attribute equals no text.
bool IsOfType(pugi::xml_node format, std::string_view type) {
  return ox::Attribute(format, w::type) == type;
}

// Only what the element declares is written, so an absent child keeps the value merged from a more
// basic level.
void MergeCellPart(NativeTableConditionalStyleDefaults& cur, pugi::xml_node cellProperties,
                   word::WordDocument& document) {
  if (!cellProperties) return;
  if (const pugi::xml_node shading = ox::FirstChild(cellProperties, w::shd)) {
    // A shading that resolves to no colour leaves the inherited fill in place, unlike w:color in
    // MergeRunPart, which then clears the inherited colour.
    if (auto fill =
            ParseNativeColor(word::WordRunFormatting::ResolveShadingFillColorHex(shading, document))) {
      cur.CellFill = fill;
    }
  }
  if (const pugi::xml_node borders = ox::FirstChild(cellProperties, w::tcBorders)) {
    // Borders are replaced as one element, not edge by edge: if the base declares top and bottom
    // and this level only top, the base's bottom is gone. Margins below are combined with the
    // inherited ones instead.
    cur.CellBorders = ResolveNativeTableBorderColors(borders, document);
  }
  cur.CellPadding = MergeNativeCellPadding(
      cur.CellPadding,
      CreateNativeConditionalTableCellPadding(ox::FirstChild(cellProperties, ox::QName{"w:tcMar"})));
  if (auto align = MapNativeNullableCellVerticalAlign(
          ox::Attribute(ox::FirstChild(cellProperties, ox::QName{"w:vAlign"}), w::val))) {
    cur.CellVerticalAlignment = align;
  }
}

void MergeRunPart(NativeTableConditionalStyleDefaults& cur, pugi::xml_node runProperties,
                  word::WordDocument& document) {
  // These two merges stand before the null check, so they also run with an empty node when the
  // format has no w:rPr.
  cur.ComplexScript = cur.ComplexScript.Merge(runProperties);
  cur.TextSpacing = cur.TextSpacing.Merge(runProperties);
  if (!runProperties) return;
  if (const pugi::xml_node fonts = ox::FirstChild(runProperties, w::rFonts)) {
    const NativeLatinFontFamilies families = GetNativeRunFontFamilies(document, fonts);
    if (families.Ascii) cur.FontFamilies.Ascii = families.Ascii;
    if (families.HighAnsi) cur.FontFamilies.HighAnsi = families.HighAnsi;
  }
  // The family follows the merged pair, so a level that names only its
  // high-ANSI font keeps the ASCII font a more basic level named.
  if (const auto& primary = cur.FontFamilies.Primary()) cur.FontFamily = primary;
  if (const pugi::xml_node color = ox::FirstChild(runProperties, w::color)) {
    // Assigned even when no colour comes out, which drops the inherited one. TextColorDeclared
    // then tells "declared without a colour" from "not declared at all"; both leave TextColor
    // empty.
    cur.TextColor = ParseNativeColor(word::WordRunFormatting::ResolveColorHex(color, document));
    cur.TextColorDeclared = true;
  }
  if (auto size = GetNativeStyleFontSize(runProperties)) cur.FontSize = size;
  // Three states count here: a missing element keeps the inherited value, while an explicit off is
  // a value and overrides an inherited on.
  const auto onOff = [&](std::optional<bool>& member, ox::QName kind) {
    if (auto value = ReadNativeOnOff(ox::FirstChild(runProperties, kind))) member = value;
  };
  onOff(cur.Bold, ox::QName{"w:b"});
  onOff(cur.Italic, ox::QName{"w:i"});
  onOff(cur.AllCaps, w::caps);
  onOff(cur.SmallCaps, w::smallCaps);
  if (auto underline = MapNativeUnderlineStyle(ox::FirstChild(runProperties, w::u)))
    cur.UnderlineStyle = underline;
  if (auto strike = MapNativeStrikeStyle(runProperties)) cur.StrikeStyle = strike;
  if (auto baseline = ox::Attribute(ox::FirstChild(runProperties, w::vertAlign), w::val)) {
    cur.Baseline = std::string(*baseline);
  }
  if (auto highlight = word::WordRunFormatting::ReadRunHighlight(runProperties)) cur.Highlight = highlight;
}

void MergeParagraphPart(NativeTableConditionalStyleDefaults& cur, pugi::xml_node paragraphProperties,
                        const NativeDocumentDefaults& fontDefaults) {
  cur.ParagraphSpacing = cur.ParagraphSpacing.Merge(paragraphProperties);
  cur.ParagraphPagination = cur.ParagraphPagination.Merge(paragraphProperties);
  if (!paragraphProperties) return;
  if (const pugi::xml_node indentation = ox::FirstChild(paragraphProperties, w::ind)) {
    // Twips are twentieths of a point, so w:left="720" becomes 36. An absent attribute gives none,
    // and the inherited indent stays.
    const auto points = [&](ox::QName name) {
      return ConvertNativeTwipsToPoints(ox::Attribute(indentation, name));
    };
    if (auto left = points(w::left)) cur.ParagraphLeftIndent = left;
    if (auto right = points(w::right)) cur.ParagraphRightIndent = right;
    // Hanging wins when both attributes are present. It is stored negated in the same member as a
    // first-line indent: w:hanging="360" is 18 points and gives -18.
    if (auto hanging = points(w::hanging)) {
      cur.ParagraphFirstLineIndent = -*hanging;
    } else if (auto firstLine = points(w::firstLine)) {
      cur.ParagraphFirstLineIndent = firstLine;
    }
  }
  const pugi::xml_node spacing = ox::FirstChild(paragraphProperties, w::spacing);
  if (spacing) {
    const std::vector<std::optional<std::string>> families = {fontDefaults.FontFamily};
    const double single = ResolveNativeWordSingleLineHeight(nullptr, families);
    const double size = fontDefaults.FontSize;
    const std::optional<double> height = GetNativeStyleParagraphLineHeight(spacing, families);
    const std::optional<double> points = GetNativeStyleParagraphLineSpacingPoints(spacing);
    std::optional<std::string> rule;
    // A w:spacing that sets only the space before or after has no line value, so its rule is
    // ignored and the inherited rule stays.
    if (height || points) {
      if (auto text = ox::Attribute(spacing, w::lineRule)) rule = std::string(*text);
    }
    if (rule) cur.ParagraphLineSpacingRule = rule;
    // The ratio is the line height as a multiple of the font size. It comes from this level's
    // points, else this level's factor, else the inherited factor, else the font's single height.
    // With an inherited factor of 1.5 and no line value here it is 1.5. Points need a positive
    // font size to be expressed as a ratio, hence the guard.
    double ratio = single;
    if (points && size > 0) {
      ratio = ResolveNativeLineSpacingHeight(single, size, rule.value_or(""), *points);
    } else if (height) {
      ratio = *height;
    } else if (cur.ParagraphLineHeight) {
      ratio = *cur.ParagraphLineHeight;
    }
    if (auto before = GetNativeSpacingBeforePoints(spacing, ratio, size)) cur.ParagraphSpacingBefore = before;
    if (auto after = GetNativeSpacingAfterPoints(spacing, ratio, size)) cur.ParagraphSpacingAfter = after;
    if (height) cur.ParagraphLineHeight = height;
    if (points) cur.ParagraphLineSpacingPoints = points;
  }
  if (auto alignment = ox::Attribute(ox::FirstChild(paragraphProperties, w::jc), w::val)) {
    cur.ParagraphAlignment = std::string(*alignment);
  }
  // Outside the block above because w:textAlignment can stand without w:spacing. The level's own
  // values come first and inherit from those merged so far.
  cur.LineSpacing = ReadNativeLineSpacing(spacing, ox::FirstChild(paragraphProperties, w::textAlignment))
                        .Inherit(cur.LineSpacing);
}

}  // namespace

// Entry t belongs to kNativeConditionalFormatTypes[t], so callers index both alike. With defaults
// of 11 points, a root whose firstRow says 12 and a derived style whose firstRow says 14, entry 0
// ends at 14 and the types without a format stay at 11. An empty chain gives eight copies of the
// defaults.
std::array<NativeDocumentDefaults, 8> ResolveNativeConditionalFontDefaults(
    const std::vector<pugi::xml_node>& chain, word::WordDocument& document,
    const NativeDocumentDefaults& defaults) {
  std::array<NativeDocumentDefaults, 8> result;
  for (std::size_t t = 0; t < kNativeConditionalFormatTypes.size(); ++t) {
    NativeDocumentDefaults entry = defaults;
    for (pugi::xml_node style : chain) {
      for (pugi::xml_node format : ox::ElementChildren(style, w::tblStylePr)) {
        if (!IsOfType(format, kNativeConditionalFormatTypes[t])) continue;
        const pugi::xml_node runProperties = ox::FirstChild(format, w::rPr);
        const NativeLatinFontFamilies families =
            GetNativeRunFontFamilies(document, ox::FirstChild(runProperties, w::rFonts));
        if (families.Ascii) entry.FontFamilies.Ascii = families.Ascii;
        if (families.HighAnsi) entry.FontFamilies.HighAnsi = families.HighAnsi;
        if (auto size = GetNativeStyleFontSize(runProperties)) entry.FontSize = *size;
        // Runs for each matching format, even one without w:rFonts, so FontFamily is brought in
        // line with the merged pair.
        if (const auto& primary = entry.FontFamilies.Primary()) entry.FontFamily = primary;
      }
    }
    result[t] = std::move(entry);
  }
  return result;
}

// Works on a copy, so the caller's record is untouched. The three parts write separate members and
// could run in any order. The paragraph part measures with fontDefaults, not with the font size
// just merged into the copy.
NativeTableConditionalStyleDefaults GetNativeTableConditionalStyleDefaults(
    pugi::xml_node style, std::string_view type, const NativeTableConditionalStyleDefaults& current,
    const NativeDocumentDefaults& fontDefaults, word::WordDocument& document) {
  NativeTableConditionalStyleDefaults cur = current;
  for (pugi::xml_node format : ox::ElementChildren(style, w::tblStylePr)) {
    if (!IsOfType(format, type)) continue;
    MergeCellPart(cur, ox::FirstChild(format, w::tcPr), document);
    MergeRunPart(cur, ox::FirstChild(format, w::rPr), document);
    MergeParagraphPart(cur, ox::FirstChild(format, w::pPr), fontDefaults);
  }
  return cur;
}

}  // namespace marlune::convert
