// Text boxes of headers and footers drawn at their page positions: which
// boxes qualify, their frames and styles, the story-wide checks and the
// pages they come out on.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/XmlFragment.h"
#include "convert/document/NativePdfOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/headers/HeaderFooterFixture.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"
#include "convert/textboxes/running/NativeRunningTextBoxFrame.h"
#include "convert/textboxes/running/NativeRunningTextBoxPeers.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/ValueRecordChecks.h"
#include "word/drawings/WordTextBox.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace running_text_boxes_test {
namespace {

using namespace headerfooter;
using testing::BoxOf;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBoxes;
namespace ox = core::ooxml;

// 16838 twips over 20 gives 841.9 pt. The PDF checks subtract a word's upper edge from it, because
// those coordinates grow upwards from the foot of the page while box offsets count down from its
// top.
constexpr double kA4Height = 841.9;
constexpr const char* kDrawingNamespaces =
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\"";

// DrawingML lengths are whole EMU, 12700 to the point, so the value is rounded to the nearest one.
// An offset of 492.0005 pt becomes 6248406, which is 6 EMU past 492 pt, so even the tiny overhangs
// tested below survive the conversion.
std::string Emu(double points) {
  return std::to_string(std::llround(points * 12700));
}

// A DrawingML text box anchored to the page, in a run of its own.
struct Box {
  // Points from the top left corner of the page. The default box spans 420 to 540 pt across and 20
  // to 50 pt down, which fits an A4 page 595.3 pt wide and stays clear of a short title at the
  // left margin.
  double X = 420, Y = 20, Width = 120, Height = 30;
  // Run XML, not plain text: it is written straight into the box's only paragraph, so a case can
  // add breaks or run properties.
  std::string Content = TextRun("Ref 17");
  // These three attributes are replaced as one string, so a case that changes one of them has to
  // spell out the other two as well.
  std::string Anchor = "allowOverlap=\"1\" behindDoc=\"0\" relativeHeight=\"10\"";
  // One value serves both axes, so a case cannot anchor them to different things.
  std::string RelativeFrom = "page";
  std::string Wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
  // Written after the graphic at the end of the anchor, where the relative sizes go.
  std::string AnchorExtra;
  // Everything in the shape properties after the geometry: a yellow fill and a black outline of
  // 12700 EMU, which is 1 pt. A case that sets Paint loses both unless it repeats them.
  std::string Paint =
      "<a:solidFill><a:srgbClr val=\"FFFF00\"/></a:solidFill><a:ln w=\"12700\"><a:solidFill><a:srgbClr "
      "val=\"000000\"/></a:solidFill></a:ln>";
  // Attributes of the body properties. The insets are 7.2 pt left and right and 3.6 pt above and
  // below, so text starts at 427.2 pt across in the default box and has 120 - 14.4 = 105.6 pt of
  // room.
  std::string Body = "lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\"";
  std::string ShapeStyle;

  // Builds the run by plain concatenation without escaping, so the fields must already be
  // well-formed XML. The namespaces are declared on the drawing itself, which lets the run go into
  // any part that knows the w prefix. Two tests search the result for the opening of the text box
  // content, so that sequence has to stay unbroken.
  std::string Xml() const {
    return "<w:r><w:drawing " + std::string(kDrawingNamespaces) + "><wp:anchor distT=\"0\" distB=\"0\" " +
           "distL=\"0\" distR=\"0\" simplePos=\"0\" locked=\"0\" layoutInCell=\"1\" " + Anchor +
           "><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"" + RelativeFrom +
           "\"><wp:posOffset>" + Emu(X) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" +
           RelativeFrom + "\"><wp:posOffset>" + Emu(Y) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" +
           Emu(Width) + "\" cy=\"" + Emu(Height) + "\"/>" + Wrap +
           "<wp:docPr id=\"1\" name=\"Box\"/><a:graphic><a:graphicData "
           "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr "
           "txBox=\"1\"/><wps:spPr><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" +
           Paint + "</wps:spPr>" + ShapeStyle + "<wps:txbx><w:txbxContent><w:p>" + Content +
           "</w:p></w:txbxContent></wps:txbx><wps:bodyPr " + Body +
           "/></wps:wsp></a:graphicData></a:graphic>" + AnchorExtra + "</wp:anchor></w:drawing></w:r>";
  }
};

// Starts from the default box and lets the callable alter it, so a table row names only what sets
// it apart. The box is returned by value, and further variants can be copied from it.
template <typename Change>
Box Make(Change change) {
  Box box;
  change(box);
  return box;
}

// The properties element is written even when it is empty. The content may hold several runs, with
// the boxes as runs after the title.
std::string HeaderParagraph(const std::string& content, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr>" + content + "</w:p>";
}

// An A4 page with side margins in twips, where 1440 is 72 pt. Unequal values matter once the
// settings mirror the margins, because the left edge of the text then differs between facing
// pages.
std::string Margins(int left, int right, const std::string& extra = "") {
  return "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"" + std::to_string(right) +
         "\" w:bottom=\"1440\" w:left=\"" + std::to_string(left) +
         "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>" + extra;
}

// A loaded document with one default header, and what preparing its
// paragraphs needs: the font map with the conversion's PDF options and the
// defaults a running story of the first section sees.
class RunningTextBoxes : public ::testing::Test {
 protected:
  // Loads a document and rebuilds what depends on it; tables of cases call this once per row. The
  // order matters: the font map needs the document, the defaults need the font map, and the peer
  // check at the end reads the peers stored in the defaults before it. Anything obtained from
  // Boxes or Paragraph belongs to the document of the last call and must not be kept past the next
  // one.
  void Open(const std::string& header, const std::string& body = Pages(2),
            const std::string& section = kA4Section, const std::string& settings = "",
            const std::string& styles = "") {
    document_ = Load(body, {{"header", "default", header}}, section, settings, "", {}, styles);
    fontMap_ = std::make_unique<NativeFontMap>(nullptr, document_.get());
    CreateNativeOptions(*document_, options_, *fontMap_);
    defaults_ = GetNativeDocumentDefaults(*document_, fontMap_.get());
    // Peers are gathered for the whole document and stored by story, since a single paragraph
    // cannot tell what boxes stand elsewhere in its header.
    defaults_.RunningTextBoxStoryPeers = GetNativeRunningTextBoxStoryPeers(*document_, &options_);
    // Worked out here, once, from defaults that already hold the peers. The callback set below
    // merely hands back this result, with an empty optional standing for an offset that is not
    // known.
    const std::optional<double> offset =
        GetNativeBodyTextInkTopOffset(*document_, defaults_, fontMap_.get(), &options_);
    defaults_.BodyTextInkTopOffset =
        std::make_shared<const NativeBodyTextInkTopOffset>([offset] { return offset; });
    // A plain pointer into the document, valid until the next call replaces it.
    defaults_.RunningContentSection = &Section();
    // Has to come after the peers are set: with no entry for the story the answer is that a
    // constraint exists, as the peers test shows.
    defaults_.RunningStoryHasDisallowedTextBoxPeers = HasNativeRunningStoryPeerConstraint(Story(), defaults_);
  }

