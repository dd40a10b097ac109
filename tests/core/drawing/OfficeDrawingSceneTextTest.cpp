#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"

namespace office_drawing_scene_text_test {

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using images::OfficeImageFrameTransform;
using text::OfficeRichTextParagraph;
using text::OfficeRichTextRun;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);
const OfficeColor kGreen(0, 128, 0, 200);

template <typename Call>
std::string Message(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

OfficeDrawingTextSettings Plain(double x, double y, double width, double height) {
  OfficeDrawingTextSettings settings;
  settings.Text = u"Label";
  settings.X = x;
  settings.Y = y;
  settings.Width = width;
  settings.Height = height;
  return settings;
}

OfficeDrawingRichTextSettings Rich(double x, double y, double width, double height) {
  OfficeDrawingRichTextSettings settings;
  settings.Runs.emplace_back(u"Rich", 10, kBlue);
  settings.X = x;
  settings.Y = y;
  settings.Width = width;
  settings.Height = height;
  return settings;
}

// A highlighted run with a link, then a tab to a stop with a blue drawn
// leader (scaled, so its thickness is not the one it was built with) and a
// stop whose leader has no colour of its own.
OfficeRichTextParagraph LeaderParagraph() {
  OfficeRichTextRun run(u"Total\t42", 10, OfficeColor(0, 0, 255, 128), false, false, false, u"Arial", false,
                        kGreen);
  run.SetAutomaticPairKerningThreshold(12);
  run.SetLinkUri("https://example.com/");
  const text::OfficeTextTabLineLeader blue =
      text::OfficeTextTabLineLeader(text::OfficeTextTabLineLeaderStyle::Dotted, true, 12700, 0.1, kBlue)
          .Scale(2);
  const text::OfficeTextTabLineLeader plain(text::OfficeTextTabLineLeaderStyle::Solid, false, std::nullopt,
                                            0.1, std::nullopt);
  const text::OfficeTextTabStops stops(
      {text::OfficeTextTabStop(40, text::OfficeTextTabAlignment::Right, u".").WithLineLeader(blue),
       text::OfficeTextTabStop(80, text::OfficeTextTabAlignment::Left, u".").WithLineLeader(plain)},
      18, 2);
  OfficeRichTextParagraph paragraph({run}, text::OfficeTextAlignment::Justify, 14);
  paragraph.JustifyLastLine = true;
  return paragraph.WithTabStops(stops.WithParagraphAlignment(true));
}

const OfficeDrawingText& TextAt(const OfficeDrawing& scene, std::size_t index) {
  return static_cast<const OfficeDrawingText&>(*scene.Elements().at(index));
}

const OfficeDrawingRichText& RichAt(const OfficeDrawing& scene, std::size_t index) {
  return static_cast<const OfficeDrawingRichText&>(*scene.Elements().at(index));
}

TEST(OfficeDrawingSceneText, RichTextMustFitExactly) {
  struct Case {
    double x, y, width, height;
    bool fits;
  };
  for (const Case& c : {Case{0, 0, 100, 50, true}, Case{50, 30, 50, 20, true}, Case{50.5, 30, 50, 20, false},
                        Case{0, 31, 50, 20, false}, Case{0, 0, 100.000001, 50, false}}) {
    OfficeDrawing scene(100, 50);
    EXPECT_EQ(Message([&] { scene.AddText(Rich(c.x, c.y, c.width, c.height)); }),
              c.fits ? "(accepted)" : "Drawing text must fit inside the drawing bounds.")
        << c.x << "," << c.y << " " << c.width << "×" << c.height;
    EXPECT_EQ(scene.Elements().size(), c.fits ? 1u : 0u) << "a refused text appends nothing";
  }
  OfficeDrawing scene(100, 50);
  scene.AddText(Rich(0, 0, 100, 50)).WithParagraphs({LeaderParagraph()});
  ASSERT_EQ(scene.Elements().size(), 1u);
  EXPECT_EQ(RichAt(scene, 0).Paragraphs().size(), 1u) << "the element added is the one in the scene";
}

TEST(OfficeDrawingSceneText, ClonesKeepTextParagraphsAndTabStops) {
  OfficeDrawing scene(200, 100);
  scene.AddText(Plain(0, 0, 50, 20));
  OfficeDrawingRichText& rich = scene.AddText(Rich(10, 30, 150, 40));
  rich.WithParagraphs({LeaderParagraph()}).WithTextAreaAlignment(OfficeTextAreaAlignment::Center);
  rich.OverflowVisible = true;
  const auto clone = scene.Clone();
  ASSERT_EQ(clone->Elements().size(), 2u);
  EXPECT_EQ(TextAt(*clone, 0).Text(), u"Label");
  const OfficeDrawingRichText& copy = RichAt(*clone, 1);
  EXPECT_NE(&copy, &rich);
  EXPECT_EQ(copy.Text(), u"Rich");
  EXPECT_EQ(copy.TextAreaAlignment(), OfficeTextAreaAlignment::Center);
  EXPECT_TRUE(copy.OverflowVisible);
  ASSERT_EQ(copy.Paragraphs().size(), 1u);
  ASSERT_TRUE(copy.Paragraphs()[0].TabStops());
  ASSERT_EQ(copy.Paragraphs()[0].TabStops()->Stops().size(), 2u);
  EXPECT_EQ(copy.Paragraphs()[0].TabStops()->Stops()[0].LineLeader()->Color(), kBlue);
}

TEST(OfficeDrawingSceneText, TintRecolorsTextRunsHighlightsAndLeaders) {
  OfficeDrawing scene(200, 100);
  scene.AddText(Plain(0, 0, 50, 20));  // no colour of its own
  OfficeDrawingTextSettings transparent = Plain(0, 20, 50, 20);
  transparent.Color = OfficeColor(0, 0, 255, 0);
  transparent.DecorationColor = OfficeColor(0, 255, 0, 77);
  scene.AddText(std::move(transparent));
  auto& outlined = static_cast<OfficeDrawingText&>(*scene.Elements()[1]);
  outlined.StrokeColor = OfficeColor(0, 0, 0, 99);
  outlined.PaintText = u"Painted";
  OfficeDrawingRichText& rich = scene.AddText(Rich(10, 50, 150, 40));
  rich.WithParagraphs({LeaderParagraph()}).WithTextAreaAlignment(OfficeTextAreaAlignment::Right);

  auto tinted = scene.Clone();
  tinted->ApplyColorTint(kRed);
  ASSERT_EQ(tinted->Elements().size(), 3u);
  EXPECT_EQ(TextAt(*tinted, 0).Settings().Color, OfficeColor(255, 0, 0, 255)) << "absent becomes the tint";
  const OfficeDrawingText& text = TextAt(*tinted, 1);
  EXPECT_EQ(text.Settings().Color, OfficeColor(255, 0, 0, 0)) << "alpha 0 is tinted too";
  EXPECT_EQ(text.Settings().DecorationColor, OfficeColor(255, 0, 0, 77));
  EXPECT_EQ(text.StrokeColor, OfficeColor(255, 0, 0, 99));
  EXPECT_EQ(text.PaintText, u"Painted") << "paint settings travel";

  const OfficeDrawingRichText& copy = RichAt(*tinted, 2);
  EXPECT_EQ(copy.Runs()[0].Color(), OfficeColor(255, 0, 0, 255));
  EXPECT_EQ(copy.TextAreaAlignment(), OfficeTextAreaAlignment::Right);
  ASSERT_EQ(copy.Paragraphs().size(), 1u);
  const OfficeRichTextParagraph& paragraph = copy.Paragraphs()[0];
  EXPECT_EQ(paragraph.Alignment(), text::OfficeTextAlignment::Justify);
  EXPECT_EQ(paragraph.LineHeight(), 14);
  EXPECT_TRUE(paragraph.JustifyLastLine);
  const OfficeRichTextRun& run = paragraph.Runs()[0];
  EXPECT_EQ(run.Text(), u"Total\t42");
  EXPECT_EQ(run.Color(), OfficeColor(255, 0, 0, 128));
  EXPECT_EQ(run.BackgroundColor(), OfficeColor(255, 0, 0, 200));
  EXPECT_EQ(run.FontFamily(), u"Arial");
  EXPECT_EQ(run.AutomaticPairKerningThreshold(), 12);
  EXPECT_EQ(run.LinkUri(), "https://example.com/");

  ASSERT_TRUE(paragraph.TabStops());
  const text::OfficeTextTabStops& stops = *paragraph.TabStops();
  EXPECT_EQ(stops.DefaultInterval(), 18);
  EXPECT_EQ(stops.Origin(), 2);
  EXPECT_TRUE(stops.AppliesParagraphAlignment());
  ASSERT_EQ(stops.Stops().size(), 2u);
  EXPECT_EQ(stops.Stops()[0].Position(), 40);
  EXPECT_EQ(stops.Stops()[0].Alignment(), text::OfficeTextTabAlignment::Right);
  const text::OfficeTextTabLineLeader& leader = *stops.Stops()[0].LineLeader();
  EXPECT_EQ(leader.Color(), OfficeColor(255, 0, 0, 255));
  EXPECT_EQ(leader.Style(), text::OfficeTextTabLineLeaderStyle::Dotted);
  EXPECT_TRUE(leader.DoubleLine());
  EXPECT_EQ(leader.DrawingWidthPoints(), 2) << "the scaled thickness is kept";
  EXPECT_FALSE(stops.Stops()[1].LineLeader()->Color()) << "a leader in the run's colour stays so";

  // The source scene is untouched.
  EXPECT_FALSE(TextAt(scene, 0).Settings().Color);
  EXPECT_EQ(RichAt(scene, 2).Paragraphs()[0].TabStops()->Stops()[0].LineLeader()->Color(), kBlue);
  EXPECT_FALSE(OfficeDrawing::TintTabStops(std::nullopt, kRed));

  OfficeDrawing themed(10, 10);
  OfficeDrawingTextSettings accent = Plain(0, 0, 10, 10);
  accent.Color = OfficeColor(OfficeColorRole::Accent1);
  themed.AddText(std::move(accent));
  EXPECT_EQ(
      Message([&] { themed.ApplyColorTint(kRed); }),
      "Resolve the color against an OfficeTheme before reading RGBA components or formatting a literal.");
}

TEST(OfficeDrawingSceneText, PositionedTextSkipsTheFitCheckAndClipsMoveIt) {
  OfficeDrawing scene(100, 50);
  OfficeDrawingText& loose = scene.AddPositionedTextWithResolvedDirection(Plain(-5, 40, 50, 20));
  EXPECT_FALSE(loose.ResolveTextDirection);
  EXPECT_EQ(loose.Settings().X, -5);

  OfficeDrawingTextSettings settings = Plain(30, 25, 40, 10);
  settings.RotationCenterX = 50;
  OfficeDrawingText& clipped = scene.AddClippedPositionedTextWithResolvedDirection(
      std::move(settings), OfficeClipPath::Rectangle(60, 20), 20, 20);
  ASSERT_EQ(scene.Elements().size(), 2u);
  ASSERT_EQ(scene.Elements()[1]->Kind(), OfficeDrawingElementKind::Group);
  const auto& group = static_cast<const OfficeDrawingGroup&>(*scene.Elements()[1]);
  EXPECT_EQ(group.X(), 20);
  EXPECT_EQ(group.Y(), 20);
  EXPECT_EQ(group.Drawing().Width(), 60);
  EXPECT_EQ(group.Drawing().Height(), 20);
  ASSERT_EQ(group.Drawing().Elements().size(), 1u);
  EXPECT_EQ(group.Drawing().Elements()[0].get(), &clipped);
  EXPECT_EQ(clipped.Settings().X, 10);
  EXPECT_EQ(clipped.Settings().Y, 5);
  EXPECT_EQ(clipped.Settings().RotationCenterX, 30);
  EXPECT_EQ(clipped.Settings().RotationCenterY, 10) << "the default centre is the moved frame's";
  EXPECT_FALSE(clipped.ResolveTextDirection);

  struct Refused {
    double clipX, clipY, clipWidth;
    const char* message;
  };
  for (const Refused& r :
       {Refused{-1, 0, 10, "Drawing coordinates must be finite non-negative numbers."},
        Refused{0, std::nan(""), 10, "Drawing coordinates must be finite non-negative numbers."},
        Refused{50, 0, 50.5, "Text clip must fit inside the drawing bounds."}}) {
    const std::size_t before = scene.Elements().size();
    EXPECT_EQ(Message([&] {
                scene.AddClippedPositionedTextWithResolvedDirection(
                    Plain(0, 0, 10, 10), OfficeClipPath::Rectangle(r.clipWidth, 10), r.clipX, r.clipY);
              }),
              r.message);
    EXPECT_EQ(scene.Elements().size(), before);
  }
}

TEST(OfficeDrawingSceneText, NestedTextMovesWithItsScene) {
  OfficeDrawing inner(50, 50);
  OfficeDrawingText& positioned = inner.AddPositionedTextWithResolvedDirection(Plain(-5, 10, 30, 10));
  positioned.GlyphTransform = OfficeTransform::Scale(2, 1);
  positioned.ClipToFrame = false;
  OfficeDrawingRichTextSettings turned = Rich(5, 20, 40, 20);
  turned.RotationDegrees = 30;
  inner.AddText(std::move(turned)).WithParagraphs({LeaderParagraph()});

  OfficeDrawing outer(100, 100);
  outer.AddDrawingCore(inner, 0, 0, std::nullopt, false);  // only right and bottom edges are tested
  outer.AddDrawingCore(inner, 40, 30, std::nullopt, false);
  ASSERT_EQ(outer.Elements().size(), 4u);
  const OfficeDrawingText& moved = TextAt(outer, 2);
  EXPECT_EQ(moved.Settings().X, 35);
  EXPECT_EQ(moved.Settings().Y, 40);
  EXPECT_EQ(moved.Settings().RotationCenterX, 50);
  EXPECT_EQ(moved.Settings().RotationCenterY, 45);
  EXPECT_FALSE(moved.ClipToFrame);
  EXPECT_FALSE(moved.ResolveTextDirection);
  // The glyph transform moves with the text: the nested scene's origin stays its fixed point.
  const OfficePoint p = moved.GlyphTransform->TransformPoint({40, 30});
  EXPECT_DOUBLE_EQ(p.X, 40);
  EXPECT_DOUBLE_EQ(p.Y, 30);
  const OfficeDrawingRichText& rich = RichAt(outer, 3);
  EXPECT_EQ(rich.Settings().X, 45);
  EXPECT_EQ(rich.Settings().RotationCenterX, 65);
  EXPECT_EQ(rich.Settings().RotationDegrees, 30);
  EXPECT_EQ(rich.Paragraphs().size(), 1u);

  // A turning frame adds its turn and flip and lends its centre.
  OfficeDrawing flipped(100, 100);
  flipped.AddDrawingCore(inner, 10, 10, OfficeImageFrameTransform(90, 35, 35, true, false), false);
  EXPECT_EQ(TextAt(flipped, 0).Settings().RotationDegrees, 90);
  EXPECT_TRUE(TextAt(flipped, 0).Settings().FlipHorizontal);
  EXPECT_EQ(TextAt(flipped, 0).Settings().RotationCenterX, 35);
  EXPECT_EQ(RichAt(flipped, 1).Settings().RotationDegrees, 120);
  EXPECT_EQ(RichAt(flipped, 1).Settings().RotationCenterY, 35);

  // The nested scene fits while its text does not: plain and rich text say which.
  OfficeDrawing wide(50, 50);
  wide.AddPositionedTextWithResolvedDirection(Plain(30, 0, 40, 10));
  OfficeDrawing richSource(50, 50);
  richSource.AddText(Rich(40, 0, 10, 10));
  OfficeDrawing richWide(50, 50);
  richWide.AddDrawingCore(richSource, 20, 0, std::nullopt, true);
  struct Refused {
    const OfficeDrawing& nested;
    const char* message;
  };
  for (const Refused& r : {Refused{wide, "Drawing text must fit inside the drawing bounds."},
                           Refused{richWide, "Drawing rich text must fit inside the drawing bounds."}}) {
    OfficeDrawing target(60, 60);
    EXPECT_EQ(Message([&] { target.AddDrawingCore(r.nested, 0, 0, std::nullopt, false); }), r.message);
    EXPECT_EQ(Message([&] { target.AddDrawingCore(r.nested, 0, 0, std::nullopt, true); }), "(accepted)")
        << "for rendering nothing is checked";
  }
}

}  // namespace

}  // namespace office_drawing_scene_text_test
