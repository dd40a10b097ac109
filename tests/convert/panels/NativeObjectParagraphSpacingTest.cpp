/*
 * Checks how a collector gathers the objects of one paragraph and writes them as a single panel. A
 * test sets up a document, a flow over it and a collector, and queues objects as callbacks with a
 * flag that tells if the object is out of line. Complete then runs the callbacks against the
 * panel, and its result tells whether one was written. The blocks are read back from the document
 * after that call.
 */
#include <gtest/gtest.h>

#include "convert/document/NativePdfDocumentFlow.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"

namespace marlune::convert {
namespace {

// Leaves the spacing after unset for nullopt, which is a different case from a spacing of zero.
// The 9 points before and keep-with-next are set either way, so a test can look for them on the
// panel.
std::shared_ptr<pdf::PdfParagraphStyle> StyleWithSpacing(std::optional<double> after) {
  auto style = std::make_shared<pdf::PdfParagraphStyle>();
  style->SetSpacingBefore(core::OfficeLength::FromPoints(9));
  if (after) style->SetSpacingAfter(core::OfficeLength::FromPoints(*after));
  style->SetKeepWithNext(true);
  return style;
}

TEST(NativeObjectParagraphSpacing, WritesNothingWithoutObjects) {
  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  NativeObjectParagraphSpacing collector(14, flow, StyleWithSpacing(6));
  // With nothing added there is no panel, so the paragraph's own spacing does not leave an empty
  // block behind.
  EXPECT_FALSE(collector.Complete());
  EXPECT_TRUE(document.Blocks().empty());
}

TEST(NativeObjectParagraphSpacing, WritesItsObjectsInOrderInOneBorderlessPanel) {
  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  const auto paragraphStyle = StyleWithSpacing(std::nullopt);
  const auto canvas = std::make_shared<const pdf::PdfCanvasBlock>(pdf::PdfCanvasItemList{});
  paragraphStyle->SetAnchoredCanvas(canvas);
  NativeObjectParagraphSpacing collector(14, flow, paragraphStyle);
  collector.Add([](INativePdfFlow& target) { target.Spacer(10); }, true);
  collector.Add([](INativePdfFlow& target) { target.Spacer(20); }, false);
  EXPECT_TRUE(collector.Complete());
  ASSERT_EQ(document.Blocks().size(), 1u);
  const auto panel = pdf::BlockAs<pdf::ContainerBlock>(document.Blocks()[0]);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Blocks().size(), 2u);
  EXPECT_EQ(pdf::BlockAs<pdf::SpacerBlock>(panel->Blocks()[0])->Height(), 10);
  EXPECT_EQ(pdf::BlockAs<pdf::SpacerBlock>(panel->Blocks()[1])->Height(), 20);
  const pdf::PdfPanelStyle& style = *panel->Style();
  EXPECT_EQ(style.PaddingX().Emu() + style.PaddingY().Emu() + style.BorderWidth().Emu(), 0);
  EXPECT_DOUBLE_EQ(style.SpacingBefore().ToPoints(), 9);
  // A paragraph without its own spacing after gives the panel none.
  EXPECT_EQ(style.SpacingAfter().Emu(), 0);
  EXPECT_TRUE(style.KeepWithNext);
  EXPECT_EQ(style.AnchoredCanvas, canvas) << "the paragraph's anchored pictures go with its objects";
  // The 14 passed to the collector comes back as the least height of the content.
  EXPECT_DOUBLE_EQ(style.MinimumContentHeight(), 14);
  // One object in the line puts the content on the panel's bottom.
  EXPECT_TRUE(style.AnchorContentToBottom);
}

TEST(NativeObjectParagraphSpacing, ObjectsAllOutOfLineStayAtThePanelsTop) {
  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  NativeObjectParagraphSpacing collector(14, flow, StyleWithSpacing(6));
  collector.Add([](INativePdfFlow& target) { target.Spacer(10); }, true);
  // Both flags are true, so no object holds the content to the bottom. One false flag, as in the
  // test above, is enough to change that.
  collector.Add([](INativePdfFlow& target) { target.Spacer(2); }, true);
  ASSERT_TRUE(collector.Complete());
  const auto panel = pdf::BlockAs<pdf::ContainerBlock>(document.Blocks()[0]);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->Style()->AnchorContentToBottom);
}

}  // namespace
}  // namespace marlune::convert
