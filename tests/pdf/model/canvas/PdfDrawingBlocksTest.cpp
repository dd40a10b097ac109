/*
 * Checks the validation of shapes, drawing scenes, their styles and links, first through the
 * validation functions and block constructors and then through the content builder. Failure turns
 * each call into a string, either the error text or "(accepted)", so accepted and refused input
 * are compared in the same way. The last test repeats several refusals through the builder to show
 * that it applies the same checks before a block is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {
namespace {

namespace validation = PdfDrawingValidation;
using core::OfficeColor;
using core::OfficePathCommand;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeShape;

// Runs the call and returns the message of what it threw. A type not derived from std::exception
// would pass through and fail the test.
template <typename Call>
std::string Failure(Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(accepted)";
}

// Validates a bare shape without the optional second argument.
std::string Shape(const OfficeShape& shape) {
  return Failure([&] { validation::ValidateShapeDescriptor(shape, std::nullopt); });
}

TEST(PdfDrawingBlocks, ShapeDescriptors) {
  EXPECT_EQ(Shape(OfficeShape::Line(0, 0, 0, 50)), "(accepted)") << "a vertical line is 0 wide";
  // A corner of 2 is exactly half of the shorter side, 4, the largest that still fits.
  EXPECT_EQ(Shape(OfficeShape::RoundedRectangle(10, 4, 2)), "(accepted)");
  const std::vector<core::OfficePoint> edge{{0, 0}, {10, 0}, {10, 10}};
  EXPECT_EQ(Shape(OfficeShape::Polygon(edge)), "(accepted)") << "a point on the right edge is inside";
  const std::vector<OfficePathCommand> closed{OfficePathCommand::MoveTo({0, 0}),
                                              OfficePathCommand::LineTo({5, 5}), OfficePathCommand::Close()};
  EXPECT_EQ(Shape(OfficeShape::Path(closed)), "(accepted)");
  OfficeShape translucent = OfficeShape::Rectangle(10, 10);
  // The field can be assigned freely. The range is checked when the descriptor is validated, not
  // here.
  translucent.FillOpacity = 1.5;
  EXPECT_EQ(Shape(translucent), "Opacity must be a finite number between 0 and 1.");
  OfficeShape clipped = OfficeShape::Rectangle(10, 10);
  // 20 is wider than the shape's 10, although the height of 5 would fit. One side that is too long
  // is enough for a refusal.
  clipped.ClipPath = core::drawing::OfficeClipPath::Rectangle(20, 5);
  EXPECT_EQ(Shape(clipped), "Clip paths must fit inside the shape width and height.");
  // An empty clip path has no extent that could stick out, so the same shape passes again.
  clipped.ClipPath = core::drawing::OfficeClipPath::Empty();
  EXPECT_EQ(Shape(clipped), "(accepted)");
}

TEST(PdfDrawingBlocks, StylesAndLinks) {
  // Without a base style, one given value is enough to create a style, and End is stored as Right.
  // The call below gives no values and gets null.
  const auto style = validation::CreateDrawingStyle(nullptr, "Drawing", PdfAlign::End, 6, std::nullopt);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->Align(), PdfAlign::Right);
  EXPECT_EQ(validation::CreateDrawingStyle(nullptr, "Shape", std::nullopt, std::nullopt, std::nullopt),
            nullptr);
  // The name passed as the second argument starts the error message, which is how drawings and
  // shapes share one function.
  EXPECT_EQ(Failure([] {
              validation::CreateDrawingStyle(nullptr, "Shape", PdfAlign::Justify, std::nullopt, std::nullopt);
            }),
            "Shape alignment must be Left, Center, Right, Start, or End.");
  PdfDrawingStyle decorative;
  decorative.SetIsArtifact(true);
  EXPECT_EQ(Failure([&] { validation::ValidateDrawingStyle(&decorative, "Drawing"); }), "(accepted)");
  // Either property is fine alone. The setters accept the pair, and the conflict shows up when the
  // style is validated.
  decorative.SetAlternativeText(u"Logo");
  EXPECT_EQ(Failure([&] { validation::ValidateDrawingStyle(&decorative, "Drawing"); }),
            "Drawing style cannot be both decorative and alternate-text bearing.");

  const OfficeShape shape = OfficeShape::Rectangle(10, 10);
  // A link without contents of its own gets the block kind, "Shape", as its text.
  EXPECT_EQ(ShapeBlock(shape, nullptr, u"https://example.com", std::nullopt).LinkContents(), u"Shape");
  // The reverse is refused: contents without a target would describe a link that does not exist.
  EXPECT_EQ(Failure([&] { ShapeBlock(shape, nullptr, std::nullopt, u"Title"); }),
            "Shape link contents require a link URI.");
  // The tab makes the target invalid. A bare fragment, as in the next check, is accepted as a
  // relative one.
  EXPECT_EQ(Failure([&] { ShapeBlock(shape, nullptr, u"a\tb", std::nullopt); }),
            "Parameter 'linkUri' must be an absolute URI or a relative URI action target.");
  EXPECT_EQ(Failure([&] { ShapeBlock(shape, nullptr, u"#part", std::nullopt); }), "(accepted)");
}

TEST(PdfDrawingBlocks, DrawingBlocksAdmitTheirScenes) {
  EXPECT_EQ(Failure([] {
              validation::CreateDrawingBlock(OfficeDrawing(200, 100), nullptr, std::nullopt, std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt, false);
            }),
            "Drawing scenes require at least one shape or text element.");
  OfficeDrawing outside(200, 100);
  OfficeShape wide = OfficeShape::Rectangle(100, 50);
  wide.FillColor = OfficeColor(255, 0, 0);
  // The shape spans 150 + 100 = 250 across a scene 200 wide, while its height, 20 + 50 = 70, stays
  // within 100. This way of adding accepts the overhang, and the decision falls when the block is
  // created.
  outside.AddShapeForClippedRendering(wide, 150, 20);
  EXPECT_EQ(Failure([&] {
              validation::CreateDrawingBlock(outside, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                             std::nullopt, std::nullopt, false);
            }),
            "Drawing scene shapes must fit inside the drawing width and height.");
  // The same scene is admitted once the last argument is true, so that flag is what allows shapes
  // to reach past the edges.
  const auto block = validation::CreateDrawingBlock(outside, nullptr, std::nullopt, std::nullopt,
                                                    std::nullopt, u"https://example.com", std::nullopt, true);
  EXPECT_EQ(block->LinkContents(), u"Drawing");
  EXPECT_EQ(block->Drawing().Elements().size(), 1u);
  EXPECT_NE(&block->Drawing(), &outside) << "the block keeps its own scene";
}

// The blocks come back in the order of the builder calls, which is what the indexes below rely on.
TEST(PdfDrawingBlocks, TheContentBuilderAddsShapesAndDrawings) {
  PdfDocument document;
  OfficeDrawing scene(200, 100);
  scene.AddShapeForClippedRendering(OfficeShape::Rectangle(100, 50), 10, 20);
  const PdfBlockList blocks = document.BuildFlowBlocks([&](PdfContentBuilder& content) {
    content.Shape(OfficeShape::Line(0, 0, 0, 50));
    content.Shape(OfficeShape::Rectangle(10, 10), PdfAlign::Start, core::OfficeLength::FromPoints(6), {},
                  nullptr, u"https://example.com");
    content.Drawing(scene, PdfAlign::Center);
  });
  // Has to stop the test on a mismatch, because the indexing and casts below assume three blocks.
  ASSERT_EQ(blocks.size(), 3u);
  const auto& line = static_cast<const ShapeBlock&>(*blocks[0]);
  EXPECT_EQ(line.Style(), nullptr) << "nothing given, no style";
  const auto& linked = static_cast<const ShapeBlock&>(*blocks[1]);
  ASSERT_TRUE(linked.Style());
  // Start was passed to the builder and reads back as Left.
  EXPECT_EQ(linked.Align(), PdfAlign::Left);
  EXPECT_DOUBLE_EQ(linked.Style()->SpacingBefore().ToPoints(), 6);
  EXPECT_EQ(linked.LinkContents(), u"Shape");
  ASSERT_EQ(blocks[2]->Kind(), PdfBlockKind::Drawing);
  EXPECT_EQ(static_cast<const DrawingBlock&>(*blocks[2]).Align(), PdfAlign::Center);

  // Composes a flow just to see whether it throws. The resulting blocks are discarded.
  const auto add = [&](const std::function<void(PdfContentBuilder&)>& compose) {
    return Failure([&] { document.BuildFlowBlocks(compose); });
  };
  EXPECT_EQ(add([](PdfContentBuilder& content) {
              content.Shape(OfficeShape::Rectangle(10, 10), PdfAlign::Justify);
            }),
            "Shape alignment must be Left, Center, Right, Start, or End.");
  EXPECT_EQ(add([](PdfContentBuilder& content) {
              content.Shape(OfficeShape::Rectangle(10, 10), {}, core::OfficeLength::FromPoints(-1));
            }),
            "Shape spacing before must be a non-negative finite value.");
  EXPECT_EQ(add([](PdfContentBuilder& content) {
              content.Shape(OfficeShape::Rectangle(10, 10), {}, {}, {}, nullptr, u"a\tb");
            }),
            "Parameter 'linkUri' must be an absolute URI or a relative URI action target.");
  // Both setters succeed on the caller's style, so the conflict surfaces when the builder is given
  // the style, with "Shape" at the head of the message.
  const auto decorative = std::make_shared<PdfDrawingStyle>();
  decorative->SetIsArtifact(true);
  decorative->SetAlternativeText(u"Logo");
  EXPECT_EQ(add([&](PdfContentBuilder& content) {
              content.Shape(OfficeShape::Rectangle(10, 10), {}, {}, {}, decorative);
            }),
            "Shape style cannot be both decorative and alternate-text bearing.");
  // An empty scene is refused through the builder too, with the text that the direct call gave
  // above.
  EXPECT_EQ(add([](PdfContentBuilder& content) { content.Drawing(OfficeDrawing(200, 100)); }),
            "Drawing scenes require at least one shape or text element.");
}

}  // namespace
}  // namespace marlune::pdf
