/*
 * Exercises the conversion from Word to PDF through its public calls, from option handling and
 * argument checks to the saved bytes. Most tests build a small WordprocessingML body in memory,
 * load it, and then either inspect the PDF model returned by Convert or save through SaveAsPdf and
 * read the bytes or the report. Tests that depend on warnings keep the whole conversion result,
 * because Convert hands back the document alone. Two tests run pdfinfo on a temporary file and
 * skip themselves where that tool is not installed.
 */
#include <gtest/gtest.h>

#include "SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeDocumentComposition.h"
#include "convert/document/NativeDocumentKeywords.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "support/ExternalTool.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"
#include "word/lists/WordListNumberingResolver.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// A stream that refuses writing and counts what reaches it.
class ReadOnlyStream final : public core::Stream {
 public:
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
  // Accepts and counts the bytes although CanWrite denies writing, so a save that ignored CanWrite
  // would show up as a count above zero.
  void Write(std::span<const std::uint8_t> bytes) override { written += bytes.size(); }
  std::size_t written = 0;
};

// A w:sectPr inside a paragraph's properties closes the section that ends with that paragraph, so
// the properties describe what comes before it. The last section's w:sectPr stands directly in the
// body instead: one SectionBreak followed by a plain w:sectPr makes two sections.
std::string SectionBreak(const std::string& sectionProperties) {
  return "<w:p><w:pPr><w:sectPr>" + sectionProperties + "</w:sectPr></w:pPr></w:p>";
}

// Collects the top-level page blocks in document order. The pointers share ownership with the
// document, so the groups stay valid even when the document was a temporary, as in
// PageGroups(*Convert(*document)).
std::vector<std::shared_ptr<pdf::PageBlock>> PageGroups(const pdf::PdfDocument& document) {
  std::vector<std::shared_ptr<pdf::PageBlock>> groups;
  for (const auto& block : document.Blocks()) {
    // The cast below is not checked at run time, so the kind has to be tested first.
    if (block->Kind() == pdf::PdfBlockKind::Page)
      groups.push_back(std::static_pointer_cast<pdf::PageBlock>(block));
  }
  return groups;
}

// Returns the PDF model and drops the report that came with it. Tests that look at warnings call
// ConvertToPdfWithEvidence themselves.
std::shared_ptr<pdf::PdfDocument> Convert(word::WordDocument& document,
                                          const WordPdfExportOptions* options = nullptr) {
  return ConvertToPdfWithEvidence(&document, options).Document();
}

TEST(WordPdfExportOptions, DefaultsAndTheConversionCopy) {
  WordPdfExportOptions options;
  EXPECT_EQ(options.MaxImagesPerParagraph, 1000);
  EXPECT_EQ(options.TextFallbackFeatures, 15u);
  EXPECT_EQ(options.TrackedChanges, WordPdfTrackedChangeView::Markup);
  EXPECT_TRUE(options.ResourcePolicy.AllowInstalledFonts);
  EXPECT_FALSE(options.HasExplicitPdfDefaultFontSizeConfiguration());
  EXPECT_FALSE(options.HasExplicitPdfFontConfiguration());

  auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
  // Lengths are held in EMU, 12,700 to the point, so 9 points is 114,300.
  pdfOptions->SetDefaultFontSize(core::OfficeLength(9 * core::OfficeLength::kEmuPerPoint));
  options.SetPdfOptions(pdfOptions);
  options.LosslessOutput = true;
  options.Title = u"Fatura";
  options.TrackedChanges = WordPdfTrackedChangeView::Final;
  options.ResourcePolicy.AllowDeclaredFonts = false;
  // Puts one warning in the caller's list, so that the empty list of the copy below proves
  // something.
  options.ExportWarnings.emplace_back("c", "s", "m");
  EXPECT_TRUE(options.HasExplicitPdfDefaultFontSizeConfiguration());

  // The copy takes over what the caller asked for, such as the title, the revision view and the
  // resource policy, but starts with no warnings and a report of its own. LosslessOutput is also
  // switched off in it, although the caller set it.
  const auto copy = options.CloneForConversion();
  EXPECT_FALSE(copy->LosslessOutput);
  EXPECT_EQ(copy->Title, u"Fatura");
  EXPECT_EQ(copy->TrackedChanges, WordPdfTrackedChangeView::Final);
  EXPECT_FALSE(copy->ResourcePolicy.AllowDeclaredFonts);
  EXPECT_TRUE(copy->ExportWarnings.empty());
  EXPECT_NE(copy->ConversionReport, options.ConversionReport);
  ASSERT_NE(copy->PdfOptions(), nullptr);
  // The PDF options are copied as well, not shared: another object with the same values, so
  // adjusting the copy's options during a conversion leaves the caller's object alone.
  EXPECT_NE(copy->PdfOptions(), pdfOptions);
  EXPECT_EQ(copy->PdfOptions()->DefaultFontSize(), pdfOptions->DefaultFontSize());
  EXPECT_TRUE(copy->HasExplicitPdfDefaultFontSizeConfiguration());

  WordPdfExportOptions fonts;
  auto configured = std::make_shared<pdf::PdfCreateOptions>();
  // Assigning PDF options does not by itself count as configuring fonts. The answer is worked out
  // when asked, so the font set through the shared pointer below is noticed without a second
  // SetPdfOptions.
  fonts.SetPdfOptions(configured);
  EXPECT_FALSE(fonts.HasExplicitPdfFontConfiguration());
  configured->SetDefaultFont(pdf::PdfStandardFont::TimesRoman);
  EXPECT_TRUE(fonts.HasExplicitPdfFontConfiguration());
}

