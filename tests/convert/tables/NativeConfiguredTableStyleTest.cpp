/*
 * Each test converts a one-cell table twice or more, varying whether the caller's PDF options hold
 * a default table style, whether the Word table names a style, and which sizes its paragraphs
 * declare. The Configured constructor runs the whole path: load the document, wrap its first
 * table, fill the options, build the block. The tests then read the finished block and the
 * warnings gathered in the options. The configured style takes effect just for a table without a
 * style of its own.
 */
#include <gtest/gtest.h>

#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::Table;

// The first body table of a document without document defaults (Word's
// legacy layout), built 400 pt wide, with or without a default table style
// the caller configured in the PDF options.
struct Configured {
  // The members are set up before the body runs, so the table already exists when the options are
  // filled. The context refers to the options member, which is why warnings can still be read from
  // it after construction, while the layout cache lives only as long as this constructor.
  Configured(const std::string& body, bool configured, const std::string& styles = "")
      : document(testing::LoadWithStyles(styles, body + "<w:p/>")),
        table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl), false,
              true) {
    auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
    // The style is left at its defaults: these tests depend on one being present, not on what it
    // sets.
    if (configured) pdfOptions->SetDefaultTableStyle(std::make_shared<pdf::PdfTableStyle>());
    options.SetPdfOptions(pdfOptions);
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    TableLayoutCache layouts;
    const NativeTableContext context{&options, defaults, nullptr, layouts};
    block = BuildNativeTableBlock(table, 400.0, 0, context);
  }

  const pdf::PdfTableCell& Cell(std::size_t column = 0) const { return *block->Rows()[0][column]; }

  // Declaration order matters here: the table is constructed from the document, so the document
  // must be initialised first and destroyed last.
  std::unique_ptr<word::WordDocument> document;
  word::WordTable table;
  WordPdfExportOptions options;
  std::shared_ptr<pdf::TableBlock> block;
};

std::string Paragraph(const std::string& properties, const std::string& text,
                      const std::string& runProperties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:rPr>" + runProperties + "</w:rPr><w:t>" + text +
         "</w:t></w:r></w:p>";
}

std::string OneCell(const std::string& properties, const std::string& content) {
  return Table(properties, {3000}, {"<w:tc>" + content + "</w:tc>"});
}

// The margins equal 108 twips, or 5.4 pt at 20 twips to the point, which is the distance the
// offset test expects for a table using this style.
const std::string kGridStyle =
    testing::TableStyle("TableGrid", "",
                        "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/>"
                        "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>");

TEST(NativeConfiguredTableStyle, AnUnstyledTableLeavesUndeclaredTypographyToTheTable) {
  // Three cases in one cell: nothing declared, a size of 30 half-points (15 pt) on the paragraph
  // mark alone, and an exact line with a run size of 20 half-points (10 pt).
  const std::string content =
      Paragraph("", "plain") + Paragraph("<w:rPr><w:sz w:val=\"30\"/></w:rPr>", "mark") +
      Paragraph("<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>", "exact", "<w:sz w:val=\"20\"/>");
  const Configured configured(OneCell("", content), true);
  const auto& paragraphs = configured.Cell().Paragraphs();
  ASSERT_EQ(paragraphs.size(), 3u);
  // No layer sizes the first: neither the paragraph nor its run has a size,
  // and no line spacing of its own.
  EXPECT_FALSE(paragraphs[0]->Values().FontSize);
  EXPECT_FALSE(paragraphs[0]->Values().LineHeight);
  EXPECT_FALSE(paragraphs[0]->Values().LineSpacing);
  EXPECT_FALSE(paragraphs[0]->Runs().front()->FontSize());
  // The mark's size is the paragraph's; an own line spacing stays.
  EXPECT_NEAR(paragraphs[1]->Values().FontSize->ToPoints(), 15, 1e-9);
  EXPECT_TRUE(paragraphs[2]->Values().LineSpacing);
  EXPECT_NEAR(paragraphs[2]->Runs().front()->FontSize()->ToPoints(), 10, 1e-9);

  // Without the configured style, or for a styled table, everything is sized.
  for (const Configured& sized :
       {Configured(OneCell("", content), false),
        Configured(OneCell("<w:tblStyle w:val=\"TableGrid\"/>", content), true, kGridStyle)}) {
    const auto& first = *sized.Cell().Paragraphs()[0];
    EXPECT_TRUE(first.Values().FontSize);
    EXPECT_TRUE(first.Values().LineSpacing);
    EXPECT_TRUE(first.Runs().front()->FontSize());
  }
}

// The legacy offset moves a table left by its left cell margin, hence the negative 5.4 pt. A
// configured style brings it to exactly zero for an unstyled table, but a table that names a style
// keeps the shift.
TEST(NativeConfiguredTableStyle, AnUnstyledTableIsNotPlacedByWordsLegacyOffset) {
  const std::string cell = Paragraph("", "x");
  EXPECT_NEAR(Configured(OneCell("", cell), false).block->Style()->HorizontalOffset().ToPoints(), -5.4, 1e-4);
  EXPECT_EQ(Configured(OneCell("", cell), true).block->Style()->HorizontalOffset().ToPoints(), 0);
  EXPECT_NEAR(Configured(OneCell("<w:tblStyle w:val=\"TableGrid\"/>", cell), true, kGridStyle)
                  .block->Style()
                  ->HorizontalOffset()
                  .ToPoints(),
              -5.4, 1e-4);
}

TEST(NativeConfiguredTableStyle, HiddenMarksJoinOnlyParagraphsThatDeclareASize) {
  const std::string hidden = "<w:rPr><w:vanish/></w:rPr>";
  const std::string sizedHidden = "<w:rPr><w:vanish/><w:sz w:val=\"22\"/></w:rPr>";
  const std::string sized = "<w:rPr><w:sz w:val=\"22\"/></w:rPr>";
  // The first mark is hidden, yet neither paragraph declares a size, so both stay separate and one
  // warning is recorded. Below, both marks declare 22 half-points, so the two become a single 11
  // pt paragraph and nothing is reported.
  const Configured refused(OneCell("", Paragraph(hidden, "one ") + Paragraph("", "two")), true);
  EXPECT_EQ(refused.Cell().Paragraphs().size(), 2u);
  ASSERT_EQ(refused.options.ExportWarnings.size(), 1u);
  EXPECT_EQ(refused.options.ExportWarnings[0].Code(), "native-hidden-paragraph-join-unsupported");

  const Configured joined(OneCell("", Paragraph(sizedHidden, "one ") + Paragraph(sized, "two")), true);
  ASSERT_EQ(joined.Cell().Paragraphs().size(), 1u);
  EXPECT_NEAR(joined.Cell().Paragraphs()[0]->Values().FontSize->ToPoints(), 11, 1e-9);
  EXPECT_TRUE(joined.options.ExportWarnings.empty());
}

}  // namespace
}  // namespace marlune::convert
