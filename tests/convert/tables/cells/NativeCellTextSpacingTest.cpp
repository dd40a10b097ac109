// The table style's text spacing and complex-script size in its cells' runs,
// below direct formatting and the paragraph's style.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::BuildTable;
using testing::Table;

// Word 2013 layout, where OpenType features such as ligatures are on.
std::unique_ptr<word::WordDocument> Load(const std::string& body, const std::string& styles) {
  using word::fixture::kW;
  // The styles part carries the table style under test. The settings part sets compatibility mode
  // 15, on which the ligatures case relies.
  return word::fixture::LoadBody(
      body, {{"word/styles.xml", "<w:styles " + testing::kStylesNamespaces + ">" + styles + "</w:styles>",
              "styles", "rIdStyles"},
             {"word/settings.xml",
              "<w:settings xmlns:w=\"" + kW +
                  "\"><w:compat><w:compatSetting w:name=\"compatibilityMode\" "
                  "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>",
              "settings", "rIdSettings"}});
}

// A feature that is not set gives -1, which tells it apart from one that is set but switched off,
// 0.
std::int32_t Feature(const pdf::PdfTextRun& run, std::string_view tag) {
  return run.FeatureSettings()->TryGetValue(tag).value_or(-1);
}

TEST(NativeCellTextSpacing, TableStyleSpacingStandsBelowTheParagraphAndTheRun) {
  // The three property strings go to the table style, the paragraph and the run, from the weakest
  // source to the strongest. Spacing counts in twentieths of a point, so 40 is 2 points. Sizes and
  // kerning thresholds count in half-points: a threshold of 16 is 8 points, which text of 10
  // points (20) reaches, while 32 is 16 points, which it does not. A complex-script size of 28 is
  // 14 points, used when the run is right-to-left or the complex-script switch is on.
  const struct Case {
    const char* name;
    std::string tableRunProperties;
    std::string paragraphProperties;
    std::string runProperties;
    std::function<void(const pdf::PdfTextRun&)> check;
  } cases[] = {
      {"character spacing", "<w:spacing w:val=\"40\"/>", "", "",
       [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.CharacterSpacing().ToPoints(), 2); }},
      {"width scaling", "<w:w w:val=\"150\"/>", "", "",
       [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.HorizontalTextScaling(), 150); }},
      {"kerning from its threshold", "<w:kern w:val=\"16\"/>", "", "<w:sz w:val=\"20\"/>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(Feature(run, "kern"), 1); }},
      {"below the kerning threshold", "<w:kern w:val=\"32\"/>", "", "<w:sz w:val=\"20\"/>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(Feature(run, "kern"), 0); }},
      {"ligatures", "<w14:ligatures w14:val=\"standardContextual\"/>", "", "",
       [](const pdf::PdfTextRun& run) {
         // One Word value, standardContextual, turns on two OpenType features, the standard and
         // the contextual ligatures.
         EXPECT_EQ(Feature(run, "liga"), 1);
         EXPECT_EQ(Feature(run, "clig"), 1);
       }},
      {"complex-script size of a right-to-left run", "<w:sz w:val=\"20\"/><w:szCs w:val=\"28\"/>", "",
       "<w:rtl/>", [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.FontSize()->ToPoints(), 14); }},
      {"complex-script switch of the table style", "<w:cs/><w:szCs w:val=\"28\"/>", "",
       "<w:sz w:val=\"20\"/>",
       [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.FontSize()->ToPoints(), 14); }},
      {"complex-script size without the switch", "<w:szCs w:val=\"28\"/>", "", "<w:sz w:val=\"20\"/>",
       [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.FontSize()->ToPoints(), 10); }},
      {"the paragraph style's spacing wins", "<w:spacing w:val=\"40\"/><w:w w:val=\"150\"/>",
       "<w:pStyle w:val=\"Tight\"/>", "",
       [](const pdf::PdfTextRun& run) {
         // The paragraph style's -20 is -1 point and replaces the table style's 2 points. It sets
         // no width scaling, so the table style's 150 still comes through: precedence is settled
         // property by property, not source by source.
         EXPECT_DOUBLE_EQ(run.CharacterSpacing().ToPoints(), -1);
         EXPECT_DOUBLE_EQ(run.HorizontalTextScaling(), 150);
       }},
      {"direct formatting wins", "<w:spacing w:val=\"40\"/><w:w w:val=\"150\"/>", "",
       "<w:spacing w:val=\"0\"/><w:w w:val=\"90\"/>",
       [](const pdf::PdfTextRun& run) {
         // A spacing of 0 set on the run is a value like any other and hides the table style's 40;
         // it does not count as unset.
         EXPECT_DOUBLE_EQ(run.CharacterSpacing().ToPoints(), 0);
         EXPECT_DOUBLE_EQ(run.HorizontalTextScaling(), 90);
       }},
  };
  // The paragraph style sets spacing alone, so that its case can show the scaling falling through
  // to the table style. It is loaded with the other cases too, where no paragraph refers to it.
  const std::string tight =
      "<w:style w:type=\"paragraph\" w:styleId=\"Tight\"><w:rPr><w:spacing "
      "w:val=\"-20\"/></w:rPr></w:style>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table style differs from case to case, so a document is built anew for each one.
    const std::string styles =
        testing::TableStyle("Spaced", "", "<w:rPr>" + c.tableRunProperties + "</w:rPr>") + tight;
    // The property elements are written even when a case leaves them empty, so empty ones must act
    // as if absent.
    const std::string cell = "<w:tc><w:p><w:pPr>" + c.paragraphProperties + "</w:pPr><w:r><w:rPr>" +
                             c.runProperties + "</w:rPr><w:t>x</w:t></w:r></w:p></w:tc>";
    const testing::BuiltTable built =
        BuildTable(Load(Table("<w:tblStyle w:val=\"Spaced\"/>", {3000}, {cell}) + "<w:p/>", styles));
    const auto& paragraphs = built.Block->Rows().at(0).at(0)->Paragraphs();
    // These two assertions guard the indexing below; a missing paragraph or run ends the test
    // here.
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_FALSE(paragraphs[0]->Runs().empty());
    c.check(*paragraphs[0]->Runs()[0]);
  }
}

}  // namespace
}  // namespace marlune::convert
