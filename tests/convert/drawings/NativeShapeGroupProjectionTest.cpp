// A paragraph's shape groups projected for a paragraph style, through the
// model API: groups that stand in the flow go to the caller's callback,
// groups placed at their fixed positions are chained onto the style's
// anchored canvas after what it already holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/drawings/NativeGroupCanvas.h"
#include "convert/drawings/NativeShapeGroups.h"
#include "convert/runs/NativeContentRuns.h"
#include "core/ooxml/Elements.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace native_shape_group_projection_test {
namespace {

namespace fixture = word::fixture;

const std::string kNamespaces =
    " xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
    "\" xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"";

// A group of 100 x 50 pt holding one green rectangle, in line or anchored
// behind the text 10 pt from the page's corner with relative height 5.
std::string Group(bool anchored) {
  // The opening tag chosen here must agree with the closing tag at the end of the function, as
  // both depend on the same flag.
  const std::string open =
      anchored ? "<wp:anchor simplePos=\"0\" relativeHeight=\"5\" behindDoc=\"1\" locked=\"0\" "
                 "layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
                 "relativeFrom=\"page\"><wp:posOffset>127000</wp:posOffset></wp:positionH><wp:positionV "
                 "relativeFrom=\"page\"><wp:posOffset>127000</wp:posOffset></wp:positionV>"
               : "<wp:inline>";
  // The group's inner space of 2000 x 1000 units is mapped onto 100 x 50 pt, a scale of 0.05, so
  // the rectangle of 1000 x 500 units covers 50 x 25 pt, the upper left quarter.
  return "<w:r><w:drawing>" + open + "<wp:extent cx=\"1270000\" cy=\"635000\"/>" +
         (anchored ? "<wp:wrapNone/>" : "") +
         "<wp:docPr id=\"1\" name=\"g\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp><wpg:cNvGrpSpPr/"
         ">"
         "<wpg:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"635000\"/>"
         "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"2000\" cy=\"1000\"/></a:xfrm></wpg:grpSpPr><wps:wsp>"
         "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1000\" cy=\"500\"/></a:xfrm><a:prstGeom "
         "prst=\"rect\"/><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill></wps:spPr><wps:bodyPr/>"
         "</wps:wsp></wpg:wgp></a:graphicData></a:graphic>" +
         (anchored ? "</wp:anchor>" : "</wp:inline>") + "</w:drawing></w:r>";
}

// Horizontally placed from the page, while no vertical reference is given, so it hangs on its
// paragraph. The negative z-index puts it behind the text. Another test replaces the literal
// \"z-index:-7\", so keep that spelling.
const std::string kLegacyGroup =
    "<w:r><w:pict><v:group style=\"position:absolute;margin-left:100pt;margin-top:40pt;width:100pt;"
    "height:50pt;z-index:-7;mso-position-horizontal-relative:page\" coordsize=\"100,50\"><v:rect "
    "style=\"width:10;height:10\" fillcolor=\"red\"/></v:group></w:pict></w:r>";

// Holds all that a projection needs: the loaded document, the runs collected from its paragraph, a
// recording flow and the options that gather warnings.
struct Projected {
  explicit Projected(const std::string& runs)
      : document(fixture::LoadBytes(fixture::Docx("<w:document" + kNamespaces + "><w:body><w:p>" + runs +
                                                  "</w:p><w:sectPr/></w:body></w:document>"))) {
    // The body has a single paragraph, so the first one found holds all the runs passed in.
    const pugi::xml_node paragraph =
        core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::QName{"w:p"});
    contentRuns = CollectNativeContentRuns(word::WordParagraph(*document, paragraph));
    // The constructor takes units of 12700 to the point, giving a page of 595 x 842 pt. It is set
    // here so that it is in place before Project runs.
    page.Page = pdf::PdfPageSize(core::OfficeLength(595 * 12700), core::OfficeLength(842 * 12700));
  }

