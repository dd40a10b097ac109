// Pictures, hyperlinks and breaks handed to the element dispatch as elements
// of their own, not inside a paragraph's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/links/NativeBookmarkTargets.h"
#include "convert/links/NativeHyperLinks.h"
#include "core/ooxml/Elements.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/runs/WordBreak.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
namespace fixture = word::fixture;

// Starts with a space so that it can follow a tag name directly. A prefix used in a test body has
// to be declared here.
const std::string kNamespaces =
    " xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

std::string GreyPng() {
  testsupport::images::PngSpec spec;
  spec.Width = 4;
  spec.Height = 2;
  // Three samples for each pixel, 4 * 2 * 3 = 24 values, so the count must change along with Width
  // and Height. Equal samples make the pixels grey.
  spec.Samples.assign(4 * 2 * 3, 0x80);
  const auto png = testsupport::images::Png(spec);
  // Built from iterators, which keeps the zero bytes of the PNG; a C string would end at the first
  // one.
  return std::string(png.begin(), png.end());
}

std::unique_ptr<word::WordDocument> Load(const std::string& body) {
  // The picture is packaged with each document under rIdPng, so a body can embed it by that id
  // without further setup.
  return fixture::LoadBytes(fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + body + "</w:body></w:document>",
      {{"word/media/image1.png", GreyPng(), "image", "rIdPng"},
       {"word/styles.xml", "<w:styles xmlns:w=\"" + fixture::kW + "\"/>", "styles", "rIdStyles"}}));
}

// The first element of that name in the body, in document order.
pugi::xml_node Find(word::WordDocument& document, const char* name) {
  // The search goes depth first and compares the prefixed name. Without a match it returns a null
  // node.
  return document.BodyRoot().find_node(
      [name](pugi::xml_node node) { return std::string(node.name()) == name; });
}

pugi::xml_node ParagraphOf(pugi::xml_node node) {
  while (node && std::string(node.name()) != "w:p") node = node.parent();
  // The walk starts at the node itself and ends with a null node when no w:p encloses it, since
  // the loop tests the node before its name.
  return node;
}

struct Rendered {
  CapturingFlow flow;
  WordPdfExportOptions options;
  std::vector<std::string> warnings;
};

// Sends one element through the general dispatch and leaves the flow calls and warning codes in
// out. Use a fresh Rendered for each call: the codes are appended from the whole warning list, so
// a second call would repeat the earlier ones.
void Render(Rendered& out, word::WordDocument& document, const word::WordElement& element) {
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  NativeFontMap fontMap;
  RenderNativeElement(out.flow, element, *document.Sections().front(), &out.options, 400.0, defaults,
                      &fontMap, nullptr);
  for (const PdfExportWarning& warning : out.options.ExportWarnings) out.warnings.push_back(warning.Code());
}

TEST(NativeStandaloneElements, BreaksBecomeFlowBreaksOfTheirType) {
  struct Case {
    const char* name;
    std::string br;
    // An empty list means that nothing may reach the flow.
    std::vector<std::string> calls;
  } const cases[] = {
      {"page", "<w:br w:type=\"page\"/>", {"PageBreak forced"}},
      {"column", "<w:br w:type=\"column\"/>", {"ColumnBreak"}},
      {"text wrapping", "<w:br w:type=\"textWrapping\"/>", {}},
      {"no type", "<w:br/>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load("<w:p><w:r>" + c.br + "</w:r></w:p>");
    const pugi::xml_node br = Find(*document, "w:br");
    // The break is given its paragraph, its run and its own node; br.parent() is the run because
    // the body puts the break directly inside w:r.
    const word::WordBreak element(*document, ParagraphOf(br), br.parent(), br);
    Rendered out;
    Render(out, *document, element);
    // The whole list is compared, so an extra call fails as well as a missing one.
    EXPECT_EQ(out.flow.Recorder.Calls, c.calls);
    EXPECT_TRUE(out.warnings.empty());
  }
}

TEST(NativeStandaloneElements, APictureIsAnImageBlockAtItsSize) {
  auto document = Load(
      "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"1\" "
      "name=\"p\"/><a:graphic><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
      "<a:blip r:embed=\"rIdPng\"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic>"
      "</wp:inline></w:drawing></w:r></w:p>");
  const word::WordImage picture(*document, Find(*document, "w:drawing"));
  Rendered out;
  Render(out, *document, picture);
  // The size comes from wp:extent at 12700 units to the point: 1270000 / 12700 = 100 and 635000 /
  // 12700 = 50. The PNG's own 4 x 2 pixels play no part.
  EXPECT_EQ(out.flow.Recorder.Calls, std::vector<std::string>{"Image 100 x 50"});
  EXPECT_TRUE(out.warnings.empty());
}

// A stand-alone hyperlink is a paragraph of its own holding its text: an
// anchor to a written destination links there, one that names no
// destination is underlined without navigation, and a hyperlink without a
// target is plain text.
TEST(NativeStandaloneElements, AHyperlinkIsAParagraphOfItsLinkedText) {
  struct Case {
    const char* name;
    std::string hyperlink;
    // No value means the run must carry no destination name, whether or not it is underlined.
    std::optional<std::u16string> destination;
    bool underlined;
  } const cases[] = {
      {"projected anchor", "<w:hyperlink w:anchor=\"mark\" w:tooltip=\"Go\">", u"mark", true},
      {"missing anchor", "<w:hyperlink w:anchor=\"gone\">", std::nullopt, true},
      {"no target", "<w:hyperlink>", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document =
        Load("<w:p>" + c.hyperlink + "<w:r><w:rPr><w:b/></w:rPr><w:t>Visit</w:t></w:r></w:hyperlink></w:p>");
    const pugi::xml_node node = Find(*document, "w:hyperlink");
    const word::WordHyperLink hyperlink(*document, ParagraphOf(node), node);
    // Both names are in the first list but only \"mark\" is in the last; that difference separates
    // the first two rows.
    const NativeBookmarkTargets targets({"mark", "gone"}, nullptr, {"mark"});
    CapturingFlow flow;
    // Goes to the hyperlink renderer directly, since Render has no parameter for the targets.
    RenderNativeHyperLink(flow, hyperlink, &targets);
    // Fatal, because the checks below index this paragraph.
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    EXPECT_EQ(flow.Paragraphs[0].Style, nullptr);
    EXPECT_EQ(flow.Text(0), u"Visit");
    const auto& run = *flow.Runs(0).front();
    EXPECT_EQ(run.LinkDestinationName(), c.destination);
    EXPECT_EQ(run.Underline(), c.underlined);
    EXPECT_FALSE(run.Bold()) << "the default run formatting, not the Word run's";
    // Only the row with a destination has a tooltip, and its text must arrive as the link's
    // contents.
    if (c.destination) {
      EXPECT_EQ(run.LinkContents(), std::optional<std::u16string>(u"Go"));
    }
  }
}

TEST(NativeStandaloneElements, AHyperlinkWithoutTextRendersNothing) {
  // The hyperlink has an anchor and a run, but the run's text is empty.
  auto document = Load("<w:p><w:hyperlink w:anchor=\"mark\"><w:r><w:t></w:t></w:r></w:hyperlink></w:p>");
  const pugi::xml_node node = Find(*document, "w:hyperlink");
  const word::WordHyperLink hyperlink(*document, ParagraphOf(node), node);
  Rendered out;
  Render(out, *document, hyperlink);
  // Not even an empty paragraph may be recorded.
  EXPECT_TRUE(out.flow.Recorder.Calls.empty());
  EXPECT_TRUE(out.warnings.empty());
}

}  // namespace
}  // namespace marlune::convert
