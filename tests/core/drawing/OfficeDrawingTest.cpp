#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingLinkPolicy.h"

namespace office_drawing_test {

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using images::OfficeImageFrameTransform;

template <typename Call>
std::string Message(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

std::shared_ptr<OfficeDrawingShape> Placed(OfficeShape shape, double x, double y) {
  return std::make_shared<OfficeDrawingShape>(std::move(shape), x, y);
}

const OfficeDrawingShape& ShapeAt(const OfficeDrawing& drawing, std::size_t index) {
  return static_cast<const OfficeDrawingShape&>(*drawing.Elements()[index]);
}

TEST(OfficeDrawing, ShapesMustFitExactly) {
  OfficeDrawing scene(100, 50);
  EXPECT_EQ(Message([&] { scene.AppendShape(Placed(OfficeShape::Rectangle(100, 50), 0, 0)); }), "(accepted)");
  EXPECT_EQ(Message([&] { scene.AppendShape(Placed(OfficeShape::Rectangle(100, 50), 0.000001, 0)); }),
            "Drawing shapes must fit inside the drawing bounds.");
  EXPECT_EQ(Message([&] { scene.AppendShape(Placed(OfficeShape::Rectangle(10, 10), -1, 0)); }),
            "Drawing shapes must fit inside the drawing bounds.");
  scene.AddShapeForClippedRendering(OfficeShape::Rectangle(10, 10), -1, 0);
  EXPECT_EQ(scene.Elements().size(), 2u);
  EXPECT_EQ(scene.ShapeElements().size(), 2u);
  EXPECT_EQ(scene.ShapeElements()[1].get(), scene.Elements()[1].get());
  EXPECT_EQ(Message([] { OfficeDrawingShape(OfficeShape::Line(0, 5, 10, 5), 0, 0); }), "(accepted)");
  EXPECT_EQ(Message([] { OfficeDrawingShape(OfficeShape::Rectangle(0, 5), 0, 0); }),
            "Drawing shape dimensions must be finite positive numbers.");
  EXPECT_EQ(Message([] { OfficeDrawing(0, 5); }), "Drawing dimensions must be finite positive numbers.");
}

TEST(OfficeDrawing, ElementsKeepTheirOwnShapeUnlessHandedOver) {
  OfficeShape caller = OfficeShape::Rectangle(10, 10);
  caller.FillColor = OfficeColor(255, 0, 0);
  OfficeDrawingShape copied(caller, 0, 0);
  caller.FillColor = OfficeColor(0, 0, 255);
  EXPECT_EQ(copied.Shape().FillColor, OfficeColor(255, 0, 0));
  OfficeDrawingShape handedOver(std::move(caller), 0, 0);
  EXPECT_EQ(handedOver.Shape().FillColor, OfficeColor(0, 0, 255));
}

TEST(OfficeDrawing, NestingFlattensAtAnOffset) {
  OfficeDrawing inner(50, 50);
  inner.AppendShape(Placed(OfficeShape::Rectangle(50, 50), 0, 0));
  inner.AppendShape(Placed(OfficeShape::Ellipse(10, 10), 40, 5));
  inner.Elements()[1]->RetainSourceElementId("dot");
  OfficeDrawing outer(100, 100);
  EXPECT_EQ(Message([&] { outer.AddDrawingCore(inner, 60, 0, std::nullopt, false); }),
            "Nested drawing content must fit inside the drawing bounds.");
  EXPECT_TRUE(outer.Elements().empty());
  outer.AddDrawingCore(inner, 60, 0, std::nullopt, true);
  ASSERT_EQ(outer.Elements().size(), 2u);
  EXPECT_EQ(ShapeAt(outer, 0).X(), 60);
  EXPECT_EQ(ShapeAt(outer, 1).X(), 100);  // past the right edge, kept where it is
  EXPECT_EQ(ShapeAt(outer, 1).Y(), 5);
  EXPECT_EQ(outer.Elements()[1]->RetainedSourceElementIds(), std::vector<std::string>{"dot"});
  // A frame transform that does not turn acts as none.
  OfficeDrawing still(100, 100);
  still.AddDrawingCore(inner, 10, 10, OfficeImageFrameTransform(0.0000005, 25, 25, false, false), false);
  EXPECT_FALSE(ShapeAt(still, 0).Shape().Transform.has_value());
}

TEST(OfficeDrawing, TurningFramesActInTheOuterScene) {
  OfficeDrawing inner(50, 50);
  auto turned = OfficeShape::Rectangle(10, 10);
  turned.Transform = OfficeTransform::Scale(2, 1);
  inner.AppendShape(Placed(turned, 5, 5));
  OfficeDrawing outer(100, 100);
  const OfficeImageFrameTransform frame(90, 50, 50, false, false);
  outer.AddDrawingCore(inner, 20, 30, frame, true);
  const OfficeDrawingShape& placed = ShapeAt(outer, 0);
  EXPECT_EQ(placed.X(), 25);
  EXPECT_EQ(placed.Y(), 35);
  const OfficeTransform expected = OfficeTransform::Scale(2, 1)
                                       .Then(OfficeTransform::Translate(25, 35))
                                       .Then(frame.CreateDestinationTransform())
                                       .Then(OfficeTransform::Translate(-25, -35));
  EXPECT_EQ(*placed.Shape().Transform, expected);
  // A turning group inside a turning frame: an intermediate scene holds the
  // group at its own place; that scene turns with the frame as a whole.
  OfficeDrawing holder(100, 100);
  holder.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(50, 50), 10, 20, 0, 0,
                               OfficeImageFrameTransform(30, 35, 45, false, false));
  OfficeDrawing top(200, 200);
  top.AddDrawingCore(holder, 40, 40, frame, false);
  ASSERT_EQ(top.Elements().size(), 1u);
  const auto& outerGroup = static_cast<const OfficeDrawingGroup&>(*top.Elements()[0]);
  EXPECT_EQ(outerGroup.X(), 40);
  EXPECT_EQ(outerGroup.ClipPath().Width(), 60);
  EXPECT_EQ(outerGroup.ClipPath().Height(), 70);
  EXPECT_EQ(outerGroup.FrameTransform()->RotationDegrees(), 90);
  const auto& innerGroup = static_cast<const OfficeDrawingGroup&>(*outerGroup.Drawing().Elements()[0]);
  EXPECT_EQ(innerGroup.X(), 10);
  EXPECT_EQ(innerGroup.FrameTransform()->RotationDegrees(), 30);
  // Only the group turns: its centre moves with it.
  OfficeDrawing moved(200, 200);
  moved.AddDrawingCore(holder, 40, 40, std::nullopt, false);
  const auto& group = static_cast<const OfficeDrawingGroup&>(*moved.Elements()[0]);
  EXPECT_EQ(group.X(), 50);
  EXPECT_EQ(group.FrameTransform()->CenterX(), 75);
}

TEST(OfficeDrawing, ClonesAreIndependent) {
  OfficeDrawing scene(100, 100);
  auto shape = OfficeShape::Rectangle(10, 10);
  shape.FillColor = OfficeColor(0, 0, 255);
  scene.AppendShape(Placed(shape, 0, 0));
  scene.AddClippedDrawingForRendering(scene, OfficeClipPath::Rectangle(10, 10), -5, 0, 0, 0);
  auto clone = scene.Clone();
  ASSERT_EQ(clone->Elements().size(), 2u);
  EXPECT_NE(clone->Elements()[0].get(), scene.Elements()[0].get());
  clone->ShapeElements()[0]->Shape().FillColor = OfficeColor(255, 0, 0);
  EXPECT_EQ(scene.ShapeElements()[0]->Shape().FillColor, OfficeColor(0, 0, 255));
  EXPECT_EQ(&clone->ShapeElements()[0]->Shape().Points(), &scene.ShapeElements()[0]->Shape().Points());
  EXPECT_FALSE(scene.HasScopedFonts());
  EXPECT_EQ(scene.Fonts().Count(), 0u);
}

TEST(OfficeDrawing, TextMustFitAndClonesKeepIt) {
  OfficeDrawing scene(100, 50);
  const auto frame = [](double x, double y, double width, double height) {
    OfficeDrawingTextSettings settings;
    settings.Text = u"Label";
    settings.X = x;
    settings.Y = y;
    settings.Width = width;
    settings.Height = height;
    return settings;
  };
  EXPECT_EQ(Message([&] { scene.AddText(frame(50, 30, 50, 20)); }), "(accepted)");
  EXPECT_EQ(Message([&] { scene.AddText(frame(50.5, 30, 50, 20)); }),
            "Drawing text must fit inside the drawing bounds.");
  EXPECT_EQ(Message([&] { scene.AddText(frame(0, 31, 50, 20)); }),
            "Drawing text must fit inside the drawing bounds.");
  ASSERT_EQ(scene.Elements().size(), 1u);
  EXPECT_EQ(scene.Elements()[0]->Kind(), OfficeDrawingElementKind::Text);
  const auto clone = scene.Clone();
  ASSERT_EQ(clone->Elements().size(), 1u);
  EXPECT_NE(clone->Elements()[0].get(), scene.Elements()[0].get());
  EXPECT_EQ(static_cast<const OfficeDrawingText&>(*clone->Elements()[0]).Settings().Text, u"Label");
}

TEST(OfficeDrawingLink, AcceptsOnlySafeTargets) {
  struct Case {
    std::u16string uri;
    bool accepted;
  };
  const Case cases[] = {
      {u"https://example.com/report?id=3", true},
      {u"mailto:ofis@example.com", true},
      {u"tel:+902121234567", true},
      {u"#Bookmark", true},
      {u"pages/two.html?part=1", true},
      {u"  http://example.com  ", true},
      {u"http://user:secret@example.com/", false},
      {u"//example.com/x", false},
      {u"javascript:alert(1)", false},
      {u"JavaScript:alert(1)", false},
      {u"file:///C:/report.pdf", false},
      {u"data:text/html,hi", false},
      {u"C:\\reports\\a.pdf", false},
      {u"http://example.com/a b", false},
      {u"http://example.com/a\tb", false},
      {u"a:b", false},
      {u"http:///nohost", false},
      {u"   ", false},
  };
  for (const Case& c : cases) {
    std::u16string normalized = u"x";
    EXPECT_EQ(OfficeDrawingLinkPolicy::TryNormalize(c.uri, normalized), c.accepted)
        << std::string(c.uri.begin(), c.uri.end());
    if (!c.accepted) {
      EXPECT_TRUE(normalized.empty());
    }
  }
  std::u16string normalized;
  OfficeDrawingLinkPolicy::TryNormalize(u"  http://example.com  ", normalized);
  EXPECT_EQ(normalized, u"http://example.com");
  OfficeDrawing scene(100, 100);
  EXPECT_EQ(Message([&] { scene.AddLink(u"javascript:x()", std::nullopt, 0, 0, 10, 10); }),
            "Drawing link URI must be a safe web, mail, telephone, or local target.");
  EXPECT_EQ(Message([&] { scene.AddLink(u"#top", u"  ", 95, 0, 10, 10); }),
            "Drawing links must fit inside the drawing bounds.");
  scene.AddLink(u"#top", u"  Top ", 0, 0, 10, 10);
  EXPECT_EQ(static_cast<const OfficeDrawingLink&>(*scene.Elements()[0]).Contents(), u"Top");
}

TEST(OfficeDrawingTilingPattern, CellsWithinTheBudget) {
  OfficeDrawing tile(10, 10);
  const images::OfficeImageRectangle area{0, 0, 100, 100};
  EXPECT_EQ(
      Message([&] { OfficeDrawingTilingPattern(tile, area, 10, 10, true, true, std::nullopt, 0, 0, 99, 1); }),
      "Vector pattern exceeds the configured tile-count limit.");
  OfficeDrawingTilingPattern pattern(tile, area, -10, 10, true, true, std::nullopt, 0, 0, 100, 1);
  ASSERT_EQ(pattern.TileTransforms().size(), 100u);
  EXPECT_EQ(pattern.HorizontalStep(), 10);
  EXPECT_EQ(pattern.TileTransforms()[1], OfficeTransform::Translate(10, 0));  // row by row
  EXPECT_EQ(pattern.TileTransforms()[10], OfficeTransform::Translate(0, 10));
  OfficeDrawingTilingPattern outside(tile, area, 10, 10, false, true, std::nullopt, 100, 0, 100, 1);
  EXPECT_TRUE(outside.TileTransforms().empty());
  const images::OfficeImageRectangle huge{0, 0, 1e12, 1e12};
  EXPECT_EQ(Message([&] {
              OfficeDrawingTilingPattern(tile, huge, 1e-300, 1e-300, true, true, std::nullopt, 0, 0,
                                         1'000'000, 1);
            }),
            "Vector pattern exceeds the configured tile-count limit.");
  EXPECT_EQ(
      Message([&] { OfficeDrawingTilingPattern(tile, area, 0, 10, true, true, std::nullopt, 0, 0, 100, 1); }),
      "Pattern steps must be non-zero.");
  EXPECT_EQ(Message([&] {
              OfficeDrawingTilingPattern(tile, area, 1, 1, true, true, OfficeTransform::Scale(1, 1e-300), 0,
                                         0, 100, 1);
            }),
            "Pattern transform must be invertible.");
}

}  // namespace

}  // namespace office_drawing_test
