/*
 * Checks how canvas items are painted onto a page: their boxes, clips, effect groups, turns,
 * links, form fields and diagnostics. Most tests build a small item tree, run it through a whole
 * layout and read the resulting page records and content stream. Items are placed from the top
 * left, while the records and operators count y from the bottom of a page 612 wide and 792 high,
 * so many expected values have the form 792 minus something. A picture takes one of two routes,
 * which the tests keep comparing: drawn at its place in the content through a token, or, when
 * anchored, drawn later from its page record.
 */
#include <gtest/gtest.h>

#include "../../../PdfTestSupport.h"
#include "../../FlowTestSupport.h"
#include "../../PaintTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/graphics/canvas/CanvasRotation.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/HeadingBlock.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeClipPath;

// The picture carries a link, so one item gives both an image record and a link annotation to
// check. The anchored flag chooses between drawing from the record and drawing inline at a token.
PdfCanvasItemPtr LinkedPicture(double x, double y, double width, double height, bool anchored = false) {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  spec.Samples.assign(6, 0x80);
  const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(
      core::images::MakeImageBytes(testsupport::images::Png(spec)), {});
  return std::make_shared<PdfCanvasImageItem>(
      x, y,
      std::make_shared<const ImageBlock>(prepared, width, height, nullptr, u"https://example.com/",
                                         std::nullopt),
      0, anchored);
}

// A triangle in an SVG of 30 × 20, placed in a box of 60 × 60 as the style
// has it.
PdfCanvasItemPtr SvgPicture(double x, double y, const PdfImageStylePtr& style, bool anchored,
                            PdfCanvasImageTurn turn = {}) {
  const std::string svg =
      R"(<svg width="30" height="20" xmlns="http://www.w3.org/2000/svg"><path d="M0 0 30 0 15 20Z" )"
      R"(fill="#FFBB22"/></svg>)";
  const std::optional<PreparedImage> prepared = PdfImagePreparation::TryPrepareSvgScene(
      core::images::MakeImageBytes(std::vector<std::uint8_t>(svg.begin(), svg.end())), {});
  EXPECT_TRUE(prepared);
  return std::make_shared<PdfCanvasImageItem>(
      x, y,
      std::make_shared<const ImageBlock>(*prepared, 60, 60, style, u"https://example.com/", std::nullopt), 0,
      anchored, turn);
}

PdfCanvasItemPtr Field(double x, double y, double width, double height) {
  return PdfCanvasFormFieldItem::Text(u"name", u"", u"", x, y, width, height, 11, nullptr, nullptr);
}

PdfCanvasItemPtr ClipOf(double x, double y, OfficeClipPath clip, PdfCanvasItemList items) {
  return std::make_shared<PdfCanvasClipItem>(x, y, std::move(items), std::move(clip));
}

PdfCanvasItemPtr EffectOf(double opacity, const core::OfficeTransform& transform, PdfCanvasItemList items) {
  return std::make_shared<PdfCanvasEffectItem>(opacity, std::move(items), OfficeBlendMode::Normal, transform);
}

// The paragraph after the canvas puts flow text on the same page, which gives tests something to
// compare the canvas with.
FlowLayout Paint(PdfCanvasItemList items) {
  return FlowLayout({std::make_shared<PdfCanvasBlock>(std::move(items)), Paragraph(u"text")});
}