// Baselines captured from the caller's options: only a later change of the
// fonts or of the default size counts as the caller's own configuration, the
// conversion copy keeps the baselines and a new assignment forgets them.
TEST(WordPdfExportOptions, BaselinesHideWhatWasThereWhenCaptured) {
  WordPdfExportOptions options;
  // With no PDF options assigned there is nothing to capture, and the call leaves the options
  // without baselines instead of failing.
  options.CapturePdfOptionBaselines();
  EXPECT_FALSE(options.PdfOptionBaselinesCaptured());

  auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
  pdfOptions->SetDefaultFont(pdf::PdfStandardFont::TimesRoman);
  pdfOptions->SetDefaultFontSize(core::OfficeLength(9 * core::OfficeLength::kEmuPerPoint));
  options.SetPdfOptions(pdfOptions);
  EXPECT_TRUE(options.HasExplicitPdfFontConfiguration());
  EXPECT_TRUE(options.HasExplicitPdfDefaultFontSizeConfiguration());

  // The font and the size do not change here. Just the comparison does: Times Roman and 9 points
  // are now the starting values, so neither counts as explicit any longer.
  options.CapturePdfOptionBaselines();
  EXPECT_TRUE(options.PdfOptionBaselinesCaptured());
  EXPECT_FALSE(options.HasExplicitPdfFontConfiguration());
  EXPECT_FALSE(options.HasExplicitPdfDefaultFontSizeConfiguration());
  const auto copy = options.CloneForConversion();
  EXPECT_TRUE(copy->PdfOptionBaselinesCaptured());
  EXPECT_FALSE(copy->HasExplicitPdfFontConfiguration());
  EXPECT_FALSE(copy->HasExplicitPdfDefaultFontSizeConfiguration());

  // Moving away from the captured values makes them explicit again: Times Roman to Courier, then 9
  // points to 11.
  pdfOptions->SetDefaultFont(pdf::PdfStandardFont::Courier);
  EXPECT_TRUE(options.HasExplicitPdfFontConfiguration());
  pdfOptions->SetDefaultFontSize(core::OfficeLength(11 * core::OfficeLength::kEmuPerPoint));
  EXPECT_TRUE(options.HasExplicitPdfDefaultFontSizeConfiguration());

  options.CapturePdfOptionBaselines();
  // The very same object is assigned again, and the baselines are still dropped. It is the
  // assignment that clears them, not a difference in the options.
  options.SetPdfOptions(pdfOptions);
  EXPECT_FALSE(options.PdfOptionBaselinesCaptured());
  EXPECT_TRUE(options.HasExplicitPdfFontConfiguration());
  EXPECT_TRUE(options.HasExplicitPdfDefaultFontSizeConfiguration());
}

TEST(WordPdfConverter, EntryChecksComeBeforeAnyWork) {
  auto document = LoadBody("<w:p/>");
  ReadOnlyStream readOnly;
  try {
    // Both arguments are bad here, and the error names the stream. The check for a writable
    // destination therefore comes before the check for a missing document.
    SaveAsPdf(nullptr, &readOnly);
    ADD_FAILURE();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Destination stream must be writable.");
    EXPECT_EQ(error.ParamName(), "stream");
  }
  // The refusal must come before any output, so not a single byte may have reached the stream.
  EXPECT_EQ(readOnly.written, 0u);
  EXPECT_THROW(SaveAsPdf(document.get(), nullptr), core::ArgumentNullError);
  core::MemoryStream stream;
  try {
    // With a writable stream the missing document is the next thing to be reported.
    SaveAsPdf(nullptr, &stream);
    ADD_FAILURE();
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "document");
  }
  core::CancellationSource cancelled;
  // The token is cancelled before the call starts, so the save must notice it without having
  // written anything to the stream.
  cancelled.Cancel();
  EXPECT_THROW(SaveAsPdf(document.get(), &stream, nullptr, cancelled.Token()), core::OperationCanceledError);
  EXPECT_TRUE(stream.Bytes().empty());
}

