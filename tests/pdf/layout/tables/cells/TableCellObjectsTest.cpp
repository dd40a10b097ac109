/*
 * Tests how the objects of a table cell are measured and placed: pictures first, then drawings,
 * check boxes and form fields, stacked downwards with 2 pt between them. Small builders make the
 * objects and put them into a cell layout, which is measured and then rendered into a started page
 * whose pictures, links, widgets and warnings are read back. Measured and rendered positions have
 * to agree, because the height reserved for a cell comes from one and the marks on the page from
 * the other. Most cases use a content box starting at x 10, 100 wide, with its top at y 500, and y
 * grows upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../images/ImageTestSupport.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/forms/PdfTableCellFormFields.h"
#include "pdf/model/images/PdfTableCellImage.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;

// Scales the length of one point by the count, so fractions of a point can be asked for as well.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Width and height are the picture's own box in points, before any shrinking or turning.
PdfTableCellImagePtr Image(double width, double height, std::optional<PdfAlign> align = std::nullopt,
                           std::optional<std::u16string> link = std::nullopt, bool shrink = false,
                           double rotation = 0) {
  fx::PngSpec spec;
  spec.Samples = {1, 2, 3};
  PdfImageStylePtr style;
  // A style is made only when something in it is asked for. A plain picture has a null style, so
  // the tests also cover pictures that leave everything to the cell.
  if (align || shrink || rotation != 0) {
    style = std::make_shared<PdfImageStyle>();
    if (align) style->SetAlign(*align);
    style->SetShrinkToFit(shrink);
    style->SetRotationAngle(rotation);
  }
  return std::make_shared<const PdfTableCellImage>(Shared(fx::Png(spec)), Points(width), Points(height),
                                                   style, std::move(link), std::nullopt);
}

// A text fills both Text and Runs, while an empty one leaves the run list empty, which is how a
// cell holding objects alone is made.
TableCellLayout CellOf(std::vector<PdfTableCellImagePtr> images, std::u16string text = u"") {
  TableCellLayout cell;
  cell.Text = text;
  if (!text.empty()) cell.Runs.push_back(PdfTextRun::Normal(text));
  cell.Images = std::move(images);
  return cell;
}

// A page ready to be drawn on, with the options and the report that the layout writes to. The
// options are shared with the context, so a test may still change them after construction and
// before rendering.
struct Page {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::unique_ptr<LayoutContext> Context;

  Page() {
    Options->DefaultFontEmbeddingEnabled = false;
    Options->ReportDiagnosticsTo(Report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = Options;
    Context = std::make_unique<LayoutContext>(std::move(inputs));
    // The page has to be started here, since the accessors below read through currentPage.
    StartPage(*Context, Options);
  }
  const std::vector<PdfWriter::PageImage>& Images() const { return Context->currentPage->Images; }
  const std::vector<PdfWriter::LinkAnnotation>& Links() const { return Context->currentPage->Annotations; }
  const std::vector<PdfWriter::FormFieldAnnotation>& Widgets() const {
    return Context->currentPage->FormFields;
  }
  // Lists the warning codes in the order of the report, so a test can compare the whole list and
  // notice an extra warning too.
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const auto& warning : *Report->Warnings()) codes.push_back(warning.Code());
    return codes;
  }
};

TEST(TableCellObjects, PicturesStackTwoPointsApartAndMeasureAsTheyArePlaced) {
  const TableCellLayout cell = CellOf({Image(40, 20), Image(60, 30)});
  // The heights add up with one gap between them, 20 + 2 + 30 = 52, while the width is that of the
  // widest picture, 60. No gap follows the last object, and an empty stack is 0 high.
  EXPECT_EQ(MeasureTableCellObjectStackHeight(cell, 100), 52);
  EXPECT_EQ(MeasureTableCellObjectWidth(cell), 60);
  EXPECT_EQ(MeasureTableCellObjectStackHeight(CellOf({}), 100), 0);

  Page page;
  RenderTableCellObjects(*page.Context, PdfAlign::Left, cell, 10, 100, 500);
  ASSERT_EQ(page.Images().size(), 2u);
  EXPECT_EQ(page.Images()[0].BoxY + page.Images()[0].BoxHeight, 500);
  // The first picture hangs from 500 down to 480; after the gap the second starts at 478 and ends
  // at 448, which is 52 below the top, as measured.
  EXPECT_EQ(page.Images()[1].BoxY + page.Images()[1].BoxHeight, 478);
  EXPECT_EQ(page.Images()[1].BoxY, 448);
  EXPECT_EQ(page.Images()[0].BoxX, 10);
}

TEST(TableCellObjects, APictureAlignsByItsStyleElseByTheCellAndStaysInsideOnTheLeft) {
  Page page;
  RenderTableCellObjects(
      *page.Context, PdfAlign::Center,
      CellOf({Image(40, 10), Image(40, 10, PdfAlign::Right), Image(150, 10, PdfAlign::Right)}), 10, 100, 500);
  ASSERT_EQ(page.Images().size(), 3u);
  // The first picture has no alignment of its own and is centred by the cell: 10 + (100 - 40) / 2
  // = 40. The second one's style wins over the cell: 10 + 100 - 40 = 70. The third would start at
  // 10 + 100 - 150 = -40 and is held at 10.
  EXPECT_EQ(page.Images()[0].BoxX, 40);
  EXPECT_EQ(page.Images()[1].BoxX, 70);
  EXPECT_EQ(page.Images()[2].BoxX, 10) << "a picture wider than the content starts at its left edge";
}

TEST(TableCellObjects, APictureThatShrinksToTheCellTakesItsWidth) {
  const PdfTableCellImagePtr wide = Image(200, 100, std::nullopt, std::nullopt, true);
  // Both sides shrink by the same factor: 200 to 50 is a quarter, so 100 becomes 25.
  const TableCellImageBox box = ResolveTableCellImageBox(*wide, 50);
  EXPECT_EQ(box.Width, 50);
  EXPECT_EQ(box.Height, 25);
  EXPECT_EQ(ResolveTableCellImageBox(*wide, 0).Width, 200) << "no width to fit: its own box";
  // Without the shrink flag the picture keeps its 200 even where only 50 is there.
  EXPECT_EQ(ResolveTableCellImageBox(*Image(200, 100), 50).Width, 200);
  EXPECT_EQ(MeasureTableCellObjectWidth(CellOf({wide})), 1) << "at the narrowest it shrinks to any width";
  EXPECT_EQ(MeasureTableCellObjectWidth(CellOf({wide}), TableCellObjectWidth::PicturesAtOwnSize), 200)
      << "an automatic column shows it at its size while it has room";
  EXPECT_EQ(MeasureTableCellObjectWidth(CellOf({wide}), TableCellObjectWidth::Preferred), 200);
}

// A picture turned a quarter takes its box exchanged and is drawn turned
// about the centre of that box; another turn keeps its own box.
TEST(TableCellObjects, AQuarterTurnedPictureTakesItsBoxExchanged) {
  const TableCellLayout cell = CellOf({Image(40, 20, std::nullopt, std::nullopt, false, -90),
                                       Image(40, 20, std::nullopt, std::nullopt, false, 30)});
  // Turned by -90 the 40 x 20 picture takes a box 20 wide and 40 high; turned by 30 it keeps 40 x
  // 20. The heights are therefore 40 and 20, and the widest box is 40.
  EXPECT_EQ(MeasureTableCellObjectStackHeight(cell, 100), 40 + 2 + 20);
  EXPECT_EQ(MeasureTableCellObjectWidth(cell), 40);
  EXPECT_EQ(MeasureTableCellObjectWidth(CellOf({cell.Images[0]})), 20);
  // The exchange comes before the shrinking: 40 x 20 turned is 20 x 40, and halving that to fit a
  // width of 10 gives 10 x 20.
  const TableCellImageBox shrunk =
      ResolveTableCellImageBox(*Image(40, 20, std::nullopt, std::nullopt, true, 90), 10);
  EXPECT_EQ(shrunk.Width, 10);
  EXPECT_EQ(shrunk.Height, 20);

  Page page;
  RenderTableCellObjects(*page.Context, PdfAlign::Left, cell, 10, 100, 500);
  ASSERT_EQ(page.Images().size(), 2u);
  const PdfWriter::PageImage& turned = page.Images()[0];
  // The 20 x 40 box is 10 to 30 and 460 to 500; the picture is centred on it.
  EXPECT_EQ(turned.W, 40);
  // The drawn size stays 40 x 20 because the rotation does the turning. The box centre is (20,
  // 480), so the unturned picture starts at 20 - 20 = 0 and 480 - 10 = 470, even though 0 lies
  // left of the content.
  EXPECT_EQ(turned.H, 20);
  EXPECT_EQ(turned.X, 0);
  EXPECT_EQ(turned.Y, 470);
  EXPECT_EQ(turned.Rotation, -90);
  // The next picture goes by the exchanged height: 500 - 40 - 2 - 20 = 438.
  EXPECT_EQ(page.Images()[1].BoxY, 438);
  EXPECT_EQ(page.Images()[1].W, 40);
}

TEST(TableCellObjects, TheStackFollowsTheTextOrStandsAloneInACellWithoutText) {
  const TableCellLayout picture = CellOf({Image(40, 30)});
  const TableCellLayout captioned = CellOf({Image(40, 30)}, u"Logo");
  TableCellTextRequest request;
  request.AvailableWidth = 100;
  request.FontSize = 10;
  request.LineHeight = 14;
  const auto text = CreateTableCellTextLayout(captioned, request);
  // With no object width given, the result is the text's height alone, which the next check uses
  // as its base for the gap and the picture.
  const double line = MeasureTableCellContentHeight(*text, 0, captioned, 1, 14, std::nullopt);
  EXPECT_EQ(MeasureTableCellContentHeight(*text, 0, captioned, 1, 14, 100.0), line + 2 + 30);
  const auto empty = CreateTableCellTextLayout(picture, request);
  // With no text in the cell, neither an empty line of 14 nor a gap is added: the picture's 30 is
  // the whole height.
  EXPECT_EQ(MeasureTableCellContentHeight(*empty, 0, picture, 1, 14, 100.0), 30);
}

TEST(TableCellObjects, APictureOutsideTheClipIsLeftOutButTheStackStillMovesDown) {
  Page page;
  const PdfPaintBox clip{0, 470, 200, 30};  // 470 to 500
  RenderTableCellObjects(*page.Context, PdfAlign::Left,
                         CellOf({Image(40, 20), Image(40, 40, std::nullopt, u"https://example.com/b"),
                                 Image(40, 10, std::nullopt, u"https://example.com/c")}),
                         10, 100, 500, clip);
  // 500-480, then 478-438 (overlaps the clip), then 436-426 (below it).
  ASSERT_EQ(page.Images().size(), 2u);
  // The second picture is kept with its full box although it reaches below the clip; only its link
  // is cut. The third lies wholly below 470 and leaves neither a picture nor a link.
  EXPECT_EQ(page.Images()[1].BoxY, 438);
  ASSERT_EQ(page.Links().size(), 1u);
  EXPECT_EQ(page.Links()[0].Y1, 470) << "the link is cut to the clip";
  EXPECT_EQ(page.Links()[0].Y2, 478);
  EXPECT_EQ(page.Links()[0].Uri, u"https://example.com/b");
}

// A relative target resolves only against the catalog's URI base: without
// one the picture is kept unlinked and the loss reported, so the writer
// never refuses the file over it.
TEST(TableCellObjects, ARelativePictureLinkNeedsTheCatalogUriBase) {
  for (const bool withBase : {false, true}) {
    Page page;
    // The base is set after the page was started, which works because the context holds the same
    // options object.
    if (withBase) page.Options->CatalogUriBase = u"https://example.com/";
    RenderTableCellObjects(*page.Context, PdfAlign::Left,
                           CellOf({Image(40, 20, std::nullopt, u"docs/a.pdf"),
                                   Image(40, 20, std::nullopt, u"https://example.com/b")}),
                           10, 100, 500);
    EXPECT_EQ(page.Images().size(), 2u);
    // With a base both links are written, without one only the absolute one, which therefore comes
    // last in both runs. The two pictures are there either way.
    ASSERT_EQ(page.Links().size(), withBase ? 2u : 1u);
    EXPECT_EQ(page.Links().back().Uri, u"https://example.com/b");
    EXPECT_EQ(page.Codes(), withBase ? std::vector<std::string>{}
                                     : std::vector<std::string>{"image-link-relative-without-base"});
  }
}

}  // namespace
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace {

// The name Yes is the value the widget carries when the box is checked; an unchecked one carries
// Off.
PdfTableCellCheckBoxPtr Box(double size, bool checked = false) {
  return std::make_shared<const PdfTableCellCheckBox>(u"Box", checked, Points(size), u"Yes", nullptr);
}

// A drop-down list with B chosen and a font size of 10. Width and height are its own size, which
// rendering may narrow.
PdfTableCellFormFieldPtr Field(double width, double height) {
  return PdfTableCellFormField::ChoiceField(u"List", {u"A", u"B"}, u"B", Points(width), Points(height),
                                            Points(10), true, nullptr);
}

// A drawing of one filled rectangle of its size, fitted to width or not.
PdfTableCellDrawingPtr Drawing(double width, double height, bool fitted, PdfAlign align = PdfAlign::Left) {
  core::drawing::OfficeDrawing scene(width, height);
  scene.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(
      core::drawing::OfficeShape::Rectangle(width, height), 0, 0));
  auto style = std::make_shared<PdfDrawingStyle>();
  // Fitting is a flag of the style, not of the scene, so the scene keeps its full width and height
  // in both cases.
  style->SetFitToWidth(fitted);
  style->SetAlign(align);
  return std::make_shared<const DrawingBlock>(scene, style, std::nullopt, std::nullopt);
}

// Drawings stand between the pictures and the check boxes; one fitted to
// width is scaled down to the content, never up, and asks no width of the
// column; one outside the clip is not painted, though the stack moves past it.
TEST(TableCellObjects, DrawingsStackBelowThePicturesFittedDownToTheContent) {
  TableCellLayout cell = CellOf({Image(40, 20)});
  cell.Drawings = {Drawing(200, 100, true), Drawing(50, 30, true, PdfAlign::Right)};
  cell.CheckBoxes = {Box(12)};
  // At a content width of 100 the 200 x 100 drawing is halved to 50 high, while the 50 x 30 one is
  // not enlarged. With the picture, the box and three gaps that makes 118.
  EXPECT_EQ(MeasureTableCellObjectStackHeight(cell, 100), 20 + 2 + 50 + 2 + 30 + 2 + 12);
  // The fitted drawings ask for nothing, so the picture's 40 decides over the box's 12. The length
  // measured next still counts a fitted drawing at its own width of 200.
  EXPECT_EQ(MeasureTableCellObjectWidth(cell), 40);
  EXPECT_EQ(MeasureTableCellObjectLength(cell), 200);
  TableCellLayout own = CellOf({});
  own.Drawings = {Drawing(200, 100, false)};
  EXPECT_EQ(MeasureTableCellObjectStackHeight(own, 100), 100) << "a drawing not fitted keeps its size";
  EXPECT_EQ(MeasureTableCellObjectWidth(own), 200);

  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped);
    Page page;
    TableCellLayout drawings = CellOf({});
    drawings.Drawings = {Drawing(200, 100, true)};
    drawings.CheckBoxes = {Box(12)};
    // The clip reaches from 0 to 100 and the drawing from 500 down to 450, so the two do not meet.
    const std::optional<PdfPaintBox> clip =
        clipped ? std::optional(PdfPaintBox{0, 0, 200, 100}) : std::nullopt;  // below the drawing
    RenderTableCellObjects(*page.Context, PdfAlign::Left, drawings, 10, 100, 500, clip);
    // The drawing is what writes to the page content here; the check box becomes a widget and
    // leaves the content empty. Its top stays at 448 in both runs, which shows that the skipped
    // drawing still took its room.
    EXPECT_EQ(page.Context->content.empty(), clipped);
    ASSERT_EQ(page.Widgets().size(), 1u);
    EXPECT_EQ(page.Widgets()[0].Y2, 500 - 50 - 2);
  }
}

// One line of the given width.
TableCellTextLayout OneLine(double width) {
  // The width is set by hand instead of being measured from the text, so the positions expected
  // from it do not depend on a font.
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"Onay");
  fields.Width = width;
  TableCellTextLayoutParts parts;
  parts.Lines.emplace_back().Segments.emplace_back(fields);
  parts.LineHeights = {12};
  return TableCellTextLayout(std::move(parts));
}

TEST(TableCellObjects, CheckBoxesAndFieldsStackBelowThePicturesAsWidgets) {
  TableCellLayout cell = CellOf({Image(40, 20), Image(40, 30)});
  cell.CheckBoxes = {Box(12)};
  cell.FormFields = {Field(150, 18)};
  EXPECT_EQ(MeasureTableCellObjectStackHeight(cell, 100), 20 + 2 + 30 + 2 + 12 + 2 + 18);
  // The field asks for its own 150 as column width, although it is drawn narrower when the column
  // has less.
  EXPECT_EQ(MeasureTableCellObjectWidth(cell), 150);

  Page page;
  RenderTableCellObjects(*page.Context, PdfAlign::Left, cell, 10, 100, 500);
  ASSERT_EQ(page.Images().size(), 2u);
  ASSERT_EQ(page.Widgets().size(), 2u);
  const PdfWriter::FormFieldAnnotation& box = page.Widgets()[0];
  EXPECT_EQ(box.Kind, PdfWriter::FormFieldKind::CheckBox);
  EXPECT_EQ(box.Value, u"Off");
  EXPECT_EQ(box.CheckedValueName, u"Yes");
  // The box starts below both pictures and their gaps: 20 + 2 + 30 + 2 = 54. The list follows
  // after the box's 12 and another gap, at 68, and ends at 86, the measured height of the stack.
  EXPECT_DOUBLE_EQ(box.Y2, 500 - 54);
  EXPECT_DOUBLE_EQ(box.Y1, 500 - 66);
  const PdfWriter::FormFieldAnnotation& list = page.Widgets()[1];
  EXPECT_EQ(list.Kind, PdfWriter::FormFieldKind::Choice);
  EXPECT_TRUE(list.IsComboBox);
  EXPECT_EQ(list.Value, u"B");
  EXPECT_EQ(list.Options, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_DOUBLE_EQ(list.FontSize, 10);
  // No wider than the content.
  EXPECT_DOUBLE_EQ(list.X1, 10);
  // The field is 150 wide by itself and is cut to the content's 100, so it ends at 10 + 100.
  EXPECT_DOUBLE_EQ(list.X2, 110);
  EXPECT_DOUBLE_EQ(list.Y2, 500 - 68);
  EXPECT_DOUBLE_EQ(list.Y1, 500 - 86);
}

// Check boxes are aligned by plain arithmetic: centred 10 + (100 - 12) / 2 = 54, right 10 + 100 -
// 12 = 98. For a box of 120 the right rule gives -10, and unlike a picture it is not held at the
// left edge.
TEST(TableCellObjects, WidgetsAlignWithTheCellUnclamped) {
  struct Case {
    PdfAlign align;
    double size;
    double x;
  };
  for (const Case& c :
       {Case{PdfAlign::Left, 12, 10}, Case{PdfAlign::Center, 12, 54}, Case{PdfAlign::Right, 12, 98},
        // Wider than the content: it starts left of it.
        Case{PdfAlign::Right, 120, -10}}) {
    TableCellLayout cell = CellOf({});
    cell.CheckBoxes = {Box(c.size, true)};
    Page page;
    RenderTableCellObjects(*page.Context, c.align, cell, 10, 100, 500);
    ASSERT_EQ(page.Widgets().size(), 1u);
    EXPECT_DOUBLE_EQ(page.Widgets()[0].X1, c.x) << c.size;
    EXPECT_EQ(page.Widgets()[0].Value, u"Yes");
  }
}

// A check box goes beside the text only when the cell has visible text on a single line and the
// box is its one object. Each refusal below changes one of these conditions and leaves the others
// as they were.
TEST(TableCellObjects, ALoneCheckBoxStandsOnACellsOneLine) {
  TableCellLayout cell = CellOf({}, u"Onay");
  cell.CheckBoxes = {Box(10)};
  const TableCellTextLayout line = OneLine(30);
  EXPECT_TRUE(CanRenderTableCellCheckBoxInline(line, 0, cell, 5));
  EXPECT_FALSE(CanRenderTableCellCheckBoxInline(line, 1, cell, 5));
  EXPECT_FALSE(CanRenderTableCellCheckBoxInline(line, 0, cell, 0));
  TableCellLayout blank = cell;
  // Text of spaces alone counts as no text, even though the laid out line passed in still has a
  // segment.
  blank.Text = u"  ";
  EXPECT_FALSE(CanRenderTableCellCheckBoxInline(line, 0, blank, 5));
  TableCellLayout two = cell;
  two.CheckBoxes.push_back(Box(10));
  EXPECT_FALSE(CanRenderTableCellCheckBoxInline(line, 0, two, 5));
  TableCellLayout field = cell;
  field.FormFields = {Field(50, 18)};
  EXPECT_FALSE(CanRenderTableCellCheckBoxInline(line, 0, field, 5));
  // The cell is as high as the text or the box.
  EXPECT_DOUBLE_EQ(MeasureTableCellContentHeight(line, 0, cell, 5, 12, 100), 12);
  // A box of 16 beside a line of 12 gives 16, the larger of the two. Stacked below the text it
  // would have given 12 + 2 + 16 = 30.
  cell.CheckBoxes = {Box(16)};
  EXPECT_DOUBLE_EQ(MeasureTableCellContentHeight(line, 0, cell, 5, 12, 100), 16);
  cell.CheckBoxes = {Box(10)};

  // The frame runs from 20 to 120. Centred text of 30 starts at 55 and ends at 85, so the box
  // stands at 87. Right-aligned text ends at 120, and left-aligned text of 95 ends at 115; adding
  // 2 leaves no room for a box of 10, so both are pulled back to 110.
  struct Case {
    PdfAlign align;
    double textWidth;
    double x;
  };
  // 2 pt after the text, pulled back inside the frame when the text fills it.
  for (const Case& c : {Case{PdfAlign::Left, 30, 20 + 32}, Case{PdfAlign::Center, 30, 20 + 35 + 32},
                        Case{PdfAlign::Right, 30, 20 + 90}, Case{PdfAlign::Left, 95, 20 + 90}}) {
    Page page;
    RenderTableCellInlineCheckBox(*page.Context, c.align, cell, OneLine(c.textWidth).Lines().front(), 20, 100,
                                  400);
    ASSERT_EQ(page.Widgets().size(), 1u);
    const PdfWriter::FormFieldAnnotation& box = page.Widgets()[0];
    EXPECT_DOUBLE_EQ(box.X1, c.x) << c.textWidth;
    EXPECT_DOUBLE_EQ(box.X2, c.x + 10);
    // Vertically the box is centred 2.5 above the 400 passed in: 402.5 plus and minus half its
    // size of 10.
    EXPECT_DOUBLE_EQ(box.Y2, 407.5);
    EXPECT_DOUBLE_EQ(box.Y1, 397.5);
    EXPECT_EQ(box.Value, u"Off");
  }
}

}  // namespace
}  // namespace marlune::pdf