  const word::WordSection& Section() const { return *document_->Sections().front(); }
  const word::WordHeaderFooter* Story() const { return GetNativeSectionStories(Section(), false).Default; }
  // Counts element siblings of whatever name under the story root, so a table in front of a
  // paragraph would take an index too. There is no bounds check; the index must name an existing
  // paragraph.
  word::WordParagraph Paragraph(int index = 0) const {
    pugi::xml_node node = ox::FirstElement(Story()->Root());
    for (int i = 0; i < index; ++i) node = ox::NextElement(node);
    return word::WordParagraph(*document_, node);
  }
  // Goes through the visible runs of the paragraph, as the conversion does, instead of searching
  // the XML for text boxes. The order is not asserted here; callers mostly use the only box.
  std::vector<word::WordTextBox> Boxes(int paragraph = 0) const {
    const word::WordParagraph host = Paragraph(paragraph);
    return GetNativeVisibleTextBoxes(host, GetNativeRuns(host, false));
  }
  // True when the whole paragraph can be drawn with its boxes at page positions. The result is an
  // optional, and an empty one means the paragraph stays with the ordinary flow.
  bool Prepares(int paragraph = 0) const {
    const word::WordParagraph host = Paragraph(paragraph);
    return TryPrepareNativeAnchoredRunningTextBoxParagraph(host, GetNativeRuns(host, false),
                                                           GetNativePageSize(Section(), options_), &options_,
                                                           defaults_, fontMap_.get())
        .has_value();
  }
  // Asks about the side as a whole, not one paragraph. Only the default story is handed over; the
  // two null places stand for stories this fixture does not load.
  bool Running() const {
    return UsesNativeRunningStories(Section(), &options_, defaults_, {Story(), nullptr, nullptr}, false,
                                    nullptr, fontMap_.get());
  }

  // Members are destroyed in reverse order, so the defaults and the font map go before the
  // document they point into. Keep the document declared first.
  std::unique_ptr<word::WordDocument> document_;
  WordPdfExportOptions options_;
  std::unique_ptr<NativeFontMap> fontMap_;
  NativeDocumentDefaults defaults_;
};

// Letter measures 612 by 792 pt, and its 72 pt side margins leave 468 pt between them. The frame
// test derives its expected widths from these numbers.
const std::string kLetter =
    "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";

// The percentage is in thousandths, so 50000 means half. It is taken as a string so that cases can
// pass a negative number or something that is no number at all.
std::string RelativeWidth(const std::string& from, const std::string& percent) {
  return "<wp14:sizeRelH relativeFrom=\"" + from + "\"><wp14:pctWidth>" + percent +
         "</wp14:pctWidth></wp14:sizeRelH>";
}

// Calls the function on a bare anchor element, without a document. Half the room between the side
// margins is (612 - 72 - 72) / 2 = 234 pt, and a tenth of the height between the others is (792 -
// 36 - 36) / 10 = 72 pt. A share of zero is accepted but leaves the extent alone, whereas a share
// of the left margin is refused.
TEST(RelativeExtents, SharesOfThePageOrTheRoomBetweenTheMarginsReplaceTheExtent) {
  const pdf::PdfPageMargins margins(core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(36),
                                    core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(36));
  struct Case {
    std::string Sizes;
    bool Applies;
    double Width;
    double Height;
  } const cases[] = {
      {RelativeWidth("page", "100000"), true, 612, 20},
      {RelativeWidth("margin", "50000"), true, 234, 20},
      {RelativeWidth("page", "0"), true, 10, 20},
      {RelativeWidth("leftMargin", "50000"), false, 10, 20},
      {"<wp14:sizeRelV relativeFrom=\"margin\"><wp14:pctHeight>10000</wp14:pctHeight></wp14:sizeRelV>", true,
       10, 72},
      {"", true, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sizes);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        ("<wp:anchor xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">" +
         c.Sizes + "</wp:anchor>")
            .c_str()));
    // Width and height go in as the anchor's own extent and come back changed only on the axis
    // that has a usable share; 10 and 20 are unlike any computed result, so an untouched axis is
    // easy to tell.
    double width = 10;
    double height = 20;
    EXPECT_EQ(TryApplyNativeRelativeExtents(document.first_child(), 612, 792, margins, width, height),
              c.Applies);
    // After a refusal the sizes are not checked, so callers should not rely on them.
    if (!c.Applies) continue;
    EXPECT_DOUBLE_EQ(width, c.Width);
    EXPECT_DOUBLE_EQ(height, c.Height);
  }
}