TEST(WordPdfConverter, SaveWritesAPdfAndReportsWordToPdf) {
  auto document = LoadBody("<w:p><w:r><w:t>Merhaba</w:t></w:r></w:p>");
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->SourceFormat(), "Word");
  EXPECT_EQ(report->TargetFormat(), "Pdf");
  const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
  // For this conversion the report counts bytes as its items, so the number has to equal the
  // length of the saved file.
  EXPECT_EQ(report->ItemsWritten(), static_cast<std::int64_t>(bytes.size()));

  core::MemoryStream again;
  // Saving the same document twice must give identical bytes. That rules out output that varies
  // from run to run, such as the current time, and a first save that changes how the second one
  // comes out.
  SaveAsPdf(document.get(), &again);
  EXPECT_EQ(again.Bytes(), stream.Bytes());
}

// The layout builds the running header per page and asks its list
// questions again: the catalog the conversion built answers them, so the
// document's own cached catalog is never built during a save.
TEST(WordPdfConverter, TheLayoutAnswersListQuestionsWithTheConversionsCatalog) {
  const std::string numbering =
      "<w:numbering xmlns:w=\"" + kW +
      "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
      "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
      "w:val=\"0\"/></w:num></w:numbering>";
  const std::string item =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
      "<w:r><w:t>Madde</w:t></w:r></w:p>";
  // The same numbered item stands in the body and in the header. The header's copy is what makes
  // the layout ask for list numbers after the body has been converted.
  auto document =
      LoadBody(item + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr>",
               {{"word/header1.xml", Story("hdr", item), "header", "rIdH1"},
                {"word/numbering.xml", numbering, "numbering", "rIdN"}});
  core::MemoryStream stream;
  SaveAsPdf(document.get(), &stream);
  // An empty cache after the save shows that no list question fell through to the document's own
  // catalog.
  EXPECT_FALSE(document->ListCatalogCache().Catalog);

  // On its own, the deferred scope holds the catalog current for the
  // document or a new one, until it is disposed.
  const auto conversion = word::WordDocumentTraversal::UseListNumberingCatalog(*document);
  // A catalog is already active for this document, so the deferred scope borrows it. Disposing the
  // borrowed scope must leave that catalog in place, because the conversion scope above still
  // holds it.
  DeferredLayoutScope borrowed = UseDeferredLayoutScope(*document, {});
  EXPECT_EQ(word::WordDocumentTraversal::GetActiveListNumberingCatalog(*document),
            conversion.Catalog().get());
  borrowed.Dispose();
  EXPECT_EQ(word::WordDocumentTraversal::GetActiveListNumberingCatalog(*document),
            conversion.Catalog().get());
  auto other = LoadBody(item);
  // Nothing is active for this second document, so the scope has to supply a catalog itself, and
  // disposing it takes that catalog away again.
  DeferredLayoutScope fresh = UseDeferredLayoutScope(*other, {});
  EXPECT_NE(word::WordDocumentTraversal::GetActiveListNumberingCatalog(*other), nullptr);
  fresh.Dispose();
  EXPECT_EQ(word::WordDocumentTraversal::GetActiveListNumberingCatalog(*other), nullptr);
}

TEST(WordPdfConverter, PageGroupsFollowTheSections) {
  // Page sizes are given in twentieths of a point: 11906 / 20 = 595.3 and 16838 / 20 = 841.9, the
  // widths expected below.
  const std::string portrait = "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>";
  const std::string landscape = "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>";
  const std::string continuous = "<w:type w:val=\"continuous\"/>";
  // Each case lists one width per expected page group, so the length of the list is also the
  // expected number of groups. The margin case differs by a single unit, 1440 against 1441, which
  // is already enough to split the group.
  const struct {
    const char* name;
    std::string body;
    std::vector<double> widths;
  } cases[] = {
      {"portrait then landscape",
       SectionBreak(portrait) + "<w:sectPr>" + landscape + "</w:sectPr>",
       {595.3, 841.9}},
      {"three continuous sections share one group",
       SectionBreak(portrait) + SectionBreak(continuous + portrait) + "<w:sectPr>" + continuous + portrait +
           "</w:sectPr>",
       {595.3}},
      {"a page-number restart starts a group",
       SectionBreak(portrait) + SectionBreak(continuous + portrait) + "<w:sectPr>" + continuous + portrait +
           "<w:pgNumType w:start=\"1\"/></w:sectPr>",
       {595.3, 595.3}},
      {"a continuous section with another size starts a group",
       SectionBreak(portrait) + "<w:sectPr>" + continuous + landscape + "</w:sectPr>",
       {595.3, 841.9}},
      {"different margins start a group",
       SectionBreak(portrait + "<w:pgMar w:left=\"1440\"/>") + "<w:sectPr>" + continuous + portrait +
           "<w:pgMar w:left=\"1441\"/></w:sectPr>",
       {595.3, 595.3}},
      {"different columns start a group",
       SectionBreak(portrait) + "<w:sectPr>" + continuous + portrait + "<w:cols w:num=\"2\"/></w:sectPr>",
       {595.3, 595.3}},
  };
  for (const auto& c : cases) {
    auto document = LoadBody(c.body);
    const auto groups = PageGroups(*Convert(*document));
    // Stops the test on a wrong count, since the loop below indexes the widths by group.
    ASSERT_EQ(groups.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // The tolerance is slightly more than one twentieth of a point, the unit in which the source
      // gives its sizes.
      EXPECT_NEAR(groups[i]->Options()->PageWidth().ToPoints(), c.widths[i], 0.06) << c.name << " " << i;
    }
  }
}

