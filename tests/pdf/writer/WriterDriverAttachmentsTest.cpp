/*
 * Writes one-page documents with document-level options switched on and looks for the matching PDF
 * syntax in the result. Options are filled first, then handed to a PdfDocument, which is written
 * with a page from OnePage. Some checks search the writer's own bytes, where a dictionary sits on
 * one line; others save the bytes to a temporary file and search what qpdf prints for it, and
 * those tests are skipped when qpdf is not installed. Refused input is checked through the error
 * and an output stream that stayed empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WriterTestPages.h"
#include "core/Errors.h"

// The writer's document-level options a caller of the model switches on:
// the XMP metadata stream, attached files and the version optional content
// needs.
namespace marlune::pdf {
namespace {

using writertest::PreparedPages;

// Default font embedding is off so that pages keep the plain standard font and the output does not
// depend on the fonts installed on the machine.
std::shared_ptr<PdfCreateOptions> DefaultOptions() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  return options;
}

PreparedPages OnePage() {
  PreparedPages prepared;
  prepared.Contents = {writertest::TextPageContent({u"Fatura"})};
  return prepared;
}

PdfEmbeddedFilePtr File(std::u16string name, std::optional<std::string> mimeType, std::string data) {
  return std::make_shared<PdfEmbeddedFile>(PdfEmbeddedFile{
      std::move(name), std::move(mimeType), std::vector<std::uint8_t>(data.begin(), data.end())});
}

// The file as qpdf --qdf lays it out: every stream uncompressed.
std::string Qdf(const std::filesystem::path& path) {
  // The lone dash sends the result to standard output. Disabling object streams keeps each object
  // readable as text instead of packed into a stream with others. A failed run is recorded without
  // ending the test.
  const writertest::ToolRun run =
      writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() + " -");
  EXPECT_EQ(run.Status, 0) << run.Output;
  return run.Output;
}

TEST(WriterDriverAttachments, XmpMetadataIsAStreamTheCatalogNames) {
  if (!writertest::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  auto options = DefaultOptions();
  options->IncludeXmpMetadata = true;
  options->Language = u"tr-TR";
  PdfDocument document(options);
  // The title mixes a non-ASCII letter with &, < and >, so it covers both UTF-8 output (U+015E
  // becomes C5 9E) and XML escaping. The subject is left out on purpose for the dc:description
  // check.
  document.Meta(u"\u015Eablon & <Rapor>", u"Muhasebe", std::nullopt, u"fatura, 2024");
  const std::string file = writertest::Write(document, OnePage());
  const auto path = writertest::SaveTemporary(file, "xmp.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const std::string qdf = Qdf(path);
  std::filesystem::remove(path);

  EXPECT_NE(qdf.find("/Metadata "), std::string::npos) << qdf;
  // This needle relies on the QDF layout: one key per line, indented by two spaces, with /Subtype
  // directly before /Type.
  EXPECT_NE(qdf.find("/Subtype /XML\n  /Type /Metadata"), std::string::npos) << qdf;
  // The title literal is split after \x9E because a hex escape swallows every hex digit that
  // follows, and the "ab" of "ablon" would become part of it.
  for (const char* expected :
       {"<dc:format>application/pdf</dc:format>",
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">\xC5\x9E"
        "ablon &amp; &lt;Rapor&gt;</rdf:li></rdf:Alt></dc:title>",
        "<dc:creator><rdf:Seq><rdf:li>Muhasebe</rdf:li></rdf:Seq></dc:creator>",
        "<dc:language><rdf:Bag><rdf:li>tr-TR</rdf:li></rdf:Bag></dc:language>",
        "<pdf:Keywords>fatura, 2024</pdf:Keywords>", "<pdf:Producer>Vantrelox.Pdf</pdf:Producer>"}) {
    EXPECT_NE(qdf.find(expected), std::string::npos) << expected;
  }
  // No subject, no description; and without the switch no stream at all.
  EXPECT_EQ(qdf.find("dc:description"), std::string::npos);
  PdfDocument plain(DefaultOptions());
  EXPECT_EQ(writertest::Write(plain, OnePage()).find("/Metadata"), std::string::npos);
}

TEST(WriterDriverAttachments, AttachedFilesAreEmbeddedUnderTheirNames) {
  if (!writertest::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  auto options = DefaultOptions();
  options->SetEmbeddedFiles(PdfEmbeddedFileList{File(u"\u00D6zet.txt", std::nullopt, "toplam 100"),
                                                File(u"factur-x.xml", "text/xml", "<Invoice/>")});
  PdfDocument document(options);
  const std::string file = writertest::Write(document, OnePage());
  const auto path = writertest::SaveTemporary(file, "attachments.pdf");
  const writertest::ToolRun list = writertest::RunTool("qpdf --list-attachments " + path.string());
  const writertest::ToolRun xml = writertest::RunTool("qpdf --show-attachment=factur-x.xml " + path.string());
  const std::string qdf = Qdf(path);
  std::filesystem::remove(path);

  EXPECT_EQ(list.Status, 0) << list.Output;
  EXPECT_NE(list.Output.find("factur-x.xml ->"), std::string::npos) << list.Output;
  EXPECT_NE(list.Output.find("\xC3\x96zet.txt ->"), std::string::npos) << list.Output;
  // The attachment comes back as its bare bytes, so the payload can be compared whole instead of
  // searched for.
  EXPECT_EQ(xml.Output, "<Invoice/>");
  EXPECT_NE(file.find("/Names << /EmbeddedFiles "), std::string::npos);
  // A slash would start a new name in PDF syntax, so the one in text/xml has to be written as #2f.
  EXPECT_NE(qdf.find("/Subtype /text#2fxml"), std::string::npos) << qdf;
  // Both payloads, "toplam 100" and "<Invoice/>", are ten bytes long.
  EXPECT_NE(qdf.find("/Size 10"), std::string::npos) << qdf;
  // Plain attachments are no associated files.
  EXPECT_EQ(file.find("/AF "), std::string::npos);
  EXPECT_EQ(file.find("/AFRelationship"), std::string::npos);
}

TEST(WriterDriverAttachments, AnInvoiceFileIsTheDocumentsAssociatedAlternative) {
  auto options = DefaultOptions();
  options->SetEmbeddedFiles(PdfEmbeddedFileList{File(u"factur-x.xml", "text/xml", "<Invoice/>"),
                                                File(u"notes.txt", "text/plain", "n")});
  // The invoice metadata makes the difference to the test above: with it the same kind of
  // attachment gains /AF and /AFRelationship, even when the metadata object holds just its
  // defaults.
  options->SetElectronicInvoiceMetadata(PdfElectronicInvoiceMetadata{});
  PdfDocument document(options);
  const std::string file = writertest::Write(document, OnePage());
  EXPECT_NE(file.find("/UF (factur-x.xml) /EF << /F "), std::string::npos) << file;
  EXPECT_NE(file.find("/AFRelationship /Alternative >>"), std::string::npos) << file;
  EXPECT_NE(file.find("/AFRelationship /Unspecified >>"), std::string::npos) << file;
  const std::size_t associated = file.find(" /AF [");
  ASSERT_NE(associated, std::string::npos) << file;
  // In "[7 0 R]" the text " R]" starts two characters before the bracket, so equality means the
  // first bracket closed after /AF ends an indirect reference.
  EXPECT_EQ(file.find(" R]", associated), file.find(']', associated) - 2) << "two file specifications";
}

// The document objects follow one order: the metadata stream and the
// attached files come before the page labels, which precede the catalog.
TEST(WriterDriverAttachments, PageLabelsFollowTheMetadataAndTheAttachedFiles) {
  auto options = DefaultOptions();
  options->IncludeXmpMetadata = true;
  options->IncludePageLabels = true;
  options->SetEmbeddedFiles(PdfEmbeddedFileList{File(u"ozet.txt", std::nullopt, "toplam 100")});
  PdfDocument document(options);
  const std::string file = writertest::Write(document, OnePage());
  const std::size_t labels = file.find("<< /Nums [");
  // This must stop the test: a missing label tree would give npos, the largest size_t, and the two
  // comparisons after it would pass without proving any order.
  ASSERT_NE(labels, std::string::npos) << file;
  EXPECT_LT(file.find("/Type /Metadata"), labels);
  EXPECT_LT(file.find("/Type /EmbeddedFile"), labels);
  EXPECT_LT(labels, file.find("/Type /Catalog"));
}

TEST(WriterDriverAttachments, BlankOrRepeatedFileNamesAreRefusedBeforeAnyByte) {
  const struct {
    PdfEmbeddedFileList files;
    const char* message;
  } cases[] = {
      {{File(u" ", std::nullopt, "x")}, "PDF attached file names cannot be empty or whitespace."},
      {{File(u"a.txt", std::nullopt, "x"), File(u"a.txt", std::nullopt, "y")},
       "PDF attached file names must be unique; 'a.txt' is attached twice."},
  };
  for (const auto& c : cases) {
    auto options = DefaultOptions();
    options->SetEmbeddedFiles(c.files);
    PdfDocument document(options);
    core::MemoryStream stream;
    try {
      // Reaching the line after this call means nothing was thrown, which is the failure. The
      // layout itself is valid, so the file names are the sole reason to refuse.
      PdfWriter::WriteCore(stream, document, writertest::LayoutOf(OnePage()), {});
      ADD_FAILURE() << c.message;
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.ParamName(), "EmbeddedFiles");
    }
    // Even the %PDF header counts as output, so the names have to be checked before the writer
    // emits anything.
    EXPECT_EQ(stream.Length(), 0);
  }
}

TEST(WriterDriverAttachments, PagesWithLayersNeedVersion15) {
  PdfDocument document(DefaultOptions());
  const PdfWriter::LayoutStep prepared = writertest::LayoutOf(OnePage());
  // Wraps the ordinary layout and adds one layer to its first page. It captures prepared by
  // reference, so prepared has to outlive the write.
  const PdfWriter::LayoutStep layered = [&](PdfDocument& d, const PdfCreateOptions& o,
                                            const core::CancellationToken& token) {
    PdfWriter::LayoutResult result = prepared(d, o, token);
    result.Pages[0].Layers.push_back({"OC1", u"Notes"});
    return result;
  };
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, layered, {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  EXPECT_TRUE(file.starts_with("%PDF-1.5\n")) << file.substr(0, 9);
  // The same document written without layers goes back to 1.4: the version follows the layout of
  // the current save and is not kept in the document.
  EXPECT_TRUE(writertest::Write(document, OnePage()).starts_with("%PDF-1.4\n"));
}

}  // namespace
}  // namespace marlune::pdf
