// Inline pictures of turned cell text hold their box exchanged, turned back.
#include <gtest/gtest.h>

#include <memory>

#include "../../../images/ImageTestSupport.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellInlineImages.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/model/images/PdfInlineImage.h"

using namespace tabletest;

namespace {

// The picture is 20 pt wide and 10 pt high, so an exchange of its sides shows up in the sizes the
// tests compare. A square picture would hide it.
PdfTextRunPtr Picture() {
  imagetest::fx::PngSpec spec;
  spec.Samples = {90, 120, 150};
  const auto image =
      std::make_shared<const PdfInlineImage>(imagetest::Shared(imagetest::fx::Png(spec)), Pt(20), Pt(10),
                                             std::make_shared<PdfImageStyle>(), Pt(0), std::nullopt);
  // This run only lends its formatting: the picture's run is built from it and so comes out bold,
  // which lets a test see whether formatting outlives the projection.
  PdfTextRun::Parameters bold;
  bold.text = u"x";
  bold.bold = true;
  const PdfTextRun style(std::move(bold));
  return std::make_shared<PdfTextRun>(image, &style);
}

// Gives null when the run holds no inline element or one of another type, so callers that are not
// sure check the result first. The pointer does not own the picture; the run has to outlive it.
const PdfInlineImage* ImageOf(const PdfTextRunPtr& run) {
  return dynamic_cast<const PdfInlineImage*>(run->InlineElement().get());
}

}  // namespace

TEST(TableCellInlineImages, TurnedTextProjectsOnlyItsPictures) {
  const PdfRunList runs{Text(u"a"), Picture(), Text(u"b")};
  // Level text, and turned text without pictures, keep the very runs.
  EXPECT_EQ(ProjectTableCellInlineImages(runs, 0), runs);
  const PdfRunList words{Text(u"a"), Text(u"b")};
  EXPECT_EQ(ProjectTableCellInlineImages(words, 90), words);
  // The box is exchanged alike for both directions, 20 x 10 becoming 10 x 20; the sign of the turn
  // survives only in ProjectedRotation.
  for (const std::int32_t rotation : {90, -90}) {
    const PdfRunList projected = ProjectTableCellInlineImages(runs, rotation);
    ASSERT_EQ(projected.size(), 3u);
    // The neighbours are compared with the source list's own entries: text runs are handed on, and
    // the picture's run alone is replaced.
    EXPECT_EQ(projected[0], runs[0]);
    EXPECT_EQ(projected[2], runs[2]);
    const PdfInlineImage* image = ImageOf(projected[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ProjectedRotation(), rotation);
    EXPECT_EQ(image->Width(), Pt(10));
    EXPECT_EQ(image->Height(), Pt(20));
    EXPECT_EQ(image->Image(), ImageOf(runs[1])->Image());
    // The run keeps its own formatting around the new picture.
    EXPECT_TRUE(projected[1]->Bold());
    // The projection makes a new picture and leaves the source run at 0, so the same cell can be
    // projected again from its original content.
    EXPECT_EQ(ImageOf(runs[1])->ProjectedRotation(), 0);
  }
}

TEST(TableCellInlineImages, ParagraphsWithPicturesAreRebuiltTheOthersKept) {
  // Both fields are set so that a rebuilt paragraph that dropped its formatting would fail the
  // checks below.
  PdfTableCellParagraph::Fields fields;
  fields.SpacingAfter = Pt(6);
  fields.Align = PdfAlign::Center;
  const std::vector<PdfTableCellParagraphPtr> paragraphs{Paragraph({Text(u"one")}),
                                                         Paragraph({Text(u"two"), Picture()}, fields)};
  EXPECT_EQ(ProjectTableCellInlineImageParagraphs(paragraphs, 0), paragraphs);
  const auto projected = ProjectTableCellInlineImageParagraphs(paragraphs, 90);
  ASSERT_EQ(projected.size(), 2u);
  EXPECT_EQ(projected[0], paragraphs[0]);
  // A paragraph with a picture has to be a new object, since its run list differs, yet its text
  // run is still the source's own.
  ASSERT_NE(projected[1], paragraphs[1]);
  EXPECT_EQ(projected[1]->Values().SpacingAfter, Pt(6));
  EXPECT_EQ(projected[1]->Values().Align, PdfAlign::Center);
  EXPECT_EQ(projected[1]->Runs()[0], paragraphs[1]->Runs()[0]);
  EXPECT_EQ(ImageOf(projected[1]->Runs()[1])->ProjectedRotation(), 90);
}

TEST(TableCellInlineImages, TheGridProjectsATurnedCellsRunsAndParagraphs) {
  for (const std::int32_t rotation : {0, 90}) {
    PdfTableCell::Parameters parameters;
    parameters.Runs = {Picture()};
    parameters.TextRotation = rotation;
    const PdfTableCell runs(parameters);
    const TableCellLayout fromRuns = TableCellLayout::FromCell(runs, 0, 1, 1);
    EXPECT_EQ(ImageOf(fromRuns.Runs[0])->ProjectedRotation(), rotation);
    // At 0 the layout holds the cell's own run; at 90 it holds a projected one. One comparison
    // covers both cases.
    EXPECT_EQ(fromRuns.Runs[0] == runs.Runs()[0], rotation == 0);
    // The parameters are used twice, so the runs are emptied first; the second cell then has its
    // picture in a paragraph alone.
    parameters.Runs.clear();
    parameters.Paragraphs = {Paragraph({Picture()})};
    const PdfTableCell paragraphs(parameters);
    const TableCellLayout fromParagraphs = TableCellLayout::FromCell(paragraphs, 0, 1, 1);
    EXPECT_EQ(ImageOf(fromParagraphs.Paragraphs[0]->Runs()[0])->ProjectedRotation(), rotation);
  }
}

TEST(TableCellInlineImages, APictureInTurnedCellTextIsTurnedBackUpright) {
  for (const std::int32_t rotation : {0, 90, -90}) {
    SCOPED_TRACE(rotation);
    PdfTableCell::Parameters parameters;
    parameters.Runs = {Text(u"a"), Picture()};
    parameters.TextRotation = rotation;
    const PdfTableRows rows{{std::make_shared<PdfTableCell>(parameters)}};
    // This goes through the whole layout rather than the projection alone, so it checks the angle
    // that reaches the finished page: 90 for the text gives -90 for the picture, and -90 gives 90.
    const PdfBlockList blocks{Table(rows)};
    const PdfWriter::LayoutResult result = LayoutBlocks(blocks, std::make_shared<PdfCreateOptions>(), {});
    // The counts are asserted before the page and its picture are indexed; a failure here ends the
    // test instead of reading past the end.
    ASSERT_EQ(result.Pages.size(), 1u);
    ASSERT_EQ(result.Pages[0].Images.size(), 1u);
    // The turned text's picture is turned back against it, so it stands
    // as it would in level text.
    EXPECT_DOUBLE_EQ(result.Pages[0].Images[0].Rotation, -rotation);
  }
}