TEST(CanvasPainting, BoxesStayOnThePageOutsideGroups) {
  // The right edge is 500 + 112.0005 = 612.0005, a rounding error past the page that is tolerated;
  // at 612.002 the field is refused. The same holds downwards, where 780 + 12.01 = 792.01 is too
  // far.
  EXPECT_EQ(Paint({Field(500, 10, 112.0005, 20)}).result.Pages[0].FormFields.size(), 1u);
  pdftest::ExpectError<core::ArgumentError>([] { Paint({Field(500, 10, 112.002, 20)}); }, "",
                                            "Canvas form field exceeds the current page bounds.");
  pdftest::ExpectError<core::ArgumentError>([] { Paint({Field(10, 780, 20, 12.01)}); }, "",
                                            "Canvas form field exceeds the current page bounds.");
  EXPECT_EQ(Paint({LinkedPicture(572, 10, 40, 20)}).result.Pages[0].Images.size(), 1u);
  pdftest::ExpectError<core::ArgumentError>([] { Paint({LinkedPicture(573, 10, 40, 20)}); }, "",
                                            "Canvas image exceeds the current page bounds.");
  // Inside a group the page clips what reaches past it.
  EXPECT_EQ(Paint({EffectOf(1, {}, {Field(500, 10, 200, 20)})}).result.Pages[0].FormFields.size(), 1u);
  EXPECT_EQ(Paint({EffectOf(1, {}, {LinkedPicture(600, 10, 40, 20)})}).result.Pages[0].Images.size(), 1u);
  // A clip's own box is held to the page; an empty clip has none.
  pdftest::ExpectError<core::ArgumentError>(
      [] { Paint({ClipOf(600, 10, OfficeClipPath::Rectangle(20, 10), {})}); }, "",
      "Canvas clip exceeds the current page bounds.");
  Paint({ClipOf(600, 10, OfficeClipPath::Empty(), {})});
  // but it must stand somewhere: an anchor's offset that carries it past
  // the largest number is refused.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [] {
        // Both numbers are finite by themselves. The anchor shifts its items by the page margin
        // minus its own value, about +1.7e308, and adding the clip's 1.7e308 overflows to
        // infinity.
        Paint({std::make_shared<PdfCanvasMarginAnchorItem>(
            -1.7e308, PdfCanvasItemList{ClipOf(1.7e308, 10, OfficeClipPath::Empty(), {})})});
      },
      "item", "Canvas clip coordinates must be finite.");
}

TEST(CanvasPainting, OpaqueEffectsAreInlineAndTranslucentOnesGroups) {
  // Full opacity with an identity transform needs neither a group nor a matrix, so only an empty
  // state pair is left in the content.
  const FlowLayout inline_(Paint({EffectOf(1, {}, {})}));
  const std::string plain = inline_.Content(0);
  EXPECT_NE(plain.find("q\nQ\n"), std::string::npos);
  EXPECT_EQ(plain.find(" cm"), std::string::npos);
  EXPECT_EQ(plain.find("%VTLX_EFFECT_GROUP_"), std::string::npos);

  const FlowLayout grouped(Paint({EffectOf(0.5, {}, {LinkedPicture(0, 0, 10, 10)})}));
  EXPECT_NE(grouped.Content(0).find("%VTLX_EFFECT_GROUP_000001"), std::string::npos);
  ASSERT_EQ(grouped.result.Pages[0].EffectGroups.size(), 1u);
  // The picture is drawn inside the group, so it takes the group's opacity.
  const std::string token = *grouped.result.Pages[0].Images.at(0).InlineDrawToken;
  // The token must have moved along with the content: absent from the page's stream, present in
  // the group's stored bytes. Left on the page, the picture would be painted at full opacity.
  EXPECT_EQ(grouped.Content(0).find(token), std::string::npos);
  EXPECT_NE(
      grouped.result.ContentStore->ReadBytes(grouped.result.Pages[0].EffectGroups[0].Content).find(token),
      std::string::npos);
}

TEST(CanvasPainting, FormFieldsAreScaledWithTheirEffect) {
  const FlowLayout layout(Paint({EffectOf(1, core::OfficeTransform::Scale(2, 2), {Field(10, 20, 100, 20)})}));
  ASSERT_EQ(layout.result.Pages[0].FormFields.size(), 1u);
  const PdfWriter::FormFieldAnnotation& field = layout.result.Pages[0].FormFields[0];
  // The field's rectangle is doubled about the page's top left corner: x 10..110 becomes 20..220
  // and the distance from the top 20..40 becomes 40..80. The factor is recorded as well, for the
  // field's appearance.
  EXPECT_EQ(field.AppearanceScale, 2);
  EXPECT_DOUBLE_EQ(field.X1, 20);
  EXPECT_DOUBLE_EQ(field.X2, 220);
  EXPECT_DOUBLE_EQ(field.Y2, 792 - 40);
  EXPECT_DOUBLE_EQ(field.Y1, 792 - 80);
}

TEST(CanvasPainting, AFieldMovesTheRadioWidgetsItHolds) {
  PdfWriter::FormFieldAnnotation field;
  field.X1 = 10, field.Y1 = 10, field.X2 = 30, field.Y2 = 20;
  field.RadioWidgets.push_back({});
  field.RadioWidgets[0].X1 = 12, field.RadioWidgets[0].Y1 = 11, field.RadioWidgets[0].X2 = 18,
  field.RadioWidgets[0].Y2 = 17;
  // The transform is applied here in page space with y upwards, so -5 lowers the top from 20 to
  // 15. The radio widgets hold page rectangles of their own and must be moved too, or they would
  // stay behind their field.
  TransformCanvasRectangle(field, core::OfficeTransform::Translate(5, -5));
  EXPECT_EQ(field.AppearanceScale, 1);
  EXPECT_DOUBLE_EQ(field.X1, 15);
  EXPECT_DOUBLE_EQ(field.Y2, 15);
  const PdfWriter::RadioButtonWidgetAnnotation& widget = field.RadioWidgets[0];
  EXPECT_DOUBLE_EQ(widget.X1, 17);
  EXPECT_DOUBLE_EQ(widget.Y1, 6);
  EXPECT_DOUBLE_EQ(widget.X2, 23);
  EXPECT_DOUBLE_EQ(widget.Y2, 12);
}