TEST_F(RunningTextBoxes, FramesArePagePositionsOfPlainPageAnchoredRectangles) {
  struct Case {
    std::string Name;
    Box Source;
    // The expected width also says whether there should be a frame, which spares the table a
    // separate flag.
    std::optional<double> Width;  // none: no frame
  };
  // Moved to 10 pt because half of 612 is 306: from there the box ends at 316 pt, but from the
  // default 420 pt it would end at 726 pt and be refused for leaving the page instead of testing
  // the share.
  Box relative = Make([&](Box& b) {
    b.X = 10;
    b.AnchorExtra = RelativeWidth("page", "50000");
  });
  // Copies the moved box, so it also starts at 10 pt; only what the share is taken of changes,
  // giving 234 pt instead of 306.
  Box toMargin = relative;
  toMargin.AnchorExtra = RelativeWidth("margin", "50000");
  Box zero = relative;
  zero.AnchorExtra = RelativeWidth("page", "0");
  // These two cases fence in the tolerance at the page edge. The box is 120 pt wide and starts a
  // hair beyond 492 pt, so its right edge overhangs 612 pt by about 0.0005 pt, which is accepted,
  // or by about 0.002 pt, which is not.
  Box edge = Make([&](Box& b) { b.X = 612 - 120 + 0.0005; });
  Box past = Make([&](Box& b) { b.X = 612 - 120 + 0.002; });
  Box marginRelative = Make([&](Box& b) { b.RelativeFrom = "margin"; });
  Box tight = Make([&](Box& b) {
    b.Wrap = "<wp:wrapTight wrapText=\"bothSides\"><wp:wrapPolygon edited=\"0\"/></wp:wrapTight>";
  });
  // Rotation is given in sixty-thousandths of a degree, so 5400000 is a quarter turn. It takes the
  // place of the fill and outline, and the frame is refused for the turn.
  Box turned = Make([&](Box& b) { b.Paint = "<a:xfrm rot=\"5400000\"/>"; });
  const Case cases[] = {
      {"plain", Box{}, 120},
      {"half the page", relative, 306},
      {"half the room between the margins", toMargin, 234},
      {"zero keeps the extent", zero, 120},
      {"negative", Make([&](Box& b) { b.AnchorExtra = RelativeWidth("page", "-1"); }), std::nullopt},
      {"not a number", Make([&](Box& b) { b.AnchorExtra = RelativeWidth("page", "abc"); }), std::nullopt},
      {"relative to the left margin",
       Make([&](Box& b) { b.AnchorExtra = RelativeWidth("leftMargin", "50000"); }), std::nullopt},
      {"0.0005 pt past the edge", edge, 120},
      {"0.002 pt past the edge", past, std::nullopt},
      {"margin-relative", marginRelative, std::nullopt},
      {"tight wrap", tight, std::nullopt},
      {"turned", turned, std::nullopt},
  };
  for (const Case& c : cases) {
    Open(HeaderParagraph(TextRun("Title") + c.Source.Xml()), Pages(1), kLetter);
    const auto boxes = Boxes();
    // Each case must still yield one visible box; otherwise a missing frame could come from a box
    // that was never found.
    ASSERT_EQ(boxes.size(), 1u) << c.Name;
    const auto frame = TryGetNativeRunningTextBoxFrame(boxes[0], Section(), options_, 612, 792);
    ASSERT_EQ(frame.has_value(), c.Width.has_value()) << c.Name;
    if (!frame) continue;
    EXPECT_NEAR(frame->Width, *c.Width, 0.01) << c.Name;
    EXPECT_NEAR(frame->Y, 20, 0.001) << c.Name;
    EXPECT_FALSE(frame->BehindDocument) << c.Name;
  }
}

