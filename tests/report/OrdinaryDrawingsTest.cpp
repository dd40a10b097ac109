/*
 * Checks drawings by the exact operators they leave in a page's content stream. Small helpers
 * write the XML of a run or paragraph, ConvertOrdinaryBody packs and exports it, and the tests
 * then search the first page's stream, the extracted text and the warnings. Each test walks a
 * table of cases and is skipped when pdftotext or qpdf is missing. Word measures positions down
 * from the top of the page and PDF up from the bottom, so an expected y is 792 less the top offset
 * and the height on a letter page.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "report/OrdinaryDocuments.h"
#include "support/ImageFixtures.h"

// Pictures, shapes and their colours as users' documents hold them,
// converted through the export: a picture or shape anchored past the page
// edge, a theme role written as a preset colour, a VML shape without a
// stroked attribute, and cover pictures whose relationship id Word wrote
// another way.
namespace marlune::report {
namespace {

using testing::ConvertOrdinaryPackage;
using testing::Emu;
using testing::OrdinaryPdf;
using testing::OrdinaryPdfToolsAvailable;
using testing::WordPart;
using word::fixture::ExtraPart;

// Sets only the colour samples and leaves the rest of the PngSpec at its defaults. The pixel size
// does not matter to the tests, since the extents in the drawing XML decide how large the picture
// is drawn.
std::string Png(unsigned char red, unsigned char green, unsigned char blue) {
  testsupport::images::PngSpec pixel;
  pixel.Samples = {red, green, blue};
  const auto png = testsupport::images::Png(pixel);
  return std::string(png.begin(), png.end());
}

// A run holding a picture (rIdImg) or a green ellipse anchored without
// text wrap, its box in points from the page's top-left corner.
std::string Anchored(double x, double y, double width, double height, bool picture, bool behind = false) {
  // The additions bind tighter than the conditional operator, so each branch builds its complete
  // graphicData and only the chosen one is evaluated. A picture needs the relationship rIdImg in
  // the part that holds the run; the ellipse needs none.
  const std::string graphic =
      picture
          ? "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
            "<pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
            "<a:blip r:embed=\"rIdImg\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr>"
            "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
                Emu(width) + "\" cy=\"" + Emu(height) +
                "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
                "</a:graphicData>"
          : "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
            "<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
                Emu(width) + "\" cy=\"" + Emu(height) +
                "\"/></a:xfrm><a:prstGeom prst=\"ellipse\"><a:avLst/></a:prstGeom><a:solidFill>"
                "<a:srgbClr val=\"00FF00\"/></a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp>"
                "</a:graphicData>";
  // Both positions are relative to the page, so margins play no part. The extent written here
  // equals the one in the shape's own transform, so nothing is scaled: a width of 619 pt becomes
  // 7861300 in both places. With wrapNone the text does not flow around the drawing.
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\"1\" behindDoc=\"" +
         std::string(behind ? "1" : "0") +
         "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
         "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(x) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(y) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + Emu(width) + "\" cy=\"" + Emu(height) +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"1\" name=\"d\"/>"
         "<wp:cNvGraphicFramePr/><a:graphic "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
         graphic + "</a:graphic></wp:anchor></w:drawing></w:r>";
}

// The drawing runs come before the text in the same paragraph. The text goes into the XML as it
// is, so it must not hold characters such as & or <.
std::string Paragraph(const std::string& runs, const std::string& text) {
  return "<w:p>" + runs + "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Belongs at the end of the body, where the last section's properties stand. 12240 x 15840
// twentieths of a point are 612 x 792 pt, the figures the expected boxes are worked out from. The
// ids rIdH and rIdF must match the parts added in ConvertWithStories.
const std::string kLetterWithStories =
    "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:footerReference w:type=\"default\" "
    "r:id=\"rIdF\"/><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Relationship ids hold only within the part they belong to, so a header or footer needs a
// relationship part of its own to show a picture. The target is relative to the folder of that
// part, which makes media/red.png mean word/media/red.png.
std::string PictureRelationships(const std::string& id, const std::string& target) {
  return "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"" +
         id + "\" Type=\"" + word::fixture::kRel + "image\" Target=\"" + target + "\"/></Relationships>";
}

// The body with a header and a footer, each part able to show the red
// picture as rIdImg.
OrdinaryPdf ConvertWithStories(const std::string& body, const std::string& header, const std::string& footer,
                               const std::string& name) {
  // Header and footer share the same relationship text, and the document gets rIdImg from the
  // picture's own entry. A run from Anchored can therefore be put in any of the three stories
  // without change.
  const std::string rels = PictureRelationships("rIdImg", "media/red.png");
  return testing::ConvertOrdinaryBody(body + kLetterWithStories, name,
                                      {{"word/media/red.png", Png(255, 0, 0), "image", "rIdImg"},
                                       {"word/header1.xml", WordPart("hdr", header), "header", "rIdH"},
                                       {"word/_rels/header1.xml.rels", rels, "", ""},
                                       {"word/footer1.xml", WordPart("ftr", footer), "footer", "rIdF"},
                                       {"word/_rels/footer1.xml.rels", rels, "", ""}});
}

// In PDF points: X and Y give the lower left corner, with Y growing upwards, so a box hanging
// below the page has a negative Y.
struct Box {
  double X, Y, Width, Height;
};

// The first picture the page draws, in page space: its own placement moved
// by the group around it, when one moves it.
std::optional<Box> DrawnPicture(const std::string& page) {
  // Groups 1 and 2 are the optional move of a surrounding group, 3 and 4 the width and height, 5
  // and 6 the picture's own offset. The two literal zeros restrict it to pictures that are neither
  // rotated nor skewed. The white space may be line breaks, as the operators stand on separate
  // lines.
  static const std::regex kDraw(
      R"re((?:1 0 0 1 (\S+) (\S+) cm\s+q\s+)?(\S+) 0 0 (\S+) (\S+) (\S+) cm\s+/Im\d+ Do)re");
  std::smatch match;
  // No match gives an empty result, so the caller can fail with the page's content in the message.
  if (!std::regex_search(page, match, kDraw)) return std::nullopt;
  // A picture without a group around it leaves groups 1 and 2 unmatched; they count as 0 and the
  // picture's own offset stands alone.
  const auto number = [&](int group) { return match[group].matched ? std::stod(match[group].str()) : 0.0; };
  // For example, a move of 0 732 around a picture placed by "619 0 0 60 0 0 cm" gives X 0, Y 732,
  // width 619 and height 60.
  return Box{number(1) + number(5), number(2) + number(6), number(3), number(4)};
}

// A drawing past the edge must keep its full size and position and be reported, rather than be
// shrunk or pushed back onto the page.
TEST(OrdinaryDrawings, PicturesAndShapesPastThePageEdgeAreDrawnWhereTheirAnchorPutsThem) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  const std::string text = Paragraph("", "Body");
  // Each case puts its drawing in one story and plain words in the other two. The banner is 7 pt
  // wider than the page. The footer picture has its lower edge at 792 - 700 - 140 = -48, below the
  // page, and the body picture ends at 700 pt, 88 pt past the right edge.
  struct Case {
    const char* name;
    std::string body, header, footer;
    const char* warning;
    std::optional<Box> picture;  // else the green ellipse
  } const cases[] = {
      {"a letterhead banner behind the header text, wider than the page", text,
       Paragraph(Anchored(0, 0, 619, 60, true, true), "Head"), Paragraph("", "Foot"),
       "native-anchored-image-clipped", Box{0, 792 - 60, 619, 60}},
      {"a footer picture below the page", text, Paragraph("", "Head"),
       Paragraph(Anchored(72, 700, 100, 140, true), "Foot"), "native-anchored-image-clipped",
       Box{72, 792 - 700 - 140, 100, 140}},
      {"a body picture past the right edge", Paragraph(Anchored(500, 100, 200, 50, true), "Body"),
       Paragraph("", "Head"), Paragraph("", "Foot"), "anchored-image-page-bounds-clipped",
       Box{500, 792 - 100 - 50, 200, 50}},
      {"a text-less ellipse wider than the page", Paragraph(Anchored(0, 100, 650, 50, false), "Body"),
       Paragraph("", "Head"), Paragraph("", "Foot"), "native-anchored-shape-clipped", std::nullopt},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index keeps the output files of the cases apart, since the case names are sentences
    // unsuited to file names.
    const OrdinaryPdf pdf =
        ConvertWithStories(c.body, c.header, c.footer, "drawing-past-page-" + std::to_string(index++));
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    // The code depends on where the drawing is: pictures in a header or footer are reported under
    // another code than one in the body, and shapes under a third.
    EXPECT_TRUE(pdf.Warned(c.warning));
    for (const char* word : {"Body", "Head", "Foot"}) EXPECT_NE(pdf.Text.find(word), std::string::npos);
    // The overhanging part must not push content onto a second page.
    ASSERT_EQ(pdf.Pages.size(), 1u);
    if (c.picture) {
      const std::optional<Box> drawn = DrawnPicture(pdf.Pages[0]);
      // Has to stop the test here, because the comparisons below read the box.
      ASSERT_TRUE(drawn) << pdf.Pages[0];
      EXPECT_DOUBLE_EQ(drawn->X, c.picture->X);
      EXPECT_DOUBLE_EQ(drawn->Y, c.picture->Y);
      EXPECT_DOUBLE_EQ(drawn->Width, c.picture->Width);
      EXPECT_DOUBLE_EQ(drawn->Height, c.picture->Height);
    } else {
      // Moved 100 pt down from the page's top; the ellipse's right end at
      // 650 pt lies past the 612 pt page, which clips it.
      const std::size_t move = pdf.Pages[0].find("1 0 0 1 0 -100 cm");
      ASSERT_NE(move, std::string::npos) << pdf.Pages[0];
      // Searched from the move onwards, so the fill and the path belong to the moved shape. The
      // path starts at the ellipse's right end, halfway down its 50 pt height: 792 - 25 = 767
      // before the move.
      EXPECT_NE(pdf.Pages[0].find("0 1 0 rg\n650 767 m", move), std::string::npos) << pdf.Pages[0];
    }
  }
}

// The cases use only accent1 (C00000) and accent2 (00B050). Their values differ from the colour
// expected without a theme, so a result shows which source was used.
const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"T\"><a:themeElements>"
    "<a:clrScheme name=\"C\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1><a:lt1>"
    "<a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2>"
    "<a:srgbClr val=\"EEECE1\"/></a:lt2><a:accent1><a:srgbClr val=\"C00000\"/></a:accent1><a:accent2>"
    "<a:srgbClr val=\"00B050\"/></a:accent2><a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3><a:accent4>"
    "<a:srgbClr val=\"8064A2\"/></a:accent4><a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5><a:accent6>"
    "<a:srgbClr val=\"F79646\"/></a:accent6><a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink>"
    "<a:srgbClr val=\"800080\"/></a:folHlink></a:clrScheme><a:fontScheme name=\"F\"><a:majorFont>"
    "<a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont>"
    "<a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>"
    "<a:fmtScheme name=\"M\"><a:fillStyleLst/><a:lnStyleLst/><a:effectStyleLst/><a:bgFillStyleLst/>"
    "</a:fmtScheme></a:themeElements></a:theme>";

// An inline 100 x 50 pt rectangle with these shape properties.
std::string InlineShape(const std::string& properties) {
  // The given properties follow the geometry, where DrawingML expects the fill and then the
  // outline; a case with both must list them in that order.
  return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" +
         Emu(100) + "\" cy=\"" + Emu(50) +
         "\"/><wp:docPr id=\"1\" name=\"s\"/><wp:cNvGraphicFramePr/><a:graphic "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr/>"
         "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         Emu(100) + "\" cy=\"" + Emu(50) + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" +
         properties +
         "</wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>"
         "</w:r>";
}

// DrawingML names theme roles through schemeClr, and accent1 is not one of its preset colour
// names. The export is expected to resolve it as a role all the same, including any transform
// inside it.
TEST(OrdinaryDrawings, AThemeRoleWrittenAsAPresetColourTakesTheThemesColour) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  const std::string accent1 = "<a:solidFill><a:prstClr val=\"accent1\"/></a:solidFill>";
  // A lumMod of 50000 is 50 percent. The red of C00000 is 192 / 255 = 0.753, and half the
  // luminance leaves 0.376.
  const std::string halved =
      "<a:solidFill><a:prstClr val=\"accent1\"><a:lumMod val=\"50000\"/></a:prstClr>"
      "</a:solidFill>";
  // The fill is plain yellow, so only the outline tests the role. 00B050 is 0, 0.690, 0.314, which
  // halves to the expected 0 0.345 0.157. The width of 25400 EMU is 2 pt.
  const std::string outlined =
      "<a:solidFill><a:srgbClr val=\"FFFF00\"/></a:solidFill><a:ln w=\"25400\"><a:solidFill>"
      "<a:prstClr val=\"accent2\"><a:lumMod val=\"50000\"/></a:prstClr></a:solidFill></a:ln>";
  struct Case {
    const char* name;
    std::string properties;
    bool theme;
    const char* paint;  // as the page's content sets it before the rectangle
  } const cases[] = {
      {"the document's theme", accent1, true, "0.753 0 0 rg\n"},
      {"with a transform", halved, true, "0.376 0 0 rg\n"},
      {"an outline with a transform", outlined, true, "1 1 0 rg\n0 0.345 0.157 RG\n"},
      {"Office's colour without a theme", accent1, false, "0.267 0.447 0.769 rg\n"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ExtraPart> parts;
    // Without this part the document has no theme, and the expected 0.267 0.447 0.769 is 4472C4.
    if (c.theme) parts.push_back({"word/theme/theme1.xml", kTheme, "theme", "rIdTheme"});
    const OrdinaryPdf pdf =
        testing::ConvertOrdinaryBody("<w:p>" + InlineShape(c.properties) + "</w:p>" + Paragraph("", "After"),
                                     "drawing-preset-role-" + std::to_string(index++), parts);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_NE(pdf.Text.find("After"), std::string::npos);
    ASSERT_FALSE(pdf.Pages.empty());
    // In PDF, rg sets the fill colour and RG the stroke colour, so the outlined case must show
    // both, one straight after the other.
    EXPECT_NE(pdf.Pages[0].find(c.paint), std::string::npos) << pdf.Pages[0];
  }
}

// VML fills and strokes a shape unless told otherwise, so a missing attribute means an outline in
// black, 0.75 pt wide.
TEST(OrdinaryDrawings, AVmlShapeIsOutlinedAndFilledUnlessItSaysNot) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  struct Case {
    const char* name;
    const char* attributes;
    // The last operator tells the result: B fills and strokes, f only fills and S only strokes.
    // The y of 656.201 depends on the height of the paragraph "Before" above the shape, so a
    // change in line height or font changes every one of these strings.
    const char* paint;  // how the content paints the 100 x 50 pt rectangle
    const char* children = "";
  } const cases[] = {
      {"no stroked attribute", "", "1 1 0 rg\n0 0 0 RG\n0.75 w\n72 656.201 100 50 re B"},
      {"a stroke colour and weight", " strokecolor=\"red\" strokeweight=\"2pt\"",
       "1 1 0 rg\n1 0 0 RG\n2 w\n72 656.201 100 50 re B"},
      {"stroked off", " stroked=\"f\"", "1 1 0 rg\n72 656.201 100 50 re f"},
      {"a stroke colour of none", " strokecolor=\"none\"", "1 1 0 rg\n72 656.201 100 50 re f"},
      {"filled off beside its fill colour", " filled=\"f\"", "0 0 0 RG\n0.75 w\n72 656.201 100 50 re S"},
      {"a fill switched off by its fill element", "", "0 0 0 RG\n0.75 w\n72 656.201 100 50 re S",
       "<v:fill on=\"false\"/>"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The yellow fill is set in all cases, so the two without a fill show that switching it off
    // wins over the colour. The attributes are added right behind a closing quote, which is why
    // each non-empty one begins with a space.
    const OrdinaryPdf pdf = testing::ConvertOrdinaryBody(
        Paragraph("", "Before") +
            "<w:p><w:r><w:pict><v:rect style=\"width:100pt;height:50pt\" fillcolor=\"yellow\"" +
            c.attributes + ">" + c.children + "</v:rect></w:pict></w:r></w:p>" + Paragraph("", "After"),
        "drawing-vml-outline-" + std::to_string(index++));
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_FALSE(pdf.Pages.empty());
    EXPECT_NE(pdf.Pages[0].find(c.paint), std::string::npos) << pdf.Pages[0];
  }
}

// A cover page whose picture is the only content of its paragraph.
std::string Cover(const std::string& imageData) {
  // The gallery name "Cover Pages" marks the block as a cover page. The shape is placed by its
  // style alone, 100 pt from the page's left and top and 200 x 100 pt large, and stroked="f" keeps
  // an outline from being drawn around the picture.
  return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/><w:docPartUnique/>"
         "</w:docPartObj></w:sdtPr><w:sdtContent><w:p><w:r><w:pict><v:shape style=\"position:absolute;"
         "margin-left:100pt;margin-top:100pt;width:200pt;height:100pt;z-index:1;"
         "mso-position-horizontal-relative:page;mso-position-vertical-relative:page\" stroked=\"f\">" +
         imageData + "</v:shape></w:pict></w:r></w:p>" + Paragraph("", "Cover title") +
         "</w:sdtContent></w:sdt>" + Paragraph("", "Body");
}

// Both cases must draw the picture at the same place without a warning; they differ only in how
// its relationship is found.
TEST(OrdinaryDrawings, ACoverPictureIsFoundByABareIdAndInTheHeadersRelationships) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  const std::string letter = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>";
  const std::string section = "<w:sectPr>" + letter + "</w:sectPr>";
  const std::string withHeader =
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" + letter + "</w:sectPr>";
  // The id rIdHeaderPicture is declared in the header's relationships, while the cover that uses
  // it is in the document body. The lookup therefore has to go beyond the body's own
  // relationships.
  const std::vector<ExtraPart> header = {
      {"word/header1.xml", WordPart("hdr", Paragraph("", "Head")), "header", "rIdH"},
      {"word/_rels/header1.xml.rels", PictureRelationships("rIdHeaderPicture", "media/red.png"), "", ""},
      {"word/media/red.png", Png(255, 0, 0), "", ""}};
  struct Case {
    const char* name;
    std::string body;
    std::vector<ExtraPart> parts;
  } const cases[] = {
      {"id without the r: prefix",
       Cover("<v:imagedata id=\"rIdImg\" o:title=\"logo\"/>") + section,
       {{"word/media/red.png", Png(255, 0, 0), "image", "rIdImg"}}},
      {"a relationship of the header part", Cover("<v:imagedata r:id=\"rIdHeaderPicture\"/>") + withHeader,
       header},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdinaryPdf pdf =
        testing::ConvertOrdinaryBody(c.body, "drawing-cover-" + std::to_string(index++), c.parts);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    // The message is evaluated only when the check fails, that is when there is a first warning to
    // read.
    EXPECT_TRUE(pdf.Warnings.empty()) << pdf.Warnings.front().Message();
    EXPECT_NE(pdf.Text.find("Cover title"), std::string::npos);
    ASSERT_FALSE(pdf.Pages.empty());
    const std::optional<Box> drawn = DrawnPicture(pdf.Pages[0]);
    ASSERT_TRUE(drawn) << pdf.Pages[0];
    EXPECT_DOUBLE_EQ(drawn->X, 100);
    // 100 pt from the top and 100 pt high on a 792 pt page puts the lower edge at 592.
    EXPECT_DOUBLE_EQ(drawn->Y, 792 - 100 - 100);
    EXPECT_DOUBLE_EQ(drawn->Width, 200);
  }
}

}  // namespace
}  // namespace marlune::report
