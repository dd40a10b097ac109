/*
 * Tests two flows that stack on each other. NativePdfDocumentFlow turns calls into blocks of a
 * PdfDocument and lets the model's errors through; NativeSpacingCollapseFlow wraps another flow
 * and reduces a spacing before by the spacing after that was written last. The document tests
 * inspect the resulting blocks, while the collapse tests put a RecordingFlow underneath and
 * compare the calls that arrive there as strings. The collapse keeps state between calls, so the
 * order of calls within a case is what is being tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "../RecordingFlow.h"
#include "convert/document/NativePdfDocumentFlow.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::convert {
namespace {

using testing::RecordingFlow;

// Scales the length of one point, 12700 EMU, by the given number. Tests compare lengths built
// through this helper, so both sides go through the same conversion.
core::OfficeLength Pt(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// An empty spacing after is kept apart from 0: it is stored as "not set" in the style. The spacing
// before has no such state here.
pdf::PdfParagraphStylePtr Style(double before, std::optional<double> after) {
  auto style = std::make_shared<pdf::PdfParagraphStyle>();
  style->SetSpacingBefore(Pt(before));
  style->SetSpacingAfter(after ? std::optional(Pt(*after)) : std::nullopt);
  return style;
}

// A 40 by 20 drawing with a single rectangle filling it. The size reappears in the recorded text
// "Drawing 40 x 20".
std::unique_ptr<core::drawing::OfficeDrawing> Scene() {
  auto drawing = std::make_unique<core::drawing::OfficeDrawing>(40, 20);
  drawing->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(
      core::drawing::OfficeShape::Rectangle(40, 20), 0, 0));
  return drawing;
}

TEST(NativePdfDocumentFlow, WritesBlocksIntoTheDocument) {
  pdf::PdfDocument document;
  const pdf::PdfPageSize a4(Pt(595), Pt(842));
  NativePdfDocumentFlow flow(document, a4);
  EXPECT_TRUE(flow.SupportsPositionedTables());
  EXPECT_EQ(flow.PageSize().Width(), a4.Width());

  flow.ParagraphSpacingBefore(0);
  flow.ParagraphSpacingAfter(-3);
  flow.ParagraphSpacingBefore(std::numeric_limits<double>::quiet_NaN());
  // Checked before any other call, because the block indexes further down rely on these three
  // calls having left nothing behind.
  ASSERT_TRUE(document.Blocks().empty()) << "spacing of 0, below 0 and NaN adds nothing";

  // Unlike a paragraph spacing of 0, an explicit spacer of 0 does become a block; it is blocks[0]
  // below.
  flow.Spacer(0);
  flow.ParagraphSpacingAfter(4.5);
  flow.ColumnBreak();
  flow.PageBreak(false);
  flow.Bookmark(u"_Toc1");
  const auto style = Style(3, 6);
  // The callback fills the paragraph the flow hands to it. Its single run and the style's spacing
  // before of 3 are checked on the finished block.
  flow.Paragraph([](pdf::PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(u"Merhaba")); },
                 pdf::PdfAlign::Right, std::nullopt, style);

  const auto& blocks = document.Blocks();
  // Two spacers, two breaks, a bookmark and a paragraph, in the order of the calls. The accesses
  // by index below need this size, hence ASSERT.
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(pdf::BlockAs<pdf::SpacerBlock>(blocks[0])->Height(), 0);
  EXPECT_EQ(pdf::BlockAs<pdf::SpacerBlock>(blocks[1])->Height(), 4.5);
  EXPECT_TRUE(pdf::BlockAs<pdf::PageBreakBlock>(blocks[2])->Forced()) << "a column break is always taken";
  EXPECT_FALSE(pdf::BlockAs<pdf::PageBreakBlock>(blocks[3])->Forced());
  EXPECT_EQ(pdf::BlockAs<pdf::BookmarkBlock>(blocks[4])->Name(), u"_Toc1");
  const auto paragraph = pdf::BlockAs<pdf::RichParagraphBlock>(blocks[5]);
  ASSERT_NE(paragraph, nullptr);
  ASSERT_EQ(paragraph->Runs().size(), 1u);
  EXPECT_EQ(paragraph->Style()->SpacingBefore(), Pt(3));
}

// A footnote defined through the section's flow, also behind the spacing
// collapse, belongs to the document and adds no block where it is defined.
TEST(NativePdfDocumentFlow, FootnotesAreDefinedOnTheDocument) {
  pdf::PdfDocument document;
  NativeSpacingCollapseFlow flow(
      std::make_shared<NativePdfDocumentFlow>(document, pdf::PdfPageSize(Pt(595), Pt(842))));
  const auto note = flow.DefineFootnote(
      [](pdf::PdfContentBuilder& content) {
        // Although this goes through Document(), the paragraph lands in the note: the note ends up
        // with one block and the document with none.
        content.Document().AddParagraph([](pdf::PdfParagraph& p) { p.AddRun(p.CreateRun(u"note")); });
      },
      nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(&note->Document(), &document);
  EXPECT_EQ(note->Blocks().size(), 1u);
  EXPECT_TRUE(document.Blocks().empty());
}

TEST(NativePdfDocumentFlow, ShapesAndDrawingsAreBlocksOfTheirOwn) {
  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  // The three values after the shape are alignment, spacing before and spacing after. The before
  // is left unset, and 6.00001 is the after.
  flow.Shape(core::drawing::OfficeShape::Rectangle(10, 5), pdf::PdfAlign::Left, std::nullopt, 6.00001,
             nullptr, std::nullopt, std::nullopt);
  flow.Drawing(*Scene(), pdf::PdfAlign::Center, 2.0, 0.0, nullptr, std::nullopt, std::nullopt);
  ASSERT_EQ(document.Blocks().size(), 2u);
  const auto shape = pdf::BlockAs<pdf::ShapeBlock>(document.Blocks()[0]);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Style()->SpacingAfter(), Pt(6.00001));
  EXPECT_NE(pdf::BlockAs<pdf::DrawingBlock>(document.Blocks()[1]), nullptr);
  // A shape the model refuses reaches the caller.
  EXPECT_THROW(flow.Shape(core::drawing::OfficeShape::Rectangle(10, 5), std::nullopt, -1.0, std::nullopt,
                          nullptr, std::nullopt, std::nullopt),
               core::ArgumentError);
}

// The flow does not swallow what the model rejects: a bookmark name of blanks and an infinite
// spacer both throw, and neither leaves a block behind. This differs from the paragraph spacing
// calls, where NaN is dropped silently.
TEST(NativePdfDocumentFlow, ModelErrorsReachTheCaller) {
  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  EXPECT_THROW(flow.Bookmark(u"  "), core::ArgumentError);
  EXPECT_THROW(flow.Spacer(std::numeric_limits<double>::infinity()), core::ArgumentError);
  EXPECT_TRUE(document.Blocks().empty());
}

// One scenario: write makes the calls on the collapsing flow, and expected lists what the flow
// underneath receives, in order.
struct CollapseCase {
  const char* name;
  std::function<void(NativeSpacingCollapseFlow&)> write;
  std::vector<std::string> expected;
};

// The spacing after is passed on unchanged and remembered; the next spacing before is lowered by
// it, down to 0 at least. Together they add up to the larger of the two: after 12 and before 18
// give 12 + 6 = 18.
TEST(NativeSpacingCollapseFlow, GapIsTheLargerOfAfterAndBefore) {
  const CollapseCase cases[] = {
      {"after 12 then before 18 keeps 6",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(18, 0));
       },
       {"Paragraph before 0", "Paragraph before 6"}},
      {"after 12 then before 10 keeps nothing",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // 10 - 12 would be negative, so 0 is written and the gap stays at 12.
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(10, 0));
       },
       {"Paragraph before 0", "Paragraph before 0"}},
      {"a bookmark in between changes nothing",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // A bookmark takes no room on the page, so the remembered 12 survives it and the next
         // paragraph still gets 18 - 12 = 6.
         flow.Bookmark(u"mark");
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(18, 0));
       },
       {"Paragraph before 0", "Bookmark mark", "Paragraph before 6"}},
      {"a block in between clears the remembered spacing",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // The spacer separates the two paragraphs, so the 12 no longer touches the 18, which is
         // written in full. The page break has the same effect on the 9.
         flow.Spacer(2);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(18, 0));
         flow.PageBreak(false);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(9, 0));
       },
       {"Paragraph before 0", "Spacer 2", "Paragraph before 18", "PageBreak", "Paragraph before 9"}},
      {"a paragraph without style neither collapses nor remembers",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // The null style is forwarded as null, recorded as plain "Paragraph". It also wipes the
         // remembered 12, so the 18 after it stays whole.
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, nullptr);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(18, 0));
       },
       {"Paragraph before 0", "Paragraph", "Paragraph before 18"}},
      {"a style without spacing after remembers none",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, std::nullopt));
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(18, 0));
       },
       {"Paragraph before 0", "Paragraph before 18"}},
      {"explicit spacing after 12 swallows a spacing before of 10",
       [](auto& flow) {
         flow.ParagraphSpacingAfter(12);
         // The 12 absorbs the 10 and is still remembered afterwards: the paragraph's 14 becomes 14
         // - 12 = 2, not 14 - 2 = 12.
         flow.ParagraphSpacingBefore(10);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(14, 0));
       },
       {"After 12", "Before 0", "Paragraph before 2"}},
      {"a drawing collapses its spacing before and hands its spacing after on",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // Before: 18 - 12 = 6. The drawing's own after of 4 replaces the remembered 12, so the
         // next paragraph gets 10 - 4 = 6.
         flow.Drawing(*Scene(), std::nullopt, 18.0, 4.0, nullptr, std::nullopt, std::nullopt);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(10, 0));
       },
       {"Paragraph before 0", "Drawing 40 x 20 before 6 after 4", "Paragraph before 6"}},
      {"a shape is forwarded as it is and clears the remembered spacing",
       [](auto& flow) {
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 12));
         // In contrast to a drawing, the 18 is not reduced, and the paragraph that follows keeps
         // its full 10.
         flow.Shape(core::drawing::OfficeShape::Rectangle(10, 5), std::nullopt, 18.0, std::nullopt, nullptr,
                    std::nullopt, std::nullopt);
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(10, 0));
       },
       {"Paragraph before 0", "Shape 10 x 5 before 18 after none", "Paragraph before 10"}},
      {"collapsed values are stored in whole EMU",
       [](auto& flow) {
         // Sets the remembered value directly. 1 point is 12700 EMU; 12700 - 1.27 = 12698.73 is
         // rounded to 12699, and 12699 / 12700 gives 0.999921. Without rounding it would be
         // 0.9999.
         flow.PreviousSpacingAfter = 0.0001;  // 1.27 EMU
         flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(1, 0));
       },
       {"Paragraph before 0.999921"}},
  };
  for (const auto& c : cases) {
    // The recorder is shared with the flow under test, so its calls can be read here after
    // writing. Each case gets a fresh pair, because remembered spacing would otherwise leak into
    // the next one.
    auto recording = std::make_shared<RecordingFlow>();
    NativeSpacingCollapseFlow flow(recording);
    c.write(flow);
    EXPECT_EQ(recording->Calls, c.expected) << c.name;
  }
}

TEST(NativeSpacingCollapseFlow, LeadingSpacerOfARunningStory) {
  auto recording = std::make_shared<RecordingFlow>();
  // The second argument sets LeadingSpacer. The first styled paragraph then has its spacing before
  // written as a spacer of 8 and is itself passed on with 0, so the space is not applied twice.
  // The next paragraph collapses as usual: 6 - 4 = 2.
  NativeSpacingCollapseFlow flow(recording, true);
  flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(8, 4));
  flow.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(6, 0));
  EXPECT_EQ(recording->Calls,
            (std::vector<std::string>{"Spacer 8", "Paragraph before 0", "Paragraph before 2"}));
  // The flag works once; later paragraphs keep their spacing in the style.
  EXPECT_FALSE(flow.LeadingSpacer);

  auto second = std::make_shared<RecordingFlow>();
  NativeSpacingCollapseFlow zero(second, true);
  zero.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, Style(0, 0));
  EXPECT_FALSE(zero.LeadingSpacer) << "a first spacing of 0 just clears the flag";
  // No spacer of 0 is written, which matters because the document flow would turn one into a
  // block.
  EXPECT_EQ(second->Calls, (std::vector<std::string>{"Paragraph before 0"}));

  auto third = std::make_shared<RecordingFlow>();
  NativeSpacingCollapseFlow unstyled(third, true);
  unstyled.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, nullptr);
  EXPECT_TRUE(unstyled.LeadingSpacer) << "a paragraph without style leaves the flag";

  // A missing inner flow is refused on construction, not at the first forwarded call.
  EXPECT_THROW(NativeSpacingCollapseFlow(nullptr), core::ArgumentNullError);
}

}  // namespace
}  // namespace marlune::convert
