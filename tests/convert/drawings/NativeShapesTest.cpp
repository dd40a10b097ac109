/*
 * Builds small Word documents from XML strings and checks how their VML and DrawingML shapes,
 * shape groups, colours and gradients are read and then exported to PDF. Helpers wrap a fragment
 * of markup in a run, a paragraph and a package. The results are observed at three depths:
 * `Shapes` reads the first paragraph's shapes and can build one drawing from them, `GroupRender`
 * renders a whole body into a recording flow and keeps its warnings, and the tests that need
 * `qpdf` save a real PDF and search its unpacked text. Sizes go in as EMU (12700 to a point) or as
 * VML lengths and are expected in points, so most expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfExportWarning.h"
#include "convert/SavedPdf.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/runs/NativeContentRuns.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"
#include "word/drawings/WordShape.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace native_shapes_test {
namespace {

using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;
using testing::CapturingFlow;
using testing::RenderBody;

// Prefixes shared by the test documents. The group prefix `wpg` is not among them; documents that
// hold DrawingML groups add `kGroupNamespaces` as well. The string starts with a blank because it
// is pasted straight after an element name.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

// The body is inserted as raw XML, so callers must pass well-formed markup with its special
// characters already escaped.
std::unique_ptr<word::WordDocument> Load(const std::string& body) {
  return word::fixture::LoadBytes(
      word::fixture::Docx("<w:document" + kNamespaces + "><w:body>" + body + "</w:body></w:document>"));
}

// Several calls may be joined to put several runs, and so several shapes, into one paragraph.
std::string Vml(const std::string& element) {
  return "<w:r><w:pict>" + element + "</w:pict></w:r>";
}

// An inline DrawingML shape of 100 x 20 pt with these shape properties.
std::string Wsp(const std::string& properties, const std::string& extent = "cx=\"1270000\" cy=\"254000\"") {
  // The extent is written twice, as the inline's extent and as the shape's own `a:ext`, so the two
  // sizes agree whatever the caller passes. The default is 1270000 / 12700 = 100 pt by 254000 /
  // 12700 = 20 pt.
  return "<w:r><w:drawing><wp:inline><wp:extent " + extent +
         "/><wp:docPr id=\"1\" name=\"s\"/>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
         "<wps:wsp><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
         extent + "/></a:xfrm>" + properties +
         "</wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// `xml:space` keeps blanks at the ends of the text. The text is not escaped here.
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The shapes of the document's first paragraph.
struct Shapes {
  // Declared before `shapes`, so it is set before the constructor's body fills them and is
  // destroyed after them. pugixml nodes are mere handles into a tree that their document owns, so
  // the document has to stay alive as long as anything reads from it.
  std::unique_ptr<word::WordDocument> document;
  std::vector<word::WordShape> shapes;
  // Wraps the runs in a paragraph of their own, so a test passes runs and no paragraph markup.
  explicit Shapes(const std::string& runs) : document(Load("<w:p>" + runs + "</w:p>")) {
    // The first paragraph in document order is the wrapper written above, even when a text box
    // inside it holds paragraphs of its own.
    const pugi::xml_node paragraph =
        core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::QName{"w:p"});
    // Goes through the same run collection the converter offers, so the shapes come in the order
    // of their runs.
    for (const word::WordParagraph& run :
         CollectNativeContentRuns(word::WordParagraph(*document, paragraph))) {
      // The enumerated list is a temporary that ends with this loop, so its shapes are moved out
      // of it.
      for (word::WordShape& shape : run.EnumerateShapes()) shapes.push_back(std::move(shape));
    }
  }
  // Turns one collected shape into a drawing, or into nothing when the shape has no drawable form.
  // An index past the collected shapes throws from `at` instead of reading beyond the vector.
  std::optional<OfficeShape> Build(std::size_t i = 0) const {
    // An empty theme: theme colours in shapes built here can come just from the built-in defaults,
    // which is why later tests expect values such as 4472C4 for `accent1`.
    static const NativeDrawingThemeColors kNoTheme;
    NativeVmlShapeTypeIndex types;
    return CreateNativeShape(shapes.at(i), kNoTheme, types.Find(shapes.at(i).VmlElement()), 1);
  }
};

// Pins the reading of VML attributes down to their odd spellings, one group of spellings per
// shape. A value that cannot be read gives zero, an empty string or no value, depending on the
// property, and the checks below keep these three apart.
TEST(WordShape, ReadsSizesArcsStrokesAndColoursTheWayWordWritesThem) {
  const Shapes s(
      Vml("<v:rect style=\"width:1,000pt;height:50.5pt;visibility:hidden\" fillcolor=\"red\"/>") +
      Vml("<v:rect style=\"position:absolute; width:100pt;height:2in\" strokeweight=\"1.5pt\" "
          "fillcolor=\"#156082 [3204]\" strokecolor=\"black [3213]\"/>") +
      Vml("<v:roundrect style=\"width:6in;height:1cm;visibility: hidden\" arcsize=\"10923f\"/>") +
      Vml("<v:roundrect arcsize=\"0.2\" strokeweight=\"\" style=\"width:2em\" fillcolor=\"bogus\"/>") +
      Vml("<v:line fillcolor=\"#00ff00\" stroked=\"f\"/>"));
  // Stops the test here on a wrong count, since the indexing below is unchecked.
  ASSERT_EQ(s.shapes.size(), 5u);
  // The comma is read as a thousands separator: "1,000pt" is 1000, not 1.
  EXPECT_EQ(s.shapes[0].WidthPoints(), 1000);
  EXPECT_EQ(s.shapes[0].HeightPoints(), 50.5);
  EXPECT_EQ(s.shapes[0].Hidden(), true);
  EXPECT_EQ(s.shapes[0].FillColorValue(), "FF0000");
  // The piece " width" does not name the width; inches read as 72 pt.
  EXPECT_EQ(s.shapes[1].WidthPoints(), 0);
  // 2in is 2 * 72 = 144 pt. The height has no blank before its name and is read, unlike the width
  // in the same style.
  EXPECT_EQ(s.shapes[1].HeightPoints(), 144);
  EXPECT_EQ(s.shapes[1].Hidden(), std::nullopt);
  EXPECT_EQ(s.shapes[1].StrokeWeightPoints(), 1.5);
  // The bracketed theme index after the colour is dropped and the literal hex value is what
  // counts.
  EXPECT_EQ(s.shapes[1].FillColorValue(), "156082");
  // Passing true asks for the outline's colour: the fill of this shape is 156082, its outline is
  // black.
  EXPECT_EQ(s.shapes[1].ReadLiteralShapeColor(true), "000000");
  EXPECT_EQ(s.shapes[2].WidthPoints(), 432);
  // 1cm is 72 / 2.54 = 28.3464566929 pt.
  EXPECT_NEAR(s.shapes[2].HeightPoints(), 28.3464566929, 1e-9);
  // The suffix f marks a fraction in 65536ths: 10923 / 65536 = 0.166672, within the tolerance of
  // 0.16667.
  EXPECT_NEAR(*s.shapes[2].ArcSize(), 0.16667, 1e-5);
  EXPECT_EQ(s.shapes[2].Hidden(), false) << "a blank after the colon is part of the value";
  // A plain decimal arc size is not read here, so the result is no value and not 0.2.
  EXPECT_EQ(s.shapes[3].ArcSize(), std::nullopt);
  EXPECT_EQ(s.shapes[3].WidthPoints(), 0) << "an unknown unit reads as no width";
  // An empty weight is no weight at all, which lets a caller tell it from a weight of zero.
  EXPECT_EQ(s.shapes[3].StrokeWeightPoints(), std::nullopt);
  EXPECT_EQ(s.shapes[3].FillColorValue(), "");
  EXPECT_EQ(s.shapes[4].FillColorValue(), "") << "a line has no fill";
  EXPECT_EQ(s.shapes[4].Stroked(), false);
}

// The same accessors answer for DrawingML shapes, here from `a:solidFill` and `a:ln`. Line widths
// are EMU: 12700 is 1 pt and 25400 is 2 pt.
TEST(WordShape, DrawingMlPropertiesDecideAlone) {
  const Shapes s(Wsp("<a:solidFill><a:srgbClr val=\"336699\"/></a:solidFill><a:ln w=\"12700\"/>") +
                 Wsp("<a:ln w=\"25400\"><a:solidFill><a:schemeClr val=\"accent2\"/></a:solidFill></a:ln>"));
  ASSERT_EQ(s.shapes.size(), 2u);
  EXPECT_EQ(s.shapes[0].FillColorValue(), "336699");
  EXPECT_EQ(s.shapes[0].StrokeWeightPoints(), 1);
  // The outline has a width but no fill of its own, so it yields no colour; the shape's fill is
  // not borrowed for it.
  EXPECT_EQ(s.shapes[0].ReadLiteralShapeColor(true), std::nullopt);
  // The one solid fill in this shape sits inside `a:ln`. It must count as the outline's and not
  // leak into the shape's fill.
  EXPECT_EQ(s.shapes[1].FillColorValue(), "");
  EXPECT_EQ(s.shapes[1].StrokeWeightPoints(), 2);
  EXPECT_TRUE(s.shapes[1].ReadLiteralShapeColor(true)) << "a scheme colour resolves without a theme part";
}

TEST(WordParagraphShapes, ShapesAreTheDrawingsThatAreNeitherPicturesNorTextBoxes) {
  // The box has a size and would pass as a shape if its `v:textbox` did not exclude it.
  const std::string textBox =
      "<w:r><w:pict><v:shape "
      "style=\"width:10pt;height:10pt\"><v:textbox><w:txbxContent><w:p/></w:txbxContent>"
      "</v:textbox></v:shape></w:pict></w:r>";
  // One run with three candidates: a group with a rectangle in it, a shape that is really a
  // picture, and an oval standing on its own. Of these the oval alone may come out.
  const std::string group =
      "<w:r><w:pict><v:group><v:rect style=\"width:10pt;height:10pt\"/></v:group>"
      "<v:shape><v:imagedata r:id=\"x\"/></v:shape><v:oval style=\"width:5pt;height:5pt\"/></w:pict></w:r>";
  EXPECT_EQ(Shapes(textBox).shapes.size(), 0u);
  // The rectangle comes first and is a plain shape by itself, so the zero shows that the text box
  // rules out its whole run and not merely its own element.
  EXPECT_EQ(
      Shapes("<w:r><w:pict><v:rect style=\"width:10pt;height:10pt\"/><v:shape><v:textbox/></v:shape></w:pict>"
             "</w:r>")
          .shapes.size(),
      0u)
      << "a run with a text box yields no shapes";
  const Shapes grouped(group);
  ASSERT_EQ(grouped.shapes.size(), 1u) << "group children and pictures are not shapes";
  EXPECT_TRUE(grouped.shapes[0].VmlOval());
  // Without any properties it still counts as a shape, and it is recognised as the DrawingML kind.
  const Shapes drawing(Wsp(""));
  ASSERT_EQ(drawing.shapes.size(), 1u);
  EXPECT_TRUE(drawing.shapes[0].WordprocessingShape());
}

// Runs one shape per case through `Shapes::Build` and compares its kind and size. The cases cover
// both markup languages, the fallbacks to a rectangle and the inputs that must yield no drawing.
TEST(NativeShapes, EachKindHasItsGeometry) {
  struct Case {
    const char* name;
    std::string run;
    // No value means that nothing may be built, as for a line whose ends coincide, a hidden shape,
    // WordArt or an unknown preset. Unusable geometry is not always refused: a polyline of two
    // points, or one whose points carry units, falls back to a rectangle of the style's size.
    std::optional<OfficeShapeKind> kind;
    // Expected width and height in points. They do not always come from the style: the triangle is
    // 10 x 8, the extent of its points, although its style says 50 x 20. A preset line in a box of
    // 100 x 20 is 100 x 0. The EMU width 3959860 is 3959860 / 12700 = 311.8.
    double width = 0;
    double height = 0;
    // Stays zero for kinds without rounded corners. For a 100 x 40 box the radius is half the arc
    // fraction of the shorter side: 40 * 10923 / 65536 * 0.5 = 3.33. An arc of 200000f would give
    // about 61 and is capped at 20, half the shorter side. Without an arc size the radius is 5.
    double radius = 0;
  } const cases[] = {
      {"roundrect default arc", Vml("<v:roundrect style=\"width:100pt;height:40pt\"/>"),
       OfficeShapeKind::RoundedRectangle, 100, 40, 5},
      {"roundrect arc", Vml("<v:roundrect style=\"width:100pt;height:40pt\" arcsize=\"10923f\"/>"),
       OfficeShapeKind::RoundedRectangle, 100, 40, 40 * 10923.0 / 65536 * 0.5},
      {"roundrect big arc", Vml("<v:roundrect style=\"width:100pt;height:40pt\" arcsize=\"200000f\"/>"),
       OfficeShapeKind::RoundedRectangle, 100, 40, 20},
      {"line", Vml("<v:line from=\"0pt,0pt\" to=\"72pt,36pt\"/>"), OfficeShapeKind::Line, 72, 36},
      {"line in inches", Vml("<v:line from=\"0,0\" to=\"1in,0\"/>"), OfficeShapeKind::Line, 72, 0},
      {"line with equal ends", Vml("<v:line from=\"5pt,5pt\" to=\"5pt,5pt\"/>"), std::nullopt},
      {"line without ends", Vml("<v:line/>"), std::nullopt},
      {"triangle", Vml("<v:polyline points=\"0,0 10,0 5,8\" style=\"width:50pt;height:20pt\"/>"),
       OfficeShapeKind::Polygon, 10, 8},
      {"two points", Vml("<v:polyline points=\"0,0 10,0\" style=\"width:50pt;height:20pt\"/>"),
       OfficeShapeKind::Rectangle, 50, 20},
      {"points with units",
       Vml("<v:polyline points=\"0pt,0pt 10pt,0pt 5pt,8pt\" style=\"width:50pt;height:20pt\"/>"),
       OfficeShapeKind::Rectangle, 50, 20},
      {"oval", Vml("<v:oval style=\"width:30pt;height:20pt\"/>"), OfficeShapeKind::Ellipse, 30, 20},
      {"rule six inches wide", Vml("<v:rect style=\"width:6in;height:2pt\"/>"), OfficeShapeKind::Rectangle,
       432, 2},
      {"no box", Vml("<v:rect style=\"width:0;height:2pt\"/>"), std::nullopt},
      {"WordArt",
       Vml("<v:shape style=\"width:50pt;height:20pt\" fillcolor=\"black\"><v:textpath "
           "string=\"TITLE\"/></v:shape>"),
       std::nullopt},
      {"hidden", Vml("<v:rect style=\"width:5pt;height:2pt;visibility:hidden\"/>"), std::nullopt},
      {"freeform path",
       Vml("<v:shape style=\"width:50pt;height:20pt\" coordsize=\"100,100\" "
           "path=\"m 0,0 l 100,0, 100,100 x e\"/>"),
       OfficeShapeKind::Path, 50, 20},
      {"freeform without area", Vml("<v:shape style=\"width:50pt;height:20pt\" path=\"m0,0 l100,0 e\"/>"),
       OfficeShapeKind::Rectangle, 50, 20},
      {"pentagon arrow type", Vml("<v:shape type=\"#_X0000_T15\" style=\"width:50pt;height:20pt\"/>"),
       OfficeShapeKind::Polygon, 50, 20},
      {"preset line", Wsp("<a:prstGeom prst=\" LINE \"/>"), OfficeShapeKind::Line, 100, 0},
      // Word's horizontal and vertical straight lines have no height or width.
      {"horizontal line without height", Wsp("<a:prstGeom prst=\"line\"/>", "cx=\"3959860\" cy=\"0\""),
       OfficeShapeKind::Line, 311.8, 0},
      {"vertical line without width", Wsp("<a:prstGeom prst=\"line\"/>", "cx=\"0\" cy=\"127000\""),
       OfficeShapeKind::Line, 0, 10},
      {"line without extent", Wsp("<a:prstGeom prst=\"line\"/>", "cx=\"0\" cy=\"0\""), std::nullopt},
      {"rectangle without height", Wsp("<a:prstGeom prst=\"rect\"/>", "cx=\"127000\" cy=\"0\""),
       std::nullopt},
      {"preset ellipse", Wsp("<a:prstGeom prst=\"ellipse\"/>"), OfficeShapeKind::Ellipse, 100, 20},
      {"unknown preset", Wsp("<a:prstGeom prst=\"bentConnector3\"/>"), std::nullopt},
      {"no preset", Wsp(""), OfficeShapeKind::Rectangle, 100, 20},
  };
  for (const Case& c : cases) {
    // Names the case in the failure message, as the loop's checks share their lines.
    SCOPED_TRACE(c.name);
    const Shapes s(c.run);
    // The run must be recognised as a shape even when nothing can be drawn from it, so a refusal
    // is known to come from the build step.
    ASSERT_EQ(s.shapes.size(), 1u);
    const std::optional<OfficeShape> shape = s.Build();
    // Both must be present or both absent. The assertion guards the dereferences below; when it
    // fails it also ends the test and skips the remaining cases.
    ASSERT_EQ(shape.has_value(), c.kind.has_value());
    // Nothing was built and, after the check above, nothing was expected, so the case has passed.
    if (!shape) continue;
    EXPECT_EQ(shape->Kind(), *c.kind);
    EXPECT_NEAR(shape->Width(), c.width, 1e-9);
    EXPECT_NEAR(shape->Height(), c.height, 1e-9);
    // Compared for every kind that is built, so a stray radius on a plain rectangle or ellipse
    // would show as well.
    EXPECT_NEAR(shape->CornerRadius(), c.radius, 1e-9);
  }
  // The preset line runs across the middle of its box.
  const auto line = Shapes(Wsp("<a:prstGeom prst=\"line\"/>")).Build();
  // Guards the reading of the points below. The box is 20 pt high, yet the line's points start at
  // Y 0: where the line stands in that box is not part of its own geometry.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Points().front().Y, 0) << "a line is kept in its own box";
}

// Follows fill and outline from the markup into the built drawing: VML with its defaults first,
// then DrawingML with no outline, a half transparent dashed outline and a gradient.
TEST(NativeShapes, FillAndOutlineComeFromTheMarkup) {
  const auto rect =
      Shapes(Vml("<v:rect style=\"width:100pt;height:50.5pt\" fillcolor=\"#ff0000\" stroked=\"t\"/>"))
          .Build();
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->FillColor, core::OfficeColor(255, 0, 0));
  // `stroked` is set without a colour or a weight, so black and 0.75 pt are what is filled in.
  EXPECT_EQ(rect->StrokeColor, core::OfficeColor(0, 0, 0));
  EXPECT_EQ(rect->StrokeWidth, 0.75) << "VML's own weight";

  const auto themed = Shapes(Vml("<v:rect style=\"width:10pt;height:10pt\" fillcolor=\"#156082 [3204]\" "
                                 "strokecolor=\"black [3213]\"/>"))
                          .Build();
  ASSERT_TRUE(themed);
  EXPECT_EQ(themed->FillColor, core::OfficeColor(0x15, 0x60, 0x82));
  EXPECT_EQ(themed->StrokeColor, core::OfficeColor(0, 0, 0)) << "VML outlines unless told not to";
  EXPECT_EQ(themed->StrokeWidth, 0.75);

  // The width of 50800 EMU would be 4 pt. An outline with `a:noFill` is not painted, so neither
  // the colour nor that width may survive.
  const auto noOutline = Shapes(Wsp("<a:ln w=\"50800\"><a:noFill/></a:ln>")).Build();
  EXPECT_FALSE(noOutline->StrokeColor);
  EXPECT_EQ(noOutline->StrokeWidth, 0);

  // The alpha is in thousandths of a percent: 50000 is 50 %.
  const auto half =
      Shapes(Wsp("<a:noFill/><a:ln><a:solidFill><a:srgbClr val=\"0000FF\"><a:alpha val=\"50000\"/>"
                 "</a:srgbClr></a:solidFill><a:prstDash val=\"dashDot\"/></a:ln>"))
          .Build();
  EXPECT_FALSE(half->FillColor);
  // The colour stays fully opaque, with 255 as its last component, because the transparency is
  // carried separately in the opacity. Having it in both places would apply it twice.
  EXPECT_EQ(half->StrokeColor, core::OfficeColor(0, 0, 255, 255));
  // The tolerance leaves room for an alpha that passed through a byte: 128 / 255 is 0.502, not
  // 0.5.
  EXPECT_NEAR(*half->StrokeOpacity, 0.5, 0.01);
  EXPECT_EQ(half->StrokeDashStyle, core::OfficeStrokeDashStyle::DashDot);

  // The stops are written last, first, middle, so the checks on the ends below also show that they
  // are sorted by position. The angle is in 60000ths of a degree: 5400000 is 90 degrees.
  const auto gradient =
      Shapes(Wsp("<a:gradFill><a:gsLst><a:gs pos=\"100000\"><a:srgbClr val=\"0000FF\"/></a:gs>"
                 "<a:gs pos=\"0\"><a:srgbClr val=\"FF0000\"/></a:gs><a:gs pos=\"50000\">"
                 "<a:srgbClr val=\"00FF00\"/></a:gs></a:gsLst><a:lin ang=\"5400000\"/></a:gradFill>"))
          .Build();
  ASSERT_TRUE(gradient->FillGradient);
  EXPECT_EQ(gradient->FillGradient->Stops().front().Color(), core::OfficeColor(255, 0, 0));
  EXPECT_EQ(gradient->FillGradient->Stops().back().Color(), core::OfficeColor(0, 0, 255));
  EXPECT_EQ(gradient->FillGradient->StartX(), gradient->FillGradient->EndX()) << "90 degrees run down";
}

// The flow keeps its own fill and outline rules and adds the VML gradient,
// stroke details, shadow and transform.
TEST(NativeShapes, VmlShapesInTheFlowCarryTheirGradientStrokeShadowAndTransform) {
  // Puts gradient, dash, opacity, shadow and rotation on one shape, so that one detail overwriting
  // another would show up here.
  const auto shape =
      Shapes(Vml("<v:rect style=\"width:100pt;height:50pt;rotation:90\" fillcolor=\"red\" stroked=\"t\">"
                 "<v:fill type=\"gradient\" color2=\"black\"/><v:stroke dashstyle=\"dash\" opacity=\"0.5\"/>"
                 "<v:shadow on=\"t\"/></v:rect>"))
          .Build();
  ASSERT_TRUE(shape);
  ASSERT_TRUE(shape->FillGradient);
  // The gradient starts from the shape's own fill colour; `color2` of the fill element is its
  // other end.
  EXPECT_EQ(shape->FillGradient->Stops().front().Color(), core::OfficeColor(255, 0, 0));
  EXPECT_EQ(shape->StrokeDashStyle, core::OfficeStrokeDashStyle::Dash);
  // Compared exactly, unlike the DrawingML alpha above: 0.5 is read as it stands.
  EXPECT_EQ(shape->StrokeOpacity, 0.5);
  EXPECT_TRUE(shape->Shadow);
  ASSERT_TRUE(shape->Transform);
  // Worked through for a quarter turn about the centre (50, 25), with Y pointing down: the corner
  // lies at (-50, -25) from the centre, turns to (25, -50) and lands at (75, -25).
  const core::OfficePoint corner = shape->Transform->TransformPoint({0, 0});
  EXPECT_NEAR(corner.X, 75, 1e-9) << "turned clockwise about the centre";
  EXPECT_NEAR(corner.Y, -25, 1e-9);

  // Leaves out `stroked`, weight and colour together, so what is checked below comes from defaults
  // alone.
  const auto plain = Shapes(Vml("<v:rect style=\"width:100pt;height:50pt\"/>")).Build();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->StrokeColor, core::OfficeColor(0, 0, 0)) << "without stroked VML outlines the shape";
  EXPECT_EQ(plain->StrokeWidth, 0.75);
}

// Several preset names share one dash style: `lgDash` becomes a plain dash and `sysDashDotDot` a
// dash with one dot, so the match is by kind and not by exact pattern.
TEST(NativeShapes, PresetDashesByName) {
  struct Case {
    const char* dash;
    core::OfficeStrokeDashStyle style;
  } const cases[] = {{"dashDot", core::OfficeStrokeDashStyle::DashDot},
                     {"sysDot", core::OfficeStrokeDashStyle::Dot},
                     {"lgDash", core::OfficeStrokeDashStyle::Dash},
                     {"sysDashDotDot", core::OfficeStrokeDashStyle::DashDot},
                     {"solid", core::OfficeStrokeDashStyle::Solid}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dash);
    // The outline has a solid fill so that there is a stroke for the dash to belong to.
    const auto shape =
        Shapes(Wsp(std::string(
                       "<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill><a:prstDash val=\"") +
                   c.dash + "\"/></a:ln>"))
            .Build();
    EXPECT_EQ(shape->StrokeDashStyle, c.style);
  }
}

// Of the compound values tried here just `dbl` gives two lines; `thickThin` is drawn as a single
// one, like an outline without the attribute.
TEST(NativeShapes, ADoubleCompoundOutlineDrawsTwoLines) {
  struct Case {
    // Holds the whole attribute with its leading blank, so that an empty string leaves the
    // attribute out instead of writing an empty value.
    const char* compound;
    core::drawing::OfficeStrokeCompound expected;
  } const cases[] = {{" cmpd=\"dbl\"", core::drawing::OfficeStrokeCompound::Double},
                     {" cmpd=\"sng\"", core::drawing::OfficeStrokeCompound::Single},
                     {" cmpd=\"thickThin\"", core::drawing::OfficeStrokeCompound::Single},
                     {"", core::drawing::OfficeStrokeCompound::Single}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compound);
    const auto shape = Shapes(Wsp(std::string("<a:ln w=\"38100\"") + c.compound +
                                  "><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>"))
                           .Build();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->StrokeCompound, c.expected);
    // The width remains that of the whole outline, 38100 / 12700 = 3 pt, also when it is drawn as
    // two lines.
    EXPECT_EQ(shape->StrokeWidth, 3);
  }
}

// Where a shape goes depends on its neighbours in the paragraph: beside text it is emitted by
// itself ahead of the paragraph, alone it is handed to a panel. The recorder's calls keep the
// order of the output, which the lists by type cannot show.
TEST(NativeShapes, AShapeStandsBeforeItsTextOrInTheParagraphsPanel) {
  const std::string rect = Vml("<v:rect style=\"width:100pt;height:50.5pt\" fillcolor=\"#ff0000\"/>");
  CapturingFlow withText;
  // The document is a temporary that ends with this statement; the checks below read just what the
  // flow has recorded.
  RenderBody(*Load("<w:p>" + rect + Text("beside") + "</w:p>"), withText);
  ASSERT_EQ(withText.Shapes.size(), 1u);
  EXPECT_EQ(withText.Shapes[0].SpacingAfter, 6);
  EXPECT_EQ(withText.Recorder.Calls.at(0), "Shape 100 x 50.5 before none after 6");

  CapturingFlow alone;
  RenderBody(*Load("<w:p>" + rect + "</w:p>"), alone);
  EXPECT_TRUE(alone.Shapes.empty()) << "written through the object panel";
  // One panel and no paragraph: the paragraph's content is not written a second time as an empty
  // paragraph.
  ASSERT_EQ(alone.Panels.size(), 1u);
  EXPECT_TRUE(alone.Paragraphs.empty());

  // A hidden shape keeps its height and the spacing after it.
  CapturingFlow hidden;
  RenderBody(*Load("<w:p>" + Vml("<v:rect style=\"width:10pt;height:40pt;visibility:hidden\"/>") + Text("x") +
                   "</w:p>"),
             hidden);
  // The spacer is the 40 pt height plus the same 6 pt that follow a visible shape, so hiding a
  // shape does not move the text after it.
  EXPECT_EQ(hidden.Recorder.Calls.at(0), "Spacer 46");
}

// Covers the three sources of a scheme colour: the given theme, the built-in defaults without one,
// and the system colour a theme may name.
TEST(NativeDrawingColors, SchemeColoursResolveThroughTheThemeOrTheDefaults) {
  // Parses the fragment and asks for the colour of its root element. A failed lookup becomes an
  // empty optional, so that it cannot be mistaken for the default colour left in the output
  // argument.
  const auto colorOf = [](const std::string& xml, const NativeDrawingThemeColors* theme) {
    pugi::xml_document document;
    document.load_string(xml.c_str());
    core::OfficeColor color;
    return TryGetNativeDrawingColor(document.first_child(), color, theme) ? std::optional(color)
                                                                          : std::nullopt;
  };
  // A modulation of 75000 is 75 %, again in thousandths of a percent.
  const std::string accent1 = "<a:schemeClr val=\"accent1\"><a:lumMod val=\"75000\"/></a:schemeClr>";
  pugi::xml_document modulation;
  modulation.load_string(accent1.c_str());
  // The expected colour is computed with the same transform function, so this line pins the
  // default for `accent1` (4472C4) and that its transforms are applied, not the arithmetic of the
  // modulation.
  EXPECT_EQ(colorOf("<a:solidFill>" + accent1 + "</a:solidFill>", nullptr),
            core::OfficeOpenXmlThemeColorResolver::ApplyTransforms(core::OfficeColor::ParseHex("4472C4"),
                                                                   modulation.first_child()));
  // Without a theme the short name `tx1` is not resolved, while the long name `text1` on the next
  // line gives black.
  EXPECT_FALSE(colorOf("<a:schemeClr val=\"tx1\"/>", nullptr));
  EXPECT_EQ(colorOf("<a:schemeClr val=\"text1\"/>", nullptr), core::OfficeColor(0, 0, 0));
  // Blanks around the name and its letter case do not matter.
  EXPECT_EQ(colorOf("<a:schemeClr val=\" Accent2 \"/>", nullptr), core::OfficeColor::ParseHex("ED7D31"));

  pugi::xml_document scheme;
  scheme.load_string(
      "<a:clrScheme><a:dk1><a:sysClr val=\"windowText\" lastClr=\"112233\"/></a:dk1></a:clrScheme>");
  const NativeDrawingThemeColors theme = GetNativeDrawingThemeColors(scheme.first_child());
  // The `dk1` slot is stored under the role name `tx1`, so a lookup by role needs no further
  // mapping. For a system colour the value kept is its `lastClr`.
  EXPECT_EQ(theme.at("tx1"), core::OfficeColor::ParseHex("112233"));
  EXPECT_EQ(colorOf("<a:schemeClr val=\"tx1\"/>", &theme), core::OfficeColor::ParseHex("112233"));
}

// A preset colour may name a theme role; it takes the theme's colour of the
// role's slot, or Office's default, before its transforms.
TEST(NativeDrawingColors, PresetColoursNamingAThemeRoleResolveByTheRolesSlot) {
  pugi::xml_document scheme;
  scheme.load_string(
      "<a:clrScheme><a:dk1><a:srgbClr val=\"112233\"/></a:dk1><a:accent1><a:srgbClr val=\"C00000\"/>"
      "</a:accent1></a:clrScheme>");
  // This theme fills two slots, `dk1` and `accent1`. A role with no slot therefore has nothing in
  // the theme to match.
  const NativeDrawingThemeColors theme = GetNativeDrawingThemeColors(scheme.first_child());
  // Builds an expected value by applying a 50 % modulation to a known base colour. The `a:prstClr`
  // wrapper carries no name, as it serves merely as the parent of the transform.
  const auto halved = [](const char* hex) {
    pugi::xml_document modulation;
    modulation.load_string("<a:prstClr><a:lumMod val=\"50000\"/></a:prstClr>");
    return core::OfficeOpenXmlThemeColorResolver::ApplyTransforms(core::OfficeColor::ParseHex(hex),
                                                                  modulation.first_child());
  };
  struct Case {
    const char* name;
    const char* xml;
    // Null stands for a document without a theme, which is not the same case as a theme that lacks
    // the slot.
    const NativeDrawingThemeColors* theme;
    // No value means that the lookup must report failure. The role `danger` with a modulation is
    // such a case: a transform alone does not make an unknown name a colour.
    std::optional<core::OfficeColor> color;
  } const cases[] = {
      {"through the theme", "<a:solidFill><a:prstClr val=\"accent1\"/></a:solidFill>", &theme,
       core::OfficeColor::ParseHex("C00000")},
      {"Office's default without one", "<a:prstClr val=\"accent1\"/>", nullptr,
       core::OfficeColor::ParseHex("4472C4")},
      {"then its transforms", "<a:prstClr val=\"accent1\"><a:lumMod val=\"50000\"/></a:prstClr>", &theme,
       halved("C00000")},
      {"the text role by dk1", "<a:prstClr val=\"Text\"/>", &theme, core::OfficeColor::ParseHex("112233")},
      {"a role no slot holds", "<a:prstClr val=\"danger\"><a:lumMod val=\"50000\"/></a:prstClr>", &theme,
       std::nullopt},
      {"a named preset as before", "<a:prstClr val=\"dkBlue\"/>", &theme,
       core::OfficeColor::ParseHex("00008B")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    document.load_string(c.xml);
    // Set by a successful lookup; after a failed one its content is not looked at.
    core::OfficeColor color;
    const bool resolved = TryGetNativeDrawingColor(document.first_child(), color, c.theme);
    // A mismatch ends the test here, so the colour is compared below just when both sides have
    // one.
    ASSERT_EQ(resolved, c.color.has_value());
    if (resolved) {
      EXPECT_EQ(color, *c.color);
    }
  }
  // The shape's own colours, read by the Word model too, resolve the same.
  const auto shape =
      Shapes(Wsp("<a:solidFill><a:prstClr val=\"accent1\"><a:lumMod val=\"50000\"/></a:prstClr></a:solidFill>"
                 "<a:ln><a:solidFill><a:prstClr val=\"accent2\"><a:lumMod val=\"50000\"/></a:prstClr>"
                 "</a:solidFill></a:ln>"))
          .Build();
  // `Build` passes an empty theme, so the bases expected below are the defaults 4472C4 and ED7D31,
  // each halved.
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->FillColor, halved("4472C4"));
  EXPECT_EQ(shape->StrokeColor, halved("ED7D31"));
}

// Checks which stops survive, how their positions are normalised and when too few are left to make
// a gradient.
TEST(NativeDrawingColors, GradientsKeepEveryResolvableStopInPositionOrder) {
  // Wraps the stops in shape properties and returns the linear gradient, or nothing when the fill
  // is refused. There is no angle in the markup, as just the stops matter here.
  const auto gradientOf = [](const std::string& stops) -> std::optional<core::drawing::OfficeLinearGradient> {
    pugi::xml_document document;
    document.load_string(
        ("<wps:spPr><a:gradFill><a:gsLst>" + stops + "</a:gsLst></a:gradFill></wps:spPr>").c_str());
    NativeDrawingGradient gradient;
    if (!TryGetNativeDrawingGradientFill(document.first_child(), gradient, nullptr)) return std::nullopt;
    return gradient.Linear;
  };
  // A position that does not read as a number sorts first and stands at
  // the start; one beyond the range counts as its end.
  const auto sorted = gradientOf(
      "<a:gs pos=\"80000\"><a:srgbClr val=\"0000FF\"/></a:gs><a:gs pos=\"nan\"><a:srgbClr "
      "val=\"FF0000\"/></a:gs>"
      "<a:gs pos=\"120000\"><a:srgbClr val=\"00FF00\"/></a:gs><a:gs><a:srgbClr val=\"FFFFFF\"/></a:gs>");
  ASSERT_TRUE(sorted);
  // Red has the position "nan" and white has none, so both stand at 0 and keep the order of the
  // markup. 80000 becomes 0.8, and 120000 is cut to 1.
  const std::vector<core::drawing::OfficeGradientStop> expected{{0, core::OfficeColor(255, 0, 0)},
                                                                {0, core::OfficeColor(255, 255, 255)},
                                                                {0.8, core::OfficeColor(0, 0, 255)},
                                                                {1, core::OfficeColor(0, 255, 0)}};
  EXPECT_EQ(sorted->Stops(), expected);
  // `phClr` stands for a colour to be supplied from elsewhere and does not resolve here, so one of
  // the two stops drops out.
  EXPECT_FALSE(
      gradientOf("<a:gs pos=\"0\"><a:srgbClr val=\"FF0000\"/></a:gs><a:gs pos=\"1\"><a:schemeClr "
                 "val=\"phClr\"/></a:gs>"))
      << "one resolvable stop is no gradient";
}

// A 100 x 50 pt inline DrawingML shape with these shape properties, saved
// as PDF; the file's objects with their white space collapsed.
std::string SavedShapeObjects(const std::string& properties, const std::string& name) {
  // The size replaces the default of `Wsp`: 635000 / 12700 = 50 pt high.
  auto document = Load("<w:p>" + Wsp(properties, "cx=\"1270000\" cy=\"635000\"") + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, name);
  std::string objects;
  // `--qdf` writes the streams uncompressed and without object streams each object stands as plain
  // text, so the whole file can be searched. The final dash sends it to standard output, where
  // `RunTool` picks it up.
  for (char c : testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output) {
    const bool space = c == ' ' || c == '\n' || c == '\r';
    // Drops blanks at the start and after another blank, and writes a line break as a blank. An
    // array spread over lines as "[", "0.5", "]" reads "[ 0.5 ]" afterwards, so the expected
    // strings do not depend on how the tool breaks its lines.
    if (!space || (!objects.empty() && objects.back() != ' ')) objects += space ? ' ' : c;
  }
  return objects;
}

// Looks at the PDF itself because the stops are turned into shading functions there. Three stops
// need two functions joined at a bound: 0 %, 50 % and 100 % give `/Bounds [ 0.5 ]` with one C0 and
// C1 pair on either side.
TEST(NativeShapes, GradientFillsAndOutlinesPaintEveryStopAlongTheirPath) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  // Positions are in thousandths of a percent, so "50000" is the middle.
  const auto stop = [](const char* position, const char* color) {
    return std::string("<a:gs pos=\"") + position + "\"><a:srgbClr val=\"" + color + "\"/></a:gs>";
  };
  const std::string redGreenBlue = stop("0", "FF0000") + stop("50000", "00FF00") + stop("100000", "0000FF");
  struct Case {
    const char* name;
    std::string properties;
    // Each string must occur somewhere in the file; their order is not checked. Stops at 20 % and
    // 80 % give bounds 0.2 and 0.8, with constant pieces outside them. In the circle case the
    // matrix maps the unit square onto the 100 x 50 box from its corner (172, 670), and the radius
    // 1.414 is the square root of 2, the distance to the opposite corner of that square.
    std::vector<std::string> expected;
  } const cases[] = {
      {"three stops in position order",
       "<a:gradFill><a:gsLst>" + stop("100000", "0000FF") + stop("0", "FF0000") + stop("50000", "00FF00") +
           "</a:gsLst><a:lin ang=\"0\"/></a:gradFill>",
       {"/ShadingType 2", "/Bounds [ 0.5 ]", "/C0 [ 1 0 0 ] /C1 [ 0 1 0 ]", "/C0 [ 0 1 0 ] /C1 [ 0 0 1 ]"}},
      {"stops inside the box pad its ends",
       "<a:gradFill><a:gsLst>" + stop("80000", "0000FF") + stop("20000", "FF0000") +
           "</a:gsLst><a:lin ang=\"5400000\"/></a:gradFill>",
       {"/Bounds [ 0.2 0.8 ]", "/C0 [ 1 0 0 ] /C1 [ 1 0 0 ]", "/C0 [ 0 0 1 ] /C1 [ 0 0 1 ]"}},
      // The shape's box is 72..172 by 670..720 on the page; the focus its
      // bottom right corner, and the last stop the far corner.
      {"a circle path spreads from its fill-to rectangle to the farthest corner",
       "<a:gradFill><a:gsLst>" + redGreenBlue +
           "</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"100000\" t=\"100000\"/></a:path>"
           "</a:gradFill>",
       {"/ShadingType 3", "100 0 0 50 172 670 cm /SH1 sh", "/Coords [ 0 0 0 0 0 1.414213562373095",
        "/Bounds [ 0.5 ]", "/C0 [ 0 1 0 ] /C1 [ 0 0 1 ]"}},
      {"an outline gradient strokes the shape beside its solid fill",
       "<a:solidFill><a:srgbClr val=\"FFFF00\"/></a:solidFill><a:ln w=\"76200\"><a:gradFill><a:gsLst>" +
           redGreenBlue + "</a:gsLst><a:lin ang=\"5400000\"/></a:gradFill></a:ln>",
       {"1 1 0 rg", "/ShadingType 2", "/Bounds [ 0.5 ]", "/C0 [ 1 0 0 ] /C1 [ 0 1 0 ]"}},
  };
  // Gives each case a file name of its own.
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string objects =
        SavedShapeObjects(c.properties, "native-shape-gradient-" + std::to_string(index++) + ".pdf");
    for (const std::string& part : c.expected) EXPECT_NE(objects.find(part), std::string::npos) << part;
  }
}

// Any angle is reduced to one of three directions. In 60000ths of a degree, 5400000 is 90 (down),
// 2700000 is 45 (diagonal) and 10800000 is 180, which counts as horizontal. -1200000 is -20
// degrees and is nearest to horizontal; 1350000 is 22.5, exactly between horizontal and diagonal,
// and goes to horizontal.
TEST(NativeDrawingColors, GradientAnglesGiveThreeDirections) {
  struct Case {
    const char* angle;
    const char* direction;
  } const cases[] = {{"5400000", "vertical"},    {"2700000", "diagonal"},   {"10800000", "horizontal"},
                     {"-1200000", "horizontal"}, {"1350000", "horizontal"}, {nullptr, "horizontal"}};
  const core::OfficeColor red(255, 0, 0), blue(0, 0, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle ? c.angle : "none");
    pugi::xml_document document;
    pugi::xml_node linear = document.append_child("a:lin");
    // A null angle leaves the attribute out, which tests the default direction.
    if (c.angle) linear.append_attribute("ang") = c.angle;
    const auto gradient = CreateNativeDrawingLinearGradient(linear, red, blue);
    // The direction is read back from the end points: along an axis that the gradient does not
    // follow, the start and end coordinates are equal.
    const bool down = gradient.StartY() != gradient.EndY();
    const bool across = gradient.StartX() != gradient.EndX();
    EXPECT_EQ(std::string(across && down ? "diagonal" : down ? "vertical" : "horizontal"), c.direction);
  }
}

// Takes two rectangles the whole way to the page's drawing operators, one from inches and indexed
// colours, one from points and a bare hex fill.
TEST(NativeShapes, RulesInInchesAndThemeIndexedColoursConvertAndShowTheirFill) {
  for (const char* tool : {"qpdf"})
    if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  // The first rectangle is alone in its paragraph and the second stands beside text, so both ways
  // of placing a shape are covered in one file.
  auto document =
      Load("<w:p>" +
           Vml("<v:rect style=\"width:6in;height:2pt\" fillcolor=\"#156082 [3204]\" stroked=\"t\" "
               "strokecolor=\"black [3213]\"/>") +
           "</w:p><w:p>" + Vml("<v:rect style=\"width:100pt;height:50.5pt\" fillcolor=\"#ff0000\"/>") +
           Text("text") + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "native-shapes.pdf");
  ASSERT_FALSE(path.empty());
  // The colours are written as fractions of 255 with three decimals: 15 60 82 in hex is 21, 96 and
  // 130, thus 0.082 0.376 0.51. The first rectangle starts at the left margin of 72 with its lower
  // edge at 720 - 2 = 718, and is 6 * 72 = 432 wide.
  const std::string content =
      testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output;
  // Both are filled and outlined in black, the red box without a stroked
  // attribute too: VML outlines a shape unless told not to.
  EXPECT_NE(content.find("0.082 0.376 0.51 rg\n0 0 0 RG\n0.75 w\n72 718 432 2 re B"), std::string::npos);
  EXPECT_NE(content.find("1 0 0 rg\n0 0 0 RG\n0.75 w\n72 655.701 100 50.5 re B"), std::string::npos);
}

}  // namespace
}  // namespace native_shapes_test
}  // namespace marlune::convert

namespace marlune::convert {
namespace native_shapes_test {
namespace {

// An inline group of 100 x 50 pt over the child frame (1000, 1000) +
// 2000 x 1000 with the children given.
std::string Group(const std::string& children, const std::string& groupTransform = "") {
  // Child coordinates shrink to points by 100 / 2000 = 0.05 on both axes, after 1000 is taken off.
  // `groupTransform` is pasted into the `a:xfrm` tag, so it must be empty or start with a blank,
  // such as ` rot="5400000"`.
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"1\" name=\"g\"/>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\">"
         "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm" +
         groupTransform +
         "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"635000\"/><a:chOff x=\"1000\" y=\"1000\"/>"
         "<a:chExt cx=\"2000\" cy=\"1000\"/></a:xfrm></wpg:grpSpPr>" +
         children + "</wpg:wgp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// Takes X and width in the group's child units; Y and height are fixed at 1500 and 500, the lower
// half of the frame. `Child(2000, 500)` thus lies at (50, 25) in the drawing and measures 25 x 25
// pt. `std::to_string` keeps six decimals, enough for the tiny overhangs tested below.
std::string Child(double x, double width, const std::string& preset = "rect") {
  return "<wps:wsp><wps:spPr><a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"1500\"/><a:ext cx=\"" +
         std::to_string(width) + "\" cy=\"500\"/></a:xfrm><a:prstGeom prst=\"" + preset +
         "\"/><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp>";
}

// Kept apart from `kNamespaces` and appended to it where groups are used.
const std::string kGroupNamespaces =
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"";

// Renders one paragraph with the given runs on construction and keeps what a test needs
// afterwards: the recorded flow and the options, in which the export gathers its warnings.
struct GroupRender {
  CapturingFlow flow;
  WordPdfExportOptions options;
  // The default limit of 1000 pictures is high enough not to interfere; the test of the limit
  // passes its own.
  explicit GroupRender(const std::string& runs, const std::vector<word::fixture::ExtraPart>& parts = {},
                       std::int32_t imageLimit = 1000) {
    options.MaxImagesPerParagraph = imageLimit;
    // A text run "t" follows the runs, so the paragraph has content of its own and a refused group
    // still leaves a `Paragraph` call to look for.
    auto document = word::fixture::LoadBytes(
        word::fixture::Docx("<w:document" + kNamespaces + kGroupNamespaces + "><w:body><w:p>" + runs +
                                Text("t") + "</w:p></w:body></w:document>",
                            parts));
    // The page must be set before rendering, because relative sizes are taken from it. It is 595 x
    // 842 pt, given in EMU.
    flow.Page = pdf::PdfPageSize(core::OfficeLength(595 * 12700), core::OfficeLength(842 * 12700));
    // The document ends with this constructor, so the tests see just what the flow and the options
    // have kept.
    RenderBody(*document, flow, &options);
  }
  // Joins code and message, so that one comparison of the whole list checks the wording, the
  // number and the order of the warnings.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& warning : options.ExportWarnings)
      texts.push_back(warning.Code() + " | " + warning.Message());
    return texts;
  }
};

// An inline group is drawn as one unit or not at all: a single child that cannot be mapped refuses
// the whole group, with one warning.
TEST(NativeShapeGroups, AnInlineGroupIsOneDrawingOfItsExtent) {
  GroupRender drawn(Group(Child(2000, 500)));
  ASSERT_FALSE(drawn.flow.Recorder.Calls.empty());
  EXPECT_EQ(drawn.flow.Recorder.Calls[0], "Drawing 100 x 50 before none after 0");
  EXPECT_TRUE(drawn.Warnings().empty());

  // The frame's right edge is 1000 + 2000 = 3000. A child from 2500 that is 500 wide ends exactly
  // there; the extra 0.002 * 2000 / 100 = 0.04 units are 0.002 pt too far. A child at 900 starts 5
  // pt left of the drawing.
  struct Case {
    const char* name;
    std::string group;
  } const refused[] = {
      {"turned group", Group(Child(2000, 500), " rot=\"5400000\"")},
      {"child beyond the right edge by 0.002 pt", Group(Child(2500, 500 + 0.002 * 2000 / 100))},
      {"child left of the drawing", Group(Child(900, 500))},
      {"picture child",
       Group("<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/>")},
      {"unknown preset", Group(Child(2000, 500, "bentConnector3"))},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    GroupRender r(c.group);
    EXPECT_EQ(r.Warnings(),
              std::vector<std::string>{"native-shape-group-unsupported | The inline shape group "
                                       "contains unsupported geometry or transforms."});
    // `rfind` with position 0 tests for a prefix. The first call being the paragraph means that no
    // drawing came before it.
    EXPECT_EQ(r.flow.Recorder.Calls.at(0).rfind("Paragraph", 0), 0u) << "nothing is drawn";
  }
  // Within a thousandth of a point a child still fits.
  GroupRender edge(Group(Child(2500, 500 + 0.0005 * 2000 / 100)));
  EXPECT_TRUE(edge.Warnings().empty());
  EXPECT_EQ(edge.flow.Recorder.Calls.at(0), "Drawing 100 x 50 before none after 0");
}

// Covers anchored groups by what their anchor allows: flowed with a warning, drawn behind the text
// at a page position, or left out with a reason.
TEST(NativeShapeGroups, AnchoredGroupsOutsideTheFixedPlacementFlow) {
  // Rewrites the inline markup into an anchored one at 12700 EMU, thus 1 pt, from the page's left
  // and top edges. The texts searched for must occur in the group, since `replace` throws on a
  // position of `npos`.
  const auto anchored = [](const std::string& group, const std::string& attributes, const std::string& wrap) {
    std::string xml = group;
    const std::string inlineOpen = "<wp:inline>";
    xml.replace(xml.find(inlineOpen), inlineOpen.size(),
                "<wp:anchor simplePos=\"0\" relativeHeight=\"5\" locked=\"0\" layoutInCell=\"1\" "
                "allowOverlap=\"1\" " +
                    attributes +
                    "><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>12700"
                    "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>12700"
                    "</wp:posOffset></wp:positionV>");
    // The wrap element goes in ahead of `wp:docPr`, where the anchor's schema has its place. The
    // count of 0 makes this an insertion.
    xml.replace(xml.find("<wp:docPr"), 0, wrap);
    // 12 is the length of the closing tag that is replaced.
    xml.replace(xml.find("</wp:inline>"), 12, "</wp:anchor>");
    return xml;
  };
  // In front of the text the group is not placed at its position; it is still drawn, but in the
  // flow.
  GroupRender front(anchored(Group(Child(2000, 500)), "behindDoc=\"0\"", "<wp:wrapNone/>"));
  EXPECT_EQ(front.flow.Recorder.Calls.at(0), "Drawing 100 x 50 before none after 0");
  EXPECT_EQ(front.Warnings(),
            std::vector<std::string>{"native-shape-group-flowed | The shape group's anchor is "
                                     "outside the fixed-placement contract; it was placed in "
                                     "document flow."});
  // Here the child also starts left of the drawing, so there is nothing to flow either, and the
  // message names both geometry and anchor.
  GroupRender square(
      anchored(Group(Child(900, 500)), "behindDoc=\"0\"", "<wp:wrapSquare wrapText=\"bothSides\"/>"));
  EXPECT_EQ(square.Warnings(), std::vector<std::string>{"native-shape-group-unsupported | The shape group's "
                                                        "geometry and anchor could not be mapped."});
  // Behind the text at a page position it is drawn there, in the stack of
  // its relative height, taking no room in the flow.
  GroupRender behind(anchored(Group(Child(2000, 500)), "behindDoc=\"1\"", "<wp:wrapNone/>"));
  // The canvas comes before the paragraph, and no `Drawing` call stands in the flow.
  EXPECT_EQ(behind.flow.Recorder.Calls.at(0), "Canvas");
  EXPECT_EQ(behind.flow.Recorder.Calls.at(1).rfind("Paragraph", 0), 0u);
  EXPECT_TRUE(behind.Warnings().empty());
  ASSERT_EQ(behind.flow.Canvases.size(), 1u);
  const auto& stack = behind.flow.Canvases[0]->Items();
  ASSERT_EQ(stack.size(), 1u);
  // The kind is asserted before the cast below, because `static_cast` does not check the type.
  ASSERT_EQ(stack[0]->Kind(), pdf::PdfCanvasItemKind::BehindText);
  const auto& layer = static_cast<const pdf::PdfCanvasBehindTextItem&>(*stack[0]);
  // The key is the anchor's `relativeHeight`, which orders layers that lie behind the text.
  EXPECT_EQ(layer.OrderKey(), 5);
  ASSERT_EQ(layer.Items().size(), 1u);
  ASSERT_EQ(layer.Items()[0]->Kind(), pdf::PdfCanvasItemKind::Drawing);
  const auto& placed = static_cast<const pdf::PdfCanvasDrawingItem&>(*layer.Items()[0]);
  // One point each way from the 12700 EMU offsets of the anchor.
  EXPECT_EQ(placed.X(), 1);
  EXPECT_EQ(placed.Y(), 1);
  EXPECT_EQ(placed.Width(), 100);
  EXPECT_EQ(placed.Height(), 50);
  // Sized as shares of the page, it takes those shares, not its extent.
  std::string relative = anchored(Group(Child(2000, 500)), "behindDoc=\"1\"", "<wp:wrapNone/>");
  relative.replace(
      relative.find("</wp:anchor>"), 0,
      "<wp14:sizeRelH xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/"
      "wordprocessingDrawing\" relativeFrom=\"page\"><wp14:pctWidth>50000</wp14:pctWidth>"
      "</wp14:sizeRelH><wp14:sizeRelV xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/"
      "wordprocessingDrawing\" relativeFrom=\"page\"><wp14:pctHeight>10000</wp14:pctHeight>"
      "</wp14:sizeRelV>");
  GroupRender shares(relative);
  ASSERT_EQ(shares.flow.Canvases.size(), 1u);
  const auto& sharesLayer =
      static_cast<const pdf::PdfCanvasBehindTextItem&>(*shares.flow.Canvases[0]->Items().at(0));
  const auto& sized = static_cast<const pdf::PdfCanvasDrawingItem&>(*sharesLayer.Items().at(0));
  // 50000 is 50 % of the page width, 595 / 2 = 297.5. The height is 10 % of 842, thus 84.2. Both
  // differ from the extent of 100 x 50.
  EXPECT_DOUBLE_EQ(sized.Width(), 297.5);
  EXPECT_DOUBLE_EQ(sized.Height(), 84.2);
  // On the page it is painted before the text.
  if (testsupport::ToolAvailable("qpdf")) {
    // Built again here, since `GroupRender` stops at the recorded flow and a PDF has to be saved
    // from a document.
    auto document = word::fixture::LoadBytes(
        word::fixture::Docx("<w:document" + kNamespaces + kGroupNamespaces + "><w:body><w:p>" +
                            anchored(Group(Child(2000, 500)), "behindDoc=\"1\"", "<wp:wrapNone/>") +
                            Text("t") + "</w:p></w:body></w:document>"));
    const std::string path = testing::SavePdfToTempFile(*document, "group-behind.pdf");
    const std::string content =
        testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output;
    // The green fill is the child's. `BT` opens a text object, and what a page paints first lies
    // underneath what follows.
    const std::size_t fill = content.find("0 1 0 rg");
    ASSERT_NE(fill, std::string::npos) << content;
    EXPECT_LT(fill, content.find("BT"));
  }
  // One that cannot be drawn there is left out, saying whether a VML copy
  // was at hand.
  GroupRender unsupported(
      anchored(Group(Child(2000, 500), " rot=\"60000\""), "behindDoc=\"1\"", "<wp:wrapNone/>"));
  EXPECT_TRUE(unsupported.flow.Canvases.empty());
  EXPECT_EQ(unsupported.Warnings(),
            std::vector<std::string>{"native-shape-group-unsupported | The shape group contains unsupported "
                                     "geometry or transforms and has no VML fallback."});
}

// Goes through the anchor conditions under which a VML group is taken as lying behind the text. A
// group that misses one is reported and not drawn.
TEST(NativeShapeGroups, LegacyGroupsOutsideTheBehindTextContractAreReported) {
  // The position text is pasted into the style after a semicolon. The child's lengths have no unit
  // because they count in the group's `coordsize` units.
  const auto legacy = [](const std::string& position) {
    return "<w:r><w:pict><v:group style=\"position:absolute;width:100pt;height:50pt;" + position +
           "\" coordsize=\"100,50\"><v:rect style=\"width:10;height:10\"/></v:group></w:pict></w:r>";
  };
  const std::string refused =
      "native-shape-group-unsupported | The legacy shape group's anchor is outside the non-wrapping "
      "behind-text placement contract.";
  struct Case {
    // The stacking index must be a negative whole number: blanks around it are accepted, while
    // "+-3", "-3.5" and 5 are not. The horizontal position must be relative to the page, in any
    // letter case. The vertical one may be missing or relative to the text, but not to the margin.
    const char* position;
    bool behind;
  } const cases[] = {
      {"z-index:-251658240;mso-position-horizontal-relative:page", true},
      {"z-index: -3 ;mso-position-horizontal-relative:PAGE;mso-position-vertical-relative:text", true},
      {"z-index:+-3;mso-position-horizontal-relative:page", false},
      {"z-index:-3;mso-position-horizontal-relative:page;mso-position-vertical-relative:text", true},
      {"z-index:5;mso-position-horizontal-relative:page", false},
      {"z-index:-3.5;mso-position-horizontal-relative:page", false},
      {"z-index:-3;mso-position-horizontal-relative:margin", false},
      {"z-index:-3;mso-position-horizontal-relative:page;mso-position-vertical-relative:margin", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    GroupRender render(legacy(c.position));
    // An accepted group must also stay silent, so an empty list is expected and not merely the
    // absence of this one message.
    EXPECT_EQ(render.Warnings(), c.behind ? std::vector<std::string>{} : std::vector<std::string>{refused});
    EXPECT_EQ(render.flow.Canvases.size(), c.behind ? 1u : 0u);
  }
}

// The first item of the only behind-text layer of the only canvas, in
// its paragraph anchor when it has one.
const pdf::PdfCanvasItem& BehindTextItem(const GroupRender& render, std::int64_t orderKey,
                                         bool paragraphAnchored) {
  // Checks with `EXPECT` because the fatal assertions cannot be used in a function that returns a
  // value. The `at` calls throw when an element is missing, so a wrong structure does not lead to
  // a read past the end.
  EXPECT_EQ(render.flow.Canvases.size(), 1u);
  const auto& stack = render.flow.Canvases.at(0)->Items();
  EXPECT_EQ(stack.at(0)->Kind(), pdf::PdfCanvasItemKind::BehindText);
  const auto& layer = static_cast<const pdf::PdfCanvasBehindTextItem&>(*stack.at(0));
  EXPECT_EQ(layer.OrderKey(), orderKey);
  const pdf::PdfCanvasItem* item = layer.Items().at(0).get();
  EXPECT_EQ(item->Kind() == pdf::PdfCanvasItemKind::ParagraphAnchor, paragraphAnchored);
  // Inside a paragraph anchor the real item is one level deeper, so it is unwrapped for the
  // caller.
  if (item->Kind() == pdf::PdfCanvasItemKind::ParagraphAnchor)
    item = static_cast<const pdf::PdfCanvasParagraphAnchorItem&>(*item).Items().at(0).get();
  // The reference points into the render's canvas, so the `GroupRender` must outlive its use.
  return *item;
}

// The same group is placed once relative to the page and once, with the vertical reference left
// out, relative to its paragraph. The coordinates are the same; what differs is whether the item
// sits inside a paragraph anchor.
TEST(NativeShapeGroups, LegacyGroupsBehindTheTextAreDrawnAtTheirPagePosition) {
  const auto legacy = [](const std::string& vertical) {
    return "<w:r><w:pict><v:group style=\"position:absolute;margin-left:100pt;margin-top:40pt;width:100pt;"
           "height:50pt;z-index:-7;mso-position-horizontal-relative:page" +
           vertical +
           "\" coordsize=\"1000,500\"><v:rect "
           "style=\"position:absolute;left:500;top:100;width:200;height:100\" "
           "fillcolor=\"red\"/></v:group></w:pict></w:r>";
  };
  for (const bool page : {true, false}) {
    SCOPED_TRACE(page ? "page" : "paragraph");
    GroupRender render(legacy(page ? ";mso-position-vertical-relative:page" : ""));
    EXPECT_TRUE(render.Warnings().empty());
    const pdf::PdfCanvasItem& item = BehindTextItem(render, -7, !page);
    ASSERT_EQ(item.Kind(), pdf::PdfCanvasItemKind::Shape);
    // One unit is 100 / 1000 = 0.1 pt on both axes: X is 100 + 500 * 0.1 = 150, Y is 40 + 100 *
    // 0.1 = 50, and the width below is 200 * 0.1 = 20.
    EXPECT_DOUBLE_EQ(item.X(), 150);
    EXPECT_DOUBLE_EQ(item.Y(), 50);
    const auto& shape = static_cast<const pdf::PdfCanvasShapeItem&>(item).Shape();
    EXPECT_DOUBLE_EQ(shape.Shape().Width(), 20);
    // Marked as an artifact, which in a tagged PDF is content outside the document's logical
    // structure.
    EXPECT_TRUE(shape.Style()->IsArtifact());
  }
}

// Checks the order of painting by the order of operators in the page content: frame, picture,
// text.
TEST(NativeShapeGroups, ALegacyGroupsPictureIsPaintedInItsPlaceAmongItsShapes) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  testsupport::images::PngSpec spec;
  spec.Samples = {0, 0, 255};
  const auto png = testsupport::images::Png(spec);
  // A filled frame, then a picture on it: behind the text as a whole, the
  // picture still stands over the frame.
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p><w:r><w:pict><v:group style=\"position:absolute;"
          "margin-left:100pt;margin-top:40pt;width:100pt;height:50pt;z-index:-7;mso-position-horizontal-"
          "relative:"
          "page;mso-position-vertical-relative:page\" coordsize=\"100,50\"><v:rect style=\"position:absolute;"
          "left:0;top:0;width:100;height:50\" fillcolor=\"#00FF00\" stroked=\"f\"/><v:shape style=\"position:"
          "absolute;left:10;top:10;width:20;height:20\" stroked=\"f\"><v:imagedata r:id=\"rIdPicture\"/>"
          "</v:shape></v:group></w:pict></w:r>" +
          Text("t") + "</w:p></w:body></w:document>",
      {{"word/media/image1.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}}));
  const std::string path = testing::SavePdfToTempFile(*document, "legacy-group-picture.pdf");
  const std::string content =
      testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output;
  const std::size_t frame = content.find("0 1 0 rg");
  ASSERT_NE(frame, std::string::npos) << content;
  // The search starts at the frame's fill, so a match proves that the picture is painted after it.
  // `Do` is the operator that paints an image object.
  const std::size_t picture = content.find(" Do", frame);
  ASSERT_NE(picture, std::string::npos) << content;
  // Both come before the first text object, so the text lies on top of them.
  EXPECT_LT(picture, content.find("BT"));
}

// When the DrawingML group cannot be drawn, the VML copy from the fallback branch is used in its
// place, with the position and stacking of the DrawingML anchor.
TEST(NativeShapeGroups, AnAnchoredGroupItsShapesCannotDrawIsDrawnFromItsVmlCopy) {
  const auto alternate = [](const std::string& fallback) {
    // The turn of one degree is there to make the DrawingML version unsupported, so that the
    // fallback is reached.
    std::string group = Group(Child(2000, 500), " rot=\"60000\"");
    const std::string inlineOpen = "<wp:inline>";
    // The offsets are 127000 and 254000 EMU, thus 10 and 20 pt from the page's edges.
    group.replace(group.find(inlineOpen), inlineOpen.size(),
                  "<wp:anchor simplePos=\"0\" relativeHeight=\"9\" behindDoc=\"1\" locked=\"0\" "
                  "layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
                  "relativeFrom=\"page\"><wp:posOffset>127000</wp:posOffset></wp:positionH><wp:positionV "
                  "relativeFrom=\"page\"><wp:posOffset>254000</wp:posOffset></wp:positionV>");
    group.replace(group.find("<wp:docPr"), 0, "<wp:wrapNone/>");
    group.replace(group.find("</wp:inline>"), 12, "</wp:anchor>");
    // Cuts off the opening run tag (5 characters) and the closing one (6, together 11), because
    // the alternate content has to stand inside a run and brings its own.
    const std::string drawing = group.substr(5, group.size() - 11);
    return "<w:r><mc:AlternateContent "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
           "<mc:Choice Requires=\"wpg\">" +
           drawing + "</mc:Choice><mc:Fallback><w:pict>" + fallback +
           "</w:pict></mc:Fallback></mc:AlternateContent></w:r>";
  };
  // The copy's children stand in the anchor's box (10, 20; 100 x 50).
  GroupRender drawn(
      alternate("<v:group style=\"position:absolute;width:100pt;height:50pt\" coordsize=\"200,100\" "
                "coordorigin=\"100,0\">"
                "<v:oval style=\"position:absolute;left:150;top:50;width:20;height:20\" "
                "fillcolor=\"red\"/></v:group>"));
  EXPECT_EQ(
      drawn.Warnings(),
      std::vector<std::string>{"native-shape-group-vml-fallback | The shape group was rendered through its "
                               "VML fallback because its DrawingML geometry or transforms are "
                               "unsupported."});
  // The key 9 is the `relativeHeight` of the anchor; the VML group states no stacking index.
  const pdf::PdfCanvasItem& item = BehindTextItem(drawn, 9, false);
  ASSERT_EQ(item.Kind(), pdf::PdfCanvasItemKind::Shape);
  // The copy has 200 x 100 units on 100 x 50 pt, so 0.5 pt each, counted from the origin (100, 0).
  // X is 10 + (150 - 100) * 0.5 = 35 and Y is 20 + 50 * 0.5 = 45.
  EXPECT_DOUBLE_EQ(item.X(), 35);
  EXPECT_DOUBLE_EQ(item.Y(), 45);
  // A copy that draws nothing leaves the group reported.
  GroupRender empty(alternate("<v:group style=\"position:absolute;width:100pt;height:50pt\"/>"));
  EXPECT_TRUE(empty.flow.Canvases.empty());
  EXPECT_EQ(empty.Warnings(), std::vector<std::string>{"native-shape-group-unsupported | The shape group's "
                                                       "VML fallback produced no visible content."});
}

// A legacy group behind the text with pictures: the red one in a hidden
// shape shows nothing and is not counted.
std::string PictureGroup(int shown, int hidden, const std::string& groupStyle = "") {
  // The fixed part of the style meets the behind-text conditions, so what a test observes depends
  // on the pictures and on `groupStyle`. That text is appended to the style and so has to begin
  // with a semicolon.
  std::string group =
      "<w:r><w:pict><v:group style=\"position:absolute;width:100pt;height:50pt;z-index:-3;"
      "mso-position-horizontal-relative:page" +
      groupStyle + "\" coordsize=\"100,50\">";
  // The visible shapes come first and the hidden ones after them, side by side in steps of 10
  // units. They all refer to the same image part, so a limit is reached by uses of a picture and
  // not by the number of parts.
  for (int i = 0; i < shown + hidden; ++i) {
    group += "<v:shape style=\"position:absolute;left:" + std::to_string(10 * i) +
             ";top:0;width:10;height:10" + (i >= shown ? ";visibility:hidden" : "") +
             "\"><v:imagedata r:id=\"rIdPicture\"/></v:shape>";
  }
  return group + "</v:group></w:pict></w:r>";
}

// Supplies the image under the relationship id that the shapes from `PictureGroup` name.
std::vector<word::fixture::ExtraPart> PicturePart() {
  testsupport::images::PngSpec spec;
  spec.Samples = {0, 0, 255};
  const auto png = testsupport::images::Png(spec);
  return {{"word/media/image1.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}};
}

// The pictures of a paragraph's VML groups count against its picture limit
// with its other pictures; those of hidden shapes and groups do not.
TEST(NativeShapeGroups, VmlGroupPicturesCountAgainstTheParagraphsLimit) {
  // A picture outside any group, to show that both sorts are added up: with two in the group it
  // makes three against a limit of 2.
  const std::string inlinePicture =
      "<w:r><w:pict><v:shape style=\"width:10pt;height:10pt\"><v:imagedata r:id=\"rIdPicture\"/></v:shape>"
      "</w:pict></w:r>";
  const struct {
    const char* name;
    std::string runs;
    std::int32_t limit;
    bool refused;
  } cases[] = {
      {"within the limit", PictureGroup(3, 0), 3, false},
      {"over the limit", PictureGroup(3, 0), 2, true},
      {"hidden shapes", PictureGroup(2, 2), 2, false},
      {"a hidden group", PictureGroup(3, 0, ";visibility:hidden"), 1, false},
      {"with the paragraph's own picture", inlinePicture + PictureGroup(2, 0), 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Exceeding the limit throws out of the constructor, unlike unsupported geometry, which is a
    // warning. Reaching the line after it means that the paragraph was accepted. An exception of
    // another type is not caught and fails the test.
    try {
      GroupRender render(c.runs, PicturePart(), c.limit);
      EXPECT_FALSE(c.refused);
    } catch (const core::InvalidDataError& error) {
      EXPECT_TRUE(c.refused);
      EXPECT_STREQ(error.what(), "Word paragraph image count exceeds the PDF export limit.");
    }
  }
}

TEST(NativeShapeGroups, ALegacyGroupThatDrawsNothingIsReported) {
  // Its one shape is hidden.
  GroupRender empty(PictureGroup(0, 1), PicturePart());
  EXPECT_TRUE(empty.flow.Canvases.empty());
  EXPECT_EQ(empty.Warnings(), std::vector<std::string>{"native-shape-group-unsupported | The legacy shape "
                                                       "group produced no visible content."});
  // A hidden group is passed over without a word, even outside the
  // behind-text placement.
  GroupRender hidden(
      "<w:r><w:pict><v:group style=\"visibility:hidden;width:100pt;height:50pt\" coordsize=\"100,50\">"
      "<v:rect style=\"width:10;height:10\"/></v:group></w:pict></w:r>");
  EXPECT_TRUE(hidden.flow.Canvases.empty());
  EXPECT_TRUE(hidden.Warnings().empty());
}

TEST(NativeShapeGroups, NestingBeyondTheLimitFailsTheConversion) {
  // Wraps the child in the given number of groups. Each one maps its child frame onto the same
  // frame, so the child keeps its place at any depth and the nesting alone can cause a failure.
  const auto nested = [](int levels) {
    std::string inner = Child(2000, 500);
    for (int i = 0; i < levels; ++i) {
      inner =
          "<wpg:grpSp><wpg:grpSpPr><a:xfrm><a:off x=\"1000\" y=\"1000\"/><a:ext cx=\"2000\" cy=\"1000\"/>"
          "<a:chOff x=\"1000\" y=\"1000\"/><a:chExt cx=\"2000\" cy=\"1000\"/></a:xfrm></wpg:grpSpPr>" +
          inner + "</wpg:grpSp>";
    }
    return Group(inner);
  };
  // The outer group counts as a level too: 31 inner ones make 32, the most that is allowed, and 32
  // make 33.
  GroupRender deep(nested(31));
  EXPECT_TRUE(deep.Warnings().empty());
  try {
    GroupRender tooDeep(nested(32));
    // Reached when the constructor returns without throwing, which would mean that the limit was
    // not applied.
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word shape group nesting exceeds the PDF export limit of 32 levels.");
  }
}

}  // namespace
}  // namespace native_shapes_test
}  // namespace marlune::convert

namespace marlune::convert {
namespace native_shapes_test {
namespace {

// Shapes and groups larger than the 468 x 648 pt text area of the default
// Letter page shrink in proportion, as pictures do, instead of failing.
TEST(NativeShapes, ShapesAndGroupsLargerThanTheTextAreaShrinkToFit) {
  // Needed because the fitted sizes are read from the operators in the saved page.
  for (const char* tool : {"qpdf"})
    if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  std::string wideGroup = Group(Child(2000, 500));
  // Widens the inline's extent and the group's own in one go, so the two still agree. The loop
  // ends because the new number does not contain the old one. The height stays at 50 pt.
  for (std::size_t at; (at = wideGroup.find("1270000")) != std::string::npos;)
    wideGroup.replace(at, 7, "7315200");  // 576 pt wide
  const struct {
    const char* name;
    std::string paragraph;
    // One factor applies to both axes. The rule of 576 pt is scaled by 468 / 576 = 0.8125, so its
    // 2 pt become 1.625 and its lower edge is 720 - 1.625 = 718.375. The shape of 900 pt takes 648
    // / 900 = 0.72. The group becomes 468 x 40.625, which puts its child at 72 + 234 = 306 with a
    // width of 117. The path spans 21600 units each way, fitted into 468 x 468.
    const char* drawn;
  } cases[] = {
      {"rule wider than its column", Vml("<v:rect style=\"width:8in;height:2pt\" fillcolor=\"#ff0000\"/>"),
       "72 718.375 468 1.625 re B"},
      {"shape taller than the page",
       Vml("<v:rect style=\"width:100pt;height:900pt\" fillcolor=\"#ff0000\"/>"), "72 72 72 648 re B"},
      {"line wider than its column, beside text",
       Vml("<v:line from=\"0,0\" to=\"936pt,0\" stroked=\"t\"/>") + Text("x"), "72 720 m 540 720 l S"},
      {"inline group wider than its column", wideGroup + Text("x"), "306 679.375 117 20.313 re f"},
      {"path running past its box without a coordinate size",
       Vml("<v:shape style=\"width:100pt;height:50pt\" path=\"m 0,0 l 21600,10800 0,21600 x e\" "
           "fillcolor=\"#ff0000\"/>"),
       "72 720 m 540 486 l 72 252 l h B*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = word::fixture::LoadBytes(
        word::fixture::Docx("<w:document" + kNamespaces + kGroupNamespaces + "><w:body><w:p>" + c.paragraph +
                            "</w:p></w:body></w:document>"));
    const std::string path = testing::SavePdfToTempFile(*document, "native-shapes-fit.pdf");
    ASSERT_FALSE(path.empty());
    const std::string content =
        testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output;
    // On a mismatch the start of the first stream is printed, which is usually enough to see the
    // coordinates that were drawn.
    EXPECT_NE(content.find(c.drawn), std::string::npos) << content.substr(content.find("stream"), 600);
  }
}

}  // namespace
}  // namespace native_shapes_test
}  // namespace marlune::convert
