/*
 * Drives PdfWriter from a layout to finished bytes and checks the file's text, the outcome figures
 * and the errors. Most tests start from ThreePages, a prepared layout with outlines, links and
 * named destinations, and change one option or one value before writing. Others wrap a layout step
 * in a lambda to watch it run or to add pictures and forms to its result. Exact object numbers and
 * stream lengths are compared, so a change in the order in which the writer allots objects shows
 * up here. Refused input is expected to leave the stream empty, except for the output limit, which
 * may strike midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "WriterTestPages.h"
#include "core/Errors.h"
#include "pdf/model/saving/PdfSaveResult.h"
#include "pdf/writer/PdfOutputLimitError.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryFolderOverride.h"

namespace marlune::pdf {
namespace writer_driver_test {
namespace {

using writertest::PreparedPages;

// The prepared pages are written in WinAnsi codes of the standard fonts, so
// no installed family may stand in for them.
std::shared_ptr<PdfCreateOptions> DefaultOptions() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  return options;
}

PdfWriter::OutlineEntry Entry(std::u16string title, std::int32_t level, double y) {
  PdfWriter::OutlineEntry entry;
  entry.Title = std::move(title);
  entry.Level = level;
  entry.X = 72;
  entry.Y = y;
  return entry;
}

// Builds a fresh value on each call, so a test can alter its copy without touching another.
// Outlines, links and destinations are held per page, in the same order as the contents.
PreparedPages ThreePages() {
  PreparedPages prepared;
  prepared.Contents = {writertest::TextPageContent({u"Invoice 1", u"Total: 100,00 \u20AC"}),
                       writertest::TextPageContent({u"Second page"}),
                       writertest::TextPageContent({u"Third page"})};
  // The levels run across page breaks: "Totals" on the second page is level 2 and so follows
  // "Lines" under "Invoice", and the third page opens a new level 1 entry. Its first letter lies
  // outside Latin-1, which forces the UTF-16 form of a title.
  prepared.Outlines = {{Entry(u"Invoice", 1, 720), Entry(u"Lines", 2, 700)},
                       {Entry(u"Totals", 2, 720)},
                       {Entry(u"\u015Eablon", 1, 720)}};
  PdfWriter::LinkAnnotation web;
  // The space in this URI is deliberate input: the written action has to carry it as %20.
  web.X1 = 72, web.Y1 = 700, web.X2 = 144.5, web.Y2 = 712, web.Uri = u"https://example.com/a b";
  PdfWriter::LinkAnnotation jump;
  jump.X1 = 72, jump.Y1 = 680, jump.X2 = 144, jump.Y2 = 692, jump.DestinationName = u"totals";
  prepared.Links = {{web, jump}};
  // The jump on the first page points forward to "totals" on the third. The names are listed out
  // of order, so the sorted name tree checked further down cannot come from the input order.
  prepared.Destinations = {{}, {}, {{u"totals", 72, 700.25}, {u"b", 72, 600}, {u"ab", 72, 500}}};
  return prepared;
}

TEST(WriterDriver, OneEmptyPageHasTheFixedObjectOrder) {
  PdfDocument document(DefaultOptions());
  PreparedPages prepared;
  // An empty body still gets a content stream. Deflating nothing takes 2 bytes of zlib header, 2
  // for an empty final block and 4 of checksum, which is the Length 8 expected below.
  prepared.Contents = {""};
  const std::string file = writertest::Write(document, prepared);
  EXPECT_TRUE(file.starts_with("%PDF-1.4\n"));
  EXPECT_NE(file.find("1 0 obj\n<< /Type /Pages /Count 1 /Kids [ 4 0 R ] >>\n"), std::string::npos) << file;
  // Helvetica is reserved as object 2 when the layout records it, then the
  // content stream, the page, the catalog and Info; the font comes last.
  EXPECT_NE(file.find("3 0 obj\n<< /Length 8 /Filter /FlateDecode >>\nstream\n"), std::string::npos);
  // The page's resources stay empty although Helvetica is written as object 2: recording a font in
  // the layout does not by itself list it on the page.
  EXPECT_NE(file.find("4 0 obj\n<< /Type /Page /Parent 1 0 R /MediaBox [0 0 612 792] /Resources << >> "
                      "/Contents 3 0 R >>\n"),
            std::string::npos);
  EXPECT_NE(file.find("5 0 obj\n<< /Type /Catalog /Pages 1 0 R >>\n"), std::string::npos);
  EXPECT_NE(file.find("6 0 obj\n<< /Producer (Vantrelox.Pdf) >>\n"), std::string::npos);
  EXPECT_NE(
      file.find(
          "2 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\n"),
      std::string::npos);
  EXPECT_NE(file.find("/Root 5 0 R /Info 6 0 R"), std::string::npos);
}

TEST(WriterDriver, BackgroundColourIsPaintedUnderTheBody) {
  auto options = DefaultOptions();
  options->SetCompressContentStreams(false);
  options->SetBackgroundColor(core::OfficeColor(255, 0, 0));
  PdfDocument document(options);
  PreparedPages prepared;
  prepared.Contents = {"0 g\n"};
  const std::string file = writertest::Write(document, prepared);
  // Length 34 is 2 + 9 + 17 + 2 bytes for the background and 4 for the body "0 g" with its
  // newline; the newline before endstream is not counted. The q and Q pair keeps the red fill from
  // carrying over into the body.
  EXPECT_NE(file.find("<< /Length 34 >>\nstream\nq\n1 0 0 rg\n0 0 612 792 re f\nQ\n0 g\n\nendstream"),
            std::string::npos)
      << file;
}

TEST(WriterDriver, SimpleFooterIsWrittenAfterTheBodyInItsOwnFont) {
  auto options = DefaultOptions();
  options->SetCompressContentStreams(false);
  options->SetRunningText(false, PdfRunningContentVariant::Default, u"Page {page} of {pages}");
  PdfDocument document(options);
  const std::string file = writertest::Write(document, ThreePages());
  // The footer face is the default family's regular face, already F1; the
  // text follows the body on each page, centred on the frame at y 54.
  // "age N of 3" after the kerned "P", in WinAnsi hex.
  for (const char* number : {"31", "32", "33"}) {
    // The x position follows from the Helvetica widths. "Page 1 of 3" adds up to 5115 units, less
    // 40 for the kern after "P", so 5075 units at 9 points are 45.675 wide. Half of that left of
    // the page centre at 306 gives 283.1625, written as 283.163. The digits share one width, so x
    // is the same on all three pages.
    EXPECT_NE(file.find(std::string("\nBT\n/F1 9 Tf\n0 0 0 rg\n10.8 TL\n1 0 0 1 283.163 54 Tm\n"
                                    "[<50> 40<61676520") +
                        number + "206F662033>] TJ\nET\n"),
              std::string::npos)
        << file;
  }
  EXPECT_EQ(file.find("/F6"), std::string::npos);
}

TEST(WriterDriver, SavePipelineRunsTheWriter) {
  PdfDocument document(DefaultOptions());
  core::MemoryStream stream;
  const PdfSaveResult result =
      document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep(writertest::LayoutOf(ThreePages())));
  // The result is asked for success first, then the byte count has to agree in three places: the
  // result, the stream and the serialization report.
  result.RequireSuccess();
  EXPECT_EQ(result.BytesWritten(), stream.Length());
  ASSERT_TRUE(result.SerializationReport());
  EXPECT_EQ(result.SerializationReport()->PageCount, 3);
  EXPECT_EQ(result.SerializationReport()->OutputBytes, stream.Length());
}

TEST(WriterDriver, CancellationStopsBeforeAnyByte) {
  core::CancellationSource source;
  source.Cancel();
  PdfDocument document(DefaultOptions());
  core::MemoryStream stream;
  // The token is already cancelled when WriteCore receives it, so even the file header must not
  // have been written by the time the error is thrown.
  EXPECT_THROW(PdfWriter::WriteCore(stream, document, writertest::LayoutOf(ThreePages()), source.Token()),
               core::OperationCanceledError);
  EXPECT_EQ(stream.Length(), 0);
}

// The layout runs inside the document's generated-section scope, which the
// write closes again whether it succeeds or fails.
TEST(WriterDriver, LayoutRunsInsideTheGeneratedSectionScope) {
  for (const bool fails : {false, true}) {
    PdfDocument document(DefaultOptions());
    PreparedPages prepared = ThreePages();
    // The layout itself still succeeds with this link. The write fails afterwards, when the link
    // is checked, so this pass covers closing the scope on the error path.
    if (fails) prepared.Links[0][0].Uri.reset();  // a link without target
    const PdfWriter::LayoutStep layout = writertest::LayoutOf(prepared);
    // Starts at -1, a depth the expectations never accept, so a layout step that was not called
    // cannot pass for one that ran at depth 1.
    int depthDuringLayout = -1;
    // Wraps the real layout to look at the document from inside the call, then hands the same
    // arguments on unchanged.
    const PdfWriter::LayoutStep observed = [&](PdfDocument& d, const PdfCreateOptions& o,
                                               const core::CancellationToken& t) {
      depthDuringLayout = d.GeneratedSectionLayoutDepth();
      EXPECT_TRUE(d.GeneratedSectionLookup());
      return layout(d, o, t);
    };
    core::MemoryStream stream;
    if (fails)
      EXPECT_THROW(PdfWriter::WriteCore(stream, document, observed, {}), core::ArgumentError);
    else
      PdfWriter::WriteCore(stream, document, observed, {});
    EXPECT_EQ(depthDuringLayout, 1) << fails;
    // Both passes must end at depth 0 with no section lookup left, otherwise the next write of
    // this document would start inside a stale scope.
    EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 0) << fails;
    EXPECT_FALSE(document.GeneratedSectionLookup()) << fails;
  }
}

// A picture drawn apart from the body that asks for a debugging box gets
// a thin magenta outline at its placed box; the body's picture does not.
TEST(WriterDriver, DebugBoxOutlinesOnlyThePictureThatAsksForIt) {
  auto options = DefaultOptions();
  options->SetCompressContentStreams(false);
  PdfDocument document(options);
  testsupport::images::PngSpec png;
  png.Width = 2;
  // Two RGB pixels, one red and one blue, to match the width of 2.
  png.Samples = {255, 0, 0, 0, 0, 255};
  const auto points = [](double value) {
    return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), value);
  };
  document.AddImage(core::images::MakeImageBytes(testsupport::images::Png(png)), points(40), points(20));
  const PdfWriter::LayoutStep layout = PdfWriter::BlockLayoutStep();
  // Runs the normal block layout first and adds a second picture to its result, so the page
  // carries one image without a debugging box and one with it.
  const PdfWriter::LayoutStep withDebugBox = [&](PdfDocument& d, const PdfCreateOptions& o,
                                                 const core::CancellationToken& t) {
    PdfWriter::LayoutResult result = layout(d, o, t);
    EXPECT_EQ(result.Pages.at(0).Images.size(), 1u);
    PdfWriter::PageImage boxed = result.Pages.at(0).Images.at(0);
    // The copy starts out with the body picture's draw token and anchor order. Clearing both lets
    // it stand as a picture of its own at the box set next.
    boxed.InlineDrawToken.reset();
    boxed.AnchorOrder.reset();
    boxed.X = 100, boxed.Y = 200, boxed.W = 40, boxed.H = 20;
    boxed.DebugBox = true;
    result.Pages[0].Images.push_back(std::move(boxed));
    return result;
  };
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, withDebugBox, {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  // The rectangle repeats the box given above, x 100, y 200, width 40 and height 20, and 1 0 1 is
  // magenta as an RGB stroke colour.
  const std::string outline = "q\n1 0 1 RG\n0.6 w\n100 200 40 20 re S\nQ\n";
  EXPECT_NE(file.find(outline), std::string::npos) << file;
  // Equal first and last positions mean a single match. The next check is wider: it rules out a
  // stroked rectangle of another size or colour, such as one around the body's picture.
  EXPECT_EQ(file.find(outline), file.rfind(outline));
  EXPECT_EQ(file.find(" re S\n"), file.rfind(" re S\n"));
}

// An SVG form the layout drew on a page apart from its pictures is written
// once for the document and named among each page's XObjects.
TEST(WriterDriver, SvgFormsDrawnOnThePageAreWrittenOnceAndNamed) {
  PdfDocument document(DefaultOptions());
  PreparedPages prepared;
  prepared.Contents = {"q\n/Sv1 Do\nQ\n", "q\n/Sv1 Do\nQ\n"};
  auto form = std::make_shared<PdfWriter::SvgFormXObject>();
  form->ResourceName = "Sv1";
  form->Width = 10;
  form->Height = 10;
  form->Content = "0 0 10 10 re f\n";
  const PdfWriter::LayoutStep layout = writertest::LayoutOf(prepared);
  const PdfWriter::LayoutStep withForms = [&](PdfDocument& d, const PdfCreateOptions& o,
                                              const core::CancellationToken& t) {
    PdfWriter::LayoutResult result = layout(d, o, t);
    // One shared form is listed three times, twice on the first page and once on the second, which
    // covers repeats within a page as well as between pages.
    result.Pages[0].SvgForms = {form, form};
    result.Pages[1].SvgForms = {form};
    return result;
  };
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, withForms, {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  const std::size_t formObject = file.find("/Subtype /Form");
  ASSERT_NE(formObject, std::string::npos) << file;
  EXPECT_EQ(formObject, file.rfind("/Subtype /Form"));
  // Steps back from the form's dictionary to its object header and cuts out the number between the
  // preceding line break and " 0 obj". For a header "7 0 obj" this gives "7", so the test does not
  // depend on which number the form receives.
  const std::size_t number = file.rfind(" 0 obj\n", formObject);
  const std::string id = file.substr(file.rfind('\n', number) + 1, number - file.rfind('\n', number) - 1);
  // The closing brackets directly after the reference matter: a page that named the form twice
  // would not match this text.
  const std::string named = "/XObject << /Sv1 " + id + " 0 R >>";
  EXPECT_NE(file.find(named), std::string::npos) << file;
  // Different first and last positions show at least two matches, one for each page's resources.
  EXPECT_NE(file.find(named), file.rfind(named));
}

TEST(WriterDriver, PagesShareFontsAndCarryOutlinesLabelsAndInformation) {
  auto options = DefaultOptions();
  options->IncludePageLabels = true;
  options->PageNumberStyle = PdfPageNumberStyle::LowerRoman;
  options->Language = u"tr-TR";
  PdfDocument document(options);
  document.Meta(u"Rapor", u"Marlune", std::nullopt, std::nullopt);
  pdf::PdfWriteOutcome outcome;
  const std::string file = writertest::Write(document, ThreePages(), &outcome);
  EXPECT_EQ(outcome.PageCount, 3);
  EXPECT_EQ(outcome.BytesWritten, static_cast<std::int64_t>(file.size()));
  // One font object, numbered at its first use on the first page.
  EXPECT_EQ(file.find("/BaseFont /Helvetica"), file.rfind("/BaseFont /Helvetica"));
  EXPECT_NE(file.find("/Resources << /Font << /F1 2 0 R >> >>"), std::string::npos);
  EXPECT_NE(file.find("<< /Type /Outlines /First "), std::string::npos);
  // The language is written as a hex string: 74 72 2D 54 52 are the codes of "tr-TR".
  EXPECT_NE(file.find("/PageMode /UseOutlines /Lang <74722D5452> /PageLabels "), std::string::npos);
  // One range starting at page index 0, with lower-case roman numerals counted from 1.
  EXPECT_NE(file.find("<< /Nums [0 << /S /r /St 1 >>] >>\n"), std::string::npos);
  EXPECT_NE(file.find("<< /Title <5261706F72> /Author <4D61726C756E65> /Producer (Vantrelox.Pdf) >>"),
            std::string::npos);
  // This title holds U+015E, so it is written as UTF-16 with the byte order mark FEFF, while the
  // plain Latin title and author above take one byte per character.
  EXPECT_NE(file.find("/Title <FEFF015E00610062006C006F006E>"), std::string::npos);
  EXPECT_EQ(file.find("CreationDate"), std::string::npos);
  // The two annotations take 4 and 5, between the first page's content stream, object 3, and the
  // page itself.
  EXPECT_NE(file.find("/Annots [ 4 0 R 5 0 R ]"), std::string::npos) << file;
  EXPECT_NE(file.find("/A << /S /URI /URI (https://example.com/a%20b) >> >>"), std::string::npos);
  EXPECT_NE(file.find("/A << /S /GoTo /D (totals) >> >>"), std::string::npos);
  // A PDF name tree needs its keys in sorted order, so "ab" and "b" come before "totals". All
  // three point at the third page, object 10: the first page follows its annotations as 6, and the
  // others take a content stream and a page each, 7 and 8, then 9 and 10.
  EXPECT_NE(
      file.find("<< /Names [(ab) [10 0 R /XYZ 72 500 0] (b) [10 0 R /XYZ 72 600 0] (totals) [10 0 R /XYZ 72 "
                "700.25 0]] >>"),
      std::string::npos);
  EXPECT_NE(file.find("/Names << /Dests "), std::string::npos);
}

TEST(WriterDriver, LinksAreValidatedBeforeAnyObject) {
  const struct {
    std::function<void(PreparedPages&)> change;
    const char* message;
  } cases[] = {
      {[](PreparedPages& p) { p.Links[0][1].DestinationName = u"missing"; },
       "PDF bookmark link target 'missing' was not found."},
      {[](PreparedPages& p) {
         // The third page already defines "totals", so this shows that names must be unique over
         // the whole document and not just within a page.
         p.Destinations[1] = {{u"totals", 0, 0}};
       },
       "PDF bookmark names must be unique."},
      {[](PreparedPages& p) { p.Links[0][0].Uri = u"docs/a.pdf"; },
       "Relative PDF URI link targets require PdfOptions.CatalogUriBase."},
      {[](PreparedPages& p) { p.Links[0][0].Uri = u"https://a/\tb"; },
       "Parameter 'Uri' must be an absolute URI or a relative URI action target."},
      {[](PreparedPages& p) {
         // With no URI, a destination name of blanks counts as no target at all, not as a name
         // that could not be found.
         p.Links[0][0].Uri.reset();
         p.Links[0][1].DestinationName = u" ";
       },
       "PDF link annotations require a URI or named destination target."},
  };
  for (const auto& c : cases) {
    PreparedPages prepared = ThreePages();
    // Each case spoils one thing in an otherwise valid layout, so the message can be traced to
    // that change.
    c.change(prepared);
    PdfDocument document(DefaultOptions());
    core::MemoryStream stream;
    try {
      PdfWriter::WriteCore(stream, document, writertest::LayoutOf(prepared), {});
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(stream.Length(), 0);
  }
}

TEST(WriterDriver, TwoRunsGiveIdenticalBytes) {
  PdfDocument first(DefaultOptions());
  PdfDocument second(DefaultOptions());
  // Two separate documents are used, so nothing carries over from the first write. A clock value
  // or a random identifier in the file would break this equality.
  EXPECT_EQ(writertest::Write(first, ThreePages()), writertest::Write(second, ThreePages()));
}

TEST(WriterDriver, TinyBudgetsSpillAndGiveTheSameFile) {
  PdfDocument inMemory(DefaultOptions());
  const std::string expected = writertest::Write(inMemory, ThreePages());

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "marlune-writer-spill-test";
  std::filesystem::create_directories(folder);
  auto options = DefaultOptions();
  // A limit of 0 bytes for buffered objects and a budget of 10 for page contents push both stores
  // out of memory. The two flags checked below prove that it happened; without them the comparison
  // could pass with no spilling.
  options->SetObjectBufferMemoryLimitBytes(0);
  PdfDocument spilled(options);
  PreparedPages prepared = ThreePages();
  prepared.ContentBudget = 10;
  pdf::PdfWriteOutcome outcome;
  std::string actual;
  {
    // The override lasts for this block alone, so temporary files of the write land in the test's
    // own folder and the folder can be inspected afterwards.
    const testsupport::TemporaryFolderOverride temporary(folder);
    actual = writertest::Write(spilled, prepared, &outcome);
  }
  EXPECT_EQ(actual, expected);
  EXPECT_TRUE(outcome.SerializationReport->UsedObjectSpillStorage);
  EXPECT_TRUE(outcome.SerializationReport->UsedPageContentSpillStorage);
  // Finding the folder empty shows that the spill files are gone once the write has returned.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(WriterDriver, OutputLimitStopsTheWrite) {
  auto options = DefaultOptions();
  options->SetMaxGeneratedOutputBytes(100);
  PdfDocument document(options);
  core::MemoryStream stream;
  try {
    PdfWriter::WriteCore(stream, document, writertest::LayoutOf(ThreePages()), {});
    FAIL();
  } catch (const PdfOutputLimitError& error) {
    EXPECT_STREQ(error.what(), "Generated PDF exceeds the configured output byte limit.");
  }
  // Unlike the refused layouts, this write may have begun before the limit is met, so the stream
  // may hold some bytes but no more than the 100 allowed.
  EXPECT_LE(stream.Length(), 100);
}

TEST(WriterDriver, PageLabelRangeBeyondThePagesIsRefused) {
  auto options = DefaultOptions();
  options->IncludePageLabels = true;
  // The range starts at page 4 of a three-page document. The options accept it, since the page
  // count is known only after the layout has run, and WriteCore refuses it then, before the first
  // byte.
  options->SetPageLabelRanges({PdfPageLabelRange(4, PdfPageNumberStyle::Arabic)});
  PdfDocument document(options);
  core::MemoryStream stream;
  try {
    PdfWriter::WriteCore(stream, document, writertest::LayoutOf(ThreePages()), {});
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "PDF page-label range start page cannot exceed the generated page count.");
  }
  EXPECT_EQ(stream.Length(), 0);
}

TEST(WriterDriver, ForwardOnlySerializationNeedsVersion17AndWritesAValidFile) {
  auto options = DefaultOptions();
  options->SetObjectSerializationMode(PdfObjectSerializationMode::ForwardOnly);
  PdfDocument refused(options);
  core::MemoryStream stream;
  try {
    PdfWriter::WriteCore(stream, refused, writertest::LayoutOf(ThreePages()), {});
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(
        error.what(),
        "Forward-only PDF object serialization requires PdfOptions.FileVersion to be PDF 1.7 or newer.");
  }
  // The default version is 1.4, which is why the first document was refused. A second document is
  // built once the version has been raised.
  options->FileVersion = PdfFileVersion::Pdf17;
  PdfDocument document(options);
  pdf::PdfWriteOutcome outcome;
  const std::string file = writertest::Write(document, ThreePages(), &outcome);
  EXPECT_TRUE(file.starts_with("%PDF-1.7\n"));
  EXPECT_TRUE(outcome.SerializationReport->UsedForwardOnlySerialization);
  // The checks above have already run at this point; the skip leaves out the qpdf pass alone.
  if (!writertest::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  const std::filesystem::path path = writertest::SaveTemporary(file, "marlune-writer-forward.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_EQ(check.Output.find("WARNING"), std::string::npos) << check.Output;
  std::filesystem::remove(path);
}

TEST(WriterDriver, ExternalToolsAcceptTheFile) {
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext") ||
      !writertest::ToolAvailable("pdfinfo")) {
    GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is not installed";
  }
  auto options = DefaultOptions();
  options->IncludePageLabels = true;
  options->SetBackgroundColor(core::OfficeColor(240, 240, 255));
  PdfDocument document(options);
  document.Meta(u"Rapor \u015Eablon", std::nullopt, std::nullopt, std::nullopt);
  const std::filesystem::path path =
      writertest::SaveTemporary(writertest::Write(document, ThreePages()), "marlune-writer-e2e.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_EQ(check.Output.find("WARNING"), std::string::npos) << check.Output;
  const writertest::ToolRun info = writertest::RunTool("pdfinfo " + path.string());
  // The run of spaces follows the column layout of pdfinfo, which pads its labels to a fixed
  // width.
  EXPECT_NE(info.Output.find("Pages:           3"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Producer:        Vantrelox.Pdf"), std::string::npos) << info.Output;
  // The dash sends the extracted text to standard output, where RunTool can collect it.
  const writertest::ToolRun text = writertest::RunTool("pdftotext " + path.string() + " -");
  EXPECT_NE(text.Output.find("Invoice 1"), std::string::npos) << text.Output;
  // The euro sign goes through a WinAnsi code on the page, so reading it back shows that the
  // font's encoding maps to the right character.
  EXPECT_NE(text.Output.find("Total: 100,00 \u20AC"), std::string::npos) << text.Output;
  EXPECT_NE(text.Output.find("Third page"), std::string::npos) << text.Output;
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace writer_driver_test
}  // namespace marlune::pdf