TEST(CanvasPainting, TurnedLinksTakeTheBoxAroundTheirTurnedCorners) {
  // A link over the whole of a 100 × 20 item box at (50, 100).
  PdfWriter::LinkAnnotation link;
  link.X1 = 50, link.Y1 = 100, link.X2 = 150, link.Y2 = 120;
  std::vector<PdfWriter::LinkAnnotation> links{link, link};
  // A turn of 0 leaves the link alone. The index 1 names the first link to touch, so that links
  // placed by earlier items keep their place.
  RotateCanvasLinkAnnotations(links, 1, 0, 50, 100, 100, 20);
  EXPECT_DOUBLE_EQ(links[1].X2, 150);

  // The centre is (100, 110). A quarter turn swaps the half extents of 50 and 10, which gives x
  // 90..110 and y 60..160.
  RotateCanvasLinkAnnotations(links, 1, 90, 50, 100, 100, 20);
  EXPECT_DOUBLE_EQ(links[0].X1, 50);  // before the first index
  EXPECT_NEAR(links[1].X1, 90, 1e-9);
  EXPECT_NEAR(links[1].X2, 110, 1e-9);
  EXPECT_NEAR(links[1].Y1, 60, 1e-9);
  EXPECT_NEAR(links[1].Y2, 160, 1e-9);

  // The point lies 50 to the right of the centre and ends up 50 above it: positive angles turn
  // counter-clockwise when y grows upwards.
  const core::OfficePoint turned =
      RotateCanvasPoint(CreateCanvasRotationTransform(90, 50, 100, 100, 20), {150, 110});
  EXPECT_NEAR(turned.X, 100, 1e-9);
  EXPECT_NEAR(turned.Y, 160, 1e-9);
}

TEST(CanvasPainting, AClipCutsTheLinksAndPicturesItHolds) {
  // The pictures span x 0..100 and the clip 50..150, so 50..100 is left. Downwards the pictures'
  // 100..120 lies within the clip's 100..150, so y 672..692 is kept whole.
  const FlowLayout layout(
      Paint({ClipOf(50, 100, OfficeClipPath::Rectangle(100, 50),
                    {LinkedPicture(0, 100, 100, 20, true), LinkedPicture(0, 100, 100, 20)})}));
  const PdfWriter::Page& page = layout.result.Pages[0];
  ASSERT_EQ(page.Annotations.size(), 2u);
  for (const PdfWriter::LinkAnnotation& link : page.Annotations) {
    EXPECT_DOUBLE_EQ(link.X1, 50);
    EXPECT_DOUBLE_EQ(link.X2, 100);
    EXPECT_DOUBLE_EQ(link.Y1, 672);
    EXPECT_DOUBLE_EQ(link.Y2, 692);
  }
  // The anchored picture, drawn from its record, is clipped to the same
  // rectangle; the other is drawn inside the content's clip.
  ASSERT_EQ(page.Images.size(), 2u);
  EXPECT_FALSE(page.Images[1].ClipPath.has_value());
  ASSERT_TRUE(page.Images[1].InlineDrawToken.has_value());
  const PdfWriter::PageImage& image = page.Images[0];
  ASSERT_TRUE(image.ClipPath.has_value());
  EXPECT_DOUBLE_EQ(image.ClipPath->Width(), 50);
  EXPECT_DOUBLE_EQ(image.ClipPath->Height(), 20);
  EXPECT_DOUBLE_EQ(image.BoxX, 50);
  EXPECT_DOUBLE_EQ(image.BoxY, 672);
  const std::string content = layout.Content(0);
  const std::size_t clip = content.find("q\n50 642 100 50 re W n\n");
  ASSERT_NE(clip, std::string::npos) << content;
  // The token has to stand between the clip operator and the Q that ends its state, otherwise the
  // inline picture would be painted unclipped.
  EXPECT_GT(content.find(*page.Images[1].InlineDrawToken), clip);
  EXPECT_GT(content.find("Q\n", clip), content.find(*page.Images[1].InlineDrawToken));
}

