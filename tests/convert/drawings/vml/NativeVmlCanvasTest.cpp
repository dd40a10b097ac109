/*
 * Draws VML markup onto a page canvas and checks the items that come out, mostly as a short text
 * listing them in paint order. VmlDrawing wraps the markup in a Word document, loads it and
 * renders it within its constructor, so a test has its result, or its exception, as soon as the
 * object is built. Describe then turns the items into text, and tests that need more cast single
 * items to their own types. One test skips the canvas for most of its checks and calls the text
 * box style and text run readers directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/drawings/vml/NativeVmlCanvas.h"
#include "convert/drawings/vml/NativeVmlText.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/text/PdfTextRun.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_vml_canvas_test {
namespace {

namespace ox = core::ooxml;
using pdf::PdfCanvasItemKind;

const std::string kNamespaces = " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
                                "\" xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// A document whose body holds the content as a block content control,
// drawn on a 600 x 800 pt page.
struct VmlDrawing {
  // Holds the nodes that the drawing is read from, so it stays with the canvas for the life of the
  // object.
  std::unique_ptr<word::WordDocument> document;
  NativeVmlShapeTypeIndex shapeTypes;
  NativeDocumentDefaults defaults;
  pdf::PdfPageCanvas canvas;
  bool drawn = false;

  // An error in rendering leaves through this constructor, which is what the nesting test catches.
  explicit VmlDrawing(const std::string& content, const std::vector<word::fixture::ExtraPart>& extras = {}) {
    document = word::fixture::LoadBytes(
        word::fixture::Docx("<w:document" + kNamespaces + "><w:body><w:sdt><w:sdtContent>" + content +
                                "</w:sdtContent></w:sdt></w:body></w:document>",
                            extras));
    // Read before the context below is built, since the context is given these defaults.
    defaults = GetNativeDocumentDefaults(*document);
    // The page size here and the frame passed to the renderer have to agree: the frame places the
    // shapes, and the clipping cases count on an edge at 600.
    const NativeVmlCanvasContext context{*document, shapeTypes, 600, 800, {}, defaults};
    drawn = RenderNativeVmlChildren(canvas, context, Content(), CreateNativeVmlPageFrame(600, 800));
  }
  pugi::xml_node Content() const {
    // The wrapping content control comes before anything inside it in document order, so the first
    // match is the wrapper even if the content has controls of its own.
    return ox::FirstDescendant(document->BodyRoot(), ox::QName{"w:sdtContent"});
  }
  const pdf::PdfCanvasItemList& Items() const { return canvas.Items(); }
};

// Filled but not stroked, so that a visible rectangle gives exactly one shape item to compare.
std::string Rect(const std::string& style, const std::string& extra = "") {
  return "<v:rect style=\"" + style + "\" fillcolor=\"red\" stroked=\"f\">" + extra + "</v:rect>";
}

// "kind x,y wxh" of each item, a clip's items in brackets.
std::string Describe(const pdf::PdfCanvasItemList& items) {
  std::string text;
  for (const auto& item : items) {
    if (!text.empty()) text += "; ";
    // Cuts the six decimals of to_string: 7.500000 becomes 7.5, and 100.000000 first becomes 100.
    // and then 100. The search stops at the point, so zeros of the whole number stay.
    const auto number = [](double v) {
      std::string s = std::to_string(v);
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
      return s;
    };
    // The kind decides which cast is valid, so each case has to name the item type that belongs to
    // its kind.
    switch (item->Kind()) {
      case PdfCanvasItemKind::Shape: {
        const auto& shape = static_cast<const pdf::PdfCanvasShapeItem&>(*item).Shape().Shape();
        text += "shape " + number(item->X()) + "," + number(item->Y()) + " " + number(shape.Width()) + "x" +
                number(shape.Height());
        break;
      }
      case PdfCanvasItemKind::TextBox: {
        const auto& box = static_cast<const pdf::PdfCanvasTextBoxItem&>(*item);
        text += "text " + number(item->X()) + "," + number(item->Y()) + " " + number(box.Width()) + "x" +
                number(box.Height());
        break;
      }
      case PdfCanvasItemKind::Image:
        // The size is not printed, so a picture drawn at the wrong size would still match.
        text += "image " + number(item->X()) + "," + number(item->Y());
        break;
      case PdfCanvasItemKind::Clip:
        // Clipped items are described by the same function, which keeps their order and allows
        // clips within clips.
        text += "clip [" + Describe(static_cast<const pdf::PdfCanvasClipItem&>(*item).Items()) + "]";
        break;
      default:
        // An unexpected item still leaves a mark, so it makes the comparison fail instead of
        // passing unnoticed.
        text += "other";
    }
  }
  return text;
}

TEST(NativeVmlCanvas, DrawablesAreFoundThroughWrappersAndPaintedByZIndex) {
  // Wrapped and top-level shapes are ordered together; equal z-indexes
  // (none counts as 0) keep document order; a rectangle in a text box is
  // the text box's content, not a drawing.
  VmlDrawing drawing(
      "<w:p><w:r><w:pict>" + Rect("position:absolute;left:1pt;top:1pt;width:10pt;height:10pt;z-index:5") +
      "</w:pict></w:r></w:p>" + Rect("position:absolute;left:2pt;top:2pt;width:10pt;height:10pt;z-index:-3") +
      Rect("position:absolute;left:3pt;top:3pt;width:10pt;height:10pt") +
      Rect("position:absolute;left:4pt;top:4pt;width:10pt;height:10pt;z-index:0") +
      "<v:shape style=\"position:absolute;left:5pt;top:5pt;width:10pt;height:10pt;z-index:9\" stroked=\"f\" "
      "filled=\"f\"><v:textbox><w:txbxContent><w:p><w:r><w:pict>" +
      Rect("position:absolute;left:6pt;top:6pt;width:10pt;height:10pt") +
      "</w:pict></w:r></w:p></w:txbxContent></v:textbox></v:shape>");
  EXPECT_TRUE(drawing.drawn);
  // Painted in the order -3, none, 0, 5. The shape with z-index 9 has neither fill nor stroke and
  // its text box holds no text, so it adds no item.
  EXPECT_EQ(Describe(drawing.Items()), "shape 2,2 10x10; shape 3,3 10x10; shape 4,4 10x10; shape 1,1 10x10");
  // A group without a z-index of its own stacks as its highest child.
  VmlDrawing grouped("<v:group style=\"position:absolute;left:0;top:0;width:100pt;height:100pt\">" +
                     Rect("position:absolute;left:1pt;top:1pt;width:10pt;height:10pt;z-index:9") +
                     Rect("position:absolute;left:2pt;top:2pt;width:10pt;height:10pt;z-index:-1") +
                     "</v:group>" +
                     Rect("position:absolute;left:3pt;top:3pt;width:10pt;height:10pt;z-index:5"));
  // The group counts as 9 and so comes after the rectangle at 5. Its children are ordered among
  // themselves, which puts the one at -1 above that rectangle although its own index is lower.
  EXPECT_EQ(Describe(grouped.Items()), "shape 3,3 10x10; shape 2,2 10x10; shape 1,1 10x10");
}

TEST(NativeVmlCanvas, GroupsMapTheirChildrenThroughTheirCoordinateFrame) {
  // In the first row a unit is 200 / 1000 = 0.2 pt across and 100 / 1000 = 0.1 pt down. The left
  // edge is 100 + (600 - 100) * 0.2 = 200, the top is 50 + 500 * 0.1 = 100, and the size is 20 x
  // 10. The second group has a left but no width or height, so its left is ignored as well. The
  // last three rows sit around the page edge at 600: 590 + 20 crosses it, 610 lies wholly beyond
  // it, and a hidden shape gives nothing wherever it is.
  struct Case {
    const char* name;
    std::string content;
    std::string items;
  } const cases[] = {
      {"coordinate size and origin",
       "<v:group style=\"position:absolute;left:100pt;top:50pt;width:200pt;height:100pt\" "
       "coordsize=\"1000,1000\" "
       "coordorigin=\"100,0\">" +
           Rect("position:absolute;left:600;top:500;width:100;height:100") + "</v:group>",
       "shape 200,100 20x10"},
      {"no box: the outer frame",
       "<v:group style=\"position:absolute;left:100pt\">" +
           Rect("position:absolute;left:7pt;top:8pt;width:10pt;height:10pt") + "</v:group>",
       "shape 7,8 10x10"},
      {"past the right edge: clipped to the page",
       Rect("position:absolute;left:590pt;top:0;width:20pt;height:10pt"), "clip [shape 590,0 20x10]"},
      {"right of the page: not drawn", Rect("position:absolute;left:610pt;top:0;width:20pt;height:10pt"), ""},
      {"hidden", Rect("position:absolute;left:1pt;top:1pt;width:20pt;height:10pt;visibility:hidden"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VmlDrawing drawing(c.content);
    EXPECT_EQ(Describe(drawing.Items()), c.items);
    // The return value has to agree with the canvas: true exactly when a row expects items.
    EXPECT_EQ(drawing.drawn, !c.items.empty());
  }
}

TEST(NativeVmlCanvas, GroupNestingIsLimitedTo32Levels) {
  // Each pass puts one more group around the rectangle. The groups have no style, so they take the
  // outer frame and the depth is all that changes.
  const auto nested = [](int levels) {
    std::string inner = Rect("position:absolute;left:1pt;top:1pt;width:10pt;height:10pt");
    for (int i = 0; i < levels; ++i) inner = "<v:group>" + inner + "</v:group>";
    return inner;
  };
  // The last allowed depth; together with 33 below it pins both sides of the limit.
  EXPECT_TRUE(VmlDrawing(nested(32)).drawn);
  try {
    VmlDrawing deep(nested(33));
    // Reached if the constructor did not throw. An exception of another type is not caught here
    // and fails the test as well.
    FAIL() << "33 levels were drawn";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word shape group nesting exceeds the PDF export limit of 32 levels.");
  }
}

TEST(NativeVmlCanvas, PicturesDrawWithTheirOutlineOrNotAtAll) {
  testsupport::images::PngSpec spec;
  spec.Samples = {0, 0, 255};
  const auto png = testsupport::images::Png(spec);
  // The last field is the relationship id, which the r:id of v:imagedata has to repeat for the
  // picture to be found.
  const std::vector<word::fixture::ExtraPart> media = {
      {"word/media/image1.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}};
  const std::string box = "position:absolute;left:10pt;top:20pt;width:30pt;height:40pt";
  // Stroked: the picture, then its outline without fill.
  VmlDrawing outlined("<v:shape style=\"" + box +
                          "\" strokecolor=\"blue\" fillcolor=\"red\">"
                          "<v:imagedata r:id=\"rIdPicture\"/></v:shape>",
                      media);
  // The outline comes second so that the picture does not cover it.
  EXPECT_EQ(Describe(outlined.Items()), "image 10,20; shape 10,20 30x40");
  // Stops the test before the second item is read if there are fewer than two.
  ASSERT_EQ(outlined.Items().size(), 2u);
  const auto& outline = static_cast<const pdf::PdfCanvasShapeItem&>(*outlined.Items()[1]).Shape().Shape();
  // The shape asks for a red fill, but painted after the picture it would hide it, so the outline
  // has to come without one.
  EXPECT_FALSE(outline.FillColor);
  EXPECT_TRUE(outline.StrokeColor);
  // Without a stroke the picture stands alone; with an unknown id the
  // shape draws nothing, not even its outline.
  VmlDrawing bare("<v:shape style=\"" + box + "\" stroked=\"f\"><v:imagedata r:id=\"rIdPicture\"/></v:shape>",
                  media);
  EXPECT_EQ(Describe(bare.Items()), "image 10,20");
  // Turned clockwise as VML turns, which the canvas counts negative.
  VmlDrawing turned(
      "<v:shape style=\"" + box + ";rotation:30\" stroked=\"f\"><v:imagedata r:id=\"rIdPicture\"/></v:shape>",
      media);
  // The position stays that of the unturned box; the turn is carried by the angle alone. The check
  // also makes sure that the first item is an image before the cast.
  ASSERT_EQ(Describe(turned.Items()), "image 10,20");
  EXPECT_DOUBLE_EQ(static_cast<const pdf::PdfCanvasImageItem&>(*turned.Items()[0]).RotationAngle(), -30);
  // The outline is not switched off here, so an empty canvas shows that the missing picture
  // suppresses it.
  VmlDrawing missing("<v:shape style=\"" + box + "\"><v:imagedata r:id=\"rIdNone\"/></v:shape>", media);
  EXPECT_FALSE(missing.drawn);
  EXPECT_TRUE(missing.Items().empty());
}

TEST(NativeVmlCanvas, TextStandsInItsShapesBox) {
  // Neither fill nor stroke: the text alone.
  VmlDrawing drawing(
      "<v:shape style=\"position:absolute;left:10pt;top:20pt;width:200pt;height:50pt;v-text-anchor:middle\" "
      "filled=\"f\" stroked=\"f\"><v:textbox inset=\"7.2pt,3.6pt\"><w:txbxContent>"
      "<w:p/><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b w:val=\"on\"/><w:sz w:val=\"28\"/>"
      "</w:rPr><w:t>A</w:t></w:r></w:p><w:p><w:r><w:rPr><w:b/><w:u w:val=\"none\"/><w:sz "
      "w:val=\"18\"/></w:rPr>"
      "<w:t>B</w:t><w:tab/><w:t>C</w:t></w:r></w:p><w:p/></w:txbxContent></v:textbox></v:shape>");
  // The item keeps the full box of the shape; the insets show up as padding in its style.
  ASSERT_EQ(Describe(drawing.Items()), "text 10,20 200x50");
  const auto& box = static_cast<const pdf::PdfCanvasTextBoxItem&>(*drawing.Items()[0]);
  std::vector<std::string> runs;
  for (const auto& run : box.Runs()) runs.push_back(core::text::Utf16ToUtf8(run->Text()));
  // The empty paragraphs at the start and the end leave no runs. A line break of its own parts the
  // two others, and the tab becomes a separate run, so B is at index 2.
  EXPECT_EQ(runs, (std::vector<std::string>{"A", "\n", "B", "\t", "C"}));
  EXPECT_FALSE(box.Runs()[0]->Bold()) << "w:val on is not a value the reader takes as on";
  EXPECT_TRUE(box.Runs()[2]->Bold());
  EXPECT_FALSE(box.Runs()[2]->Underline());
  // w:sz counts half points, so 28 is 14 pt.
  EXPECT_DOUBLE_EQ(box.Runs()[0]->FontSize()->ToPoints(), 14);
  const pdf::PdfCanvasTextBoxStyle& style = box.Style();
  // The box takes the 14 pt of A and not the 9 pt of B, and the line height follows from it: 14 *
  // 1.2 = 16.8.
  EXPECT_DOUBLE_EQ(style.FontSize()->ToPoints(), 14);
  EXPECT_DOUBLE_EQ(style.LineHeight()->ToPoints(), 16.8);
  EXPECT_EQ(style.Align(), pdf::PdfAlign::Center);
  EXPECT_EQ(style.VerticalAlign(), pdf::PdfVerticalAlign::Middle);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingLeft(), 7.2);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingTop(), 3.6);
  // The inset names two sides, so right and bottom fall back to their defaults of 6 and 4.
  EXPECT_DOUBLE_EQ(style.EffectivePaddingRight(), 6);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingBottom(), 4);
  EXPECT_DOUBLE_EQ(style.BorderWidth().ToPoints(), 0);
}

TEST(NativeVmlCanvas, TextBoxStyleReadsInsetsAnchorsAndTextPaths) {
  pugi::xml_document xml;
  // Each call reloads the one shared document, which ends the node returned before, so a node has
  // to be used up before the next call.
  const auto shape = [&](const std::string& inner, const std::string& style = "") {
    xml.load_string(("<v:shape" + kNamespaces + " style=\"" + style + "\">" + inner + "</v:shape>").c_str());
    return xml.document_element();
  };
  // The inset is the shape's own text box's, not one nested under another
  // of its elements.
  const std::string nested = "<v:fill><v:textbox inset=\"9pt,9pt,9pt,9pt\"/></v:fill>";
  // A shape without a text box of its own gets no padding at all, while a text box with an
  // incomplete inset gets defaults. A single value is not used even for the left side: 5pt gives
  // 6, 4, 6, 4, although two values do set left and top.
  struct Case {
    const char* name;
    std::string inner;
    double left, top, right, bottom;
  } const insets[] = {{"none", "", 0, 0, 0, 0},
                      {"zero", "<v:textbox inset=\"0,0,0,0\"/>", 0, 0, 0, 0},
                      {"one value", "<v:textbox inset=\"5pt\"/>", 6, 4, 6, 4},
                      {"nested before its own", nested + "<v:textbox inset=\"1pt,2pt,3pt,4pt\"/>", 1, 2, 3, 4},
                      {"nested only", nested, 0, 0, 0, 0}};
  for (const Case& c : insets) {
    SCOPED_TRACE(c.name);
    const auto style = CreateNativeVmlTextBoxStyle(shape(c.inner), {});
    EXPECT_DOUBLE_EQ(style->EffectivePaddingLeft(), c.left);
    EXPECT_DOUBLE_EQ(style->EffectivePaddingTop(), c.top);
    EXPECT_DOUBLE_EQ(style->EffectivePaddingRight(), c.right);
    EXPECT_DOUBLE_EQ(style->EffectivePaddingBottom(), c.bottom);
    // With no runs to take a size from, the style falls back to 11 pt.
    EXPECT_DOUBLE_EQ(style->FontSize()->ToPoints(), 11);
  }
  // The combined anchor is not read as middle, so the text stays at the top.
  EXPECT_EQ(CreateNativeVmlTextBoxStyle(shape("", "v-text-anchor:middle-center"), {})->VerticalAlign(),
            pdf::PdfVerticalAlign::Top);
  // Draws nothing; it supplies the document and the defaults that the run reader asks for.
  const VmlDrawing host("");
  const pdf::PdfRunList path = GetNativeVmlTextRuns(
      *host.document,
      shape("<v:textpath style=\"font-family:&quot;Arial&quot;;font-size:500pt\" string=\"SAMPLE\"/>"
            "<v:textpath on=\"f\" string=\"OFF\"/><v:textpath style=\"font-size:40pt\" string=\"NEXT\"/>"),
      host.defaults, nullptr);
  // Two of the three text paths count: the one switched off leaves neither text nor a second line
  // break.
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0]->Text(), u"SAMPLE");
  // The text is kept and only the size is dropped, which leaves the run without one of its own.
  EXPECT_FALSE(path[0]->FontSize()) << "above 400 pt";
  EXPECT_EQ(path[1]->Text(), u"\n");
  EXPECT_EQ(path[2]->Text(), u"NEXT");
  EXPECT_DOUBLE_EQ(path[2]->FontSize()->ToPoints(), 40);
}

// The runs of the one text box item the drawing made.
const pdf::PdfCanvasTextBoxItem& OnlyTextBox(const VmlDrawing& drawing) {
  static const pdf::PdfCanvasTextBoxItem* none = nullptr;
  // Looks at the top level of the canvas, so a text box inside a clip is not found. The returned
  // reference is good for as long as the drawing lives.
  for (const auto& item : drawing.Items())
    if (item->Kind() == PdfCanvasItemKind::TextBox)
      return static_cast<const pdf::PdfCanvasTextBoxItem&>(*item);
  ADD_FAILURE() << "no text box in " << Describe(drawing.Items());
  return *none;
}

// The shape has no fill or stroke, so its text is the one thing that can be drawn. An empty inset
// leaves the attribute out altogether, and further style entries can be appended because the fixed
// part ends in a semicolon.
std::string TextShape(const std::string& paragraphs, const std::string& inset = "",
                      const std::string& style = "") {
  return "<v:shape style=\"position:absolute;left:10pt;top:20pt;width:200pt;height:50pt;" + style +
         "\" filled=\"f\" stroked=\"f\"><v:textbox" + (inset.empty() ? "" : " inset=\"" + inset + "\"") +
         "><w:txbxContent>" + paragraphs + "</w:txbxContent></v:textbox></v:shape>";
}

TEST(NativeVmlCanvas, TextTakesItsSizeCapitalsAndSpacingFromItsStyles) {
  // Given to the document as its styles part. The first paragraph refers to the style by its id,
  // Big, and its run sets nothing itself.
  const std::string styles =
      "<w:styles xmlns:w=\"" + word::fixture::kW +
      "\"><w:style w:type=\"paragraph\" w:styleId=\"Big\"><w:rPr><w:sz w:val=\"28\"/><w:spacing "
      "w:val=\"20\"/></w:rPr></w:style></w:styles>";
  VmlDrawing drawing(
      TextShape("<w:p><w:pPr><w:pStyle w:val=\"Big\"/></w:pPr><w:r><w:t>Ab</w:t></w:r></w:p>"
                "<w:p><w:r><w:rPr><w:caps/><w:lang w:val=\"tr-TR\"/></w:rPr><w:t>istanbul</w:t></w:r></w:p>"
                "<w:p><w:r><w:rPr><w:smallCaps/><w:sz w:val=\"20\"/></w:rPr><w:t>Ab</w:t></w:r></w:p>"),
      {{"word/styles.xml", styles, "styles", "rIdStyles"}});
  const auto& runs = OnlyTextBox(drawing).Runs();
  std::vector<std::string> texts;
  for (const auto& run : runs) texts.push_back(core::text::Utf16ToUtf8(run->Text()));
  // The language of the run guides the capitals: in Turkish, i becomes the dotted İ. Small
  // capitals split Ab in two, since the b is written as a smaller B and needs a size of its own.
  EXPECT_EQ(texts, (std::vector<std::string>{"Ab", "\n", "İSTANBUL", "\n", "A", "B"}));
  // The paragraph style's size and spacing reach a run without its own.
  EXPECT_DOUBLE_EQ(runs[0]->FontSize()->ToPoints(), 14);
  // Spacing counts twentieths of a point, so 20 is 1 pt.
  EXPECT_DOUBLE_EQ(runs[0]->CharacterSpacing().ToPoints(), 1);
  // Small capitals: the lower-case letter at 80 % of the size.
  EXPECT_DOUBLE_EQ(runs[4]->FontSize()->ToPoints(), 10);
  EXPECT_DOUBLE_EQ(runs[5]->FontSize()->ToPoints(), 8);
  // Matches the first paragraph, whose size comes from the style and not from its run.
  EXPECT_DOUBLE_EQ(OnlyTextBox(drawing).Style().FontSize()->ToPoints(), 14);
}

TEST(NativeVmlCanvas, InsetsAndTurnsOfCoverText) {
  const std::string text = "<w:p><w:r><w:t>T</w:t></w:r></w:p>";
  // A negative side counts as none instead of failing the conversion.
  VmlDrawing negative(TextShape(text, "-5pt,3pt,-1pt,2pt"));
  const pdf::PdfCanvasTextBoxStyle& style = OnlyTextBox(negative).Style();
  // -5 and -1 become 0, while the valid top and bottom keep their values.
  EXPECT_DOUBLE_EQ(style.EffectivePaddingLeft(), 0);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingTop(), 3);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingRight(), 0);
  EXPECT_DOUBLE_EQ(style.EffectivePaddingBottom(), 2);
  // Insets that leave no room leave the text out, not the drawing.
  VmlDrawing crowded(TextShape(text, "100pt,0,100pt,0"));
  // 100 + 100 uses up the whole width of 200.
  EXPECT_EQ(Describe(crowded.Items()), "");
  // With the text left out, a shape without fill or stroke has nothing else to paint, so the
  // result is false.
  EXPECT_FALSE(crowded.drawn);
  // VML turns clockwise; the canvas counts counter-clockwise.
  VmlDrawing turned(TextShape(text, "", "rotation:30"));
  EXPECT_DOUBLE_EQ(OnlyTextBox(turned).RotationAngle(), -30);
}

}  // namespace
}  // namespace native_vml_canvas_test
}  // namespace marlune::convert