// Checks the shape's markup alone. A detail counts only if it would show: a dash on an outline
// with no fill is harmless, and a style's fill reference matters only where the shape has no fill
// of its own. A miter join passes without a limit and fails with one, and an effect list fails
// only once it holds an effect.
TEST(RunningTextBoxPaint, OnlyPlainFillsAndSolidCentredOutlinesAreDrawn) {
  struct Case {
    std::string Name;
    std::string Properties;
    std::string Style;
    bool Unsupported;
  };
  const std::string fillRef = "<a:fillRef idx=\"3\"/>";
  const Case cases[] = {
      {"no paint", "", "", false},
      {"no outline despite a dash", "<a:ln><a:noFill/><a:prstDash val=\"dash\"/></a:ln>", "", false},
      {"dashed outline", "<a:ln><a:prstDash val=\"dash\"/></a:ln>", "", true},
      {"miter without a limit", "<a:ln><a:miter/></a:ln>", "", false},
      {"miter with a limit", "<a:ln><a:miter lim=\"800000\"/></a:ln>", "", true},
      {"style fill without a fill", "", fillRef, true},
      {"style fill under a solid fill", "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>", fillRef,
       false},
      {"an effect", "<a:effectLst><a:outerShdw/></a:effectLst>", "", true},
      {"an empty effect list", "<a:effectLst/>", "", false},
      {"arrow head", "<a:ln><a:headEnd type=\"triangle\"/></a:ln>", "", true},
      {"round join", "<a:ln><a:round/></a:ln>", "", true},
  };
  for (const Case& c : cases) {
    // The style element is present in all cases, empty when the case gives none, so an empty style
    // is shown to be harmless too.
    const testing::XmlFragment shape(
        "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><wps:spPr>" +
        c.Properties + "</wps:spPr><wps:style>" + c.Style + "</wps:style></wps:wsp>");
    EXPECT_EQ(HasNativeUnsupportedRunningTextBoxPaint(ox::FirstElement(shape.Root())), c.Unsupported)
        << c.Name;
  }
}

// The same group is put in the header and in the body. In the header its inner text box counts as
// visible, in the body it does not, so the answer depends on where the host paragraph stands.
TEST_F(RunningTextBoxes, HeaderParagraphsShowTheTextBoxesOfDrawingGroups) {
  const std::string group =
      "<w:r><w:drawing " + std::string(kDrawingNamespaces) +
      " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wp:inline>"
      "<wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"2\" name=\"Group\"/><a:graphic>"
      "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp>"
      "<wps:wsp><wps:txbx><w:txbxContent><w:p>" +
      TextRun("inside") +
      "</w:p></w:txbxContent></wps:txbx></wps:wsp></wpg:wgp></a:graphicData></a:graphic></wp:inline>"
      "</w:drawing></w:r>";
  Open(HeaderParagraph(group), "<w:p>" + group + "</w:p>" + Pages(1));
  EXPECT_EQ(Boxes().size(), 1u);
  // Made from the body's first paragraph directly, since the fixture's helpers look only into the
  // header story.
  const word::WordParagraph body(*document_, ox::FirstChild(document_->BodyRoot(), ox::names::w::p));
  EXPECT_TRUE(GetNativeVisibleTextBoxes(body, GetNativeRuns(body, false)).empty());
}

