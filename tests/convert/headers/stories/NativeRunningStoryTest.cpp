// One running story drawn for a page outside a conversion, as the layout
// draws it after the conversion returned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/headers/stories/NativeRunningStory.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_running_story_test {
namespace {

using word::fixture::ExtraPart;

// A Letter page whose section shows the header part given.
std::unique_ptr<word::WordDocument> LoadHeader(const std::string& header,
                                               std::vector<ExtraPart> extras = {}) {
  extras.push_back({"word/header1.xml", word::fixture::Story("hdr", header), "header", "rIdH"});
  return word::fixture::LoadBody(
      "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:pgSz w:w=\"12240\" "
      "w:h=\"15840\"/></w:sectPr>",
      extras);
}

ExtraPart Styles(const std::string& normalParagraph) {
  return {
      "word/styles.xml",
      "<w:styles xmlns:w=\"" + word::fixture::kW +
          "\"><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
          "<w:pPr>" +
          normalParagraph + "</w:pPr><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:style></w:styles>",
      "styles", "rIdS"};
}

struct Story {
  std::unique_ptr<word::WordDocument> Document;
  NativeRunningStoryInputs Inputs;
  pdf::PdfHeaderFooterBuilder::ContentFactory Factory;

  explicit Story(std::unique_ptr<word::WordDocument> document)
      : Document(std::move(document)),
        Inputs{std::make_shared<WordPdfExportOptions>(),
               std::make_shared<NativeFontMap>(),
               NativeListMarkerLookup(nullptr),
               {},
               nullptr} {
    Inputs.Defaults = GetNativeDocumentDefaults(*Document, Inputs.FontMap.get());
  }

  void Create() {
    const word::WordSection& section = *Document->Sections().front();
    Factory = CreateNativeRunningStory(*section.ResolveHeader("default"), section, Inputs, false);
  }

  // The blocks the story gives the first page.
  pdf::PdfBlockList Draw() {
    pdf::PdfRunningContentContext context;
    context.PageWidth = core::OfficeLength::FromPoints(612);
    context.PageHeight = core::OfficeLength::FromPoints(792);
    context.ContentWidth = core::OfficeLength::FromPoints(468);
    pdf::PdfDocument pdf;
    auto page = Factory(context);
    return pdf.BuildFlowBlocks([&](pdf::PdfContentBuilder& target) { page(target); });
  }
};

std::u16string TextOf(const pdf::PdfBlockList& blocks) {
  std::u16string text;
  for (const pdf::PdfBlockPtr& block : blocks) {
    if (block->Kind() != pdf::PdfBlockKind::RichParagraph) continue;
    for (const auto& run : static_cast<const pdf::RichParagraphBlock&>(*block).Runs()) text += run->Text();
  }
  return text;
}

// An empty part takes one line of its default paragraph, as that
// paragraph's line spacing sets it for its size, with its spacing before;
// with a bar tab stop the line is a paragraph of its own, so that the bar
// is drawn.
TEST(NativeRunningStory, AnEmptyPartTakesOneLineOfItsDefaultParagraph) {
  struct Case {
    const char* Name;
    std::string Normal;
    double Spacer;  // 0: a paragraph instead
  };
  const Case cases[] = {
      {"an exact line of 18 pt after 6 pt",
       "<w:spacing w:before=\"120\" w:line=\"360\" w:lineRule=\"exact\"/>", 6 + 18},
      {"a bar tab stop", "<w:tabs><w:tab w:val=\"bar\" w:pos=\"2000\"/></w:tabs>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Story story(LoadHeader("", {Styles(c.Normal)}));
    story.Create();
    const pdf::PdfBlockList blocks = story.Draw();
    ASSERT_EQ(blocks.size(), 1u);
    if (c.Spacer > 0) {
      ASSERT_EQ(blocks[0]->Kind(), pdf::PdfBlockKind::Spacer);
      EXPECT_NEAR(static_cast<const pdf::SpacerBlock&>(*blocks[0]).Height(), c.Spacer, 1e-9);
    } else {
      EXPECT_EQ(blocks[0]->Kind(), pdf::PdfBlockKind::RichParagraph);
    }
  }
}

// The conversion's resolution of the sections' stories ends with its scope;
// a story made while it was current keeps it for the pages it draws later.
TEST(NativeRunningStory, AStoryKeepsTheResolutionCurrentWhenItWasMade) {
  Story story(LoadHeader("<w:p><w:r><w:t>Head</w:t></w:r></w:p>"));
  auto snapshot = std::make_shared<const word::WordHeaderFooterResolutionSnapshot>(*story.Document);
  const std::weak_ptr<const word::WordHeaderFooterResolutionSnapshot> kept = snapshot;
  {
    auto scope = snapshot->Use();
    story.Create();
  }
  snapshot.reset();
  EXPECT_FALSE(kept.expired());
  EXPECT_EQ(TextOf(story.Draw()), u"Head");
  EXPECT_EQ(word::WordHeaderFooterResolutionSnapshot::Current(*story.Document), nullptr);
  story.Factory = nullptr;
  EXPECT_TRUE(kept.expired());
}

}  // namespace
}  // namespace native_running_story_test
}  // namespace marlune::convert