// Where the document lets running stories change inside a page group, a
// continuous section with another plain default header joins the group;
// otherwise it starts a new page and says so.
TEST(WordPdfConverter, ChangedRunningStoriesJoinTheGroupOrStartAPageWithAWarning) {
  const std::vector<ExtraPart> headers{{"word/header1.xml", Story("hdr"), "header", "rIdH1"},
                                       {"word/header2.xml", Story("hdr"), "header", "rIdH2"}};
  const std::string reference = "<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>";
  const std::string other =
      "<w:sectPr><w:type w:val=\"continuous\"/><w:headerReference w:type=\"default\" r:id=\"rIdH2\"/>"
      "</w:sectPr>";
  // A group can take up another header while it runs, except under w:titlePg or beside a body
  // table. Those two cases fall back to a new page, which the document did not ask for, and so
  // carry a warning. The next-page case also yields two groups but approximates nothing, hence no
  // warning.
  const struct {
    const char* name;
    std::string body;
    std::size_t groups;
    std::size_t warnings;
  } cases[] = {
      {"continuous with another header", SectionBreak(reference) + other, 1, 0},
      {"continuous with another header under w:titlePg", SectionBreak(reference + "<w:titlePg/>") + other, 2,
       1},
      {"continuous with another header beside a body table",
       "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" + SectionBreak(reference) + other, 2, 1},
      {"continuous inheriting the header",
       SectionBreak(reference) + "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>", 1, 0},
      {"next page with another header",
       SectionBreak(reference) +
           "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH2\"/></w:sectPr>",
       2, 0},
  };
  for (const auto& c : cases) {
    auto document = LoadBody(c.body, headers);
    WordPdfExportOptions options;
    const auto result = ConvertToPdfWithEvidence(document.get(), &options);
    EXPECT_EQ(PageGroups(*result.Document()).size(), c.groups) << c.name;
    const auto warnings = result.LiveReport()->Warnings();
    // The first warning is read below, so a wrong count has to end the test here.
    ASSERT_EQ(warnings->size(), c.warnings) << c.name;
    if (c.warnings == 1) {
      EXPECT_EQ((*warnings)[0].Code(), "native-continuous-section-pagination-approximated");
      // Sections are counted from 1 in the location, so this is the last section of the two.
      EXPECT_EQ((*warnings)[0].Location(), "continuous section 2");
      EXPECT_EQ((*warnings)[0].LossKind(), core::OfficeConversionLossKind::Approximation);
    }
  }
}

TEST(WordPdfConverter, FinalViewReportsItsRevisionsOnce) {
  // Revisions of the body and of a header count together; the markup view
  // shows them and says nothing; the caller's options stay untouched.
  const std::string body =
      "<w:p><w:ins w:id=\"1\"><w:r><w:t>new</w:t></w:r></w:ins>"
      "<w:del w:id=\"2\"><w:r><w:delText>old</w:delText></w:r></w:del>"
      "<w:del w:id=\"3\"><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>" +
      SectionBreak("<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>");
  // The header carries revision 4, an insertion. With insertion 1 and deletions 2 and 3 from the
  // body the totals are 2 and 2, as the message below states.
  const std::vector<ExtraPart> header{
      {"word/header1.xml", Story("hdr", "<w:p><w:ins w:id=\"4\"><w:r><w:t>h</w:t></w:r></w:ins></w:p>"),
       "header", "rIdH1"}};
  auto document = LoadBody(body, header);
  WordPdfExportOptions options;
  options.TrackedChanges = WordPdfTrackedChangeView::Final;
  const auto result = ConvertToPdfWithEvidence(document.get(), &options);
  std::vector<pdf::PdfConversionWarning> revisions;
  // Other warnings may accompany the one under test, so the list is filtered by code before it is
  // counted.
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    if (warning.Code() == "tracked-revisions-projected") revisions.push_back(warning);
  }
  ASSERT_EQ(revisions.size(), 1u);
  EXPECT_EQ(
      revisions[0].Message(),
      "Tracked changes (2 insertion(s) and 2 deletion(s)) are shown as the final document: insertions are "
      "current text and deleted text is omitted. Set TrackedChanges to Markup to show the revisions.");
  // The warning went to the report of this run. The list in the options passed by the caller stays
  // as it was.
  EXPECT_TRUE(options.ExportWarnings.empty());

  WordPdfExportOptions markup;
  const auto markupResult = ConvertToPdfWithEvidence(document.get(), &markup);
  for (const auto& warning : *markupResult.LiveReport()->Warnings()) {
    EXPECT_NE(warning.Code(), "tracked-revisions-projected");
  }
}

