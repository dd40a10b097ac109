/*
 * Checks what the export does with tracked insertions and deletions: one warning when the final
 * view flattens them, and restyled copies of runs when the markup view shows them. Warnings gather
 * in the options object that the caller passes in, so the first test calls the reporter twice on
 * one object and depends on that order. The second test tells a copy from the original by
 * comparing node handles.
 */
#include <gtest/gtest.h>

#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;

TEST(NativeTrackedChanges, TheFinalViewReportsFlattenedRevisionsOnce) {
  auto document = LoadWithStyles("",
                                 "<w:p><w:ins w:id=\"1\"><w:r><w:t>a</w:t></w:r></w:ins><w:ins "
                                 "w:id=\"2\"><w:r><w:t>b</w:t></w:r></w:ins>"
                                 "<w:del w:id=\"3\"><w:r><w:delText>c</w:delText></w:r></w:del></w:p>");
  WordPdfExportOptions options;
  // The options still hold their default view here, so this call must add nothing; otherwise the
  // count of one further down would be off.
  ReportNativeTrackedChanges(*document, options);
  EXPECT_TRUE(options.ExportWarnings.empty()) << "the markup view shows the revisions";
  options.TrackedChanges = WordPdfTrackedChangeView::Final;
  ReportNativeTrackedChanges(*document, options);
  // Three revisions give one warning, with the counts inside its message. The check is an ASSERT
  // because the lines below index element 0.
  ASSERT_EQ(options.ExportWarnings.size(), 1u);
  EXPECT_EQ(options.ExportWarnings[0].Code(), "tracked-revisions-projected");
  EXPECT_EQ(options.ExportWarnings[0].Source(), "tracked changes");
  EXPECT_EQ(
      options.ExportWarnings[0].Message(),
      "Tracked changes (2 insertion(s) and 1 deletion(s)) are shown as the final document: insertions are "
      "current text and deleted text is omitted. Set TrackedChanges to Markup to show the revisions.");

  auto plain = LoadWithStyles("", "<w:p><w:r><w:t>a</w:t></w:r></w:p>");
  WordPdfExportOptions final;
  final.TrackedChanges = WordPdfTrackedChangeView::Final;
  ReportNativeTrackedChanges(*plain, final);
  EXPECT_TRUE(final.ExportWarnings.empty());
}

TEST(NativeTrackedChanges, MarkupCopiesLeaveTheDocumentAlone) {
  auto document =
      LoadWithStyles("",
                     "<w:p><w:del w:id=\"1\"><w:ins w:id=\"2\"><w:r><w:rPr><w:u w:val=\"double\"/><w:color "
                     "w:val=\"00FF00\"/>"
                     "</w:rPr><w:delText>x</w:delText></w:r></w:ins></w:del><w:r><w:t>y</w:t></w:r></w:p>");
  const pugi::xml_node paragraph = document->Sections()[0]->ParagraphElements().front();
  // Steps down through w:del and w:ins to the w:r, so the run has both a deleting and an inserting
  // ancestor.
  const pugi::xml_node run = paragraph.first_child().first_child().first_child();
  const pugi::xml_node marked = ApplyNativeTrackedChangeMarkup(*document, run);
  // pugi nodes compare by identity, so being unequal means the marked run is another node, not the
  // source edited in place.
  ASSERT_NE(marked, run);
  // Deleted wins over inserted: struck, revision colour, the text visible.
  EXPECT_STREQ(marked.child("w:rPr").child("w:color").attribute("w:val").value(), "C00000");
  EXPECT_TRUE(marked.child("w:rPr").child("w:strike"));
  EXPECT_STREQ(marked.child("w:t").text().get(), "x");
  EXPECT_FALSE(marked.child("w:delText"));
  EXPECT_TRUE(run.child("w:delText")) << "the document keeps its deletion";
  const pugi::xml_node plainRun = paragraph.last_child();
  // A run outside any revision comes back as the very same node, without a copy.
  EXPECT_EQ(ApplyNativeTrackedChangeMarkup(*document, plainRun), plainRun);
  EXPECT_EQ(GetNativeVisibleRevisionContainer(plainRun), pugi::xml_node());
}

}  // namespace
}  // namespace marlune::convert