TEST(CanvasPainting, AnEmptyClipHidesEverythingItHolds) {
  const FlowLayout layout(Paint({ClipOf(
      0, 0, OfficeClipPath::Empty(), {LinkedPicture(10, 10, 10, 10), LinkedPicture(10, 10, 10, 10, true)})}));
  EXPECT_TRUE(layout.result.Pages[0].Annotations.empty());
  EXPECT_TRUE(layout.result.Pages[0].Images.empty());
  EXPECT_EQ(layout.Content(0).find("%VTLX_INLINE_IMAGE_"), std::string::npos) << "no draw token is left";
}

TEST(CanvasPainting, FormFieldsMustLieWhollyInsideARectangularClip) {
  // The clip spans x 100..200. The field, 50 wide, is inside at 120, wholly outside at 300 and cut
  // at 170, where it would reach 220. Outside means silently dropped; only the partial case is an
  // error.
  const auto clipped = [](OfficeClipPath clip, double x) {
    return Paint({ClipOf(100, 100, std::move(clip), {Field(x, 110, 50, 20)})});
  };
  EXPECT_EQ(clipped(OfficeClipPath::Rectangle(100, 100), 120).result.Pages[0].FormFields.size(), 1u);
  EXPECT_TRUE(clipped(OfficeClipPath::Rectangle(100, 100), 300).result.Pages[0].FormFields.empty());
  EXPECT_TRUE(clipped(OfficeClipPath::Empty(), 120).result.Pages[0].FormFields.empty());
  pdftest::ExpectError<core::ArgumentError>(
      [&] { clipped(OfficeClipPath::Rectangle(100, 100), 170); }, "",
      "Canvas form fields must be fully contained by rectangular clips because PDF widget annotations cannot "
      "preserve partial clipping.");
  // The field lies clear of the rounded corners and is still refused: the kind of clip decides,
  // not the actual overlap.
  pdftest::ExpectError<core::ArgumentError>(
      [&] { clipped(OfficeClipPath::RoundedRectangle(100, 100, 10), 120); }, "",
      "Canvas form fields cannot be placed inside nonrectangular clips because PDF widget annotations do not "
      "obey page-content clipping.");
}

TEST(CanvasPainting, PicturesTurnAndMirrorOnTopOfTheirStyle) {
  const auto picture = LinkedPicture(0, 0, 40, 20);
  // Borrows the prepared image of the plain item to build a second block that differs in its style
  // and has no link.
  const auto& block = static_cast<const PdfCanvasImageItem&>(*picture).Image();
  auto style = std::make_shared<PdfImageStyle>();
  style->SetRotationAngle(10);
  style->SetFlipVertical(true);
  const auto styled =
      std::make_shared<const ImageBlock>(block.Image(), 40, 20, style, std::nullopt, std::nullopt);
  const FlowLayout layout(Paint({std::make_shared<PdfCanvasImageItem>(100, 100, styled, 0, false,
                                                                      PdfCanvasImageTurn{30, true, true})}));
  ASSERT_EQ(layout.result.Pages[0].Images.size(), 1u);
  const PdfWriter::PageImage& image = layout.result.Pages[0].Images[0];
  // The angles add up, 10 + 30 = 40. The vertical flips of style and item cancel each other, while
  // the horizontal one comes from the item alone.
  EXPECT_DOUBLE_EQ(image.Rotation, 40);
  EXPECT_TRUE(image.FlipHorizontal);
  EXPECT_FALSE(image.FlipVertical);
  // The turn is about the middle of the box: 100 + 40 / 2 across and 100 + 20 / 2 down.
  EXPECT_DOUBLE_EQ(*image.RotationCenterX, 120);
  EXPECT_DOUBLE_EQ(*image.RotationCenterY, 792 - 110);
}