TEST_F(RunningTextBoxes, StylesTakeTheInsetsFillAndOutline) {
  // The top inset is left out on purpose. The left one is 25400 EMU, or 2 pt, while the missing
  // top one must fall back to 3.6 pt rather than zero.
  Open(HeaderParagraph(TextRun("Title") +
                       Make([&](Box& b) { b.Body = "lIns=\"25400\" rIns=\"0\" bIns=\"0\""; }).Xml()));
  const word::WordTextBox box = Boxes().at(0);
  const word::WordParagraph inner(*document_, ox::FirstElement(box.GetTextBoxContent()));
  const auto style = TryCreateNativeRunningTextBoxStyle(box, inner, defaults_, fontMap_.get());
  ASSERT_TRUE(style);
  EXPECT_DOUBLE_EQ(style->EffectivePaddingLeft(), 2);
  EXPECT_DOUBLE_EQ(style->EffectivePaddingTop(), 3.6);
  EXPECT_EQ(style->BackgroundColor(), core::OfficeColor(255, 255, 0));
  EXPECT_EQ(style->BorderColor(), core::OfficeColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(style->BorderWidth().ToPoints(), 1);

  // A negative inset, here -1 pt, gives no style at all instead of being clamped to zero.
  Open(HeaderParagraph(TextRun("Title") + Make([&](Box& b) { b.Body = "lIns=\"-12700\""; }).Xml()));
  const word::WordTextBox negative = Boxes().at(0);
  EXPECT_FALSE(TryCreateNativeRunningTextBoxStyle(
      negative, word::WordParagraph(*document_, ox::FirstElement(negative.GetTextBoxContent())), defaults_,
      fontMap_.get()));
}

// Paint on the paragraph inside the box is refused whether it is written directly or comes from
// its paragraph style, so the check has to resolve styles and cannot look at the paragraph's own
// properties alone.
TEST_F(RunningTextBoxes, ShadingOrBordersOfTheBoxParagraphKeepItInTheFlow) {
  const std::string shaded =
      "<w:style w:type=\"paragraph\" w:styleId=\"Shaded\"><w:name w:val=\"Shaded\"/><w:pPr><w:shd "
      "w:val=\"clear\" w:fill=\"FF0000\"/></w:pPr></w:style>";
  struct Case {
    std::string Name;
    std::string Properties;
    bool Unsupported;
  };
  const Case cases[] = {
      {"plain", "", false},
      {"style shading", "<w:pStyle w:val=\"Shaded\"/>", true},
      {"direct shading", "<w:shd w:val=\"clear\" w:fill=\"00FF00\"/>", true},
      {"border", "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>", true},
  };
  for (const Case& c : cases) {
    std::string xml = Box{}.Xml();
    // The searched text is 20 characters long, and all of it is replaced. This puts the properties
    // in front of the runs, as the first child of the paragraph, where WordprocessingML expects
    // them. Change the length together with the text.
    xml.replace(xml.find("<w:txbxContent><w:p>"), 20,
                "<w:txbxContent><w:p><w:pPr>" + c.Properties + "</w:pPr>");
    Open(HeaderParagraph(TextRun("Title") + xml), Pages(1), kA4Section, "", shaded);
    const word::WordParagraph inner(*document_, ox::FirstElement(Boxes().at(0).GetTextBoxContent()));
    EXPECT_EQ(HasNativeUnsupportedRunningTextBoxParagraphPaint(inner), c.Unsupported) << c.Name;
  }
}

// Overlapping boxes paint from the lowest stacking order up, whatever their
// order in the paragraph.
TEST_F(RunningTextBoxes, BoxesPaintInAscendingStackingOrder) {
  // Both boxes share one position and differ in stacking order, 20 against 5. The higher one comes
  // first in the paragraph, so document order would give the wrong result.
  Box upper = Make([](Box& b) {
    b.Content = TextRun("Upper");
    b.Anchor = "allowOverlap=\"1\" behindDoc=\"0\" relativeHeight=\"20\"";
  });
  Box lower = Make([](Box& b) {
    b.Content = TextRun("Lower");
    b.Anchor = "allowOverlap=\"1\" behindDoc=\"0\" relativeHeight=\"5\"";
  });
  Open(HeaderParagraph(TextRun("Title") + upper.Xml() + lower.Xml()));
  const word::WordParagraph host = Paragraph();
  // The full result is needed here, not just whether there is one, because the painting order can
  // be seen only in the canvas items.
  const auto prepared = TryPrepareNativeAnchoredRunningTextBoxParagraph(
      host, GetNativeRuns(host, false), GetNativePageSize(Section(), options_), &options_, defaults_,
      fontMap_.get());
  ASSERT_TRUE(prepared);
  std::vector<std::u16string> texts;
  for (const pdf::PdfCanvasItemPtr& item : prepared->Canvas->Items()) {
    // The canvas must hold text box items and nothing else; the boxes and the paragraph's own text
    // are kept apart.
    const auto* box = pdf::CanvasItemAs<pdf::PdfCanvasTextBoxItem>(*item);
    ASSERT_NE(box, nullptr);
    texts.push_back(box->Runs().front()->Text());
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Lower", u"Upper"}));
  // The title remains as the only flowing run. If the box runs were left among these, their text
  // would be drawn twice.
  ASSERT_EQ(prepared->Runs.size(), 1u);
  EXPECT_EQ(prepared->Runs.front().Text(), u"Title");
}

// A text effect of the box's text, direct or from a style, keeps the box
// in the flow; one switched off directly does not.
TEST_F(RunningTextBoxes, TextEffectsFollowTheRunBeforeItsStyles) {
  // The shadow sits in the run properties of a paragraph style, so the runs inherit it without
  // mentioning it.
  const std::string shadowStyle =
      "<w:style w:type=\"paragraph\" w:styleId=\"Shadowed\"><w:name w:val=\"Shadowed\"/><w:rPr><w:shadow/>"
      "</w:rPr></w:style>";
  struct Case {
    std::string Name;
    std::string Content;
    bool Unsupported;
  };
  // All three cases use the shadowed style. A direct value of 0 on the run overrides it, and text
  // made only of spaces passes despite the shadow because there is nothing visible to cast one.
  const Case cases[] = {
      {"style shadow", TextRun("Ref"), true},
      {"switched off directly", TextRun("Ref", "<w:shadow w:val=\"0\"/>"), false},
      {"blank text", TextRun("  "), false},
  };
  for (const Case& c : cases) {
    Box box;
    box.Content = c.Content;
    std::string xml = box.Xml();
    xml.replace(xml.find("<w:txbxContent><w:p>"), 20,
                "<w:txbxContent><w:p><w:pPr><w:pStyle w:val=\"Shadowed\"/></w:pPr>");
    Open(HeaderParagraph(TextRun("Title") + xml), Pages(1), kA4Section, "", shadowStyle);
    const word::WordParagraph inner(*document_, ox::FirstElement(Boxes().at(0).GetTextBoxContent()));
    EXPECT_EQ(HasNativeUnsupportedRunningTextBoxRunPaint(inner, GetNativeRuns(inner, false)), c.Unsupported)
        << c.Name;
  }
}

TEST_F(RunningTextBoxes, ParagraphsTakeThePathOnlyWhenTextAndEveryBoxQualify) {
  struct Case {
    std::string Name;
    std::string Header;
    bool Prepared;
    std::string Section = kA4Section;
    std::string Settings = "";
  };
  // Spans 60 to 90 pt from the top, enough to reach below a 72 pt top margin. In front of the text
  // such a box would cover the body and is refused; behind it, the same box is accepted.
  Box front = Make([&](Box& b) {
    b.Y = 60;
    b.Height = 30;
  });
  Box behind = front;
  behind.Anchor = "allowOverlap=\"1\" behindDoc=\"1\" relativeHeight=\"10\"";
  // Spans 300 to 420 pt, so it ends exactly where the default box begins. The pair only touches,
  // and yet a single box that forbids overlap is enough to refuse the paragraph.
  Box second = Make([&](Box& b) { b.X = 300; });
  Box noOverlap = second;
  noOverlap.Anchor = "allowOverlap=\"0\" behindDoc=\"0\" relativeHeight=\"11\"";
  const std::string title = TextRun("Title");
  // Most rows change one thing from the first, accepted one. The long reference cannot fit the
  // 105.6 pt between the insets on one line, and the box moved to 80 pt lies across the title.
  // Mirroring is refused only with unequal margins, 72 and 90 pt, since the title would then shift
  // from page to page while the box does not.
  const Case cases[] = {
      {"title and a top-right box", HeaderParagraph(title + Box{}.Xml()), true},
      {"centred", HeaderParagraph(title + Box{}.Xml(), "<w:jc w:val=\"center\"/>"), false},
      {"no own text", HeaderParagraph(Box{}.Xml()), false},
      {"two boxes allowing overlap", HeaderParagraph(title + Box{}.Xml() + second.Xml()), true},
      {"one of two not allowing overlap", HeaderParagraph(title + Box{}.Xml() + noOverlap.Xml()), false},
      {"text needing two lines",
       HeaderParagraph(
           title + Make([&](Box& b) { b.Content = TextRun("A reference far too long for one line"); }).Xml()),
       false},
      {"a break inside", HeaderParagraph(title + Make([&](Box& b) {
                                                   // A line break between two texts makes a second
                                                   // line, unlike the trailing one further down, which
                                                   // adds no visible text and is accepted.
                                                   b.Content =
                                                       TextRun("A") + "<w:r><w:br/></w:r>" + TextRun("B");
                                                 }).Xml()),
       false},
      {"a trailing page break", HeaderParagraph(title + Make([&](Box& b) {
                                                          // The kind of break decides: a page break is refused
                                                          // even at the end of the text, where a line break is
                                                          // let through.
                                                          b.Content = TextRun("A") +
                                                                      "<w:r><w:br w:type=\"page\"/></w:r>";
                                                        }).Xml()),
       false},
      {"a trailing line break",
       HeaderParagraph(title + Make([&](Box& b) { b.Content = TextRun("A") + "<w:r><w:br/></w:r>"; }).Xml()),
       true},
      {"over the title", HeaderParagraph(title + Make([&](Box& b) { b.X = 80; }).Xml()), false},
      {"in front, reaching into the body", HeaderParagraph(title + front.Xml()), false},
      {"behind, reaching into the body", HeaderParagraph(title + behind.Xml()), true},
      {"mirrored unequal margins", HeaderParagraph(title + Box{}.Xml()), false, Margins(1440, 1800),
       "<w:mirrorMargins/>"},
      {"mirrored equal margins", HeaderParagraph(title + Box{}.Xml()), true, Margins(1440, 1440),
       "<w:mirrorMargins/>"},
  };
  for (const Case& c : cases) {
    Open(c.Header, Pages(1), c.Section, c.Settings);
    EXPECT_EQ(Prepares(), c.Prepared) << c.Name;
  }
}

// The record compares its runs by value but its style and canvas by identity. Copies that share
// those parts are equal, while two separate preparations of the same paragraph are not.
TEST_F(RunningTextBoxes, PreparedParagraphsCompareByTheirRunsAndSharedParts) {
  Open(HeaderParagraph(TextRun("Title") + Box{}.Xml()), Pages(1));
  // Wraps the host in a fresh paragraph object on each call, so nothing is carried over between
  // the two preparations.
  const auto prepare = [&] {
    const word::WordParagraph host = Paragraph();
    return TryPrepareNativeAnchoredRunningTextBoxParagraph(host, GetNativeRuns(host, false),
                                                           GetNativePageSize(Section(), options_), &options_,
                                                           defaults_, fontMap_.get());
  };
  const auto prepared = prepare();
  ASSERT_TRUE(prepared.has_value());
  EXPECT_EQ(prepared->ToString(),
            "NativeAnchoredRunningTextBoxParagraph { Runs = [Title], Style = PdfParagraphStyle, "
            "Canvas = PdfCanvasBlock }");
  NativeAnchoredRunningTextBoxParagraph copy = *prepared;
  EXPECT_EQ(copy, *prepared);
  EXPECT_EQ(std::hash<NativeAnchoredRunningTextBoxParagraph>{}(copy),
            std::hash<NativeAnchoredRunningTextBoxParagraph>{}(*prepared));
  // A second preparation makes its own style and canvas: equal runs, another record.
  const auto again = prepare();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->Runs, prepared->Runs);
  EXPECT_NE(*again, *prepared);
  // Clearing the copy's runs must leave the original as it was, and both equality and the hash
  // have to notice the difference.
  copy.Runs.clear();
  EXPECT_NE(copy, *prepared);
  EXPECT_NE(copy.GetHashCode(), prepared->GetHashCode());
}

TEST_F(RunningTextBoxes, PeersSayWhenBoxesMustNotBePlacedOneByOne) {
  // Puts each box in a header paragraph of its own, so the cases test how boxes of different
  // paragraphs relate within one story.
  const auto boxAt = [](int order, const std::string& overlap = "1") {
    Box box;
    box.Anchor =
        "allowOverlap=\"" + overlap + "\" behindDoc=\"0\" relativeHeight=\"" + std::to_string(order) + "\"";
    return HeaderParagraph(TextRun("T") + box.Xml());
  };
  struct Case {
    std::string Name;
    std::string Header;
    NativeRunningTextBoxStoryPeers Expected;
    bool Requires;
  };
  // Expected values are the count, whether some box forbids overlap, and whether the stacking
  // order falls. Three boxes still give a count of 2, so the number tells only none, one or
  // several. The order is followed beyond that: 1, 3, 2 is reported although the fall comes at the
  // third box. A lone box that forbids overlap is no constraint, having no peer to overlap.
  const Case cases[] = {
      {"rising stack", boxAt(1) + boxAt(2) + boxAt(3), {2, false, false}, false},
      {"a later box lower", boxAt(1) + boxAt(3) + boxAt(2), {2, false, true}, true},
      {"a single box not allowing overlap", boxAt(1, "0"), {1, true, false}, false},
      {"two, one not allowing overlap", boxAt(1) + boxAt(2, "0"), {2, true, false}, true},
      {"none", HeaderParagraph(TextRun("T")), {0, false, false}, false},
  };
  for (const Case& c : cases) {
    Open(c.Header);
    // Stories are found by their root node. A story without boxes has an entry too, with a count
    // of 0, which keeps it distinct from one that was never examined.
    const auto found = defaults_.RunningTextBoxStoryPeers->find(Story()->Root());
    ASSERT_NE(found, defaults_.RunningTextBoxStoryPeers->end()) << c.Name;
    EXPECT_EQ(found->second, c.Expected) << c.Name << ": " << found->second.ToString();
    EXPECT_EQ(HasNativeRunningStoryPeerConstraint(Story(), defaults_), c.Requires) << c.Name;
  }
  // With an empty map the story is unknown, and the answer is the cautious one, that a constraint
  // exists. A null story has no boxes to place and so gives false.
  NativeDocumentDefaults unknown = defaults_;
  unknown.RunningTextBoxStoryPeers = std::make_shared<const NativeRunningTextBoxStoryPeersMap>();
  EXPECT_TRUE(HasNativeRunningStoryPeerConstraint(Story(), unknown));
  EXPECT_FALSE(HasNativeRunningStoryPeerConstraint(nullptr, unknown));
}

TEST_F(RunningTextBoxes, BodyInkOffsetIsKnownOnlyForPlainText) {
  const std::string header = HeaderParagraph(TextRun("T") + Box{}.Xml());
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p>"
      "</w:tc></w:tr></w:tbl>";
  struct Case {
    std::string Name;
    std::string Header;
    std::string Body;
    // Three kinds of expectation share this field: empty for an offset that must be unknown, NaN
    // for a negative one whose size depends on the font, and otherwise the exact value.
    std::optional<double> Expected;  // NaN: some negative value
  };
  const double negative = std::nan("");
  // A long paragraph in two versions that differ only in a final tab. The plain one must still
  // give 0, so the unknown result of the other comes from the tab and not from the number of runs.
  std::string plainRuns, tabbedRuns;
  for (int i = 0; i < 129; ++i) plainRuns += TextRun("w" + std::to_string(i) + " ");
  tabbedRuns = plainRuns + "<w:r><w:tab/></w:r>";
  const Case cases[] = {
      {"no header boxes", HeaderParagraph(TextRun("T")), table, 0},
      {"plain text", header, Pages(2), 0},
      {"tight exact spacing", header,
       "<w:p><w:pPr><w:spacing w:line=\"120\" w:lineRule=\"exact\"/></w:pPr><w:r><w:t>Big</w:t></w:r></w:p>",
       negative},
      {"a table", header, Pages(1) + table, std::nullopt},
      {"a field", header, "<w:p>" + Field(" DATE ", "1.1.2026") + "</w:p>", std::nullopt},
      {"a footnote reference", header, "<w:p><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>",
       std::nullopt},
      {"a picture", header, "<w:p><w:r><w:drawing/></w:r></w:p>", std::nullopt},
      {"129 plain runs", header, "<w:p>" + plainRuns + "</w:p>", 0},
      {"129 runs and a tab", header, "<w:p>" + tabbedRuns + "</w:p>", std::nullopt},
  };
  for (const Case& c : cases) {
    Open(c.Header, c.Body);
    const auto offset = defaults_.BodyTextInkTopOffset->Value();
    ASSERT_EQ(offset.has_value(), c.Expected.has_value()) << c.Name;
    if (!offset) continue;
    // NaN compares unequal even to itself, so the marker has to be recognised with isnan before
    // the ordinary comparison.
    if (std::isnan(*c.Expected))
      EXPECT_LT(*offset, 0) << c.Name;
    else
      EXPECT_DOUBLE_EQ(*offset, *c.Expected) << c.Name;
  }
}

// Both sides of the choice of the running way for a side whose stories hold
// text boxes.
TEST_F(RunningTextBoxes, OnlyStoriesWhoseBoxesAllStandAtTheirPositionsRun) {
  const std::string title = TextRun("Title");
  struct Case {
    std::string Name;
    std::string Header;
    bool Running;
  };
  // The decision covers the whole story. In the last row the first paragraph alone would qualify,
  // but the second has its box at 80 pt, across its own title, and that keeps the entire story
  // from running. A page field next to a well-placed box has the same effect.
  const Case cases[] = {
      {"placed box", HeaderParagraph(title + Box{}.Xml()), true},
      {"placed box and a plain paragraph", HeaderParagraph(title + Box{}.Xml()) + HeaderParagraph(title),
       true},
      {"centred", HeaderParagraph(title + Box{}.Xml(), "<w:jc w:val=\"center\"/>"), false},
      {"a page field beside the box", HeaderParagraph(title + Field(" PAGE ", "1") + Box{}.Xml()), false},
      {"a placed and an unplaced box",
       HeaderParagraph(title + Box{}.Xml()) + HeaderParagraph(title + Make([&](Box& b) { b.X = 80; }).Xml()),
       false},
  };
  for (const Case& c : cases) {
    Open(c.Header);
    EXPECT_EQ(Running(), c.Running) << c.Name;
  }
}

class RunningTextBoxPdf : public ::testing::Test {
 protected:
  // A skip during set-up also keeps the test body from running, so the tests of this class need no
  // check of their own.
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  }
};

