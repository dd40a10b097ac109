#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PaintTestSupport.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"

namespace marlune::pdf {
namespace {

using PdfWriter::LinkAnnotation;

LinkAnnotation Link(double x1, double y1, double x2, double y2) {
  LinkAnnotation link;
  link.X1 = x1;
  link.Y1 = y1;
  link.X2 = x2;
  link.Y2 = y2;
  link.Uri = u"https://example.com";
  return link;
}

TEST(ClippedRichParagraph, LinksAreCutToTheClipOrRemoved) {
  // The clip spans x 0..100 and y 0..50.
  std::vector<LinkAnnotation> links = {Link(120, 10, 150, 20),  // before the first index: kept
                                       Link(120, 10, 150, 20),  // wholly right of the clip
                                       Link(10, -5, 40, 10),    // crosses the bottom edge
                                       Link(90, 45, 130, 60),   // crosses the right and top edges
                                       Link(10, 50, 40, 60),    // touches the top only
                                       Link(20, 20, 30, 30)};   // inside
  ClipLinkAnnotations(links, 1, {0, 0, 100, 50});
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].X1, 120);
  EXPECT_EQ(links[1].Y1, 0);
  EXPECT_EQ(links[1].Y2, 10);
  EXPECT_EQ(links[2].X2, 100);
  EXPECT_EQ(links[2].Y2, 50);
  EXPECT_EQ(links[3].X1, 20);
  // Only the links of pictures, when asked: the text link stays whole.
  std::vector<LinkAnnotation> mixed = {Link(90, 10, 130, 20), Link(90, 10, 130, 20)};
  mixed[1].LinkedImage = std::make_shared<const PdfWriter::PageImage>();
  ClipLinkAnnotations(mixed, 0, {0, 0, 100, 50}, true);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0].X2, 130);
  EXPECT_EQ(mixed[1].X2, 100);
  // A negative width or height clips everything away.
  ClipLinkAnnotations(links, 0, {0, 0, -1, 50});
  EXPECT_TRUE(links.empty());
}

TEST(ClippedRichParagraph, ParagraphIsClippedAndItsLinksStayItsOwn) {
  PdfCreateOptions options;
  std::vector<RichLine> lines(1);
  lines[0].Segments.push_back(painttest::WordSegment(u"Visit", &options, false));
  lines[0].Segments.push_back(
      painttest::Styled(painttest::WordSegment(u"site", &options, true),
                        [](RichSegFields& f) { f.Extras = testing::LinkExtras(u"https://example.com"); }));
  PdfRunList runs;
  const RichParagraphBlock block(&runs, PdfAlign::Left, std::nullopt, nullptr);
  std::string content;
  std::vector<LinkAnnotation> links;
  RichParagraphPaintRequest request;
  request.Content = &content;
  request.Block = &block;
  request.Lines = &lines;
  request.Options = &options;
  request.FirstBaseline = 700;
  request.FontSize = 11;
  request.DefaultLineHeight = 15.4;
  request.Annotations = &links;
  request.X = 72;
  request.Width = 300;
  WriteRichParagraph(request);
  ASSERT_EQ(links.size(), 1u);
  const LinkAnnotation own = links[0];

  // A link of the same address that ends where the paragraph's begins.
  const LinkAnnotation before = Link(own.X1 - 30, own.Y1, own.X1, own.Y2);
  links = {before};
  WriteRichParagraph(request);
  EXPECT_EQ(links.size(), 1u);  // the painter alone continues it
  links = {before};
  content.clear();
  WriteClippedRichParagraph(request, RichParagraphClip{72, 600, 300, 200});
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].X1, before.X1);
  EXPECT_EQ(links[0].X2, before.X2);
  EXPECT_EQ(links[1].X1, own.X1);
  EXPECT_EQ(content.rfind("q\n72 600 300 200 re W n\n", 0), 0u) << content;
  EXPECT_TRUE(content.ends_with("Q\n"));

  // A clip that ends left of the link removes it; no clip writes no state.
  links.clear();
  WriteClippedRichParagraph(request, RichParagraphClip{72, 600, own.X1 - 72, 200});
  EXPECT_TRUE(links.empty());
  content.clear();
  WriteClippedRichParagraph(request, std::nullopt);
  EXPECT_EQ(links.size(), 1u);
  EXPECT_NE(content.rfind("q\n", 0), 0u);
}

}  // namespace
}  // namespace marlune::pdf
