#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "../graphics/DrawingSceneFixture.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/images/OfficeImageProjection.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawing;
using scenetest::Scene;

// The scene placed with its box at (x, y), w × h points.
PdfWriter::PageImage Placed(std::shared_ptr<OfficeDrawing> scene, double x, double y, double w, double h) {
  PdfWriter::PageImage image;
  image.SvgScene = std::move(scene);
  image.X = image.BoxX = x;
  image.Y = image.BoxY = y;
  image.W = image.BoxWidth = w;
  image.H = image.BoxHeight = h;
  return image;
}

// A blue 100 × 50 rectangle whose left half links out: no form candidate.
std::shared_ptr<OfficeDrawing> LinkedRectangle() {
  auto linked = std::make_shared<OfficeDrawing>(100, 50);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(100, 50);
  rect.FillColor = core::OfficeColor(0, 0, 255);
  linked->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  linked->AddLink(u"https://example.com/", std::nullopt, 0, 0, 50, 50);
  return linked;
}

bool ReportsOversizedScene(const PdfConversionReport& report) {
  const auto warnings = *report.Warnings();
  return std::any_of(warnings.begin(), warnings.end(), [](const PdfConversionWarning& warning) {
    return warning.Code() == kSvgRasterFallbackCode && warning.Message() == kSvgOversizedSceneMessage;
  });
}

TEST(SvgPageImages, ASceneTheVectorWriterCannotExpressIsRasterisedAndReported) {
  Scene scene;
  const auto report = std::make_shared<PdfConversionReport>();
  scene.options->ReportDiagnosticsTo(report, "test");
  OfficeDrawing content(20, 10);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(20, 10);
  rect.FillColor = core::OfficeColor(255, 0, 0);
  content.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  auto masked = std::make_shared<OfficeDrawing>(20, 10);
  masked->AddEffectDrawing(content, 1,
                           std::make_shared<const core::drawing::OfficeDrawingSoftMask>(
                               content, core::drawing::OfficeSoftMaskMode::Luminosity),
                           core::drawing::OfficeBlendMode::Normal, core::OfficeTransform());
  const PdfWriter::PageImage image = Placed(masked, 100, 500, 40, 20);
  scene.context.currentPage->Images.push_back(image);
  scene.context.currentPage->Images.push_back(image);
  BindSvgPageImages(scene.context);
  for (const PdfWriter::PageImage& bound : scene.context.currentPage->Images) {
    EXPECT_FALSE(bound.SvgScene);
    EXPECT_FALSE(bound.SvgForm);
    ASSERT_TRUE(bound.PreparedStream);
    EXPECT_EQ(bound.PreparedStream->Width, 40) << "one pixel per point at its placed size";
  }
  EXPECT_EQ(scene.context.svgForms->RasterCount(), 1u) << "the same scene and size rasterised once";
  int reported = 0;
  for (const PdfConversionWarning& warning : *report->Warnings()) {
    if (warning.Code() != kSvgRasterFallbackCode) continue;
    ++reported;
    EXPECT_EQ(warning.Message(), kSvgUnsupportedPaintMessage);
  }
  EXPECT_GE(reported, 1);
}