// The box stands at its page position on every page, beside the title
// that flows at the margin; centred, the header line shows the box's text
// with its own.
TEST_F(RunningTextBoxPdf, APageAnchoredBoxStandsAtItsPositionOnEveryPage) {
  const std::string header =
      HeaderParagraph(TextRun("Title") + Make([&](Box& b) { b.Content = TextRun("Ref"); }).Xml());
  auto document = Load(Pages(3), {{"header", "default", header}});
  const auto boxes = WordBoxes(SavePdfToTempFile(*document, "running-text-box.pdf"));
  int seen = 0;
  for (const WordBox& word : boxes) {
    if (word.Text == "Ref") {
      ++seen;
      // The text begins at the box's left edge plus the 7.2 pt inset, at 427.2 pt, and the title's
      // position has no influence on it.
      EXPECT_NEAR(word.X1, 420 + 7.2, 0.01);
      // Turned into a distance from the top of the page, the word should start near 20 + 3.6 =
      // 23.6 pt. The tolerance is a whole point here because the reported height of a word follows
      // the font's measures and not the exact inset.
      EXPECT_NEAR(kA4Height - word.Y2, 20 + 3.6, 1);
    }
    if (word.Text == "Title") {
      EXPECT_NEAR(word.X1, 72, 0.01);
    }
  }
  // Three pages must give three sightings. Without this count the test would pass if the box were
  // never drawn, since the checks in the loop would not run.
  EXPECT_EQ(seen, 3);

  // The counterpart: centring disqualifies the paragraph, so the box's text must still appear on
  // the page, but no word may start within a point of 427.2 pt.
  auto centred = Load(
      Pages(1),
      {{"header", "default", HeaderParagraph(TextRun("Title") + Box{}.Xml(), "<w:jc w:val=\"center\"/>")}});
  const auto line = WordBoxes(SavePdfToTempFile(*centred, "running-text-box-centred.pdf"));
  EXPECT_NE(PageTexts(line)[0].find("Ref"), std::string::npos);
  for (const WordBox& word : line) EXPECT_GT(std::abs(word.X1 - (420 + 7.2)), 1) << word.Text;
}

