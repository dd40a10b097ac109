/*
 * Builds canvases through callbacks and then reads their item lists back, to pin down what
 * PdfPageCanvas stores and what it refuses. Clip and Effect hand a nested canvas to a callback,
 * and what that callback adds ends up inside one wrapper item of the outer canvas. The refusal
 * checks go through pdftest::ExpectError, which is given the error type, the parameter name and in
 * many cases the exact message, so rewording a message breaks these tests. Most tests finish by
 * counting the items, because a refused call must leave the canvas as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/text/PdfTextRun.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace pdf_page_canvas_test {
namespace {

using core::OfficeLength;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeClipPath;

// Serves as the interactive content in these tests. Each call makes a separate item, so a list
// with two fields holds two distinct objects.
PdfCanvasItemPtr Field() {
  return PdfCanvasFormFieldItem::Text(u"name", u"", u"", 10, 10, 100, 20, 11, nullptr, nullptr);
}

// The canvas takes typed lengths while its items report plain numbers in points, so Pt(5) is read
// back as 5.
OfficeLength Pt(double points) {
  return OfficeLength::FromPoints(points);
}

TEST(PdfPageCanvas, OnlyNestedCanvasesTakeNegativeCoordinates) {
  const OfficeClipPath clip = OfficeClipPath::Rectangle(10, 10);
  PdfPageCanvas top;
  // The outermost canvas refuses x = -1, and the count afterwards shows that no clip item was left
  // behind.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { top.Clip(clip, Pt(-1), Pt(0), [](PdfPageCanvas&) {}); }, "x",
      "Parameter 'x' must be a finite non-negative number.");
  EXPECT_TRUE(top.Items().empty());

  top.Clip(clip, Pt(5), Pt(6), [&](PdfPageCanvas& nested) {
    EXPECT_TRUE(nested.AllowsNegativeCoordinates());
    // The same -1 that failed above passes here, because this canvas lies inside a clip and its
    // coordinates are relative to that clip.
    nested.Clip(clip, Pt(-1), Pt(-2), [](PdfPageCanvas&) {});
  });
  ASSERT_EQ(top.Items().size(), 1u);
  const auto* outer = CanvasItemAs<PdfCanvasClipItem>(*top.Items()[0]);
  // CanvasItemAs yields null when the item is of another kind, so the pointer has to be checked
  // before it is used.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->X(), 5);
  EXPECT_EQ(outer->Y(), 6);
  ASSERT_EQ(outer->Items().size(), 1u);
  // The nested x stays relative to its parent: it reads -1, not 5 - 1 = 4. Adding the outer offset
  // while building would shift the content twice once it is drawn.
  EXPECT_EQ(outer->Items()[0]->X(), -1);
}

TEST(PdfPageCanvas, EffectsAroundFormFieldsKeepTheWidgetsInteractive) {
  // Wraps one field in a clip and that clip in the effect under test, so the field can only be
  // found by looking through more than one level. The deduced return type is a value, so the list
  // outlives the local canvas.
  const auto around = [](OfficeBlendMode mode, const core::OfficeTransform& transform, double opacity) {
    PdfPageCanvas canvas;
    canvas.Effect(mode, transform, opacity, [](PdfPageCanvas& nested) {
      nested.Clip(OfficeClipPath::Rectangle(500, 500), Pt(0), Pt(0),
                  [](PdfPageCanvas& inner) { inner.AddItems({Field()}); });
    });
    return canvas.Items();
  };
  // A neutral effect leaves what it holds in the outer canvas.
  const PdfCanvasItemList neutral = around(OfficeBlendMode::Normal, {}, 1);
  // The effect wrapper is gone and its clip has moved up, hence one item of kind Clip instead of
  // Effect.
  ASSERT_EQ(neutral.size(), 1u);
  EXPECT_EQ(neutral[0]->Kind(), PdfCanvasItemKind::Clip);
  // A positive uniform scale keeps its group.
  const PdfCanvasItemList scaled = around(OfficeBlendMode::Normal, core::OfficeTransform::Scale(2, 2), 1);
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_EQ(scaled[0]->Kind(), PdfCanvasItemKind::Effect);

  const std::string refused =
      "Interactive form fields require an opaque, unblended, positive uniform-scale canvas effect.";
  // Each case breaks a single condition and keeps the others valid: opacity 0.5, a blend mode
  // other than Normal, a scale of 2 by 1 that is not uniform, and a scale of -1 by -1 that is
  // uniform but not positive.
  struct Case {
    OfficeBlendMode mode;
    core::OfficeTransform transform;
    double opacity;
  } const cases[] = {{OfficeBlendMode::Normal, {}, 0.5},
                     {OfficeBlendMode::Multiply, {}, 1},
                     {OfficeBlendMode::Normal, core::OfficeTransform::Scale(2, 1), 1},
                     {OfficeBlendMode::Normal, core::OfficeTransform::Scale(-1, -1), 1}};
  for (const Case& c : cases) {
    // The error names the callback parameter, because it is the content built there that does not
    // go with the effect.
    pdftest::ExpectError<core::ArgumentError>([&] { around(c.mode, c.transform, c.opacity); }, "build",
                                              refused);
  }
  // Without form fields any effect is kept, a neutral one too.
  PdfPageCanvas plain;
  // Compare with the neutral case above: the arguments are the same, but the wrapper is dropped
  // only when there is a field to keep interactive. An empty callback still gives one effect item.
  plain.Effect(OfficeBlendMode::Normal, {}, 1, [](PdfPageCanvas&) {});
  ASSERT_EQ(plain.Items().size(), 1u);
  EXPECT_EQ(plain.Items()[0]->Kind(), PdfCanvasItemKind::Effect);
}

TEST(PdfPageCanvas, EffectsCheckOpacityAndBlendModeBeforeTheyBuild) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One flag shared by all calls of the lambda below. It must still be false after every refusal,
  // which proves that the arguments are checked before the callback runs.
  bool built = false;
  const auto effect = [&](OfficeBlendMode mode, double opacity) {
    PdfPageCanvas canvas;
    canvas.Effect(mode, {}, opacity, [&](PdfPageCanvas&) { built = true; });
  };
  // NaN compares false with both bounds, so a check written as below zero or above one would let
  // it through.
  for (const double opacity : {-0.01, 1.01, nan}) {
    pdftest::ExpectError<core::ArgumentOutOfRangeError>(
        [&] { effect(OfficeBlendMode::Normal, opacity); }, "opacity",
        "Canvas effect opacity must be between zero and one.");
  }
  // The cast produces a blend mode value that the canvas does not accept, although its opacity of
  // 1 is valid.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { effect(static_cast<OfficeBlendMode>(16), 1); },
                                                      "blendMode", "Unsupported canvas blend mode.");
  EXPECT_FALSE(built);
  // Zero opacity is inside the range, as the bounds are inclusive, so this call reaches the
  // callback and sets the flag.
  effect(OfficeBlendMode::Luminosity, 0);
  EXPECT_TRUE(built);
}

TEST(PdfPageCanvas, AFailingCallbackAddsNothingForItsCall) {
  PdfPageCanvas canvas;
  // One item is present from the start, so the checks below show both that nothing is added and
  // that nothing already there is lost.
  canvas.AddItems({Field()});
  EXPECT_THROW(canvas.Clip(OfficeClipPath::Rectangle(1, 1), Pt(0), Pt(0),
                           [](PdfPageCanvas& nested) {
                             // The nested canvas already holds a field when the callback throws.
                             // Neither that field nor a half-filled clip may reach the outer
                             // canvas, and the exception arrives at the caller with its type
                             // intact.
                             nested.AddItems({Field()});
                             throw core::InvalidOperationError("stop");
                           }),
               core::InvalidOperationError);
  EXPECT_EQ(canvas.Items().size(), 1u);
  // The list is taken as a whole or not at all: the valid field in front of the null is not added
  // either.
  pdftest::ExpectError<core::ArgumentNullError>([&] { canvas.AddItems({Field(), nullptr}); }, "items");
  EXPECT_EQ(canvas.Items().size(), 1u);
}

TEST(PdfPageCanvas, FormContentIsFoundInClipsAndEffectsOnly) {
  // Returns the base pointer type, so that clips, effects and fields can be mixed freely in one
  // braced list.
  const auto clipOf = [](PdfCanvasItemList items) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasClipItem>(0, 0, std::move(items), OfficeClipPath::Empty());
  };
  const auto effectOf = [](PdfCanvasItemList items) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasEffectItem>(1, std::move(items), OfficeBlendMode::Normal,
                                                 core::OfficeTransform{});
  };
  // The field sits two levels down, inside an effect inside a clip, so looking only at direct
  // children would miss it. The clip path is empty, which does not hide the field: the search goes
  // by structure and not by visible area.
  EXPECT_TRUE(PdfPageCanvas::ContainsInteractiveFormContent({clipOf({effectOf({Field()})})}));
  // Wrappers alone do not count; there has to be a field in them.
  EXPECT_FALSE(PdfPageCanvas::ContainsInteractiveFormContent({clipOf({}), effectOf({})}));
  // Wrappers the converter makes hold pictures, never fields.
  EXPECT_FALSE(PdfPageCanvas::ContainsInteractiveFormContent(
      {std::make_shared<PdfCanvasBehindTextItem>(1, PdfCanvasItemList{Field()})}));
}

// Without an argument the run carries no colour of its own, which leaves room for a text box style
// to supply one.
PdfRunList Runs(std::optional<core::OfficeColor> color = std::nullopt) {
  PdfTextRun::Formatting formatting;
  formatting.color = color;
  return {PdfTextRun::Normal(u"text", formatting)};
}

// Returns a pointer to a mutable style, so a test can go on changing it after a text box was made
// from it.
std::shared_ptr<PdfCanvasTextBoxStyle> TextBoxStyle() {
  return std::make_shared<PdfCanvasTextBoxStyle>();
}

TEST(PdfPageCanvas, TextBoxesKeepTheirCoordinatesAreaAndCorners) {
  PdfPageCanvas top;
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { top.TextBox(Runs(), Pt(-1), Pt(0), Pt(40), Pt(30), nullptr); }, "x",
      "Parameter 'x' must be a finite non-negative number.");
  // This succeeds and adds the first of the two items counted at the end of the test.
  top.Clip(OfficeClipPath::Rectangle(10, 10), Pt(0), Pt(0),
           [](PdfPageCanvas& nested) { nested.TextBox(Runs(), Pt(-1), Pt(0), Pt(40), Pt(30), nullptr); });

  auto padded = TextBoxStyle();
  // The padding applies on both sides: 20 - 2 * 10 leaves a text width of 0, which is not
  // positive.
  padded->SetPaddingX(Pt(10));
  pdftest::ExpectError<core::ArgumentError>(
      [&] { top.TextBox(Runs(), Pt(0), Pt(0), Pt(20), Pt(30), padded); }, "style",
      "Canvas text box padding must leave a positive text area.");
  // The limit is half of the shorter side. For a box of 40 by 30 that is 15, so 16 is refused and
  // exactly 15 is accepted.
  auto rounded = TextBoxStyle();
  rounded->SetCornerRadius(Pt(16));
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { top.TextBox(Runs(), Pt(0), Pt(0), Pt(40), Pt(30), rounded); }, "style",
      "Canvas text box corner radius cannot exceed half of the text box width or height.");
  rounded->SetCornerRadius(Pt(15));
  top.TextBox(Runs(), Pt(0), Pt(0), Pt(40), Pt(30), rounded);

  pdftest::ExpectError<core::ArgumentError>([&] { top.TextBox({}, Pt(0), Pt(0), Pt(40), Pt(30), nullptr); },
                                            "runs", "Canvas text box requires at least one text run.");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { top.TextBox(Runs(), Pt(0), Pt(0), Pt(40), Pt(30), nullptr, std::nan("")); }, "rotationAngle",
      "Canvas text box rotation angle must be finite.");
  // Only the clip and the rounded box were added; the five refused calls left nothing.
  EXPECT_EQ(top.Items().size(), 2u);
}

TEST(PdfPageCanvas, TextBoxRunsTakeTheStyleTextDefaults) {
  auto style = TextBoxStyle();
  style->SetTextColor(core::OfficeColor(200, 0, 0));
  style->SetFontSize(Pt(9));
  PdfRunList runs = Runs();
  // This run brings its own colour but no font size, so the two properties can be seen to fall
  // back separately.
  const PdfRunList own = Runs(core::OfficeColor(0, 0, 200));
  runs.push_back(own[0]);
  PdfPageCanvas canvas;
  canvas.TextBox(runs, Pt(0), Pt(0), Pt(100), Pt(40), style);
  const auto* box = CanvasItemAs<PdfCanvasTextBoxItem>(*canvas.Items().at(0));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Runs().size(), 2u);
  // The style fills in only what a run leaves open. The first run takes the red of the style,
  // while the second keeps its blue and still takes the size of 9.
  EXPECT_EQ(box->Runs()[0]->Color(), core::OfficeColor(200, 0, 0));
  EXPECT_EQ(box->Runs()[1]->Color(), core::OfficeColor(0, 0, 200));
  EXPECT_EQ(box->Runs()[1]->FontSize(), Pt(9));
  EXPECT_EQ(box->Runs()[0]->Text(), u"text");
  // The item holds its own copy of the style.
  style->SetTextColor(std::nullopt);
  EXPECT_TRUE(box->Style().TextColor().has_value());
}

TEST(PdfPageCanvas, ShapesCarryTheirRotationAboutTheirCentre) {
  PdfPageCanvas canvas;
  const core::drawing::OfficeShape shape = core::drawing::OfficeShape::Rectangle(100, 20);
  canvas.Shape(shape, Pt(10), Pt(20), nullptr);
  // Differs from the call above in its link and its angle of 90, so the absent transform on the
  // first shape can be put down to the missing rotation.
  canvas.Shape(shape, Pt(10), Pt(20), nullptr, u"https://example.com/", std::nullopt, 90);
  const auto* flat = CanvasItemAs<PdfCanvasShapeItem>(*canvas.Items().at(0));
  const auto* turned = CanvasItemAs<PdfCanvasShapeItem>(*canvas.Items().at(1));
  ASSERT_TRUE(flat && turned);
  EXPECT_FALSE(flat->Shape().Shape().Transform.has_value());
  ASSERT_TRUE(turned->Shape().Shape().Transform.has_value());
  // The centre is taken in the shape's own coordinates, (100 / 2, 20 / 2) = (50, 10), and does not
  // include the position (10, 20). The sign is turned round for the transform, while RotationAngle
  // keeps the caller's 90.
  EXPECT_EQ(*turned->Shape().Shape().Transform, core::OfficeTransform::RotateDegrees(-90, 50, 10));
  EXPECT_EQ(turned->RotationAngle(), 90);
  // A link given without contents text gets the default "Shape".
  EXPECT_EQ(turned->Shape().LinkContents(), u"Shape");
  pdftest::ExpectError<core::ArgumentError>([&] { canvas.Shape(shape, Pt(0), Pt(0), nullptr, u"bad\tlink"); },
                                            "linkUri");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { canvas.Shape(shape, Pt(0), Pt(0), nullptr, std::nullopt, std::nullopt, INFINITY); },
      "rotationAngle", "Canvas shape rotation angle must be finite.");
  EXPECT_EQ(canvas.Items().size(), 2u);
}

TEST(PdfPageCanvas, DrawingsAreCheckedLikeDrawingBlocks) {
  core::drawing::OfficeDrawing scene(50, 40);
  PdfPageCanvas canvas;
  pdftest::ExpectError<core::ArgumentError>(
      [&] { canvas.AddDrawing(scene, Pt(0), Pt(0), Pt(50), Pt(40), nullptr); }, "drawing",
      "Drawing scenes require at least one shape or text element.");
  // The shape is 60 wide in a scene 50 wide. This method lets the overhang into the scene, which
  // leaves the decision to the canvas.
  scene.AddShapeForClippedRendering(core::drawing::OfficeShape::Rectangle(60, 10), 0, 0);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { canvas.AddDrawing(scene, Pt(0), Pt(0), Pt(50), Pt(40), nullptr); }, "drawing",
      "Drawing scene shapes must fit inside the drawing width and height.");
  // The final true permits content beyond the scene's edges, so the drawing that was just refused
  // is now accepted.
  canvas.AddDrawing(scene, Pt(5), Pt(6), Pt(100), Pt(80), nullptr, std::nullopt, std::nullopt, 30, true);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { canvas.AddDrawing(scene, Pt(5), Pt(6), Pt(0), Pt(80), nullptr, {}, {}, 0, true); }, "width",
      "Parameter 'width' must be a finite positive number.");
  ASSERT_EQ(canvas.Items().size(), 1u);
  const auto* drawing = CanvasItemAs<PdfCanvasDrawingItem>(*canvas.Items()[0]);
  ASSERT_NE(drawing, nullptr);
  // The target size is kept apart from the scene: the item is 100 wide while its drawing stays 50,
  // a factor of 2 that matches 80 to 40 in height.
  EXPECT_EQ(drawing->Width(), 100);
  EXPECT_EQ(drawing->RotationAngle(), 30);
  EXPECT_EQ(drawing->Drawing().Drawing().Width(), 50);
}

core::images::ImageBytes Png() {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  // Two pixels by one with three sample bytes each make 6 bytes.
  spec.Samples.assign(6, 0x80);
  return core::images::MakeImageBytes(testsupport::images::Png(spec));
}

TEST(PdfPageCanvas, PicturesShareOneAdmittedResource) {
  const PdfCanvasImageResourcePtr resource = PdfCanvasImageResource::Create(Png());
  PdfPageCanvas canvas;
  // Sets every optional argument to a value that can be told apart when read back. The braces hold
  // the angle, then the horizontal and the vertical flip; after them come the anchored flag, the
  // order key and the extras.
  canvas.ImageShared(resource, Pt(10), Pt(20), Pt(40), Pt(20), nullptr, std::nullopt, std::nullopt, u"Logo",
                     {30, true, false}, true, 7, {1, 2, 3, 4});
  canvas.ImageShared(resource, Pt(60), Pt(20), Pt(40), Pt(20), nullptr);
  // Starts from raw bytes instead of a prepared resource and leaves the optional arguments at
  // their defaults: not anchored, order key 0.
  canvas.Image(Png(), Pt(0), Pt(0), Pt(4), Pt(2), nullptr);
  ASSERT_EQ(canvas.Items().size(), 3u);
  const auto* first = CanvasItemAs<PdfCanvasImageItem>(*canvas.Items()[0]);
  const auto* second = CanvasItemAs<PdfCanvasImageItem>(*canvas.Items()[1]);
  const auto* own = CanvasItemAs<PdfCanvasImageItem>(*canvas.Items()[2]);
  ASSERT_TRUE(first && second && own);
  EXPECT_EQ(first->Image().Image().Data, second->Image().Image().Data);
  EXPECT_EQ(first->RotationAngle(), 30);
  EXPECT_TRUE(first->FlipHorizontal());
  EXPECT_FALSE(first->FlipVertical());
  EXPECT_TRUE(first->IsAnchored());
  EXPECT_EQ(first->OrderKey(), 7);
  EXPECT_EQ(first->ImageExtras(), (PdfCanvasImageItem::Extras{1, 2, 3, 4}));
  // No style was passed for this picture, yet the alternative text is found on one, so the canvas
  // provides a style to carry it.
  EXPECT_EQ(first->Image().Style()->AltText(), u"Logo");
  // The width is the placed width of 40 points, not the 2 pixels of the picture.
  EXPECT_EQ(first->Image().Width(), 40);
  EXPECT_FALSE(own->IsAnchored());
  EXPECT_EQ(own->OrderKey(), 0);
}

TEST(PdfPageCanvas, PicturesAreCheckedBeforeTheyAreAdded) {
  PdfPageCanvas canvas;
  // Null bytes and empty bytes are separate errors: the first is a null argument, the second an
  // invalid one.
  pdftest::ExpectError<core::ArgumentNullError>(
      [&] { canvas.Image(nullptr, Pt(0), Pt(0), Pt(4), Pt(2), nullptr); }, "imageBytes");
  pdftest::ExpectError<core::ArgumentError>(
      [&] {
        canvas.Image(core::images::MakeImageBytes(std::vector<std::uint8_t>{}), Pt(0), Pt(0), Pt(4), Pt(2),
                     nullptr);
      },
      "imageBytes", "Parameter 'imageBytes' cannot be empty.");
  pdftest::ExpectError<core::ArgumentNullError>(
      [&] { canvas.ImageShared(nullptr, Pt(0), Pt(0), Pt(4), Pt(2), nullptr); }, "imageResource");
  const PdfCanvasImageResourcePtr resource = PdfCanvasImageResource::Create(Png());
  // A link of nothing but a space is refused rather than treated as no link.
  pdftest::ExpectError<core::ArgumentError>(
      [&] { canvas.ImageShared(resource, Pt(0), Pt(0), Pt(4), Pt(2), nullptr, u" "); }, "linkUri");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { canvas.ImageShared(resource, Pt(0), Pt(0), Pt(4), Pt(2), nullptr, {}, {}, {}, {NAN}); },
      "rotationAngle", "Canvas image rotation angle must be finite.");
  // A clip of 10 by 10 does not fit a picture of 4 by 2 but does fit the 20 by 20 used at the end,
  // so the same style is first refused and then accepted.
  auto clipped = std::make_shared<PdfImageStyle>();
  clipped->SetClipPath(OfficeClipPath::Rectangle(10, 10));
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { canvas.ImageShared(resource, Pt(0), Pt(0), Pt(4), Pt(2), clipped); }, "clipPath",
      "Clip paths must fit inside the image width and height.");
  EXPECT_TRUE(canvas.Items().empty());
  // The caller's style is copied, not shared.
  canvas.ImageShared(resource, Pt(0), Pt(0), Pt(20), Pt(20), clipped, {}, {}, u"Alt");
  // The text "Alt" went to the canvas's copy. Writing it to the caller's style would carry it over
  // to the next picture that uses that style.
  EXPECT_FALSE(clipped->AltText().has_value());
}

TEST(PdfPageCanvas, TheDocumentAddsOneCanvasBlockPerCall) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  PdfBlockList blocks;
  // Blocks that the document adds are handed to this callback, which lets the test look at them
  // directly.
  const auto scope = document.PushBlockScope([&](const PdfBlockPtr& block) { blocks.push_back(block); });
  document.Canvas([](PdfPageCanvas& canvas) {
    // The canvas a document hands out is an outermost one, so the rule against negative
    // coordinates applies to it.
    EXPECT_FALSE(canvas.AllowsNegativeCoordinates());
    canvas.AddItems({Field(), Field()});
  });
  // Two items in one call still give a single block, which holds both.
  ASSERT_EQ(blocks.size(), 1u);
  const auto canvas = BlockAs<PdfCanvasBlock>(blocks[0]);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Items().size(), 2u);
}

}  // namespace
}  // namespace pdf_page_canvas_test
}  // namespace marlune::pdf
