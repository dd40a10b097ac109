#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {
namespace {

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

TEST(PageRecords, OpenLayersWrapEveryPageOnce) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(Inputs(options));
  const PdfWriter::OptionalContentLayer draft{"OC1", u"Taslak"};
  context.openLayers = {draft, {"OC2", u"Notlar"}};
  StartPage(context, options);
  ASSERT_TRUE(context.currentPage);
  EXPECT_EQ(context.currentPage->Layers.size(), 2u);
  BeginLayerContent(context, draft);
  EXPECT_EQ(context.currentPage->Layers.size(), 2u) << "a layer is recorded once";
  EXPECT_EQ(context.content, "/OC /OC1 BDC\n/OC /OC2 BDC\n/OC /OC1 BDC\n");
  FlushPage(context, true);
  ASSERT_EQ(context.pages.size(), 1u);
  const std::string stored = context.contentStore->ReadBytes(context.pages[0].Content);
  EXPECT_EQ(stored.substr(stored.size() - 8), "EMC\nEMC\n");
}

TEST(PageRecords, PicturesAndAnnotationsKeepAPage) {
  PdfWriter::Page page;
  EXPECT_EQ(page.NonContentObjectCount(), 0);
  page.Images.emplace_back();
  page.TextAnnotations.emplace_back();
  page.HighlightAnnotations.emplace_back();
  page.GraphicsStates.Ensure(core::drawing::OfficeBlendMode::Normal, 0.5, 0.5);
  EXPECT_EQ(page.NonContentObjectCount(), 4);
  EXPECT_TRUE(page.StructElements.empty());
  EXPECT_FALSE(page.StructParentIndex);
  EXPECT_TRUE(PdfWriter::LayoutResult{}.Sections.empty());
}

}  // namespace
}  // namespace marlune::pdf
