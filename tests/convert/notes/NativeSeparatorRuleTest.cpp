/*
 * Checks the inline rule that is drawn as a footnote separator, derived from a metric run and the
 * font registered in the PDF options. A helper builds the metric run with chosen decorations, the
 * rule is created from it, and another helper digs the rule out of the resulting run. Bands,
 * colours and maximum width are then compared with values worked out for one known font. The
 * numbering is shared by all calls and leads to the export options where warnings are counted, so
 * the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/WordPdfExportOptions.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

// The rule may sit directly in the run or inside an inline box that names it as its source. A null
// run, a run with no inline element or another kind of element gives null. The result is a bare
// pointer, so callers keep the run in a variable while they read the rule.
const pdf::PdfInlineRule* RuleOf(const pdf::PdfTextRunPtr& run) {
  const auto* element = run ? run->InlineElement().get() : nullptr;
  if (const auto* box = dynamic_cast<const pdf::PdfInlineBox*>(element)) return box->SourceRule().get();
  return dynamic_cast<const pdf::PdfInlineRule*>(element);
}

// The underline and strike flags are derived from the styles, so flag and style cannot disagree.
// Blue text and red decorations let a test see which colour a band took.
pdf::PdfTextRunPtr Metric(pdf::PdfUnderlineStyle underline,
                          pdf::PdfStrikeStyle strike = pdf::PdfStrikeStyle::None) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = u" ";
  parameters.fontSize = core::OfficeLength::FromPoints(10);
  parameters.underline = underline != pdf::PdfUnderlineStyle::None;
  parameters.underlineStyle = underline;
  parameters.strike = strike != pdf::PdfStrikeStyle::None;
  parameters.strikeStyle = strike;
  parameters.color = core::OfficeColor(0, 0, 255);
  parameters.decorationColor = core::OfficeColor(255, 0, 0);
  return pdf::PdfTextRun::Create(parameters);
}

TEST(NativeSeparatorRule, TheRuleLiesInTheFontsStrikeBandWithAnUnderlineBandWhenSingle) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  // The expected numbers come from this font's metrics, so another font could not serve and the
  // test is skipped without it.
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  pdf::PdfCreateOptions options;
  options.RegisterFontFamily(pdf::PdfStandardFont::Helvetica, sans);
  auto document = word::fixture::LoadBody("<w:p/>");
  WordPdfExportOptions exportOptions;
  NativeNoteNumbering numbering(*document, &exportOptions);
  // Counts one warning code. Each comparison adds 1 or 0, so other warnings do not disturb the
  // result.
  const auto decorationWarnings = [&] {
    int count = 0;
    for (const auto& warning : exportOptions.ExportWarnings)
      count += warning.Code() == "native-footnote-separator-decoration-omitted";
    return count;
  };

  // Liberation Sans at 10 pt, 83 grid steps of 0.12 pt per em: strike-out 2.52 pt up
  // and 0.48 pt thick, underline 0.36 pt down and 0.72 pt thick.
  const pdf::PdfTextRunPtr plain = CreateNativeFootnoteSeparatorRule(
      Metric(pdf::PdfUnderlineStyle::None), NativeSeparatorRuleWidth::Fixed, &options, &numbering);
  const pdf::PdfInlineRule* rule = RuleOf(plain);
  ASSERT_NE(rule, nullptr);
  ASSERT_EQ(rule->Bands().size(), 1u);
  // The values are whole grid steps: 4 x 0.12 = 0.48 thick, with the top at 21 x 0.12 = 2.52. The
  // offset names the lower edge, so it is 2.52 - 0.48 = 2.04.
  EXPECT_NEAR(rule->Bands()[0].Thickness, 0.48, 1e-9);
  EXPECT_NEAR(rule->Bands()[0].BaselineOffset, 2.52 - 0.48, 1e-9);
  EXPECT_EQ(rule->Bands()[0].Color, core::OfficeColor(0, 0, 255));
  ASSERT_TRUE(rule->MaximumWidth());
  // The fixed width is 2 inches, 2 x 72 = 144 pt. The text-width rule further down sets no
  // maximum.
  EXPECT_NEAR(rule->MaximumWidth()->ToPoints(), 144, 1e-6);

  const pdf::PdfTextRunPtr underlinedRun = CreateNativeFootnoteSeparatorRule(
      Metric(pdf::PdfUnderlineStyle::Single), NativeSeparatorRuleWidth::TextWidth, &options, &numbering);
  const pdf::PdfInlineRule* underlined = RuleOf(underlinedRun);
  ASSERT_NE(underlined, nullptr);
  ASSERT_EQ(underlined->Bands().size(), 2u);
  // The strike band comes first in the text colour, the underline second in the decoration colour.
  // Its lower edge is -0.36 - 0.72 = -1.08, below the baseline and therefore negative.
  EXPECT_EQ(underlined->Bands()[1].Color, core::OfficeColor(255, 0, 0));
  EXPECT_NEAR(underlined->Bands()[1].BaselineOffset, -0.36 - 0.72, 1e-9);
  EXPECT_FALSE(underlined->MaximumWidth());
  EXPECT_EQ(decorationWarnings(), 0);

  // A double underline or a double strike keeps one band, reported once.
  for (const auto& metric : {Metric(pdf::PdfUnderlineStyle::Double),
                             Metric(pdf::PdfUnderlineStyle::None, pdf::PdfStrikeStyle::Double)}) {
    const pdf::PdfTextRunPtr singleRun =
        CreateNativeFootnoteSeparatorRule(metric, NativeSeparatorRuleWidth::Fixed, &options, &numbering);
    const pdf::PdfInlineRule* single = RuleOf(singleRun);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Bands().size(), 1u);
  }
  // Both metrics above lose a decoration, but they share one numbering, so the count goes from 0
  // to 1 and not to 2.
  EXPECT_EQ(decorationWarnings(), 1);

  // No strike band to draw in: no rule.
  EXPECT_FALSE(CreateNativeFootnoteSeparatorRule(Metric(pdf::PdfUnderlineStyle::None),
                                                 NativeSeparatorRuleWidth::Fixed, nullptr, &numbering));
  // Options without a registered font family end the same way as null options.
  pdf::PdfCreateOptions standard;
  EXPECT_FALSE(CreateNativeFootnoteSeparatorRule(Metric(pdf::PdfUnderlineStyle::None),
                                                 NativeSeparatorRuleWidth::Fixed, &standard, &numbering));
}

}  // namespace
}  // namespace marlune::convert