// A scene far larger than PDF coordinates hold (an SVG claiming 2.9e102
// units) is drawn from a raster of bounded size, never as a form whose box
// no reader can parse.
TEST(SvgPageImages, ASceneBeyondPdfCoordinatesIsRasterisedAndReported) {
  Scene scene;
  const auto report = std::make_shared<PdfConversionReport>();
  scene.options->ReportDiagnosticsTo(report, "test");
  auto tall = std::make_shared<OfficeDrawing>(290, 2.9e102);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(10, 10);
  rect.FillColor = core::OfficeColor(255, 0, 0);
  tall->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  const PdfWriter::PageImage image = Placed(tall, 100, 500, 40, 20);
  scene.context.currentPage->Images.push_back(image);
  BindSvgPageImages(scene.context);
  const PdfWriter::PageImage& bound = scene.context.currentPage->Images.front();
  EXPECT_FALSE(bound.SvgForm);
  EXPECT_FALSE(bound.SvgContent);
  ASSERT_TRUE(bound.PreparedStream);
  EXPECT_LE(bound.PreparedStream->Height, 32'767);
  EXPECT_TRUE(ReportsOversizedScene(*report));
}

// A scene that is no form candidate (it holds a link) is captured for its
// placement, and its link lands where the placement draws it.
TEST(SvgPageImages, ContentCapturedForOnePlacementMovesItsLinksWithIt) {
  Scene scene;
  const std::shared_ptr<OfficeDrawing> linked = LinkedRectangle();
  const PdfWriter::PageImage image = Placed(linked, 200, 400, 200, 100);
  scene.context.currentPage->Images.push_back(image);
  BindSvgPageImages(scene.context);
  const PdfWriter::PageImage& bound = scene.context.currentPage->Images[0];
  EXPECT_FALSE(bound.SvgForm);
  ASSERT_TRUE(bound.SvgContent);
  EXPECT_NE(bound.SvgContent->find("0 0 100 50 re"), std::string::npos) << *bound.SvgContent;
  ASSERT_EQ(scene.context.currentPage->Annotations.size(), 1u);
  const PdfWriter::LinkAnnotation& link = scene.context.currentPage->Annotations[0];
  // The left half of the scene at twice its size.
  EXPECT_NEAR(link.X1, 200, 1e-9);
  EXPECT_NEAR(link.X2, 300, 1e-9);
  EXPECT_NEAR(link.Y1, 400, 1e-9);
  EXPECT_NEAR(link.Y2, 500, 1e-9);
}

// A picture of a soft mask is opacity data: it never takes a shared form
// (a form is painted as colour), and what its capture places is opacity
// data too.
TEST(SvgPageImages, OpacityDataPicturesAreCapturedForTheirPlacementOnly) {
  Scene scene;
  auto shapes = std::make_shared<OfficeDrawing>(100, 50);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(100, 50);
  rect.FillColor = core::OfficeColor(0, 0, 255);
  shapes->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  PdfWriter::PageImage masked = Placed(shapes, 200, 400, 200, 100);
  masked.IsOpacityData = true;
  scene.context.currentPage->Images.push_back(Placed(shapes, 200, 400, 200, 100));
  scene.context.currentPage->Images.push_back(masked);
  BindSvgPageImages(scene.context);
  const auto& images = scene.context.currentPage->Images;
  EXPECT_TRUE(images[0].SvgForm) << "a plain placement shares the form";
  EXPECT_FALSE(images[1].SvgForm);
  ASSERT_TRUE(images[1].SvgContent);
  EXPECT_NE(images[1].SvgContent->find("0 0 100 50 re"), std::string::npos) << *images[1].SvgContent;

  testsupport::images::PngSpec spec;
  spec.Samples.assign(3, 0x80);
  OfficeDrawing pictured(10, 10);
  pictured.AddImageCore(
      core::images::MakeImageBytes(testsupport::images::Png(spec)), "image/png",
      core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::nullopt, 1, false, false);
  for (const bool opacityData : {false, true}) {
    const std::size_t first = images.size();
    CaptureSvgContent(scene.context, pictured, core::OfficeTransform::Identity(), opacityData);
    ASSERT_EQ(images.size(), first + 1);
    EXPECT_EQ(images.back().IsOpacityData, opacityData);
    EXPECT_FALSE(scene.context.opacityData) << "the flag comes back";
  }
}

// Content captured for one placement (the scene holds a link) whose shapes
// lie where no PDF number reaches is drawn from a raster instead, and
// reported; the visible shape is in the raster.
TEST(SvgPageImages, PlacementContentBeyondPdfNumbersIsRasterisedAndReported) {
  Scene scene;
  const auto report = std::make_shared<PdfConversionReport>();
  scene.options->ReportDiagnosticsTo(report, "test");
  const std::shared_ptr<OfficeDrawing> linked = LinkedRectangle();
  core::drawing::OfficeShape far = core::drawing::OfficeShape::Rectangle(100, 50);
  far.FillColor = core::OfficeColor(0, 0, 255);
  far.Transform = core::OfficeTransform::Translate(0, -1e20);
  linked->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(far, 0, 0));
  const PdfWriter::PageImage image = Placed(linked, 200, 400, 200, 100);
  scene.context.currentPage->Images.push_back(image);
  BindSvgPageImages(scene.context);
  const PdfWriter::PageImage& bound = scene.context.currentPage->Images[0];
  EXPECT_FALSE(bound.SvgForm);
  EXPECT_FALSE(bound.SvgContent);
  ASSERT_TRUE(bound.PreparedStream);
  EXPECT_TRUE(ReportsOversizedScene(*report));
}

}  // namespace
}  // namespace marlune::pdf
