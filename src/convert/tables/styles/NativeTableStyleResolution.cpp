#include "convert/tables/styles/NativeTableStyleResolution.h"

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleRunProperties.h"
#include "convert/tables/borders/NativeTableBorders.h"
#include "convert/tables/cells/NativeCellPaddings.h"
#include "convert/tables/layout/NativeTableMeasures.h"
#include "convert/tables/styles/NativeTableConditionalFormats.h"
#include "convert/tables/styles/NativeTableStyleChain.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableAlignmentResolver.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// The run members a style's w:rPr folds into, named as the shared fold
// expects them.
struct RunFold {
  std::optional<double> FontSize;
  std::optional<std::string> FontFamily;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<pdf::PdfUnderlineStyle> UnderlineStyle;
  std::optional<pdf::PdfStrikeStyle> StrikeStyle;
  std::optional<bool> Hidden;
  std::optional<bool> AllCaps;
  std::optional<std::string> Baseline;
  std::optional<std::string> ColorHex;
  std::optional<std::string> Highlight;
  std::optional<bool> SmallCaps;
  NativeLatinFontFamilies FontFamilies;
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;
};

std::optional<double> ReadDecimalMargin(pugi::xml_node margin) {
  return ConvertNativeTwipsToPoints(ox::Attribute(margin, w::wAttr));
}

std::optional<double> ReadShortMargin(pugi::xml_node margin) {
  const auto twips = word::WordTableCell::ParseMarginWidth(ox::Attribute(margin, w::wAttr));
  if (!twips || *twips < 0) return std::nullopt;
  return *twips / 20.0;
}

std::optional<std::int32_t> ReadBandSize(pugi::xml_node tableProperties, ox::QName kind) {
  const auto text = ox::Attribute(ox::FirstChild(tableProperties, kind), w::val);
  const auto value = text ? core::text::ParseInt64(*text) : std::nullopt;
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

void ReadParagraphSpacing(NativeTableStyleDefaults& record, pugi::xml_node spacing, const RunFold& run,
                          const NativeDocumentDefaults& documentDefaults) {
  const std::vector<std::optional<std::string>> families = {run.FontFamily, documentDefaults.FontFamily};
  const double single = ResolveNativeWordSingleLineHeight(nullptr, families);
  const std::optional<double> height = GetNativeStyleParagraphLineHeight(spacing, families);
  const std::optional<double> points = GetNativeStyleParagraphLineSpacingPoints(spacing);
  if (height || points) {
    record.ParagraphLineHeight = height;
    record.ParagraphLineSpacingPoints = points;
    const auto rule = ox::Attribute(spacing, w::lineRule);
    record.ParagraphLineSpacingRule = rule ? std::optional<std::string>(*rule) : std::nullopt;
  }
  const double fontSize = run.FontSize.value_or(documentDefaults.FontSize);
  double factor = single;
  if (points && fontSize > 0) {
    factor = ResolveNativeLineSpacingHeight(single, fontSize, record.ParagraphLineSpacingRule.value_or(""),
                                            *points);
  } else if (height) {
    factor = *height;
  } else if (record.ParagraphLineHeight) {
    factor = *record.ParagraphLineHeight;
  }
  if (auto before = GetNativeSpacingBeforePoints(spacing, factor, fontSize))
    record.ParagraphSpacingBefore = before;
  if (auto after = GetNativeSpacingAfterPoints(spacing, factor, fontSize))
    record.ParagraphSpacingAfter = after;
}

void ReadParagraphProperties(NativeTableStyleDefaults& record, pugi::xml_node properties, const RunFold& run,
                             const NativeDocumentDefaults& documentDefaults) {
  record.ParagraphSpacing = record.ParagraphSpacing.Merge(properties);
  record.ParagraphPagination = record.ParagraphPagination.Merge(properties);
  if (!properties) return;
  if (const pugi::xml_node indentation = ox::FirstChild(properties, w::ind)) {
    const auto points = [&](ox::QName name) {
      return ConvertNativeTwipsToPoints(ox::Attribute(indentation, name));
    };
    if (auto left = points(w::left)) record.ParagraphLeftIndent = left;
    if (auto right = points(w::right)) record.ParagraphRightIndent = right;
    if (auto hanging = points(w::hanging)) {
      record.ParagraphFirstLineIndent = -*hanging;
    } else if (auto firstLine = points(w::firstLine)) {
      record.ParagraphFirstLineIndent = firstLine;
    }
  }
  const pugi::xml_node spacing = ox::FirstChild(properties, w::spacing);
  record.LineSpacing = ReadNativeLineSpacing(spacing, ox::FirstChild(properties, w::textAlignment))
                           .Inherit(record.LineSpacing);
  if (spacing) ReadParagraphSpacing(record, spacing, run, documentDefaults);
  if (auto alignment = ox::Attribute(ox::FirstChild(properties, w::jc), w::val)) {
    record.ParagraphAlignment = std::string(*alignment);
  }
}

}  // namespace

