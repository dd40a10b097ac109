/*
 * Renders a section of two or more columns as one Columns block on a page and works out the room
 * its section mark takes below them. Count, gap, balancing, separator and column widths are
 * gathered into options first. The section body is then walked inside the block's callback and
 * written through a spacing-collapsing flow on top of the column flow. The layout mode steers the
 * balancing: the compatibility setting against balanced columns is consulted only outside the
 * modern layout.
 */
#include "convert/columns/NativeSectionColumns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "convert/NativeUnits.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/columns/NativePdfColumnFlow.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/WordElement.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace {

// Points between columns when the section declares no space or a negative one.
constexpr double kDefaultColumnSpace = 36;
// Width in points of the black line set when the section has a column separator.
constexpr double kSeparatorWidth = 0.5;

pdf::PdfMultiColumnOptionsPtr CreateColumnOptions(const word::WordSection& section, std::int32_t count,
                                                  double space, bool balance, bool modern,
                                                  double markHeight) {
  auto options = std::make_shared<pdf::PdfMultiColumnOptions>();
  options->SetColumnCount(count);
  options->SetGap(ConvertNativePointsToLength(space));
  options->BalanceLastPage = balance;
  // One flag sets all three switches: the modern layout turns keep-with-next and table rows on and
  // keep-together lines off, the older layout the reverse.
  options->BalanceKeepTogetherLines = !modern;
  options->BalanceKeepWithNext = modern;
  options->BalanceTableRows = modern;
  options->SetFinalColumnSpacingAfter(ConvertNativePointsToLength(markHeight));
  if (section.HasColumnSeparator()) {
    options->SeparatorColor = core::OfficeColor(0, 0, 0, 255);
    options->SetSeparatorWidth(ConvertNativePointsToLength(kSeparatorWidth));
  }
  const std::vector<word::WordSectionColumn> definitions = section.ColumnDefinitions();
  // Without definitions the count and gap above describe equal columns. With them each column
  // brings its own fixed width and the space after it, 0 when absent.
  if (!definitions.empty()) {
    std::vector<pdf::PdfFlowColumnPtr> columns;
    for (const word::WordSectionColumn& column : definitions)
      columns.push_back(std::make_shared<pdf::PdfFlowColumn>(
          pdf::PdfColumnWidth::Fixed(column.Width), column.SpaceAfter.value_or(core::OfficeLength())));
    options->SetColumnDefinitions(&columns);
  }
  return options;
}

}  // namespace

double GetNativeColumnSectionMarkHeight(const word::WordSection& section, const NativeElementList& elements,
                                        bool followedBySection, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap) {
  // The size test also guards the access to the second-last element below.
  if (!followedBySection || !UsesModernNativeWordLayout(section.Document()) || elements.size() < 2) return 0;
  const word::WordElement& last = *elements.back();
  if (last.Kind() != word::WordElementKind::Paragraph ||
      elements[elements.size() - 2]->Kind() != word::WordElementKind::Table)
    return 0;
  // The kind test above is what makes this cast valid.
  const auto& facade = static_cast<const word::WordParagraph&>(last);
  // A last paragraph that holds more than the section mark reserves nothing.
  if (!word::WordParagraph::IsSectionMarkOnly(facade.Paragraph())) return 0;
  // Built from the paragraph node alone, so no run of the listed facade plays a part in the
  // measures.
  const word::WordParagraph paragraph(facade.Document(), facade.Paragraph());
  const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap);
  const NativeLineSpacing spacing =
      ResolveNativeParagraphLineSpacing(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
  const double ratio = spacing.Resolve(style.Metrics.SingleLineHeight, style.Metrics.LayoutFontSize)
                           .value_or(defaults.ParagraphLineHeight);
  // The ratio scales the font size: 1.2 at 10 points gives a line of 12, and with 0 before and 8
  // after the result is 20.
  double line = ratio * style.Metrics.LayoutFontSize;
  // Only the line part falls back to 0 when it is NaN, infinite or negative; the spacings below
  // are still added.
  if (!std::isfinite(line) || line < 0) line = 0;
  // An explicit spacing of 0 is kept; the document default applies only when the style has none.
  const auto& after = style.Style->SpacingAfter();
  return style.Style->SpacingBefore().ToPoints() + line +
         (after ? after->ToPoints() : defaults.ParagraphSpacingAfter);
}

bool TryRenderNativeSectionColumns(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                   const NativeElementList& elements, WordPdfExportOptions& options,
                                   const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                   bool followedBySection, const NativeListMarkerLookup* listMarkers) {
  // An absent count means one column, so such a section is declined before any options are built.
  const std::int32_t count = section.ColumnCount().value_or(1);
  if (count < 2) return false;
  const auto declaredSpace = section.ColumnsSpace();
  // A declared space of 0 is kept, so columns may touch.
  const double space =
      declaredSpace && declaredSpace->Emu() >= 0 ? declaredSpace->ToPoints() : kDefaultColumnSpace;
  word::WordDocument& document = section.Document();
  const bool modern = UsesModernNativeWordLayout(document);
  const bool doNotBalance = !modern && document.CompatibilitySettings().DoNotBalanceTextColumns();
  const double markHeight =
      GetNativeColumnSectionMarkHeight(section, elements, followedBySection, defaults, fontMap);
  const pdf::PdfMultiColumnOptionsPtr columns =
      CreateColumnOptions(section, count, space, followedBySection && !doNotBalance, modern, markHeight);

  const pdf::PdfPageSize pageSize = GetNativePageSize(section, options);
  const pdf::PdfPageMargins margins = GetNativeMargins(section, options, 0, 0);
  // The lower bound of 1 point keeps the content width positive when the margins take up the whole
  // page.
  const double contentWidth =
      std::max(1.0, pageSize.Width().ToPoints() - margins.Left().ToPoints() - margins.Right().ToPoints());
  const auto& definitions = columns->ColumnDefinitions();
  // Equal columns share what the gaps leave: 468 points with two columns and a space of 36 give
  // (468 - 36) / 2 = 216. The walk below uses this one width throughout, even where defined
  // columns differ.
  const double firstWidth = !definitions.empty() ? definitions.front()->Width().Value()
                                                 : (contentWidth - (count - 1) * space) / count;

  // Both lambdas capture locals such as pageSize and firstWidth by reference, so they have to run
  // before this function returns.
  page.Content([&](pdf::PdfContentBuilder& content) {
    content.Document().Columns(
        [&](pdf::PdfContentBuilder& column) {
          // The column's builder is available only in this callback, so the flows are made here.
          // The walk sees only the collapsing flow, which lets it handle the spacing before it
          // reaches the column.
          NativeSpacingCollapseFlow flow(std::make_shared<NativePdfColumnFlow>(column, pageSize));
          WalkNativeSectionBody(flow, section, elements, &options, firstWidth, defaults, fontMap,
                                listMarkers);
        },
        columns);
  });
  return true;
}

}  // namespace marlune::convert