TEST(CanvasPainting, PicturesDrawnFromTheirRecordsKeepTheMovesOfTheirGroups) {
  const FlowLayout layout(
      Paint({EffectOf(1, core::OfficeTransform::Scale(2, 2),
                      {LinkedPicture(10, 20, 40, 20, true), LinkedPicture(10, 20, 40, 20)})}));
  const PdfWriter::Page& page = layout.result.Pages[0];
  ASSERT_EQ(page.Images.size(), 2u);
  // An anchored picture is painted outside the group's content, where the group's matrix no longer
  // applies, so its record has to carry that matrix, converted to y upwards.
  ASSERT_TRUE(page.Images[0].CapturedTransform.has_value());
  EXPECT_EQ(*page.Images[0].CapturedTransform,
            ConvertTopLeftCanvasTransform(792, core::OfficeTransform::Scale(2, 2)));
  // The one drawn at its place in the content is moved by the group's own
  // "cm" already.
  EXPECT_FALSE(page.Images[1].CapturedTransform.has_value());
  // Its link is moved with it: (20, 40) to (100, 80) from the top.
  EXPECT_DOUBLE_EQ(page.Annotations.at(0).X1, 20);
  EXPECT_DOUBLE_EQ(page.Annotations.at(0).Y2, 792 - 40);
  EXPECT_FALSE(Paint({LinkedPicture(10, 20, 40, 20, true)}).result.Pages[0].Images[0].CapturedTransform);
  // A clip around the group sees where the group moved its pictures: the
  // one moved out of the clip is dropped with its draw token.
  const FlowLayout clipped(Paint(
      {ClipOf(0, 0, OfficeClipPath::Rectangle(60, 60),
              {EffectOf(1, core::OfficeTransform::Translate(100, 0), {LinkedPicture(10, 20, 40, 20)})})}));
  EXPECT_TRUE(clipped.result.Pages[0].Images.empty());
  EXPECT_EQ(clipped.Content(0).find("%VTLX_INLINE_IMAGE_"), std::string::npos);

  // A picture drawn from its record with a group between it and the clip
  // is cut by the clip's box in the clip's own space, not in its own.
  const FlowLayout between(Paint({ClipOf(
      0, 0, OfficeClipPath::Rectangle(60, 60),
      {EffectOf(1, core::OfficeTransform::Translate(30, 0), {LinkedPicture(10, 20, 40, 20, true)})})}));
  const PdfWriter::Page& cut = between.result.Pages[0];
  ASSERT_EQ(cut.Images.size(), 1u);
  EXPECT_FALSE(cut.Images[0].ClipPath) << "not in the picture's own space";
  // The record keeps the clip as a box with a transform of its own. It is the identity here, since
  // no group surrounds the clip.
  ASSERT_EQ(cut.Images[0].CanvasClips.size(), 1u);
  const PdfWriter::PageImage::CanvasClip& box = cut.Images[0].CanvasClips[0];
  EXPECT_DOUBLE_EQ(box.Left, 0);
  EXPECT_DOUBLE_EQ(box.Right, 60);
  EXPECT_DOUBLE_EQ(box.Top, 792);
  EXPECT_DOUBLE_EQ(box.Bottom, 732);
  EXPECT_EQ(box.Transform, core::OfficeTransform());
}

TEST(CanvasPainting, AnchoredPicturesPastThePageAreReported) {
  // The anchor's 72 equals the page margin, so the two cancel and x is the picture's distance from
  // the page edge. The returned number counts one warning code and ignores others.
  const auto clippedCount = [](double x, bool anchored) {
    const auto report = std::make_shared<PdfConversionReport>();
    PdfCreateOptionsPtr options = LetterOptions();
    options->ReportDiagnosticsTo(report, "test");
    FlowLayout(
        {std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{std::make_shared<PdfCanvasMarginAnchorItem>(
             72, PdfCanvasItemList{LinkedPicture(x, 100, 40, 20, anchored)})}),
         Paragraph(u"text")},
        options);
    int count = 0;
    for (const PdfConversionWarning& warning : *report->Warnings())
      if (warning.Code() == "anchored-image-page-bounds-clipped") ++count;
    return count;
  };
  // The same tolerance as for refused boxes applies: 0.0005 past the right edge is not reported,
  // 0.002 is. The left edge is checked as well.
  EXPECT_EQ(clippedCount(612 - 40 + 0.0005, true), 0);
  EXPECT_EQ(clippedCount(612 - 40 + 0.002, true), 1);
  EXPECT_EQ(clippedCount(-1, true), 1);
  // Every picture of a canvas painted with its block is told, anchored or not.
  EXPECT_EQ(clippedCount(-1, false), 1);

  // A canvas painted on its own, with no block it belongs to, tells nothing.
  const auto report = std::make_shared<PdfConversionReport>();
  PdfCreateOptionsPtr options = LetterOptions();
  options->ReportDiagnosticsTo(report, "test");
  // Builds a layout context and opens a page by hand, so that the two ways of painting a canvas
  // can be called directly.
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(inputs);
  StartPage(context, options);
  const PdfCanvasBlock canvas({std::make_shared<PdfCanvasMarginAnchorItem>(
      72, PdfCanvasItemList{LinkedPicture(-1, 100, 40, 20, true)})});
  RenderCanvasBlock(context, canvas);
  EXPECT_EQ(report->Warnings()->size(), 0u);
  // The same canvas and the same report: painting it as a paragraph's canvas adds the one warning
  // that the call before did not.
  RenderParagraphCanvas(context, canvas, 700);
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