TEST(WordPdfConverter, LosslessOutputRefusesAConversionWithLoss) {
  // A changed header on a continuous section after w:titlePg cannot be followed exactly, so
  // converting this document always involves a loss.
  auto document = LoadBody(
      SectionBreak("<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/><w:titlePg/>") +
          "<w:sectPr><w:type w:val=\"continuous\"/><w:headerReference w:type=\"default\" r:id=\"rIdH2\"/>"
          "</w:sectPr>",
      {{"word/header1.xml", Story("hdr"), "header", "rIdH1"},
       {"word/header2.xml", Story("hdr"), "header", "rIdH2"}});
  WordPdfExportOptions lossless;
  lossless.LosslessOutput = true;
  core::MemoryStream refused;
  // The loss is judged before the output is handed over: the call throws and the stream stays
  // empty, with no partial PDF left behind.
  EXPECT_THROW(SaveAsPdf(document.get(), &refused, &lossless), core::OfficeConversionException);
  EXPECT_TRUE(refused.Bytes().empty());
  core::MemoryStream written;
  // The same document is written when losslessness is not asked for, and the report then records
  // the loss instead.
  const auto report = SaveAsPdf(document.get(), &written);
  EXPECT_FALSE(written.Bytes().empty());
  EXPECT_TRUE(report->HasLoss());

  auto plain = LoadBody("<w:p/>");
  core::MemoryStream clean;
  // The option refuses documents with loss, not saving as such. The same options object is used
  // again after the refusal and lets a plain document through.
  EXPECT_FALSE(SaveAsPdf(plain.get(), &clean, &lossless)->HasLoss());
  EXPECT_FALSE(clean.Bytes().empty());
}

TEST(WordPdfConverter, GroupGeometryAndStartParity) {
  // In points the page is 12240 / 20 = 612 by 15840 / 20 = 792, and the top margin and the gutter
  // are 720 / 20 = 36 each.
  auto document = LoadBody(
      SectionBreak("<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"720\" w:gutter=\"720\"/>") +
          SectionBreak("<w:type w:val=\"oddPage\"/>") + "<w:sectPr><w:pgNumType w:start=\"4\"/></w:sectPr>",
      {{"word/settings.xml", "<w:settings xmlns:w=\"" + kW + "\"><w:gutterAtTop/></w:settings>", "settings",
        "rIdS"}});
  const auto pdf = Convert(*document);
  const auto groups = PageGroups(*pdf);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->Options()->PageWidth().ToPoints(), 612);
  // With w:gutterAtTop the gutter is added to the top margin, 36 + 36 = 72. The left margin is not
  // set in the source and must stay at 72, without the gutter on top of it.
  EXPECT_EQ(groups[0]->Options()->MarginTop().ToPoints(), 72);
  EXPECT_EQ(groups[0]->Options()->MarginLeft().ToPoints(), 72);
  EXPECT_EQ(groups[0]->Options()->PageStartParity(), std::nullopt);
  // An odd-page section break is what asks for a parity. The first section has no such break and
  // leaves it unset.
  EXPECT_EQ(groups[1]->Options()->PageStartParity(), pdf::PdfPageParity::Odd);
  // A page number start renumbers the pages without asking for a parity.
  EXPECT_EQ(groups[2]->Options()->PageStartParity(), std::nullopt);
  // The document's options follow the first section.
  EXPECT_EQ(pdf->Options()->PageHeight().ToPoints(), 792);
  EXPECT_EQ(pdf->Options()->MarginTop().ToPoints(), 72);
}

