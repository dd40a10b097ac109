// SmartArt diagrams: what the model reads of their parts, and the scenes
// the renderer makes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/io/MemoryStream.h"
#include "core/text/Utf.h"
#include "support/SharedData.h"
#include "word/drawings/smartart/SmartArtFixture.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/drawings/smartart/WordSmartArtDrawingRenderer.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace sf = smartart_fixture;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingElementKind;
using core::drawing::OfficeShapeKind;

// Looks in the first section only and stops at the first paragraph with a diagram. The document
// stays with the caller, who keeps it while using the result.
std::optional<WordSmartArt> FirstSmartArt(WordDocument& document) {
  for (const WordParagraph& facade : document.Sections().front()->Paragraphs()) {
    if (auto smartArt = facade.SmartArt()) return smartArt;
  }
  return std::nullopt;
}

std::vector<std::string> NodeTexts(const sf::Diagram& diagram) {
  auto document = sf::Load(diagram);
  const auto smartArt = FirstSmartArt(*document);
  EXPECT_TRUE(smartArt);
  std::vector<std::string> texts;
  // Used here for the number of nodes; the texts are then asked for one by one, so that
  // GetNodeText and its index order are what is tested.
  const WordSmartArtNodeParagraphs nodes = smartArt->LoadNodeParagraphs();
  for (std::size_t i = 0; i < nodes.Paragraphs.size(); ++i)
    texts.push_back(core::text::Utf16ToUtf8(smartArt->GetNodeText(static_cast<std::int32_t>(i))));
  return texts;
}