// What a caller places past the page edge is refused; a group may move a
// picture there (an anchor does), and the page clips what it reaches.
TEST(CanvasPainting, AGroupMovesAnAnchoredPicturePastThePageWhereACallerMayNotPlaceIt) {
  pdftest::ExpectError<core::ArgumentError>([] { Paint({LinkedPicture(600, 100, 40, 20, true)}); }, "",
                                            "Canvas image exceeds the current page bounds.");
  const auto report = std::make_shared<PdfConversionReport>();
  PdfCreateOptionsPtr options = LetterOptions();
  options->ReportDiagnosticsTo(report, "test");
  const FlowLayout moved(
      {std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{
           EffectOf(1, core::OfficeTransform::Translate(600, 100), {LinkedPicture(0, 0, 40, 20, true)})}),
       Paragraph(u"text")},
      options);
  ASSERT_EQ(moved.result.Pages[0].Images.size(), 1u);
  // The downward shift of 100 is stored as -100, because the matrix is kept with y upwards. The
  // picture then covers x 600..640 on a page 612 wide.
  EXPECT_EQ(moved.result.Pages[0].Images[0].CapturedTransform, core::OfficeTransform(1, 0, 0, 1, 600, -100));
  int clipped = 0;
  for (const PdfConversionWarning& warning : *report->Warnings())
    clipped += warning.Code() == "anchored-image-page-bounds-clipped" ? 1 : 0;
  // Exactly one warning, so the picture is not reported a second time for its group.
  EXPECT_EQ(clipped, 1);
}

// The field sits 5 below wherever the anchor lands, which is the 5 in the expected position. A new
// canvas is built at each call.
std::shared_ptr<const PdfCanvasBlock> AnchoredField() {
  return std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{
      std::make_shared<PdfCanvasParagraphAnchorItem>(PdfCanvasItemList{Field(80, 5, 40, 10)})});
}

// Also checks that the field was painted once. With no field it returns 0, so the comparison fails
// without reading past the end of the list.
double FieldTop(const FlowLayout& layout) {
  const auto& fields = layout.result.Pages.at(0).FormFields;
  EXPECT_EQ(fields.size(), 1u);
  return fields.empty() ? 0 : fields[0].Y2;
}

// An anchored canvas travels on the style of its paragraph, heading or
// panel, and hangs from where that block lands, as a canvas block placed
// before it does.
TEST(CanvasPainting, AnchoredCanvasesArePaintedWhereTheirBlockLands) {
  const auto spacer = std::make_shared<SpacerBlock>(100);
  // The plain canvas block serves as the reference for the three styles below: page top 792,
  // margin 72, spacer 100 and the field's own offset of 5.
  const double expected = FieldTop(
      FlowLayout({spacer, std::make_shared<PdfCanvasBlock>(AnchoredField()->Items()), Paragraph(u"text")}));
  EXPECT_DOUBLE_EQ(expected, 792 - 72 - 100 - 5);

  PdfParagraphStylePtr paragraph = ExactStyle();
  paragraph->SetAnchoredCanvas(AnchoredField());
  EXPECT_EQ(paragraph->Clone()->AnchoredCanvas(), paragraph->AnchoredCanvas()) << "clones share the canvas";
  EXPECT_DOUBLE_EQ(FieldTop(FlowLayout({spacer, Paragraph(u"text", paragraph)})), expected);

  auto heading = std::make_shared<PdfHeadingStyle>();
  // Space above the heading would move it away from the spacer's end, and its anchor with it.
  heading->SetSpacingBefore(Pt(0));
  heading->SetAnchoredCanvas(AnchoredField());
  const auto headingBlock = std::make_shared<HeadingBlock>(1, u"Title", PdfAlign::Left, std::nullopt,
                                                           std::nullopt, std::nullopt, std::nullopt, heading);
  ASSERT_TRUE(headingBlock->Style()->AnchoredCanvas()) << "the block's own copy keeps it";
  EXPECT_DOUBLE_EQ(FieldTop(FlowLayout({spacer, headingBlock})), expected);

  auto panel = std::make_shared<PdfPanelStyle>();
  panel->AnchoredCanvas = AnchoredField();
  EXPECT_EQ(panel->Clone()->AnchoredCanvas, panel->AnchoredCanvas);
  const PdfBlockList inside{Paragraph(u"text")};
  // The spacer stands before the panel too, so the field must land at the very same height as for
  // the paragraph and the heading.
  EXPECT_DOUBLE_EQ(FieldTop(FlowLayout({spacer, std::make_shared<ContainerBlock>(&inside, false, panel)})),
                   expected);
}

