#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/graphics/DrawingScenes.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using core::drawing::OfficeClipPath;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeShape;

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

struct Scene {
  Scene() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  // The scene's top-left corner at the top-left corner of the body: (72, 720).
  std::string Paint(const OfficeDrawing& drawing) {
    const std::size_t start = context.content.size();
    DrawDrawingElements(context, drawing, 72, 720);
    return context.content.substr(start);
  }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

std::shared_ptr<OfficeDrawingShape> Red(double width, double height, double x, double y) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = OfficeColor(255, 0, 0);
  return std::make_shared<OfficeDrawingShape>(shape, x, y);
}

TEST(DrawingScenes, ShapesAndGroupsLandOnThePage) {
  Scene scene;
  OfficeDrawing drawing(200, 100);
  drawing.AppendShape(Red(100, 50, 10, 20));
  EXPECT_EQ(scene.Paint(drawing), "q\n1 0 0 rg\n82 650 100 50 re f\nQ\n");

  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing grouped(200, 100);
  grouped.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(40, 20), 50, 20, 0, 0, std::nullopt);
  EXPECT_EQ(scene.Paint(grouped), "q\n122 680 40 20 re W n\nq\n1 0 0 rg\n122 680 40 20 re f\nQ\nQ\n");

  OfficeDrawing unturned(200, 100);
  unturned.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(40, 20), 50, 20, 0, 0,
                                 core::images::OfficeImageFrameTransform(0, 20, 10, false, false));
  EXPECT_EQ(scene.Paint(unturned), scene.Paint(grouped)) << "a frame that does not turn adds nothing";
  EXPECT_EQ(scene.Paint(OfficeDrawing(50, 50)), "");
}

TEST(DrawingScenes, ElementsWithoutAPainterAreRefused) {
  Scene scene;
  OfficeDrawing drawing(200, 100);
  drawing.AppendShape(Red(100, 50, 10, 20));
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  drawing.AddImageCore(
      bytes, "image/png",
      core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::nullopt, 1, true, false);
  try {
    scene.Paint(drawing);
    FAIL() << "a picture element was painted";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(),
                 "Vantrelox.Pdf does not yet support drawing elements of type OfficeDrawingImage.");
  }
  EXPECT_EQ(scene.context.content.find("re W"), std::string::npos);
  EXPECT_NE(scene.context.content.find("82 650 100 50 re f"), std::string::npos) << "what came before stays";
}

}  // namespace
}  // namespace marlune::pdf