  // Returns true when a group stands in the flow, even with an empty callback; groups that are
  // only placed on the style's canvas give false.
  bool Project(pdf::PdfParagraphStyle& style, const NativeGroupDrawingCallback& callback) {
    static const NativeDrawingThemeColors kNoTheme;
    // The shape type index and the image counter start anew on each call, so repeated projections
    // do not affect each other through them.
    NativeVmlShapeTypeIndex shapeTypes;
    std::int32_t imageCount = 0;
    return ProjectNativeParagraphShapeGroups(page, contentRuns, &options, style, callback, kNoTheme,
                                             shapeTypes, imageCount);
  }

  // Declared before contentRuns, which are built from it: members are destroyed in reverse order,
  // so the document outlives the runs.
  std::unique_ptr<word::WordDocument> document;
  std::vector<word::WordParagraph> contentRuns;
  testing::CapturingFlow page;
  WordPdfExportOptions options;
};

// Takes only behind-text items, because the cast after the check is static. The check is an EXPECT
// since gtest's fatal assertions need a function returning void.
std::int64_t OrderKey(const pdf::PdfCanvasItemPtr& item) {
  EXPECT_EQ(item->Kind(), pdf::PdfCanvasItemKind::BehindText);
  return static_cast<const pdf::PdfCanvasBehindTextItem&>(*item).OrderKey();
}

TEST(NativeShapeGroupProjection, PlacedGroupsChainOntoTheStylesCanvasAndFlowingOnesGoToTheCallback) {
  // The order of the groups matters: the placed ones are expected on the canvas in this order,
  // after the held item.
  Projected projected(Group(false) + Group(true) + kLegacyGroup);
  pdf::PdfParagraphStyle style;
  // A picture the paragraph placed before its groups stays first.
  const auto held = std::make_shared<pdf::PdfCanvasBehindTextItem>(1, pdf::PdfCanvasItemList{});
  style.SetAnchoredCanvas(std::make_shared<pdf::PdfCanvasBlock>(pdf::PdfCanvasItemList{held}));
  std::vector<std::shared_ptr<core::drawing::OfficeDrawing>> handed;
  // The inline group alone makes the result true; the two placed groups do not count.
  EXPECT_TRUE(projected.Project(style, [&](const auto& drawing) { handed.push_back(drawing); }));

  ASSERT_EQ(handed.size(), 1u) << "the inline group";
  EXPECT_EQ(handed[0]->Width(), 100);
  EXPECT_EQ(handed[0]->Height(), 50);
  EXPECT_TRUE(projected.page.Recorder.Calls.empty()) << "nothing goes to the flow itself";
  EXPECT_TRUE(projected.options.ExportWarnings.empty());

  ASSERT_NE(style.AnchoredCanvas(), nullptr);
  const pdf::PdfCanvasItemList& chained = style.AnchoredCanvas()->Items();
  ASSERT_EQ(chained.size(), 3u);
  // Compares pointers: the earlier item itself must remain, neither copied nor wrapped again.
  EXPECT_EQ(chained[0], held);
  EXPECT_EQ(OrderKey(chained[1]), 5) << "the anchored group, in the stack of its relative height";
  // Both axes are relative to the page, so the drawing sits directly in the behind-text item
  // without a paragraph anchor around it.
  const auto& anchored = static_cast<const pdf::PdfCanvasBehindTextItem&>(*chained[1]);
  ASSERT_EQ(anchored.Items().size(), 1u);
  EXPECT_EQ(anchored.Items()[0]->Kind(), pdf::PdfCanvasItemKind::Drawing) << "placed on the page";
  // The legacy group, vertically relative to its paragraph.
  const auto& legacy = static_cast<const pdf::PdfCanvasBehindTextItem&>(*chained[2]);
  // Only the sign is checked, not how -7 becomes a key. A negative key after 5 also shows that the
  // list keeps the order of adding and is not sorted by key.
  EXPECT_LT(legacy.OrderKey(), 0);
  ASSERT_EQ(legacy.Items().size(), 1u);
  EXPECT_EQ(legacy.Items()[0]->Kind(), pdf::PdfCanvasItemKind::ParagraphAnchor);
}