TEST(CanvasPainting, BookmarksQueuedBeforeACanvasLandAtItsFirstItem) {
  const FlowLayout layout({Mark(u"before"),
                           std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{Field(80, 300, 40, 10)}),
                           Mark(u"after"), Paragraph(u"text")});
  // The waiting bookmark takes the top of the field, 300 down the page. The one after the canvas
  // lands at the top margin, as the canvas uses up no height of the flow.
  EXPECT_DOUBLE_EQ(layout.Find(u"before").second, 792 - 300);
  EXPECT_DOUBLE_EQ(layout.Find(u"after").second, 792 - 72);
}

TEST(CanvasPainting, EffectGroupsLetTheirContentReachPastThePage) {
  LayoutContextInputs inputs;
  inputs.Options = LetterOptions();
  LayoutContext context(inputs);
  StartPage(context, inputs.Options);
  // The box ends at 600 + 40 = 640, past the page width of 612, so the check depends on whether a
  // group is open.
  const auto pastThePage = [&] { ValidateCanvasBox(context, "Canvas shape", 600, 10, 40, 10); };
  EXPECT_THROW(pastThePage(), core::ArgumentError);
  EXPECT_NO_THROW(RenderOpaqueEffectGroupInline(context, pastThePage, core::OfficeTransform::Identity()));
  EXPECT_NO_THROW(RenderEffectGroup(context, OfficeBlendMode::Multiply, false, pastThePage, 0.5,
                                    core::OfficeTransform::Identity()));
  // Both kinds of group must undo the depth they add. A count left above 0 would switch off the
  // page check for everything painted later.
  EXPECT_EQ(context.canvasGroupDepth, 0);
}

TEST(CanvasPainting, DebugSwitchesOutlineFlowObjectsAndCanvasItems) {
  // The canvas holds just an empty clip and the flow just one picture, so each switch has a single
  // object to outline. With both switches off the debug options are not set at all.
  const auto outlined = [](bool flow, bool canvas) {
    PdfCreateOptionsPtr options = LetterOptions();
    if (flow || canvas) options->Debug = PdfDebugOptions{flow, canvas};
    const PdfCanvasItemPtr item = LinkedPicture(0, 0, 40, 20);
    const ImageBlock& picture = static_cast<const PdfCanvasImageItem&>(*item).Image();
    const FlowLayout layout(
        {std::make_shared<PdfCanvasBlock>(
             PdfCanvasItemList{ClipOf(50, 100, OfficeClipPath::Rectangle(100, 50), {})}),
         std::make_shared<ImageBlock>(picture.Image(), 40, 20, nullptr, std::nullopt, std::nullopt)},
        options);
    return layout.Content(0);
  };
  const std::string none = outlined(false, false);
  // Nothing in this layout strokes by itself, so any stroke colour found in the later cases comes
  // from an outline.
  EXPECT_EQ(none.find(" RG"), std::string::npos) << none;
  const std::string canvas = outlined(false, true);
  // Canvas items are outlined in one colour and flow objects in another, and each switch must
  // leave the other's colour out. The outline is the clip's box, whose bottom is 792 - 150 = 642.
  EXPECT_NE(canvas.find("0 0.65 1 RG\n0.6 w\n50 642 100 50 re S"), std::string::npos) << canvas;
  EXPECT_EQ(canvas.find("1 0 1 RG"), std::string::npos);
  const std::string flow = outlined(true, false);
  // The flow picture is outlined from the left margin at 72.
  EXPECT_NE(flow.find("1 0 1 RG\n0.6 w\n72 "), std::string::npos) << flow;
  EXPECT_EQ(flow.find("0 0.65 1 RG"), std::string::npos);
}

