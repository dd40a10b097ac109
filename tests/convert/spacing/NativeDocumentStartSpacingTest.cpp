/*
 * Checks that the space before the first paragraph of a document is written as a spacer, and only
 * there. The paragraph is passed to RenderNativeDocumentStartSpacing with a flow that records
 * spacers and fails the test on any other write. One flow goes through all the calls, so its list
 * shows at the end which of them wrote something. Sizes that are zero or negative write nothing,
 * and sizes out of range throw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "convert/document/INativePdfFlow.h"
#include "convert/spacing/NativeDocumentStartSpacing.h"
#include "core/Errors.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

// Keeps the spacers; the document start writes nothing else.
class SpacerFlow final : public INativePdfFlow {
 public:
  void ContinuedFlow(const ContentCompose&, const ContentCompose&, const ContentCompose&,
                     const ContentCompose&, bool, bool) override {
    // ADD_FAILURE marks the test as failed but lets it run on. FAIL would not do throughout this
    // class, because it returns without a value and so does not compile in a function that has to
    // return one.
    ADD_FAILURE();
  }
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(const ContentCompose&,
                                                                   const pdf::PdfFootnoteOptions*) override {
    ADD_FAILURE();
    // Execution goes on after the failure, so a value is still needed.
    return nullptr;
  }
  // The three queries answer with neutral values and do not fail, since asking the flow something
  // writes nothing.
  bool SupportsPositionedTables() const override { return false; }
  pdf::PdfPageSize PageSize() const override { return {}; }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return std::nullopt; }
  void PageBreak(bool) override { ADD_FAILURE(); }
  void ColumnBreak() override { ADD_FAILURE(); }
  // Heights are kept as they come, without rounding or merging, so the test can compare them
  // exactly.
  void Spacer(double height) override { spacers.push_back(height); }
  void ParagraphSpacingBefore(double) override { ADD_FAILURE(); }
  void ParagraphSpacingAfter(double) override { ADD_FAILURE(); }
  void Bookmark(const std::u16string&) override { ADD_FAILURE(); }
  void TableOfContents(const pdf::PdfTableOfContentsOptions&) override { ADD_FAILURE(); }
  void HR(const pdf::PdfHorizontalRuleStylePtr&, std::optional<double>, std::optional<core::OfficeColor>,
          std::optional<double>, std::optional<double>) override {
    ADD_FAILURE();
  }
  void Panel(const ContentCompose&, const pdf::PdfPanelStylePtr&) override { ADD_FAILURE(); }
  void PanelParagraph(const ParagraphBuild&, const pdf::PdfPanelStylePtr&, pdf::PdfAlign,
                      const std::optional<core::OfficeColor>&, const pdf::PdfParagraphStylePtr&) override {
    ADD_FAILURE();
  }
  void Paragraph(const ParagraphBuild&, pdf::PdfAlign, const std::optional<core::OfficeColor>&,
                 const pdf::PdfParagraphStylePtr&) override {
    ADD_FAILURE();
  }
  void Heading(int, const std::u16string&, const ParagraphBuild&, pdf::PdfAlign,
               const std::optional<core::OfficeColor>&, const pdf::PdfHeadingStylePtr&) override {
    ADD_FAILURE();
  }
  void Shape(const core::drawing::OfficeShape&, std::optional<pdf::PdfAlign>, std::optional<double>,
             std::optional<double>, const pdf::PdfDrawingStylePtr&, std::optional<std::u16string>,
             std::optional<std::u16string>) override {
    ADD_FAILURE();
  }
  void Drawing(const core::drawing::OfficeDrawing&, std::optional<pdf::PdfAlign>, std::optional<double>,
               std::optional<double>, const pdf::PdfDrawingStylePtr&, std::optional<std::u16string>,
               std::optional<std::u16string>) override {
    ADD_FAILURE();
  }
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>&) override { ADD_FAILURE(); }
  void Image(const pdf::PreparedImage&, double, double, std::optional<pdf::PdfAlign>,
             const pdf::PdfImageStylePtr&) override {
    ADD_FAILURE();
  }
  void Table(const std::shared_ptr<pdf::TableBlock>&) override { ADD_FAILURE(); }
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>*, pdf::PdfAlign,
                    const std::optional<core::OfficeColor>&, std::int32_t,
                    const pdf::PdfListStylePtr&) override {
    ADD_FAILURE();
  }
  void RichBullets(const std::vector<pdf::PdfListItemPtr>*, pdf::PdfAlign,
                   const std::optional<core::OfficeColor>&, const pdf::PdfListStylePtr&) override {
    ADD_FAILURE();
  }
  void TextField(const std::u16string&, double, double, const std::optional<std::u16string>&, pdf::PdfAlign,
                 double, double, double, const pdf::PdfFormFieldStylePtr&) override {
    ADD_FAILURE();
  }
  void ChoiceField(const std::u16string&, const std::vector<std::u16string>&,
                   const std::optional<std::u16string>&, double, double, pdf::PdfAlign, double, double,
                   double, bool, const pdf::PdfFormFieldStylePtr&) override {
    ADD_FAILURE();
  }
  void CheckBox(const std::u16string&, bool, double, pdf::PdfAlign, double, double, const std::u16string&,
                const pdf::PdfFormFieldStylePtr&) override {
    ADD_FAILURE();
  }

  // In the order of the calls; it is never cleared.
  std::vector<double> spacers;
};

TEST(NativeDocumentStartSpacing, OnlyTheFirstBodyParagraphGetsASpacer) {
  // The first w:p may sit inside a table.
  auto document = word::fixture::LoadBody("<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
  const pugi::xml_node body = document->BodyRoot();
  // The two paragraphs are equally empty, so only their place in the document can tell them apart.
  const word::WordParagraph first(*document, body.child("w:tbl").child("w:tr").child("w:tc").child("w:p"));
  // child looks at direct children only and so passes over the paragraph in the cell. This one is
  // the first directly in the body but the second in document order.
  const word::WordParagraph second(*document, body.child("w:p"));

  SpacerFlow flow;
  // 12 is a size that is accepted below, so the refusal here can come only from the place of the
  // paragraph.
  EXPECT_FALSE(RenderNativeDocumentStartSpacing(flow, second, 12));
  // Zero and negative sizes are an ordinary "nothing to do": the result is false, with no
  // exception.
  EXPECT_FALSE(RenderNativeDocumentStartSpacing(flow, first, 0));
  EXPECT_FALSE(RenderNativeDocumentStartSpacing(flow, first, -3));
  // The same paragraph gets a spacer in both calls, so nothing remembers that the start was
  // already written; calling it once is up to the caller.
  EXPECT_TRUE(RenderNativeDocumentStartSpacing(flow, first, 12));
  // The upper limit itself is still allowed; 1'000'001 below is not.
  EXPECT_TRUE(RenderNativeDocumentStartSpacing(flow, first, 1'000'000));
  EXPECT_EQ(flow.spacers, (std::vector<double>{12, 1'000'000}));

  // NaN needs a case of its own because every ordered comparison with it is false: a bare "greater
  // than the limit" test would let it through, and so would a test for zero or less.
  for (const double points :
       {1'000'001.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    try {
      RenderNativeDocumentStartSpacing(flow, first, points);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << points;
    } catch (const core::InvalidDataError& error) {
      EXPECT_STREQ(error.what(), "Initial paragraph spacing exceeds the supported PDF layout range.");
    }
  }
  // Still the two from above: a size out of range is refused before anything reaches the flow.
  EXPECT_EQ(flow.spacers.size(), 2u);
}

}  // namespace
}  // namespace marlune::convert