TEST(NativeShapeGroupProjection, AGroupInTheFlowCountsWithoutACallbackAndAPlacedOneDoesNot) {
  pdf::PdfParagraphStyle style;
  Projected flowing(Group(false));
  EXPECT_TRUE(flowing.Project(style, {}));
  // The flowing group must leave the style untouched. The same style is used again below, where a
  // count of one relies on this.
  EXPECT_EQ(style.AnchoredCanvas(), nullptr);

  Projected placed(Group(true));
  EXPECT_FALSE(placed.Project(style, {}));
  ASSERT_NE(style.AnchoredCanvas(), nullptr);
  EXPECT_EQ(style.AnchoredCanvas()->Items().size(), 1u);
}

TEST(NativeShapeGroupProjection, ALegacyGroupGoesOnTheStyleOnlyBehindTheTextAtPagePositions) {
  // From is the text in the legacy group to be replaced by To; an empty From leaves the group as
  // it is.
  const struct {
    const char* Name;
    std::string From;
    std::string To;
    std::size_t Chained;
    std::size_t Warnings;
  } cases[] = {
      {"behind the text", "", "", 1, 0},
      {"in front of the text: reported", "z-index:-7", "z-index:5", 0, 1},
      {"hidden: skipped, not reported", "z-index:-7", "z-index:-7;visibility:hidden", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string legacy = kLegacyGroup;
    // Only the first match is replaced. If the text were absent, find would return npos and
    // replace would throw, so a changed literal cannot go unnoticed.
    if (!c.From.empty()) legacy.replace(legacy.find(c.From), c.From.size(), c.To);
    Projected projected(legacy);
    const pugi::xml_node group =
        core::ooxml::FirstDescendant(projected.document->BodyRoot(), core::ooxml::QName{"v:group"});
    pdf::PdfParagraphStyle style;
    NativeVmlShapeTypeIndex shapeTypes;
    std::int32_t imageCount = 0;
    // Draws the v:group node directly, without going through the collected runs, and reports its
    // outcome only through the style and the warnings.
    RenderNativeLegacyBodyGroup(projected.page, *projected.document, group, &projected.options, style,
                                shapeTypes, imageCount);
    // A style that never received a canvas counts as zero items, which is what the last two rows
    // expect.
    EXPECT_EQ(style.AnchoredCanvas() ? style.AnchoredCanvas()->Items().size() : 0u, c.Chained);
    EXPECT_EQ(projected.options.ExportWarnings.size(), c.Warnings);
  }
}

TEST(NativeShapeGroupProjection, AddingAGroupCanvasWrapsItsItemsForTheMarginAndTheParagraph) {
  pdf::PdfParagraphStyle style;
  // One empty item serves as a marker that can be recognised inside the wrappers.
  const pdf::PdfCanvasItemList items{
      std::make_shared<pdf::PdfCanvasBehindTextItem>(0, pdf::PdfCanvasItemList{})};
  // With the flag set and a margin of 72 the result nests as behind-text item with key -3,
  // paragraph anchor, margin anchor, items. The next call has neither, so its items lie directly
  // in the behind-text item.
  AddNativeGroupCanvas(style, items, true, -3, 72.0);
  AddNativeGroupCanvas(style, items, false, 9, std::nullopt);
  const pdf::PdfCanvasItemList& chained = style.AnchoredCanvas()->Items();
  ASSERT_EQ(chained.size(), 2u);
  EXPECT_EQ(OrderKey(chained[0]), -3);
  // Each level is reached through at(0), which throws on an empty list, and its kind is checked
  // before the cast to the next type.
  const auto& paragraph = *static_cast<const pdf::PdfCanvasBehindTextItem&>(*chained[0]).Items().at(0);
  ASSERT_EQ(paragraph.Kind(), pdf::PdfCanvasItemKind::ParagraphAnchor);
  const auto& margin = *static_cast<const pdf::PdfCanvasParagraphAnchorItem&>(paragraph).Items().at(0);
  ASSERT_EQ(margin.Kind(), pdf::PdfCanvasItemKind::MarginAnchor);
  // The lists hold shared pointers, so equality means the very same items arrived.
  EXPECT_EQ(static_cast<const pdf::PdfCanvasMarginAnchorItem&>(margin).Items(), items);
  EXPECT_EQ(OrderKey(chained[1]), 9);
  EXPECT_EQ(static_cast<const pdf::PdfCanvasBehindTextItem&>(*chained[1]).Items(), items);
}

}  // namespace
}  // namespace native_shape_group_projection_test
}  // namespace marlune::convert