TEST(CanvasPainting, BehindTextContentOpensThePageByItsOrder) {
  const auto behind = [](std::int64_t order, double x) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasBehindTextItem>(
        order, PdfCanvasItemList{ClipOf(x, 100, OfficeClipPath::Rectangle(10, 10), {})});
  };
  // The differing x values identify the three clips in the stream. They are given in the order 5,
  // 2, 5, so both the sorting and the handling of equal orders show.
  const FlowLayout layout(Paint({behind(5, 50), behind(2, 60), behind(5, 70)}));
  const std::string content = layout.Content(0);
  const std::size_t second = content.find("60 682 10 10 re W n");
  const std::size_t fifth = content.find("50 682 10 10 re W n");
  const std::size_t fifthLater = content.find("70 682 10 10 re W n");
  ASSERT_NE(second, std::string::npos) << content;
  // The last "q" before the order-2 clip is also the very first thing on the page.
  EXPECT_EQ(content.rfind("q\n", second), 0u) << "the order-2 content opens the page";
  EXPECT_LT(second, fifth);
  EXPECT_LT(fifth, fifthLater) << "equal orders keep their order";
  // All of it must precede the first text object, or it would cover the text.
  EXPECT_LT(fifthLater, content.find("BT"));
}

TEST(CanvasPainting, MarginAnchorsMoveTheClipsTheyHold) {
  // Laid out against a 36 pt margin, on a page whose margin is 72.
  const FlowLayout layout(Paint({std::make_shared<PdfCanvasMarginAnchorItem>(
      36, PdfCanvasItemList{ClipOf(50, 100, OfficeClipPath::Rectangle(100, 50), {})})}));
  // The anchor adds the difference between the page's margin and its own: 50 + (72 - 36) = 86. The
  // vertical position stays as given.
  EXPECT_NE(layout.Content(0).find("86 642 100 50 re W n"), std::string::npos);
}

// An SVG picture of the flow is painted as vectors where it stands, inside
// the clip its fit asks for, turned and mirrored as the item says; its page
// record only carries the link. An anchored one is an ordinary page image
// drawn from its record.
TEST(CanvasPainting, AnSvgPictureOfTheFlowIsDrawnWhereItStands) {
  auto cover = std::make_shared<PdfImageStyle>();
  cover->SetFit(core::images::OfficeImageFit::Cover);
  const FlowLayout covered(Paint({SvgPicture(100, 50, cover, false, {90, true, false})}));
  const PdfWriter::Page& page = covered.result.Pages[0];
  EXPECT_TRUE(page.Images.empty());
  ASSERT_EQ(page.SvgForms.size(), 1u);
  const std::string content = covered.Content(0);
  // The clip for the fit comes before the turn, so it stays upright while the picture turns inside
  // it.
  const std::size_t clip = content.find("q\n100 682 60 60 re W n\n");
  ASSERT_NE(clip, std::string::npos) << content;
  // A quarter turn, mirrored, about the box's centre (130, 712).
  const std::size_t turn = content.find("q\n0 -1 -1 0 842 842 cm\n", clip);
  EXPECT_NE(turn, std::string::npos) << content;
  // Cover fills the box's height of 60: by the aspect 30:20 the picture is
  // 90 wide, centred over the box: four times the scene's 22.5 × 15 pt.
  const std::size_t box = content.find("85 682 90 60 re W n\nq\n4 0 0 4 ", turn);
  EXPECT_NE(box, std::string::npos) << content;
  EXPECT_NE(content.find("/Sv1 Do\n", box), std::string::npos) << content;
  EXPECT_EQ(page.Annotations.size(), 1u) << "the link over the box";

  // Stretched, nothing is cut but to the picture's own box.
  const FlowLayout stretched(Paint({SvgPicture(100, 50, nullptr, false)}));
  // The outer clip for the fit is absent here, since a stretched picture fills the box exactly and
  // cannot reach past it.
  EXPECT_EQ(painttest::Count(stretched.Content(0), " re W n"), 1) << stretched.Content(0);
  EXPECT_TRUE(stretched.result.Pages[0].Images.empty());

  const FlowLayout anchored(Paint({SvgPicture(100, 50, cover, true)}));
  ASSERT_EQ(anchored.result.Pages[0].Images.size(), 1u);
  EXPECT_TRUE(anchored.result.Pages[0].Images[0].AnchorOrder.has_value()) << "drawn from its record";
  // Neither the fit's clip nor the vector form's box is written into the content for an anchored
  // picture.
  EXPECT_EQ(anchored.Content(0).find(" re W n"), std::string::npos) << anchored.Content(0);
}

}  // namespace
}  // namespace marlune::pdf
