/*
 * Feeds small SVG documents to the importer and checks either the scene it builds or the exact
 * refusal text it returns. Accepted pictures are read back as shapes, with lengths converted from
 * pixels to points at 0.75 per pixel. Refused ones leave the drawing empty and name the construct
 * or limit responsible. The last test calls the path data parser directly, without a document
 * around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/drawing/svg/SvgImporter.h"
#include "core/drawing/svg/SvgPathData.h"

namespace marlune::core::drawing::svg {
namespace {

// The span only borrows the string's bytes, so the text has to live until the import returns; a
// temporary passed as the argument does.
SvgImportResult Import(const std::string& text) {
  return ImportSvg(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), nullptr);
}

// Wraps the body in a root element that declares the xlink prefix some bodies use. The body is
// inserted unescaped, and the default size of 100 × 50 px gives the root a size without a viewBox.
std::string Svg(const std::string& body, const std::string& attributes = R"X(width="100" height="50")X") {
  return R"X(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )X" +
         attributes + ">" + body + "</svg>";
}

// The cast is unchecked, so the element must be a shape and not a group. The reference points into
// the drawing and lives no longer than it does.
const OfficeShape& ShapeAt(const OfficeDrawing& drawing, std::size_t index) {
  return static_cast<const OfficeDrawingShape&>(*drawing.Elements().at(index)).Shape();
}

TEST(SvgImporterTest, ReadsTheStarOfAWordPictureInPoints) {
  const SvgImportResult result =
      Import(R"X(<svg width="304" height="290" xmlns="http://www.w3.org/2000/svg" overflow="hidden">)X"
             R"X(<path d="M2 111 302 111 59.3 287.3 152 2 244.7 287.3Z" stroke="#BB0000" stroke-width="4" )X"
             R"X(stroke-linejoin="round" fill="#FFBB22"/></svg>)X");
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  // 304 px × 0.75 = 228 and 290 px × 0.75 = 217.5; the stroke width follows the same rule, 4 px
  // becoming 3.
  EXPECT_DOUBLE_EQ(result.Drawing->Width(), 228);
  EXPECT_DOUBLE_EQ(result.Drawing->Height(), 217.5);
  ASSERT_EQ(result.Drawing->Elements().size(), 1u);
  const OfficeShape& star = ShapeAt(*result.Drawing, 0);
  EXPECT_EQ(*star.FillColor, OfficeColor(0xFF, 0xBB, 0x22));
  EXPECT_EQ(*star.StrokeColor, OfficeColor(0xBB, 0, 0));
  EXPECT_DOUBLE_EQ(star.StrokeWidth, 3);
  EXPECT_EQ(star.StrokeLineJoin, OfficeStrokeLineJoin::Round);
  // The path names no fill rule, so this checks the SVG default.
  EXPECT_EQ(star.FillRule, OfficeFillRule::NonZero);
  // The first point in points: 2 px × 0.75.
  EXPECT_DOUBLE_EQ(star.PathCommands().front().Point().X, 1.5);
  EXPECT_EQ(star.PathCommands().back().Kind(), OfficePathCommandKind::Close);
}

TEST(SvgImporterTest, CascadesSheetRulesAttributesAndStyleAndInherits) {
  // The three shapes take their fill from different levels: the first from the class rule over its
  // own attribute, the second from its style attribute over both rules, the third from the group.
  const SvgImportResult result = Import(Svg(
      R"X(<style>.accent { fill: #4472C4 } rect.accent { stroke: red } #own { fill: green }</style>)X"
      R"X(<g fill="blue" stroke-width="2" fill-opacity="0.5"><rect class="accent" width="10" height="10" fill="black"/>)X"
      R"X(<rect id="own" class="accent" width="10" height="10" style="fill:yellow"/><circle r="5" cx="20" cy="20"/></g>)X"));
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  ASSERT_EQ(result.Drawing->Elements().size(), 3u);
  const OfficeShape& classed = ShapeAt(*result.Drawing, 0);
  EXPECT_EQ(*classed.FillColor, OfficeColor(0x44, 0x72, 0xC4));  // the sheet beats the attribute
  EXPECT_EQ(*classed.StrokeColor, OfficeColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(classed.StrokeWidth, 1.5);  // inherited 2 px
  EXPECT_DOUBLE_EQ(*classed.FillOpacity, 0.5);
  EXPECT_EQ(*ShapeAt(*result.Drawing, 1).FillColor, OfficeColor(255, 255, 0));  // style beats the id rule
  EXPECT_EQ(*ShapeAt(*result.Drawing, 2).FillColor, OfficeColor(0, 0, 255));    // inherited from the group
  // The circle has no class, so the stroke rule does not reach it, and an inherited stroke width
  // alone paints no stroke.
  EXPECT_FALSE(ShapeAt(*result.Drawing, 2).StrokeColor);
}

TEST(SvgImporterTest, AppliesViewBoxTransformsAndUse) {
  const SvgImportResult result =
      Import(Svg(R"X(<defs><rect id="r" width="10" height="10"/></defs>)X"
                 R"X(<g transform="translate(10 0) scale(2)"><use xlink:href="#r" x="5"/></g>)X",
                 R"X(width="200" height="100" viewBox="0 0 100 50")X"));
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  // The rectangle inside defs is not drawn in its own place; only the use of it yields an element.
  ASSERT_EQ(result.Drawing->Elements().size(), 1u);
  // x = (10 + 2 × 5) user units × 2 px per unit × 0.75.
  const OfficePoint first = ShapeAt(*result.Drawing, 0).PathCommands().front().Point();
  EXPECT_DOUBLE_EQ(first.X, 30);
  // The rectangle is 10 wide, doubled by the group, so its next corner is at 40 user units: 40 × 2
  // × 0.75 = 60.
  EXPECT_DOUBLE_EQ(ShapeAt(*result.Drawing, 0).PathCommands()[1].Point().X, 60);
}

TEST(SvgImporterTest, MapsGradientsOntoTheSceneBox) {
  // The second gradient has no stops and takes them from the first through its reference, but sets
  // its own direction, top to bottom.
  const SvgImportResult result = Import(Svg(
      R"X(<linearGradient id="base"><stop offset="20%" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient>)X"
      R"X(<linearGradient id="g" xlink:href="#base" x1="0" x2="0" y1="0" y2="1"/>)X"
      R"X(<rect x="0" y="0" width="100" height="50" fill="url(#g)"/>)X"));
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  const OfficeShape& shape = ShapeAt(*result.Drawing, 0);
  ASSERT_TRUE(shape.FillGradient);
  // Inherited stops, padded to start at 0.
  ASSERT_EQ(shape.FillGradient->Stops().size(), 3u);
  // The added stop at 0 comes first, which moves the document's 20% stop to index 1.
  EXPECT_DOUBLE_EQ(shape.FillGradient->Stops()[1].Offset(), 0.2);
  // The ends are fractions of the box, 0 at the top and 1 at the bottom, and equal x values make
  // the gradient vertical. Being computed, they are compared with a tolerance.
  EXPECT_NEAR(shape.FillGradient->StartY(), 0, 1e-9);
  EXPECT_NEAR(shape.FillGradient->EndY(), 1, 1e-9);
  EXPECT_NEAR(shape.FillGradient->EndX(), shape.FillGradient->StartX(), 1e-9);
}

TEST(SvgImporterTest, ClipsGroupsThroughAClippedScene) {
  const SvgImportResult result = Import(Svg(
      R"X(<clipPath id="c"><circle cx="10" cy="10" r="5"/></clipPath>)X"
      R"X(<g clip-path="url(#c)"><rect width="20" height="20"/><rect width="5" height="5" fill="red"/></g>)X"
      R"X(<g clip-path="url(#c)"/>)X"));
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  ASSERT_EQ(result.Drawing->Elements().size(), 1u);  // the empty group adds nothing
  ASSERT_EQ(result.Drawing->Elements()[0]->Kind(), OfficeDrawingElementKind::Group);
  const auto& group = static_cast<const OfficeDrawingGroup&>(*result.Drawing->Elements()[0]);
  EXPECT_EQ(group.ClipPath().Kind(), OfficeClipPathKind::Path);
  // Both rectangles sit in the group's own nested scene under one clip path, so the outer scene
  // holds a single element.
  EXPECT_EQ(group.Drawing().Elements().size(), 2u);
}

TEST(SvgImporterTest, RefusesWhatItCannotDrawAndNeverFollowsOutsideReferences) {
  // Each body holds one construct the importer refuses. The texts are compared in full, so
  // rewording a refusal means changing it here too.
  const struct {
    std::string Body;
    std::string Refusal;
  } cases[] = {
      {"<text><textPath>Hi</textPath></text>", "the <textPath> element in text"},
      {R"X(<image href="a.png" width="1" height="1"/>)X", "the <image> element"},
      {R"X(<rect width="1" height="1" filter="url(#f)"/>)X", "the filter property"},
      {R"X(<rect width="1" height="1" style="mask:url(#m)"/>)X", "the mask property"},
      {R"X(<use href="other.svg#a"/>)X", "a use reference outside the document"},
      {R"X(<rect width="1" height="1" fill="url(http://example.com/p#g)"/>)X",
       "a paint reference outside the document"},
      {"<style>@import url(x.css);</style>", "the style sheet rule @import"},
      {"<style>@font-face { font-family: A }</style>", "the style sheet rule @font-face"},
      {"<style>g > rect { fill: red }</style>", "the style sheet selector \"g > rect\""},
      {"<foreignObject/>", "the <foreignObject> element"},
      {"<script>alert(1)</script>", "the <script> element"},
      {R"X(<g id="a"><use href="#a"/></g>)X", "a use reference cycle"},
  };
  for (const auto& c : cases) {
    const SvgImportResult result = Import(Svg(c.Body));
    EXPECT_FALSE(result.Drawing) << c.Body;
    EXPECT_EQ(result.Refusal, c.Refusal) << c.Body;
  }
}

TEST(SvgImporterTest, RefusesDocumentTypesAndMalformedRoots) {
  // The entity is declared but never used, so the document type alone must be enough for a
  // refusal.
  const std::string entities =
      R"X(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaa">]>)X" + Svg("<rect width='1' height='1'/>");
  EXPECT_FALSE(Import(entities).Drawing);
  EXPECT_EQ(Import("<html/>").Refusal, "a document without an svg root element");
  EXPECT_EQ(Import(Svg("", "")).Refusal, "an SVG image without a size");
}

TEST(SvgImporterTest, CoordinatesPastWhatASceneHoldsRefuseThePicture) {
  // The nested scales multiply to 1e600, past the largest double of about 1.8e308, although each
  // factor alone is finite.
  EXPECT_EQ(
      Import(
          Svg(R"X(<g transform="scale(1e300)"><g transform="scale(1e300)"><rect width="1" height="1"/></g></g>)X"))
          .Refusal,
      "coordinates out of range");
  // Ten pixels over a viewBox 1e-300 wide give a scale of 1e301, and a width of 1e10 takes that
  // past the range of a double. Without "none" both axes would share the smaller scale of 10, and
  // the product would stay finite.
  EXPECT_EQ(Import(Svg("<rect width='1e10' height='1'/>",
                       R"X(width="10" height="10" viewBox="0 0 1e-300 1" preserveAspectRatio="none")X"))
                .Refusal,
            "coordinates out of range");
}

TEST(SvgImporterTest, BoundsUseFanOutNestingAndPathData) {
  // Ten levels of ten uses each would expand to 10^10 elements.
  std::string body = R"X(<defs><rect id="l0" width="1" height="1"/>)X";
  // Each level refers ten times to the one before, so the text stays short while its expansion
  // grows tenfold per level. The limit has to act during expansion, not after it.
  for (int level = 1; level <= 10; ++level) {
    body += "<g id=\"l" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i) body += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
    body += "</g>";
  }
  body += R"X(</defs><use href="#l10"/>)X";
  EXPECT_EQ(Import(Svg(body)).Refusal, "more than 50000 elements after use expansion");

  std::string deep;
  // The groups are empty, so the depth alone must trigger the refusal at 300 levels against a
  // limit of 256.
  for (int i = 0; i < 300; ++i) deep += "<g>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  EXPECT_EQ(Import(Svg(deep)).Refusal, "elements nested more than 256 levels deep");

  std::string path = "M0 0";
  // With the leading move this makes 1,000,002 commands, just past the limit.
  for (int i = 0; i < 1'000'001; ++i) path += " L1 1";
  EXPECT_EQ(Import(Svg("<path d=\"" + path + "\"/>")).Refusal, "more than 1000000 path commands");
}

TEST(SvgPathDataTest, ReadsCompactDataAndStopsAtTheFirstError) {
  const struct {
    const char* Data;
    std::size_t Commands;
  } cases[] = {
      {"M0,0L10-10.5.5.5z", 4},     // numbers run together
      {"m1 1 2 2h3v3", 4},          // implicit line-tos after a move
      {"M0 0 A5 5 0 1 1 10 0", 3},  // a half turn: two cubics
      {"M0 0 L10 10 L", 2},         // a truncated command keeps what came before
      {"L10 10", 0},                // no leading move: nothing
      {"M0 0 Q5 5 10 0 T20 0", 3},
  };
  for (const auto& c : cases) {
    std::vector<OfficePathCommand> commands;
    // Each case gets a fresh budget, well above the commands it needs, so the limit plays no part
    // in the counts.
    std::size_t budget = 100;
    // Malformed data still returns true: the truncated and the moveless case differ from the
    // others only in how many commands they leave.
    EXPECT_TRUE(ParseSvgPathData(c.Data, commands, budget)) << c.Data;
    EXPECT_EQ(commands.size(), c.Commands) << c.Data;
  }
  // A chord of 20 with radius 10 is exactly half a circle. The curves that replace the arc must
  // still end on the point the data names.
  std::vector<OfficePathCommand> arc;
  std::size_t budget = 100;
  ParseSvgPathData("M0 0 A10 10 0 0 1 20 0", arc, budget);
  ASSERT_EQ(arc.back().Kind(), OfficePathCommandKind::CubicBezierTo);
  EXPECT_NEAR(arc.back().Point().X, 20, 1e-9);
  EXPECT_NEAR(arc.back().Point().Y, 0, 1e-9);
}

}  // namespace
}  // namespace marlune::core::drawing::svg
