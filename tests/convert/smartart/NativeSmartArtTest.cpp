// Collecting the SmartArt drawings of a paragraph, with the warnings that
// say how faithful each is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/smartart/NativeSmartArt.h"
#include "word/drawings/smartart/SmartArtFixture.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace sf = word::smartart_fixture;

// The codes and sources are copied out as plain strings, so a case can be compared after Prepare
// has let go of its document and options.
struct Prepared {
  std::size_t Drawings = 0;
  std::vector<std::string> Warnings;  // "code | source"
};

// Prepares the SmartArt of every body paragraph; the runs of each are
// handed over twice when asked, as two runs showing one drawing would be.
Prepared Prepare(const sf::Diagram& diagram, const std::string& body = "", bool headerFooter = false,
                 bool recordWarnings = true, bool twice = false) {
  auto document = sf::Load(diagram, body);
  // One options object serves all paragraphs of the body, so their warnings gather in one list.
  // That is what lets a case show that two paragraphs of the same kind count two drawings but
  // leave a single warning.
  WordPdfExportOptions options;
  Prepared prepared;
  // This visits only the direct children of the body; a paragraph inside a table cell would not be
  // reached here.
  for (pugi::xml_node p : document->BodyRoot().children("w:p")) {
    const word::WordParagraph paragraph(*document, p);
    std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    if (twice) runs.insert(runs.end(), runs.begin(), runs.end());
    // The size of the returned collection is what counts as drawn. A diagram that cannot be drawn
    // adds nothing to the count and, if warnings are wanted, an entry to the options.
    prepared.Drawings += PrepareNativeRunSmartArt(paragraph, runs, &options, "body paragraph SmartArt",
                                                  headerFooter, recordWarnings)
                             .size();
  }
  for (const auto& warning : options.ExportWarnings)
    prepared.Warnings.push_back(warning.Code() + " | " + warning.Source());
  return prepared;
}

TEST(NativeSmartArt, EachDiagramIsDrawnOnceWithItsWarning) {
  using V = std::vector<std::string>;
  const std::string nodes = sf::Data(sf::Nodes({"A", "B"}));
  const std::string paragraph = sf::Paragraph("cx=\"2540000\" cy=\"1270000\"");
  // The tail from w:drawing on brings its own closing tags for the run and the paragraph, so only
  // the two opening tags and the vanish property are put in front. If the fixture stopped writing
  // that element, find would return npos and substr would throw.
  const std::string hidden =
      "<w:p><w:r><w:rPr><w:vanish/></w:rPr>" + paragraph.substr(paragraph.find("<w:drawing>"));
  // The Prepare calls run while this table is being built, so an exception in one of them ends the
  // test before any case is compared. The header case shows that the flag picks the warning code,
  // while the source stays the label handed in.
  const struct {
    const char* name;
    Prepared prepared;
    std::size_t drawings;
    V warnings;
  } cases[] = {
      {"a list diagram", Prepare({nodes}), 1,
       V{"native-smart-art-layout-approximated | body paragraph SmartArt"}},
      {"two runs showing one drawing", Prepare({nodes}, "", false, true, true), 1,
       V{"native-smart-art-layout-approximated | body paragraph SmartArt"}},
      {"two paragraphs of the same kind warn once", Prepare({nodes}, paragraph + paragraph), 2,
       V{"native-smart-art-layout-approximated | body paragraph SmartArt"}},
      {"persisted shapes",
       Prepare({sf::Data(sf::Nodes({"A"}), "", true), "x", sf::Persisted(sf::Shape("n0", 0, 0, 50, 20))}), 1,
       V{"native-smart-art-persisted-layout | body paragraph SmartArt"}},
      {"a data part that does not parse", Prepare({"<dgm:dataModel"}), 0,
       V{"native-body-smart-art-unsupported | body paragraph SmartArt"}},
      {"no nodes in a header", Prepare({sf::Data("")}, "", true), 0,
       V{"native-header-footer-smart-art-unsupported | body paragraph SmartArt"}},
      {"warnings not asked for", Prepare({"<dgm:dataModel"}, "", false, false), 0, V{}},
      {"a hidden run", Prepare({nodes}, hidden), 0, V{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.prepared.Drawings, c.drawings) << c.name;
    EXPECT_EQ(c.prepared.Warnings, c.warnings) << c.name;
  }
}

// A header or footer paragraph reports its diagrams under the story's
// label; one in a table cell is not drawn by the running story.
TEST(NativeSmartArt, HeaderAndFooterParagraphsReportUnderTheirLabel) {
  using V = std::vector<std::string>;
  const std::string paragraph = sf::Paragraph("cx=\"2540000\" cy=\"1270000\"");
  const struct {
    const char* name;
    std::string data;
    std::string body;
    V warnings;
  } cases[] = {
      {"a drawn diagram", sf::Data(sf::Nodes({"A"})), "",
       V{"native-smart-art-layout-approximated | default header"}},
      {"no nodes", sf::Data(""), "", V{"native-header-footer-smart-art-unsupported | default header"}},
      {"in a table cell", sf::Data(sf::Nodes({"A"})),
       "<w:tbl><w:tr><w:tc>" + paragraph + "</w:tc></w:tr></w:tbl>",
       V{"native-header-footer-smart-art-unsupported | default header"}},
  };
  for (const auto& c : cases) {
    // The cases with an empty body still expect a diagram to be met, so the fixture supplies a
    // paragraph of its own for them.
    auto document = sf::Load({c.data}, c.body);
    WordPdfExportOptions options;
    // The descendant search takes the first paragraph at any depth, which is how the one in the
    // table cell is reached.
    const pugi::xml_node p = document->BodyRoot().select_node(".//w:p").node();
    RecordNativeHeaderFooterSmartArtDiagnostics(word::WordParagraph(*document, p), options, "default header");
    V warnings;
    for (const auto& warning : options.ExportWarnings)
      warnings.push_back(warning.Code() + " | " + warning.Source());
    EXPECT_EQ(warnings, c.warnings) << c.name;
  }
}

}  // namespace
}  // namespace marlune::convert
