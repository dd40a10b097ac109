/*
 * Tests headers and footers through whole layouts. Running content is a function called with a
 * page's context; the height of what it returns moves the body frame, which can change the page
 * count that the context reports. LayoutBlocks therefore repeats the layout until the numbers
 * settle, within five passes. The tests record the contexts to count passes, read margins from the
 * resulting pages to see the frame, and search saved files for what was painted. Some need qpdf or
 * pdftotext and skip that part when the tool is absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../writer/WriterTestPages.h"
#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

// Letter with 72 pt margins.
PdfCreateOptionsPtr Letter() {
  auto options = std::make_shared<PdfCreateOptions>();
  const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
  // One inch on all sides leaves a body frame of 792 - 72 - 72 = 648 pt in height, the base for
  // the numbers in the tests below.
  options->SetMargins(PdfPageMargins(inch, inch, inch, inch));
  return options;
}

using Contexts = std::shared_ptr<std::vector<PdfRunningContentContext>>;

PdfBlockList Spacers(double height) {
  return {std::make_shared<SpacerBlock>(height)};
}

// Running content of one spacer of the height, recording every context it
// is materialised for.
PdfRunningContentPtr Content(double height, double distance, double gap, Contexts seen = nullptr,
                             bool composed = true) {
  return std::make_shared<PdfRunningContent>(
      [height, seen](const PdfRunningContentContext& page) {
        // Contexts are added in call order, so the contexts of a second pass follow those of the
        // first. The list is shared and captured by value because this function is kept after
        // Content returns.
        if (seen) seen->push_back(page);
        return Spacers(height);
      },
      distance, gap, composed);
}

PdfWriter::LayoutResult Lay(const PdfBlockList& blocks, const PdfCreateOptionsPtr& options) {
  return LayoutBlocks(blocks, options, {});
}

PdfBlockList Pages(int count) {
  PdfBlockList blocks;
  for (int i = 0; i < count; ++i) {
    // Breaks stand only between the spacers, so the number of pages is the count, with no empty
    // page at either end.
    if (i > 0) blocks.push_back(std::make_shared<PageBreakBlock>(true));
    blocks.push_back(std::make_shared<SpacerBlock>(10));
  }
  return blocks;
}

double Top(const PdfWriter::Page& page) {
  return page.Options->MarginTop().ToPoints();
}
double Bottom(const PdfWriter::Page& page) {
  return page.Options->MarginBottom().ToPoints();
}

std::string Text(const core::MemoryStream& stream) {
  // The bytes are copied into a string, so the result stays valid after the stream is gone.
  const auto bytes = stream.Bytes();
  return {bytes.begin(), bytes.end()};
}

// A document whose pages each show "Sayfa X / Y" in a footer 36 pt above
// the page's bottom edge.
std::string SaveNumberedDocument(int pages, Contexts seen) {
  auto options = Letter();
  // Uncompressed streams let the tests find content operators as plain text in the saved file.
  options->SetCompressContentStreams(false);
  PdfDocument document(options);
  document.AddComposedPage([&](PdfPageBuilder& page) {
    page.Footer([&](PdfFooterBuilder& footer) {
      footer.SetContent(
          [seen](const PdfRunningContentContext& context) {
            // Recorded when the footer is materialised, so the number of entries is pages times
            // passes.
            seen->push_back(context);
            // The page number is right from the first pass; the document's page count is not known
            // until a pass has finished, so this text is what can force another one.
            const std::u16string text = u"Sayfa " + context.FormatPageNumber(context.PageNumber) + u" / " +
                                        context.FormatPageNumber(context.DocumentPages);
            // The text is made now and copied into the returned function, which therefore does not
            // depend on the context reference when it runs.
            return std::function<void(PdfContentBuilder&)>([text](PdfContentBuilder& content) {
              content.Document().AddParagraph(
                  [&](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); });
            });
          },
          36, 0);
    });
    page.Content([&](PdfContentBuilder& content) {
      for (int i = 0; i < pages; ++i) {
        if (i > 0) content.Document().AddBlock(std::make_shared<PageBreakBlock>(true));
        // One character is added to '1', so this gives a digit for up to nine pages.
        const std::u16string body = u"Body " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        content.Document().AddParagraph([&](PdfParagraph& p) { p.AddRun(p.CreateRun(body)); });
      }
    });
  });
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep()).RequireSuccess();
  return Text(stream);
}

TEST(RunningContentLayout, PageNumbersSettleOnTheSecondPass) {
  auto seen = std::make_shared<std::vector<PdfRunningContentContext>>();
  const std::string file = SaveNumberedDocument(3, seen);
  // Three pages in two passes give six contexts: entries 0 to 2 belong to the first pass and 3 to
  // 5 to the second. Entries 1 and 4 are thus the same page 2, seen before and after the totals
  // are known.
  ASSERT_EQ(seen->size(), 6u);
  const PdfRunningContentContext& first = (*seen)[1];
  EXPECT_EQ(first.PageNumber, 2);
  // In the first pass, the total and section counts reach only as far as the page being laid out,
  // and DocumentPages is still 1.
  EXPECT_EQ(first.TotalPages, 2);
  EXPECT_EQ(first.PhysicalPageNumber, 2);
  EXPECT_EQ(first.DocumentPages, 1);
  EXPECT_EQ(first.VariantPageNumber, 2);
  EXPECT_EQ(first.SectionPages, 2);
  const PdfRunningContentContext& second = (*seen)[4];
  EXPECT_EQ(second.TotalPages, 3);
  EXPECT_EQ(second.DocumentPages, 3);
  EXPECT_EQ(second.SectionPages, 3);

  // The footer is a pagination artifact clipped to the page.
  EXPECT_NE(file.find("q\n0 0 612 792 re W n\n/Artifact << /Type /Pagination /Subtype /Footer >> BDC\n"),
            std::string::npos);
  // The artifact closes before the graphics state is restored, the reverse of the order in which
  // they were opened, so the clip does not reach content painted later.
  EXPECT_NE(file.find("EMC\nQ\n"), std::string::npos);

  // The checks above have run by now, so a skip leaves out only the check by outside tools.
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-running-footer.pdf");
  EXPECT_EQ(writertest::RunTool("qpdf --check " + path.string()).Status, 0);
  const writertest::ToolRun text = writertest::RunTool("pdftotext -layout " + path.string() + " -");
  // The file is removed once both tools have read it and before the text is compared, so a
  // mismatch leaves nothing behind.
  std::filesystem::remove(path);
  for (const char* expected : {"Sayfa 1 / 3", "Sayfa 2 / 3", "Sayfa 3 / 3"})
    EXPECT_NE(text.Output.find(expected), std::string::npos) << expected << "\n" << text.Output;
}

// The first pass is rejected from its second page on and paints no body
// text there; the accepted pass must still paint every page.
TEST(RunningContentLayout, TheAcceptedPassPaintsWhatARejectedPassSkipped) {
  auto seen = std::make_shared<std::vector<PdfRunningContentContext>>();
  const std::string file = SaveNumberedDocument(4, seen);
  // Four pages twice over: exactly one pass was rejected before the accepted one.
  ASSERT_EQ(seen->size(), 8u);
  if (!writertest::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const auto path = writertest::SaveTemporary(file, "marlune-running-skipped.pdf");
  const writertest::ToolRun text = writertest::RunTool("pdftotext -layout " + path.string() + " -");
  std::filesystem::remove(path);
  for (const char* expected : {"Body 1", "Body 2", "Body 3", "Body 4", "Sayfa 4 / 4"})
    EXPECT_NE(text.Output.find(expected), std::string::npos) << expected << "\n" << text.Output;
}

TEST(RunningContentLayout, AOnePageDocumentTakesOnePass) {
  auto seen = std::make_shared<std::vector<PdfRunningContentContext>>();
  SaveNumberedDocument(1, seen);
  // With a single page, the initial count of 1 is already right, so the footer is asked for once
  // and no pass is repeated.
  EXPECT_EQ(seen->size(), 1u);
}

TEST(RunningContentLayout, AFooterThatKeepsChangingThePageCountDoesNotSettle) {
  auto options = Letter();
  // The two footer heights work against each other. Below 3 pages the footer takes 36 + 300 = 336
  // pt and leaves 792 - 72 - 336 = 384, so 1000 pt of body need 3 pages. At 3 pages it shrinks to
  // fit the margin, the frame is 648 again and 2 pages are enough, which brings the tall footer
  // back.
  options->SetRunningContent(
      std::make_shared<PdfRunningContent>(
          [](const PdfRunningContentContext& page) { return Spacers(page.DocumentPages < 3 ? 300 : 10); }, 36,
          0, true),
      false, PdfRunningContentVariant::Default);
  try {
    Lay(Spacers(1000), options);
    FAIL() << "the layout settled";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Running PDF content did not stabilize within five layout passes.");
  }
}

TEST(RunningContentLayout, TheBodyFrameLiesBetweenHeaderAndFooter) {
  struct Case {
    const char* Name;
    double Height, Distance, Gap;
    bool Reserve;
    double Top;
  };
  // The expected edge is the larger of the margin and distance + height + gap. 36 + 43.2 = 79.2
  // moves it, while 36 + 20 + 16 = 72 just reaches the margin. Empty content counts for nothing
  // unless its distance is reserved, and then 36 + 0 + 50 = 86.
  const std::vector<Case> cases = {
      {"three lines lower the body", 43.2, 36, 0, false, 79.2},
      {"within the margin", 20, 36, 16, false, 72},
      {"empty", 0, 36, 50, false, 72},
      {"empty with reserved distance", 0, 36, 50, true, 86},
  };
  for (const Case& c : cases) {
    // A footer must push the bottom edge up by the same amounts as a header pushes the top edge
    // down.
    for (const bool header : {true, false}) {
      auto options = Letter();
      options->SetRunningContent(Content(c.Height, c.Distance, c.Gap), header,
                                 PdfRunningContentVariant::Default);
      if (c.Reserve) options->ReserveEmptyRunningContentDistance(header, PdfRunningContentVariant::Default);
      const PdfWriter::LayoutResult result = Lay(Pages(1), options);
      // An ASSERT, because the page is indexed right after it.
      ASSERT_EQ(result.Pages.size(), 1u) << c.Name;
      EXPECT_NEAR(header ? Top(result.Pages[0]) : Bottom(result.Pages[0]), c.Top, 1e-6) << c.Name;
      // The opposite edge must stay at its plain margin.
      EXPECT_NEAR(header ? Bottom(result.Pages[0]) : Top(result.Pages[0]), 72, 1e-6) << c.Name;
    }
  }
}

TEST(RunningContentLayout, VariantsFollowTheVariantPageNumber) {
  auto first = std::make_shared<std::vector<PdfRunningContentContext>>();
  auto even = std::make_shared<std::vector<PdfRunningContentContext>>();
  auto other = std::make_shared<std::vector<PdfRunningContentContext>>();
  auto options = Letter();
  // The last argument marks the content as not composed. The sizes checked below are exact, so
  // they show that each of the four pages asked for its header once and that just one variant was
  // asked.
  options->SetRunningContent(Content(10, 36, 0, other, false), true, PdfRunningContentVariant::Default);
  options->SetRunningContent(Content(10, 36, 0, first, false), true, PdfRunningContentVariant::FirstPage);
  options->SetRunningContent(Content(10, 36, 0, even, false), true, PdfRunningContentVariant::EvenPages);
  Lay(Pages(4), options);
  // Page 1 takes the first-page variant, pages 2 and 4 the even one, and page 3, which matches
  // neither, the default.
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ((*first)[0].PhysicalPageNumber, 1);
  ASSERT_EQ(even->size(), 2u);
  EXPECT_EQ((*even)[0].PhysicalPageNumber, 2);
  EXPECT_EQ((*even)[1].PhysicalPageNumber, 4);
  ASSERT_EQ(other->size(), 1u);
  EXPECT_EQ((*other)[0].PhysicalPageNumber, 3);

  // By visible parity, a group numbered from 6 takes the even variant on
  // its first page, unless it has a first-page variant.
  for (const bool withFirst : {false, true}) {
    auto evenSeen = std::make_shared<std::vector<PdfRunningContentContext>>();
    auto numbered = Letter();
    // The first page shows number 6, so its visible number is even while its physical number 1 is
    // odd; only the parity flag makes the even variant apply.
    numbered->SetPageNumberStart(6);
    numbered->VariantByPageNumberParity = true;
    numbered->SetRunningContent(Content(10, 36, 0, nullptr, false), true, PdfRunningContentVariant::Default);
    numbered->SetRunningContent(Content(10, 36, 0, evenSeen, false), true,
                                PdfRunningContentVariant::EvenPages);
    if (withFirst)
      numbered->SetRunningContent(Content(10, 36, 0, nullptr, false), true,
                                  PdfRunningContentVariant::FirstPage);
    Lay(Pages(1), numbered);
    // A first-page variant outranks parity, so the even content is then never materialised.
    EXPECT_EQ(evenSeen->size(), withFirst ? 0u : 1u) << withFirst;
  }
}

// Runs a layout that has to fail with the given type and exact message. The handler for Error
// stands first because handlers are tried in order, and one for std::exception ahead of it would
// also take the expected error. Any other standard exception is reported with its text, so a wrong
// error type is not mistaken for a missing error.
template <typename Error>
void ExpectLayoutError(const PdfCreateOptionsPtr& options, const PdfBlockList& blocks,
                       const std::string& message) {
  try {
    Lay(blocks, options);
    ADD_FAILURE() << "no error: " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), message);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "other error: " << error.what() << " for " << message;
  }
}

PdfRunningContentPtr Materializing(PdfBlockList blocks, double distance) {
  return std::make_shared<PdfRunningContent>([blocks](const PdfRunningContentContext&) { return blocks; },
                                             distance, 0, true);
}

TEST(RunningContentLayout, ContentThatCannotBePlacedFailsOrFallsBack) {
  const PdfBlockList withBreak = {std::make_shared<SpacerBlock>(10), std::make_shared<PageBreakBlock>(true)};
  struct Case {
    const char* Name;
    PdfRunningContentPtr Header;
    std::string Message;
  };
  // 800 pt are more than the 792 pt page at any distance. In the second case the height of 10 is
  // harmless, but a distance of 792 puts the start on the opposite edge.
  const std::vector<Case> cases = {
      {"taller than the page", Content(800, 36, 0), "Running PDF content exceeds the physical page height."},
      {"outside the page", Content(10, 792, 0), "Running PDF content starts outside the page."},
      {"with a page break", Materializing(withBreak, 36),
       "Running PDF content must contain bounded, measurable flow; page breaks, deferred flow and page "
       "canvases "
       "are unsupported."},
  };
  for (const Case& c : cases) {
    auto options = Letter();
    options->SetRunningContent(c.Header, true, PdfRunningContentVariant::Default);
    // The error type is a template argument and must be fixed at compile time, hence a branch
    // instead of a field in the case. The name is compared as a std::string because comparing two
    // char pointers would compare addresses.
    if (c.Name == std::string("with a page break")) {
      ExpectLayoutError<core::NotSupportedError>(options, Pages(1), c.Message);
    } else {
      ExpectLayoutError<core::InvalidOperationError>(options, Pages(1), c.Message);
    }
    // With a text fallback the header is dropped on the page instead.
    options->AllowRunningContentTextFallback(true);
    // The same options that have just failed are laid out again; only the fallback differs.
    const PdfWriter::LayoutResult result = Lay(Pages(1), options);
    ASSERT_EQ(result.Pages.size(), 1u) << c.Name;
    EXPECT_EQ(Top(result.Pages[0]), 72) << c.Name;
    // The header is gone from the page's own options but still set in the caller's, so dropping it
    // does not alter the shared object.
    EXPECT_FALSE(result.Pages[0].Options->RunningContent(true, PdfRunningContentVariant::Default)) << c.Name;
    EXPECT_TRUE(options->RunningContent(true, PdfRunningContentVariant::Default)) << c.Name;
  }

  auto squeezed = Letter();
  // Both fit the page on their own, but 400 + 392 = 792 leaves a frame of exactly 0 pt, and zero
  // does not count as positive.
  squeezed->SetRunningContent(Content(400, 0, 0), true, PdfRunningContentVariant::Default);
  squeezed->SetRunningContent(Content(392, 0, 0), false, PdfRunningContentVariant::Default);
  ExpectLayoutError<core::InvalidOperationError>(
      squeezed, Pages(1), "Running PDF content must leave a positive body content frame.");

  auto none = Letter();
  // A missing list is an error, unlike content of zero height, which the frame test accepts as
  // empty.
  none->SetRunningContent(
      std::make_shared<PdfRunningContent>(
          [](const PdfRunningContentContext&) -> std::optional<PdfBlockList> { return std::nullopt; }, 36, 0,
          true),
      false, PdfRunningContentVariant::Default);
  ExpectLayoutError<core::InvalidOperationError>(none, Pages(1),
                                                 "Running PDF content materialization returned null.");

  // Here the content comes through the page builder, whose factory returns an empty function. That
  // is reported with a message of its own, not the one for a missing block list.
  PdfDocument document;
  document.AddComposedPage([](PdfPageBuilder& page) {
    page.Header([](PdfHeaderBuilder& header) {
      header.SetContent(
          [](const PdfRunningContentContext&) { return std::function<void(PdfContentBuilder&)>(); }, 36, 0);
    });
    page.Content(
        [](PdfContentBuilder& content) { content.Document().AddBlock(std::make_shared<SpacerBlock>(1)); });
  });
  ExpectLayoutError<core::InvalidOperationError>(document.Options(), document.Blocks(),
                                                 "Running PDF content factory returned null.");
}

TEST(RunningContentLayout, PagesWithEqualExclusionsShareTheirFrameOptions) {
  auto options = Letter();
  options->SetRunningContent(Content(200, 36, 0), true, PdfRunningContentVariant::Default);
  const PdfWriter::LayoutResult kept = Lay(Pages(2), options);
  ASSERT_EQ(kept.Pages.size(), 2u);
  // 36 + 200 = 236. Both pages have this same frame, and the comparison below is by pointer, so
  // they hold one options object instead of equal copies.
  EXPECT_NEAR(Top(kept.Pages[0]), 236, 1e-6);
  EXPECT_EQ(kept.Pages[0].Options, kept.Pages[1].Options);

  // A page that dropped its header has options of its own.
  auto tall = Letter();
  tall->SetRunningContent(Content(800, 36, 0), true, PdfRunningContentVariant::Default);
  tall->AllowRunningContentTextFallback(true);
  // The footer needs only 36 + 10 = 46 pt and stays within the margin, so it does not change the
  // frame.
  tall->SetRunningContent(Content(10, 36, 0), false, PdfRunningContentVariant::Default);
  const PdfWriter::LayoutResult dropped = Lay(Pages(2), tall);
  ASSERT_EQ(dropped.Pages.size(), 2u);
  EXPECT_NE(dropped.Pages[0].Options, dropped.Pages[1].Options);
}

TEST(RunningContentLayout, AFallbackHeaderGivesWayToFirstContentThatFitsOnlyWithoutIt) {
  // The two heights lie on either side of the 384 pt left by 792 - 336 - 72: at 500 the header is
  // dropped, and at 300 it stays and the body starts at 36 + 300 = 336.
  for (const double first : {500.0, 300.0}) {
    auto options = Letter();
    options->SetRunningContent(Content(300, 36, 0), true, PdfRunningContentVariant::Default);
    options->AllowRunningContentTextFallback(true);
    options->SetRunningContent(Content(10, 36, 0), false, PdfRunningContentVariant::Default);
    const PdfWriter::LayoutResult result = Lay(Spacers(first), options);
    ASSERT_EQ(result.Pages.size(), 1u) << first;
    // 500 pt fit between the plain margins (648 pt) but not under the
    // header (384 pt): the header gives way on this page only.
    EXPECT_NEAR(Top(result.Pages[0]), first > 384 ? 72 : 336, 1e-6) << first;
    EXPECT_EQ(
        static_cast<bool>(result.Pages[0].Options->RunningContent(true, PdfRunningContentVariant::Default)),
        first <= 384)
        << first;
    // The page gives up its header in options of its own; the caller's options keep it.
    EXPECT_TRUE(options->RunningContent(true, PdfRunningContentVariant::Default));
  }
}

TEST(RunningContentLayout, AHeaderLogoOnEveryPageIsOneImageObject) {
  auto options = Letter();
  options->SetCompressContentStreams(false);
  testsupport::images::PngSpec spec;
  // Nine samples, three for each of the 3 x 1 pixels.
  spec.Width = 3;
  spec.Height = 1;
  spec.Samples = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  const testsupport::images::Bytes logo = testsupport::images::Png(spec);
  PdfDocument document(options);
  document.AddComposedPage([&](PdfPageBuilder& page) {
    page.Header([&](PdfHeaderBuilder& header) {
      header.SetContent(
          [logo](const PdfRunningContentContext&) {
            return std::function<void(PdfContentBuilder&)>([logo](PdfContentBuilder& content) {
              // Fresh bytes on every page: the store finds them equal.
              content.Document().AddImage(core::images::MakeImageBytes(logo),
                                          core::OfficeLength::FromPoints(60),
                                          core::OfficeLength::FromPoints(20));
            });
          },
          36, 0);
    });
    page.Content([](PdfContentBuilder& content) {
      for (int i = 0; i < 3; ++i) {
        if (i > 0) content.Document().AddBlock(std::make_shared<PageBreakBlock>(true));
        content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Body")); });
      }
    });
  });
  const PdfWriter::LayoutResult layout = Lay(document.Blocks(), document.Options());
  ASSERT_EQ(layout.Pages.size(), 3u);
  for (const PdfWriter::Page& page : layout.Pages) {
    ASSERT_EQ(page.Images.size(), 1u);
    // This compares identity: the pages were given separate copies of the bytes and end up holding
    // one array.
    EXPECT_EQ(page.Images[0].Data, layout.Pages[0].Images[0].Data);
  }
  // Disposed only after the last look at the pages. The save below is given the document alone and
  // does not use this layout.
  layout.ContentStore->Dispose();

  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep()).RequireSuccess();
  const std::string file = Text(stream);
  const std::string image = "/Subtype /Image";
  // The first and last match are at the same place only if there is a single image. The ASSERT is
  // needed because both searches also agree when nothing is found.
  ASSERT_NE(file.find(image), std::string::npos);
  EXPECT_EQ(file.find(image), file.rfind(image));
}

TEST(RunningContentLayout, AKeptParagraphWaitsForAPageWithASmallerHeader) {
  auto options = Letter();
  // On the first page, the header ends at 36 + 500 = 536 and leaves 792 - 536 - 72 = 184 pt. On
  // later pages, 36 + 10 = 46 lies within the margin and leaves the full 648.
  options->SetRunningContent(Content(500, 36, 0, nullptr, false), true, PdfRunningContentVariant::FirstPage);
  options->SetRunningContent(Content(10, 36, 0, nullptr, false), true, PdfRunningContentVariant::Default);
  PdfDocument document(options);
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetKeepTogether(true);
  std::u16string text;
  // The text has to be longer than the first frame and shorter than the second; otherwise there
  // would be nothing to wait for or no page that could hold it.
  for (int i = 0; i < 400; ++i) text += u"word ";
  document.AddParagraph([&](PdfParagraph& p) { p.AddRun(p.CreateRun(text)); }, style);
  const PdfWriter::LayoutResult layout = Lay(document.Blocks(), document.Options());
  // Keeping together moves the whole paragraph on instead of splitting it or failing, so the first
  // page stays in the result with its tall header and the second takes the text.
  ASSERT_EQ(layout.Pages.size(), 2u);
  EXPECT_NEAR(Top(layout.Pages[0]), 536, 1e-6);
  EXPECT_NEAR(Top(layout.Pages[1]), 72, 1e-6);
  layout.ContentStore->Dispose();
}

}  // namespace
}  // namespace marlune::pdf