TEST(WordSmartArt, NodeTextsInNodeOrder) {
  using V = std::vector<std::string>;
  // The point of type "doc" is the source of the links below, and only connections that start
  // there order the nodes in these rows.
  const std::string document = "<dgm:pt modelId=\"doc\" type=\"doc\"/>";
  // The order goes in as text so that a row can pass one that is no number. An empty order leaves
  // the attribute out.
  const auto link = [](const std::string& destination, const std::string& order) {
    return "<dgm:cxn modelId=\"c" + destination + "\" srcId=\"doc\" destId=\"" + destination + "\"" +
           (order.empty() ? "" : " srcOrd=\"" + order + "\"") + "/>";
  };
  // The expected order follows srcOrd and not the order of the points: b with 0 comes before a
  // with 1. An order of "x" goes behind 3. Without model ids the links have nothing to match, so
  // the points stay as written. The type is compared with its case, so "node" counts and "Node"
  // does not.
  const struct {
    const char* name;
    std::string data;
    V expected;
  } cases[] = {
      {"a node split over two runs reads joined; later paragraphs are not read",
       sf::Data(sf::Point("a", {"Ste", "p 1"}, "", "<a:p><a:r><a:t>more</a:t></a:r></a:p>")), V{"Step 1"}},
      {"connections from the document order the nodes",
       sf::Data(document + sf::Point("a", {"A"}) + sf::Point("b", {"B"}), link("a", "1") + link("b", "0")),
       V{"B", "A"}},
      {"an order that is no number sorts last",
       sf::Data(document + sf::Point("a", {"A"}) + sf::Point("b", {"B"}), link("a", "x") + link("b", "3")),
       V{"B", "A"}},
      {"points without a model id keep document order",
       sf::Data(document + sf::Point("", {"A"}) + sf::Point("", {"B"}), link("a", "1") + link("b", "0")),
       V{"A", "B"}},
      {"a point of type Node is no editable node",
       sf::Data(sf::Point("a", {"A"}, "Node") + sf::Point("b", {"B"})), V{"B"}},
      {"other point types are no nodes",
       sf::Data(sf::Point("a", {"A"}, "pres") + sf::Point("b", {"B"}, "node")), V{"B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NodeTexts({c.data}), c.expected) << c.name;
}

TEST(WordSmartArt, PersistedShapesThatCanBeDrawn) {
  // Each shape gets its text in a different way: "a" and "b" from the point with the same id, and
  // "s3", which has no point, through the presOf connection that starts at "a".
  const std::string data = sf::Data(sf::Point("a", {"Al", "pha"}) + sf::Point("b", {"Beta"}, "Node") +
                                        "<dgm:cxn modelId=\"p\" type=\"presOf\" srcId=\"a\" destId=\"s3\"/>",
                                    "", true);
  // Five shapes go in and three come out. "zero" has no width and "bare" has no preset, so neither
  // can be drawn, while the others keep their order.
  const std::string shapes = sf::Shape("a", 10, 20, 50, 30) + sf::Shape("b", 70, 20, 50, 30, "rightArrow") +
                             sf::Shape("s3", 10, 60, 50, 30, "ellipse") + sf::Shape("zero", 0, 0, 0, 30) +
                             sf::Shape("bare", 0, 0, 20, 20, "");
  auto document = sf::Load({data, "x", sf::Persisted(shapes)});
  const auto read = FirstSmartArt(*document)->GetPersistedLayoutShapes();
  std::vector<std::string> found;
  for (const WordSmartArtPersistedShape& shape : read)
    found.push_back(shape.ModelId + ":" + shape.Preset + ":" + core::text::Utf16ToUtf8(shape.Text));
  // The capitalised "Node" point lends its text to its shape.
  EXPECT_EQ(found, (std::vector<std::string>{"a:rect:Alpha", "b:rightArrow:Beta", "s3:ellipse:Alpha"}));
  // Stops the test before the first element is read from an empty list.
  ASSERT_FALSE(read.empty());
  // The position was written as 127000 EMU and must come back in points.
  EXPECT_DOUBLE_EQ(read[0].X, 10);
  EXPECT_DOUBLE_EQ(read[0].Height, 30);
}

// The last part of the id decides, whatever stands before "/layout/". It has to match in full:
// hierarchy1 is known, while hierarchy2 gives no type and does not fall back to a relative.
TEST(WordSmartArt, LayoutFamilyFromTheLayoutsUniqueId) {
  const struct {
    std::string id;
    std::optional<WordSmartArtType> expected;
  } cases[] = {
      {"urn:microsoft.com/office/officeart/2005/8/layout/hierarchy1", WordSmartArtType::Hierarchy},
      {"anything/layout/hierarchy1", WordSmartArtType::Hierarchy},
      {"urn:microsoft.com/office/officeart/2005/8/layout/hierarchy2", std::nullopt},
      {"urn:microsoft.com/office/officeart/2005/8/layout/process6", WordSmartArtType::Process},
      {"urn:microsoft.com/office/officeart/2005/8/layout/cycle2", WordSmartArtType::Cycle},
      {"urn:microsoft.com/office/officeart/2005/8/layout/default", WordSmartArtType::BasicBlockList},
  };
  for (const auto& c : cases) {
    auto document = sf::Load({sf::Data(sf::Nodes({"a"})), c.id});
    EXPECT_EQ(FirstSmartArt(*document)->Type(), c.expected) << c.id;
  }
}

TEST(WordSmartArt, ADiagramWithoutItsDataFailsClearly) {
  // The second paragraph's dgm:relIds has no r:dm. It must still count as a diagram, so that the
  // error comes when its data is read and not while the document is searched.
  auto document =
      sf::Load({sf::Data(sf::Nodes({"a"}))}, sf::Paragraph("cx=\"1\" cy=\"1\"") +
                                                 "<w:p><w:r><w:drawing><wp:inline><a:graphic>"
                                                 "<a:graphicData uri=\"" +
                                                 sf::kDgm +
                                                 "\"><dgm:relIds r:lo=\"rIdLayout\"/>"
                                                 "</a:graphicData></a:graphic></wp:inline></w:drawing>"
                                                 "</w:r></w:p>");
  std::vector<WordSmartArt> found;
  for (const WordParagraph& facade : document->Sections().front()->Paragraphs()) {
    if (auto smartArt = facade.SmartArt()) found.push_back(*smartArt);
  }
  // Both entries are indexed below, so a wrong count ends the test here.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].GetNodeText(0), u"a");
  // There is one node, so index 1 is the first one past the end.
  EXPECT_THROW(found[0].GetNodeText(1), core::ArgumentOutOfRangeError);
  // Caught by hand because the message is checked as well as the type. FAIL covers the case where
  // nothing is thrown.
  try {
    found[1].LoadNodeParagraphs();
    FAIL() << "no error";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "SmartArt data relationship not found.");
  }
}

// The scene of a diagram: its kind and its elements.
struct Scene {
  std::string Kind;
  std::unique_ptr<OfficeDrawing> Drawing;
  // Keeps the order of the drawing, which the tests rely on when they take the frame at index 0
  // and the nodes after it. The pointers belong to Drawing and are valid as long as the scene is.
  // Drawing must not be null, here and in Texts.
  std::vector<const core::drawing::OfficeDrawingShape*> Shapes(OfficeShapeKind kind) const {
    std::vector<const core::drawing::OfficeDrawingShape*> found;
    for (const auto& shape : Drawing->ShapeElements()) {
      if (shape->Shape().Kind() == kind) found.push_back(shape.get());
    }
    return found;
  }
  std::vector<const core::drawing::OfficeDrawingText*> Texts() const {
    std::vector<const core::drawing::OfficeDrawingText*> found;
    for (const auto& element : Drawing->Elements()) {
      // The kind check is what makes the static_cast to the text type correct.
      if (element->Kind() == OfficeDrawingElementKind::Text)
        found.push_back(static_cast<const core::drawing::OfficeDrawingText*>(element.get()));
    }
    return found;
  }
};

Scene Render(const sf::Diagram& diagram) {
  auto document = sf::Load(diagram);
  Scene scene;
  // The renderer fills Kind through its second argument. The document is destroyed when this
  // function returns, so the drawing has to stand on its own afterwards.
  scene.Drawing = WordSmartArtDrawingRenderer::CreateDrawing(*FirstSmartArt(*document), scene.Kind, {});
  return scene;
}

const std::string kProcess = "urn:microsoft.com/office/officeart/2005/8/layout/process6";

TEST(WordSmartArtDrawingRenderer, AProcessLaysItsNodesInARow) {
  const Scene scene = Render({sf::Data(sf::Nodes({"A", "B", "C"})), kProcess, "", 200, 100});
  ASSERT_EQ(scene.Kind, "process");
  const auto boxes = scene.Shapes(OfficeShapeKind::RoundedRectangle);
  ASSERT_EQ(boxes.size(), 4u);  // the frame and three nodes
  EXPECT_DOUBLE_EQ(boxes[0]->Shape().Width(), 200);
  // With 8 pt of margin on each side, 184 of the 200 pt are left. Two gaps of 11.04 take 22.08,
  // and the rest split by three is 53.97 per node. Each node therefore starts 65.01 after the one
  // before: 8, 73.01, 138.03.
  const double expectedX[] = {8, 73.01, 138.03};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(boxes[i + 1]->X(), expectedX[i], 0.005);
    EXPECT_NEAR(boxes[i + 1]->Shape().Width(), 53.97, 0.005);
  }
  // One line per gap, so three nodes have two. A line starts 2 pt after its node and ends 2 pt
  // before the next, which leaves 11.04 - 4 = 7.04 pt.
  const auto connectors = scene.Shapes(OfficeShapeKind::Line);
  ASSERT_EQ(connectors.size(), 2u);
  EXPECT_NEAR(connectors[0]->X(), 8 + 53.973 + 2, 0.005);
  EXPECT_NEAR(connectors[0]->Shape().Width(), 11.04 - 4, 0.005);
  // The end marker gives the line its arrowhead.
  ASSERT_TRUE(connectors[0]->Shape().EndMarker);
}

// The size may differ from the one asked for. The process in a 100 x 100 extent turns into a list
// and comes out 120 x 116, so a list can outgrow its extent both ways. The list made from a 0 x 0
// extent has the same three nodes and the same height.
TEST(WordSmartArtDrawingRenderer, KindsOfDiagramsAsTheyFit) {
  const std::string cycle = "urn:microsoft.com/office/officeart/2005/8/layout/cycle2";
  const std::string hierarchy = "urn:microsoft.com/office/officeart/2005/8/layout/hierarchy1";
  const struct {
    const char* name;
    sf::Diagram diagram;
    std::string kind;
    double width;
    double height;
    // Counts the connectors: none for a lone root, one for each child of a hierarchy, and two for
    // the cycle of two nodes.
    std::size_t lines;
    std::size_t texts;
  } cases[] = {
      {"a process too narrow for its nodes is a list",
       {sf::Data(sf::Nodes({"A", "B", "C"})), kProcess, "", 100, 100},
       "text",
       120,
       116,
       0,
       3},
      {"a 0 x 0 extent is 432 pt wide and the list's height",
       {sf::Data(sf::Nodes({"A", "B", "C"})), "x", "", 0, 0},
       "text",
       432,
       116,
       0,
       3},
      {"a two-node cycle has two arrows",
       {sf::Data(sf::Nodes({"A", "B"})), cycle, "", 300, 200},
       "cycle",
       300,
       200,
       2,
       2},
      {"a one-node hierarchy is its root",
       {sf::Data(sf::Nodes({"Top"})), hierarchy, "", 300, 200},
       "hierarchy",
       300,
       200,
       0,
       1},
      {"a hierarchy's children hang from the root",
       {sf::Data(sf::Nodes({"Top", "L", "R"})), hierarchy, "", 300, 200},
       "hierarchy",
       300,
       200,
       2,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = Render(c.diagram);
    // The checks below go through the drawing, so a null one has to end the test first.
    ASSERT_TRUE(scene.Drawing);
    EXPECT_EQ(scene.Kind, c.kind);
    EXPECT_DOUBLE_EQ(scene.Drawing->Width(), c.width);
    EXPECT_DOUBLE_EQ(scene.Drawing->Height(), c.height);
    EXPECT_EQ(scene.Shapes(OfficeShapeKind::Line).size(), c.lines);
    EXPECT_EQ(scene.Texts().size(), c.texts);
  }
  // Taken by position: the two-node cycle must stay the third row of the table.
  const Scene cycleScene = Render(cases[2].diagram);
  const auto arrows = cycleScene.Shapes(OfficeShapeKind::Line);
  ASSERT_EQ(arrows.size(), 2u);
  // The two arrows join the same pair of nodes, so their boxes start at the same corner.
  EXPECT_DOUBLE_EQ(arrows[0]->X(), arrows[1]->X());
  EXPECT_DOUBLE_EQ(arrows[0]->Y(), arrows[1]->Y());
}

TEST(WordSmartArtDrawingRenderer, ListNodesHaveTheFixedLook) {
  // The layout id "x" belongs to no known family, which leads to the plain list.
  const Scene scene = Render({sf::Data(sf::Nodes({"Item"})), "x", "", 200, 60});
  ASSERT_EQ(scene.Kind, "text");
  const auto boxes = scene.Shapes(OfficeShapeKind::RoundedRectangle);
  // The frame comes first and the single node second, and their fills differ.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->Shape().FillColor->ToRgbHex(), "F1F5F9");
  EXPECT_EQ(boxes[1]->Shape().FillColor->ToRgbHex(), "DBEAFE");
  EXPECT_EQ(boxes[1]->Shape().StrokeColor->ToRgbHex(), "2563EB");
  const auto texts = scene.Texts();
  ASSERT_EQ(texts.size(), 1u);
  const auto& settings = texts[0]->Settings();
  EXPECT_EQ(settings.Text, u"Item");
  EXPECT_EQ(settings.Font->FamilyName, u"Calibri");
  EXPECT_DOUBLE_EQ(settings.Font->Size, 10);
  // A weight of 700 is bold.
  EXPECT_EQ(settings.Font->Face.Weight(), 700);
  EXPECT_EQ(settings.Color->ToRgbHex(), "0F172A");
  // The line height is 1.2 times the font size of 10.
  EXPECT_DOUBLE_EQ(*settings.LineHeight, 12);
}

// It is all or nothing. One node without its shape, or one shape with an unknown preset, drops the
// whole persisted drawing, even if the other shape could be drawn. The layout id "x" then leaves
// only the list, hence "text".
TEST(WordSmartArtDrawingRenderer, PersistedShapesAreUsedOnlyWhenTheyCarryEveryNode) {
  const std::string data = sf::Data(sf::Nodes({"top", "bottom"}), "", true);
  const struct {
    const char* name;
    std::string shapes;
    std::string kind;
  } cases[] = {
      {"every node has its shape",
       sf::Shape("n0", 0, 0, 100, 40, "trapezoid") + sf::Shape("n1", 0, 50, 100, 40), "persisted"},
      {"one node text is missing", sf::Shape("n0", 0, 0, 100, 40), "text"},
      {"an unknown preset", sf::Shape("n0", 0, 0, 100, 40, "notAShape") + sf::Shape("n1", 0, 50, 100, 40),
       "text"},
  };
  for (const auto& c : cases) {
    const Scene scene = Render({data, "x", sf::Persisted(c.shapes), 200, 90});
    EXPECT_EQ(scene.Kind, c.kind) << c.name;
  }
  const Scene persisted = Render({data, "x", sf::Persisted(cases[0].shapes), 200, 90});
  // Two shapes for two nodes: unlike the list, a persisted drawing gets no frame around it.
  ASSERT_EQ(persisted.Drawing->ShapeElements().size(), 2u);
  // Scaled into the drawing's box: 100 x 90 pt of shapes onto 200 x 90.
  EXPECT_DOUBLE_EQ(persisted.Drawing->ShapeElements()[1]->Shape().Width(), 200);
  // The fixture writes no fill into its shapes, so this is the renderer's own colour, with white
  // text on it.
  EXPECT_EQ(persisted.Drawing->ShapeElements()[1]->Shape().FillColor->ToRgbHex(), "2563EB");
  const auto texts = persisted.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Settings().Color->ToRgbHex(), "FFFFFF");
  EXPECT_DOUBLE_EQ(texts[0]->Settings().Font->Size, 10);
}

TEST(WordSmartArtDrawingRenderer, ASmallShapeAtTheEdgeKeepsItsTextInside) {
  const std::string data = sf::Data(sf::Nodes({"a", "b"}), "", true);
  // The second shape is 6 pt wide at the right edge: its inset text box
  // would leave the drawing.
  const Scene scene = Render(
      {data, "x", sf::Persisted(sf::Shape("n0", 0, 0, 194, 90) + sf::Shape("n1", 194, 0, 6, 90)), 200, 90});
  ASSERT_EQ(scene.Kind, "persisted");
  const auto texts = scene.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // 200 is the right edge of the drawing; the text box may touch it but not pass it.
  EXPECT_LE(texts[1]->Settings().X + texts[1]->Settings().Width, 200);
}

// A data part without points is no error. The drawing is null and the kind alone says why, so only
// those two are checked.
TEST(WordSmartArtDrawingRenderer, NoNodesAndNoShapesIsNoDrawing) {
  const Scene scene = Render({sf::Data("")});
  EXPECT_FALSE(scene.Drawing);
  EXPECT_EQ(scene.Kind, "unavailable");
}

// Every diagram of a corpus file: its kind and its words.
std::vector<std::string> CorpusScenes(const std::filesystem::path& file) {
  const std::string bytes = testsupport::ReadFileBytes(file);
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = WordDocument::Load(&stream);
  std::vector<std::string> scenes;
  for (const auto& section : document->Sections()) {
    for (const WordParagraph& facade : section->Paragraphs()) {
      // Content is read from a run, so a paragraph view without one has nothing to list.
      if (!facade.Run()) continue;
      for (pugi::xml_node child : facade.EnumerateEffectiveRunContent()) {
        // Each child of the run gets a view of its own, because a view answers with one diagram at
        // most. Two diagrams in the same run thus give two scenes, in document order.
        const auto smartArt = facade.CreateContentView({child}).SmartArt();
        if (!smartArt) continue;
        std::string kind;
        const auto drawing = WordSmartArtDrawingRenderer::CreateDrawing(*smartArt, kind, {});
        // A scene reads as the kind, a colon and the texts in drawing order, such as "persisted:
        // top middle bottom".
        std::string scene = kind + ":";
        for (const auto& element : drawing->Elements()) {
          if (element->Kind() == OfficeDrawingElementKind::Text)
            scene +=
                " " + core::text::Utf16ToUtf8(
                          static_cast<const core::drawing::OfficeDrawingText&>(*element).Settings().Text);
        }
        scenes.push_back(scene);
      }
    }
  }
  return scenes;
}

TEST(WordSmartArtDrawingRenderer, CorpusDiagrams) {
  // The macro supplies the path named shared, which the next line uses.
  MARLUNE_REQUIRE_SHARED(shared);
  const std::filesystem::path corpus = shared / "corpus" / "docx";
  EXPECT_EQ(CorpusScenes(corpus / "pandoc__diagram.docx"),
            (std::vector<std::string>{"persisted: top middle bottom"}));
  const std::vector<std::string> complex = CorpusScenes(corpus / "openxml-sdk__Complex01.docx");
  // Holds the count before the first entry is read.
  ASSERT_EQ(complex.size(), 1u);
  EXPECT_EQ(complex[0], "persisted: Item 1 Item 2 Item 3");
  const std::vector<std::string> four = CorpusScenes(corpus / "openxml-sdk__SmartArt1.docx");
  ASSERT_EQ(four.size(), 4u);
  // Compares only the five characters of the kind and its colon, and leaves the words of these
  // four diagrams open.
  for (const std::string& scene : four) EXPECT_EQ(scene.substr(0, 5), "text:") << scene;
}

}  // namespace
}  // namespace marlune::word