TEST(WordPdfConverter, MarginsWithinAThousandthOfAPointAreEquivalent) {
  auto margins = [](double top) {
    // One point is 12,700 EMU, so the scale factor is simply the length in points. The limit of a
    // thousandth of a point is 12.7 EMU: 72.0005 is about 6 EMU away from 72 and passes, while
    // 72.002 is about 25 away and does not.
    const auto pt = [](double p) { return core::OfficeLength::Scale(core::OfficeLength(12'700), p); };
    return pdf::PdfPageMargins(pt(72), pt(top), pt(72), pt(72));
  };
  EXPECT_TRUE(NativeMarginsEquivalent(margins(72), margins(72.0005)));
  EXPECT_FALSE(NativeMarginsEquivalent(margins(72), margins(72.002)));
}

// Loads a document that also has core properties. It builds an ordinary package, takes it apart,
// rewrites the package relationships, appends docProps/core.xml and packs everything again before
// loading.
std::unique_ptr<word::WordDocument> WithPackageParts(const std::string& body,
                                                     const std::vector<ExtraPart>& mainParts,
                                                     const std::string& coreProperties) {
  auto entries = testsupport::ReadPackage(Docx(Document(body), mainParts));
  // The entries are bound by reference, so assigning to content changes the package itself. The
  // relationships are replaced as a whole, which is why the one to the main document has to be
  // repeated next to the new one.
  for (auto& [name, content] : entries) {
    if (name == "_rels/.rels") {
      content =
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" +
          kRel +
          "officeDocument\" Target=\"word/document.xml\"/>"
          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
          "metadata/core-properties\" Target=\"docProps/core.xml\"/></Relationships>";
    }
  }
  entries.emplace_back("docProps/core.xml", coreProperties);
  return LoadBytes(testsupport::BuildPackage(entries));
}

// Declares the cp and dc prefixes and no others, so the content passed in may use elements from
// these two namespaces.
std::string CoreProperties(const std::string& content) {
  return "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">" +
         content + "</cp:coreProperties>";
}

TEST(WordPdfConverter, MetadataFromCorePropertiesUnlessOverridden) {
  // The subject element is present but has no text, and it must come out as no subject at all.
  auto document = WithPackageParts(
      "<w:p/>", {},
      CoreProperties("<dc:title>Fatura</dc:title><dc:creator>Ayşe</dc:creator><dc:subject></dc:subject>"
                     "<cp:keywords>fatura, ödeme</cp:keywords>"));
  const auto pdf = Convert(*document);
  EXPECT_EQ(pdf->Title(), u"Fatura");
  EXPECT_EQ(pdf->Author(), u"Ayşe");
  EXPECT_FALSE(pdf->Subject().has_value());
  EXPECT_EQ(pdf->Keywords(), u"fatura, ödeme");

  WordPdfExportOptions options;
  options.Title = u"Sözleşme";
  options.Author = u"";
  const auto overridden = Convert(*document, &options);
  EXPECT_EQ(overridden->Title(), u"Sözleşme");
  EXPECT_EQ(overridden->Author(), u"Ayşe");
  // A document without core properties gets no title; none is made up for it.
  EXPECT_FALSE(Convert(*LoadBody("<w:p/>"))->Title().has_value());

  // Keywords: the options' unless they carry none, else the package's.
  EXPECT_EQ(BuildNativeKeywords(nullptr, *document), u"fatura, ödeme");
  options.Keywords = u"";
  EXPECT_EQ(BuildNativeKeywords(&options, *document), u"fatura, ödeme");
  options.Keywords = u"rapor";
  EXPECT_EQ(BuildNativeKeywords(&options, *document), u"rapor");
  EXPECT_FALSE(BuildNativeKeywords(nullptr, *LoadBody("<w:p/>")).has_value());
}

// Field updates recompute, before the conversion, what the document itself
// knows: a document-information field takes its core property in its own
// formatting; a locked field keeps its result unless locked ones are asked
// for too, and so does a field the document cannot compute.
TEST(WordPdfConverter, FieldUpdatesRecomputeDocumentInformation) {
  // The stored result is split over two runs, a bold "old" and a plain "er". An update must
  // therefore replace both, or the text would come out with a leftover "er".
  const auto field = [](const std::string& instruction, const std::string& extra = "") {
    return "<w:fldSimple w:instr=\"" + instruction + "\"" + extra +
           "><w:r><w:rPr><w:b/></w:rPr><w:t>old</w:t></w:r><w:r><w:t>er</w:t></w:r></w:fldSimple>";
  };
  const std::string body = "<w:p>" + field(" TITLE ") + "</w:p><w:p>" +
                           field(" AUTHOR ", " w:fldLock=\"1\"") + "</w:p><w:p>" + field(" PAGE ") + "</w:p>";
  const auto texts = [](const word::WordDocument& document) {
    std::vector<std::u16string> result;
    for (const word::WordParagraph& paragraph : document.Sections().front()->Paragraphs())
      result.push_back(paragraph.Text());
    return result;
  };
  const std::string core = CoreProperties("<dc:title>Fatura</dc:title><dc:creator>Ayşe</dc:creator>");
  // Without FieldUpdates the conversion leaves the stored results as they are, even though the
  // title and the author are known.
  auto untouched = WithPackageParts(body, {}, core);
  Convert(*untouched);
  EXPECT_EQ(texts(*untouched), (std::vector<std::u16string>{u"older", u"older", u"older"}));

  WordPdfExportOptions options;
  options.FieldUpdates = word::WordFieldUpdateSettings{};
  // The updates are carried out from the conversion copy's settings, so they have to survive the
  // cloning.
  EXPECT_TRUE(options.CloneForConversion()->FieldUpdates.has_value());
  // Updating rewrites the fields in the loaded document itself, which is why the texts are read
  // from it afterwards and why every setting is tried on a freshly loaded one.
  auto updated = WithPackageParts(body, {}, core);
  Convert(*updated, &options);
  // The title is recomputed, the author is locked, and the page number depends on the layout and
  // not on anything the document knows.
  EXPECT_EQ(texts(*updated), (std::vector<std::u16string>{u"Fatura", u"older", u"older"}));
  // Walks from the paragraph to the field and on to its first run. The first child of that run is
  // its formatting, and the bold mark in it must have outlived the replaced text.
  const pugi::xml_node run =
      updated->Sections().front()->Paragraphs().front().Paragraph().first_child().first_child();
  EXPECT_STREQ(run.first_child().first_child().name(), "w:b") << "the first run's formatting";

  // Asking for locked fields adds the author to those recomputed. The page number field still
  // keeps its old result, since the reason it was left alone is not a lock.
  options.FieldUpdates->UpdateLockedFields = true;
  auto locked = WithPackageParts(body, {}, core);
  Convert(*locked, &options);
  EXPECT_EQ(texts(*locked), (std::vector<std::u16string>{u"Fatura", u"Ayşe", u"older"}));
}

TEST(WordPdfConverter, SavedPdfCarriesPageBoxesAndInformation) {
  if (!testsupport::ToolAvailable("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  // The first section is portrait and the last landscape, so the two page boxes checked below must
  // have their sides exchanged.
  auto document = WithPackageParts(
      SectionBreak("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>") +
          "<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" "
          "w:orient=\"landscape\"/></w:sectPr>",
      {},
      CoreProperties("<dc:title>Fatura</dc:title><dc:creator>Ayşe</dc:creator><cp:keywords>k</cp:keywords>"));
  const std::string path = testing::SavePdfToTempFile(*document, "convert-page-boxes.pdf");
  ASSERT_FALSE(path.empty());
  // The -box switch prints the page boxes and -f and -l limit them to pages 1 and 2. The expected
  // strings below include the tool's column padding, so their spaces matter.
  const auto info = testsupport::RunTool("pdfinfo -box -f 1 -l 2 '" + path + "'");
  EXPECT_EQ(info.Status, 0) << info.Output;
  EXPECT_NE(info.Output.find("Title:           Fatura"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Author:          Ayşe"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Keywords:        k"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Page    1 MediaBox:      0.00     0.00   595.30   841.90"), std::string::npos)
      << info.Output;
  EXPECT_NE(info.Output.find("Page    2 MediaBox:      0.00     0.00   841.90   595.30"), std::string::npos)
      << info.Output;
  std::remove(path.c_str());
}

TEST(WordPdfConverter, OnlyOddAndEvenPageBreaksAddABlankPage) {
  if (!testsupport::ToolAvailable("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  // The second section starts on physical page 2; restarting its numbering at
  // an odd number does not push it to page 3.
  const struct {
    const char* lastSection;
    const char* pages;
  } cases[] = {
      {"<w:type w:val=\"oddPage\"/>", "Pages:           3"},
      {"<w:type w:val=\"evenPage\"/>", "Pages:           2"},
      {"<w:pgNumType w:start=\"1\"/>", "Pages:           2"},
      {"<w:type w:val=\"nextPage\"/><w:pgNumType w:start=\"3\"/>", "Pages:           2"},
  };
  // The first section fills page 1, so the second would start on page 2. An odd-page break has to
  // skip that page and gives 3 pages in all; an even-page break is already satisfied and gives 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastSection);
    auto document = LoadBody(SectionBreak("") + "<w:sectPr>" + c.lastSection + "</w:sectPr>");
    const std::string path = testing::SavePdfToTempFile(*document, "convert-section-parity.pdf");
    ASSERT_FALSE(path.empty());
    const auto info = testsupport::RunTool("pdfinfo '" + path + "'");
    EXPECT_NE(info.Output.find(c.pages), std::string::npos) << info.Output;
    std::remove(path.c_str());
  }
}

TEST(WordPdfConverter, LanguageAndViewerDirection) {
  const std::string settings =
      "<w:settings xmlns:w=\"" + kW + "\"><w:themeFontLang w:val=\"tr-TR\"/></w:settings>";
  const std::string styles = "<w:styles xmlns:w=\"" + kW +
                             "\"><w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val=\"en-GB\"/></w:rPr>"
                             "</w:rPrDefault></w:docDefaults></w:styles>";
  // The right-to-left paragraph sits in a table inside another table's cell, so it is found just
  // when the search for a direction descends through nested tables.
  const std::string nestedRtl =
      "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p><w:pPr><w:bidi/></w:pPr></w:p></w:tc></w:tr></w:tbl>"
      "<w:p/></w:tc></w:tr></w:tbl>";
  auto themed = LoadBody("<w:p/>", {{"word/settings.xml", settings, "settings", "rIdS"}});
  auto both = LoadBody(nestedRtl, {{"word/settings.xml", settings, "settings", "rIdS"},
                                   {"word/styles.xml", styles, "styles", "rIdSt"}});
  const auto themedPdf = Convert(*themed);
  EXPECT_EQ(themedPdf->Options()->Language, u"tr-TR");
  // Either there are no viewer preferences at all or they name no direction. A document without
  // right-to-left paragraphs must not get one.
  EXPECT_FALSE(themedPdf->Options()->ViewerPreferencesSnapshot() &&
               themedPdf->Options()->ViewerPreferencesSnapshot()->Direction().has_value());
  const auto bothPdf = Convert(*both);
  // Both sources name a language here, and the default run properties of the styles win over the
  // theme font language of the settings.
  EXPECT_EQ(bothPdf->Options()->Language, u"en-GB");
  ASSERT_NE(bothPdf->Options()->ViewerPreferencesSnapshot(), nullptr);
  EXPECT_EQ(bothPdf->Options()->ViewerPreferencesSnapshot()->Direction(),
            pdf::PdfViewerDirection::RightToLeft);

  WordPdfExportOptions options;
  auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
  // UND is the language tag for an undetermined language. It does not count as a choice by the
  // caller, so the document's own tr-TR is used.
  pdfOptions->Language = u"UND";
  options.SetPdfOptions(pdfOptions);
  EXPECT_EQ(Convert(*themed, &options)->Options()->Language, u"tr-TR");
  // The options hold this same object, so the new value takes effect in the next conversion
  // without another SetPdfOptions. A real language from the caller overrides the document's.
  pdfOptions->Language = u"de-DE";
  EXPECT_EQ(Convert(*themed, &options)->Options()->Language, u"de-DE");
  pdfOptions->ConfigureViewerPreferences(
      [](pdf::PdfViewerPreferencesOptions& p) { p.SetDirection(pdf::PdfViewerDirection::LeftToRight); });
  // The document on its own would ask for right to left, as checked above. The direction set by
  // the caller takes precedence.
  EXPECT_EQ(Convert(*both, &options)->Options()->ViewerPreferencesSnapshot()->Direction(),
            pdf::PdfViewerDirection::LeftToRight);
}

TEST(WordPdfConverter, SavedCatalogCarriesLanguageAndReadingDirection) {
  auto document =
      LoadBody("<w:tbl><w:tr><w:tc><w:p><w:pPr><w:bidi/></w:pPr></w:p></w:tc></w:tr></w:tbl>",
               {{"word/settings.xml",
                 "<w:settings xmlns:w=\"" + kW + "\"><w:themeFontLang w:val=\"tr-TR\"/></w:settings>",
                 "settings", "rIdS"}});
  core::MemoryStream stream;
  SaveAsPdf(document.get(), &stream);
  // The checks search the raw file, so both entries have to stand in it uncompressed.
  const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  // "tr-TR" as a hexadecimal string.
  EXPECT_NE(bytes.find("/Lang <74722D5452>"), std::string::npos);
  // R2L is the PDF name for right to left among the viewer preferences. It comes from the w:bidi
  // paragraph in the table.
  EXPECT_NE(bytes.find("/Direction /R2L"), std::string::npos);
}

TEST(WordPdfConverter, DerivedOptionsSwitches) {
  // w:sz counts half points, so 21 is the 10.5 point default size checked below. An odd number
  // shows that the half is kept and not rounded away.
  auto document =
      LoadBody("<w:p/>", {{"word/styles.xml",
                           "<w:styles xmlns:w=\"" + kW +
                               "\"><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"21\"/></w:rPr>"
                               "</w:rPrDefault></w:docDefaults></w:styles>",
                           "styles", "rIdSt"}});
  WordPdfExportOptions noInstalledFonts;
  // Without installed fonts there is no font file to take for the default font, and its embedding
  // is expected to be off below.
  noInstalledFonts.ResourcePolicy.AllowInstalledFonts = false;
  const auto pdf = Convert(*document, &noInstalledFonts);
  const pdf::PdfCreateOptions& options = *pdf->Options();
  EXPECT_EQ(options.DefaultFontSize().ToPoints(), 10.5);
  // These switches are settled by the conversion: the caller passed no PDF options, so none of the
  // values was requested from outside.
  EXPECT_TRUE(options.UseFontUnitMetrics);
  EXPECT_TRUE(options.OutlinesFromHeadings);
  EXPECT_TRUE(options.CompressContentStreams());
  EXPECT_EQ(options.TextWhitespaceMode(), pdf::PdfTextWhitespaceMode::Preserve);
  EXPECT_FALSE(options.DefaultFontEmbeddingEnabled);
  EXPECT_EQ(options.DiagnosticsSource(), "Vantrelox.Word.Pdf");
}

}  // namespace
}  // namespace marlune::convert
