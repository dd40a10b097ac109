// Decorations of the flow on tagged pages: a rule, a rule among the blocks
// of a continued story and a panel's border carry no content, so tagged
// they stand in layout artifacts beside the marked text; untagged pages
// carry no marked content.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

constexpr std::string_view kArtifact = "/Artifact << /Type /Layout >> BDC\n";

PdfBlockPtr Rule() {
  auto style = std::make_shared<PdfHorizontalRuleStyle>();
  style->SetThickness(Pt(1));
  return std::make_shared<HorizontalRuleBlock>(style);
}

PdfBlockPtr BorderedPanel() {
  auto style = std::make_shared<PdfPanelStyle>();
  style->SetBorderWidth(Pt(0.5));
  style->BorderColor = core::OfficeColor(0, 0, 0);
  const PdfBlockList blocks{Paragraph(u"kutu")};
  return std::make_shared<ContainerBlock>(&blocks, false, style);
}

// Whether the text at the position stands inside an artifact sequence that
// holds no text object.
bool InsideArtifact(const std::string& content, std::size_t position) {
  const std::size_t begin = content.rfind(kArtifact, position);
  if (begin == std::string::npos) return false;
  const std::size_t end = content.find("EMC\n", begin);
  return end != std::string::npos && position < end &&
         content.substr(begin, end - begin).find("BT\n") == std::string::npos;
}

TEST(TaggedDecorations, RulesAndPanelBordersAreLayoutArtifacts) {
  struct Case {
    const char* Name;
    std::function<void(PdfDocument&)> Add;
    const char* Stroke;  // the operator that ends the decoration's paint
  };
  const std::vector<Case> cases{
      {"rule", [](PdfDocument& document) { document.AddBlock(Rule()); }, " l S"},
      {"rule of a continued story",
       [](PdfDocument& document) {
         document.ContinuedFlow([](PdfContentBuilder& content) { content.Document().AddBlock(Rule()); }, {},
                                {}, {}, false, false);
       },
       " l S"},
      {"panel border", [](PdfDocument& document) { document.AddBlock(BorderedPanel()); }, " re S"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    for (const bool tagged : {false, true}) {
      SCOPED_TRACE(tagged);
      PdfDocument document;
      document.AddBlock(Paragraph(u"metin"));
      test.Add(document);
      LayoutContextInputs inputs;
      inputs.Options = document.Options();
      LayoutContext context(inputs);
      context.tagged = tagged;
      StartPage(context, inputs.Options);
      ProcessBlocks(context, document.Blocks(), nullptr);
      const std::string& content = context.content;
      const std::size_t stroke = content.find(test.Stroke);
      ASSERT_NE(stroke, std::string::npos) << content;
      if (!tagged) {
        EXPECT_EQ(content.find("BDC"), std::string::npos) << content;
        continue;
      }
      EXPECT_TRUE(InsideArtifact(content, stroke)) << content;
      EXPECT_NE(content.find("/P <</MCID 0>> BDC\n"), std::string::npos) << content;
    }
  }
}

}  // namespace
}  // namespace marlune::pdf