bool UsesNativeConfiguredTableStyle(const WordPdfExportOptions* options) {
  return options != nullptr && options->PdfOptions() && options->PdfOptions()->HasExplicitDefaultTableStyle();
}

NativeTableStyleDefaultsPtr GetNativeTableStyleDefaults(const word::WordTable& table,
                                                        bool useConfiguredTypography,
                                                        const NativeDocumentDefaults& documentDefaults) {
  word::WordDocument& document = table.Document();
  const std::vector<pugi::xml_node>& chain =
      GetNativeTableStyleChain(&document, GetNativeTableStyleId(table.Element()));
  const bool rightToLeft =
      word::WordTableAlignmentResolver::IsRightToLeft(ox::FirstChild(table.Element(), w::tblPr));
  NativeTableStyleDefaults record = *NativeTableStyleDefaults::Empty();
  record.RightToLeft = rightToLeft;
  if (chain.empty()) {
    record.UseConfiguredTypography = useConfiguredTypography;
    return std::make_shared<const NativeTableStyleDefaults>(std::move(record));
  }
  record.RowBandSize = 1;
  record.ColumnBandSize = 1;
  RunFold run;
  std::optional<double> marginTop, marginBottom, marginLeft, marginRight;
  for (pugi::xml_node style : chain) {
    ApplyNativeStyleRunProperties(run, document, ox::FirstChild(style, w::rPr));
    const pugi::xml_node tableProperties = ox::FirstChild(style, w::tblPr);
    const pugi::xml_node cellProperties = ox::FirstChild(style, w::tcPr);
    if (auto size = ReadBandSize(tableProperties, w::tblStyleRowBandSize)) record.RowBandSize = *size;
    if (auto size = ReadBandSize(tableProperties, w::tblStyleColBandSize)) record.ColumnBandSize = *size;
    if (pugi::xml_node width = ox::FirstChild(tableProperties, ox::QName{"w:tblW"}))
      record.PreferredWidth = width;
    if (auto layout = ox::Attribute(ox::FirstChild(tableProperties, ox::QName{"w:tblLayout"}), w::type)) {
      record.Layout = std::string(*layout);
    }
    if (auto indent = GetNativeTableLeftIndent(ox::FirstChild(tableProperties, ox::QName{"w:tblInd"}))) {
      record.LeftIndent = indent;
    }
    const pugi::xml_node cellSpacing = ox::FirstChild(tableProperties, ox::QName{"w:tblCellSpacing"});
    if (auto spacing = GetNativeTableCellSpacing(cellSpacing)) {
      record.CellSpacing = spacing;
      record.SeparateCellBorders = ox::Attribute(cellSpacing, w::type) == "dxa";
    }
    if (auto alignment =
            word::WordTableAlignmentResolver::Read(ox::FirstChild(tableProperties, w::jc), rightToLeft)) {
      record.Alignment = std::move(alignment);
    }
    if (const pugi::xml_node margins = ox::FirstChild(tableProperties, ox::QName{"w:tblCellMar"})) {
      if (auto value = ReadDecimalMargin(ox::FirstChild(margins, w::top))) marginTop = value;
      if (auto value = ReadDecimalMargin(ox::FirstChild(margins, w::bottom))) marginBottom = value;
      if (auto value = ReadShortMargin(ox::FirstChild(margins, w::left))) marginLeft = value;
      if (auto value = ReadShortMargin(ox::FirstChild(margins, w::right))) marginRight = value;
    }
    pugi::xml_node shading = ox::FirstChild(cellProperties, w::shd);
    if (!shading) shading = ox::FirstChild(tableProperties, w::shd);
    if (shading) {
      record.CellFill =
          ParseNativeColor(word::WordRunFormatting::ResolveShadingFillColorHex(shading, document));
    }
    if (auto align = MapNativeNullableCellVerticalAlign(
            ox::Attribute(ox::FirstChild(cellProperties, ox::QName{"w:vAlign"}), w::val))) {
      record.CellVerticalAlignment = align;
    }
    if (const pugi::xml_node borders = ox::FirstChild(tableProperties, w::tblBorders)) {
      record.Borders = ResolveNativeTableBorderColors(borders, document);
      record.TableBorder = GetNativeUniformTableBorder(record.Borders);
    }
    ReadParagraphProperties(record, ox::FirstChild(style, w::pPr), run, documentDefaults);
  }

  NativeDocumentDefaults fontBase = documentDefaults;
  if (run.FontSize) fontBase.FontSize = *run.FontSize;
  if (run.FontFamily) fontBase.FontFamily = run.FontFamily;
  if (run.FontFamilies.Ascii || run.FontFamilies.HighAnsi) fontBase.FontFamilies = run.FontFamilies;
  const auto fonts = ResolveNativeConditionalFontDefaults(chain, document, fontBase);
  std::array<NativeTableConditionalStyleDefaults, 8> formats;
  for (pugi::xml_node style : chain) {
    for (std::size_t t = 0; t < formats.size(); ++t) {
      formats[t] = GetNativeTableConditionalStyleDefaults(style, kNativeConditionalFormatTypes[t], formats[t],
                                                          fonts[t], document);
    }
  }
  NativeTableConditionalStyle* targets[] = {&record.FirstRowStyle,        &record.LastRowStyle,
                                            &record.FirstColumnStyle,     &record.LastColumnStyle,
                                            &record.Band1HorizontalStyle, &record.Band1VerticalStyle,
                                            &record.Band2HorizontalStyle, &record.Band2VerticalStyle};
  for (std::size_t t = 0; t < formats.size(); ++t) {
    if (!(formats[t] == NativeTableConditionalStyleDefaults::Empty())) {
      *targets[t] = NativeTableConditionalStyle(std::move(formats[t]));
    }
  }

  if (marginTop || marginBottom || marginLeft || marginRight) {
    auto padding = std::make_shared<pdf::PdfCellPadding>();
    const auto length = [](const std::optional<double>& points) -> std::optional<core::OfficeLength> {
      if (!points) return std::nullopt;
      return core::OfficeLength::FromPoints(*points);
    };
    padding->SetTop(length(marginTop));
    padding->SetBottom(length(marginBottom));
    padding->SetLeft(length(marginLeft));
    padding->SetRight(length(marginRight));
    record.CellPadding = std::move(padding);
  }
  NativeTableRunStyleDefaults runStyle;
  runStyle.FontSize = run.FontSize;
  runStyle.FontFamily = run.FontFamily;
  runStyle.Bold = run.Bold;
  runStyle.Italic = run.Italic;
  runStyle.UnderlineStyle = run.UnderlineStyle;
  runStyle.StrikeStyle = run.StrikeStyle;
  runStyle.AllCaps = run.AllCaps;
  runStyle.Baseline = run.Baseline;
  runStyle.ColorHex = run.ColorHex;
  runStyle.Highlight = run.Highlight;
  runStyle.SmallCaps = run.SmallCaps;
  runStyle.FontFamilies = run.FontFamilies;
  runStyle.ComplexScript = run.ComplexScript;
  runStyle.TextSpacing = run.TextSpacing;
  record.RunStyle = NativeTableRunStyle(std::move(runStyle));
  return std::make_shared<const NativeTableStyleDefaults>(std::move(record));
}

}  // namespace marlune::convert