// A story that runs for its table places its qualifying box and reports
// only the paragraph whose box stays in the flow.
TEST(RunningTextBoxStory, AStoryThatMustRunPlacesWhatItCanAndReportsTheRest) {
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Cell</w:t></w:r>"
      "</w:p></w:tc></w:tr></w:tbl>";
  // The header begins with a table, followed by two paragraphs with one box each. The first box
  // keeps its place at 420 pt, away from the text; the second starts at 75 pt, within the column
  // where the title line is set. Both lie 10 pt from the top of the page.
  const std::string header = table +
                             HeaderParagraph(TextRun("Title") + Make([&](Box& b) { b.Y = 10; }).Xml()) +
                             HeaderParagraph(TextRun("Other") + Make([&](Box& b) {
                                                                  b.X = 75;
                                                                  b.Y = 10;
                                                                }).Xml());
  auto document = Load(Pages(2), {{"header", "default", header}});
  WordPdfExportOptions options;
  // This entry point is used because the test needs the conversion's report as well as the PDF.
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  const std::string path = testing::SaveBytesToTempFile(stream, "running-text-box-story.pdf");
  // Counts only the warning for mixed layout, so other warnings of the conversion cannot disturb
  // the result. Two would mean that the placed box was reported as well, and none that the loss
  // went unmentioned.
  int mixed = 0;
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    if (warning.Code() == "native-mixed-text-box-layout-approximated") ++mixed;
  }
  EXPECT_EQ(mixed, 1);
  // Only the position check needs the outside tools. The warnings have been verified by now, so
  // the test ends here as passed instead of being skipped.
  if (!PopplerAvailable()) return;
  const auto boxes = WordBoxes(path);
  EXPECT_NEAR(BoxOf(boxes, "Ref").X1, 420 + 7.2, 0.01);
}

TEST(RunningTextBoxStoryPeers, ComparesHashesAndReadsAsAValue) {
  // Starts from one value and changes a single member in each step, so a member left out of the
  // comparison or the hash shows up under its own name. Every replacement must differ from the
  // starting value, and a new member needs its own entry here.
  test::ExpectEveryMemberCounts<NativeRunningTextBoxStoryPeers>(
      {2, true, false}, {{"VisibleBoxCount", [](auto& r) { r.VisibleBoxCount = 1; }},
                         {"HasDisallowedOverlap", [](auto& r) { r.HasDisallowedOverlap = false; }},
                         {"HasUnsupportedPaintOrder", [](auto& r) { r.HasUnsupportedPaintOrder = true; }}});
  // The printed form ends with a derived value that is not one of the three stored members: two
  // boxes with a falling stacking order make it True. The booleans are written with a capital
  // letter.
  EXPECT_EQ((NativeRunningTextBoxStoryPeers{2, false, true}.ToString()),
            "NativeRunningTextBoxStoryPeers { VisibleBoxCount = 2, HasDisallowedOverlap = False, "
            "HasUnsupportedPaintOrder = True, RequiresApproximation = True }");
}

}  // namespace
}  // namespace running_text_boxes_test
}  // namespace marlune::convert
