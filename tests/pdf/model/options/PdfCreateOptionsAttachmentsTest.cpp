/*
 * Tests how the create options treat attached files: what snapshots and clones copy, when the byte
 * limits are enforced, how e-invoice metadata is matched with attached names, and which compliance
 * profiles exclude encryption. WithFiles builds options around a list of files made by File, and
 * LimitError turns a size-limit error into its text so that the whole message can be compared. The
 * last test checks that snapshots of unset objects are null or empty, in a clone as well.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfUncreatedOptionObjects.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentNullError;
using marlune::core::SizeLimitExceededError;
using namespace marlune::pdf;
using pdftest::ExpectError;

namespace {

// The content is the given number of 'x' bytes, since the tests depend on the size alone. The MIME
// type is fixed and is read back from a clone.
PdfEmbeddedFilePtr File(std::u16string name, std::size_t bytes) {
  return std::make_shared<PdfEmbeddedFile>(
      PdfEmbeddedFile{std::move(name), "text/xml", std::vector<std::uint8_t>(bytes, 'x')});
}

// The list passes through SetEmbeddedFiles, which also takes a list holding a null entry; such a
// list fails only when it is read later.
std::shared_ptr<PdfCreateOptions> WithFiles(PdfEmbeddedFileList files) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->UseThemeDefaults = false;
  options->SetEmbeddedFiles(std::move(files));
  return options;
}

// Only the size-limit error is caught, so an error of another type escapes and fails the test.
// When nothing is thrown, the returned text shows up in the failed comparison.
template <typename Action>
std::string LimitError(Action action) {
  try {
    action();
  } catch (const SizeLimitExceededError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(PdfCreateOptionsAttachments, SnapshotsAndClonesCopyTheFiles) {
  EXPECT_TRUE(WithFiles({})->EmbeddedFileSnapshots().empty());
  PdfCreateOptions none;
  // Options that were never given a list hold null, not an empty list. The snapshot hides that
  // difference, while the clone keeps it.
  EXPECT_FALSE(none.EmbeddedFiles());
  EXPECT_TRUE(none.EmbeddedFileSnapshots().empty());
  EXPECT_FALSE(none.Clone()->EmbeddedFiles());

  const auto options = WithFiles({File(u"a.xml", 3), File(u"b.xml", 5)});
  auto snapshot = options->EmbeddedFileSnapshots();
  ASSERT_EQ(snapshot.size(), 2u);
  // Emptying the snapshot's file must leave 3 bytes in the options, which proves that the file
  // objects are copied and not just the list of pointers.
  snapshot[0]->Data.clear();
  EXPECT_EQ((*options->EmbeddedFiles())[0]->Data.size(), 3u);

  // The clone is taken before the rename, so it must keep the old name.
  const auto clone = options->Clone();
  (*options->EmbeddedFiles())[1]->FileName = u"changed.xml";
  ASSERT_EQ(clone->EmbeddedFiles()->size(), 2u);
  EXPECT_EQ((*clone->EmbeddedFiles())[1]->FileName, u"b.xml");
  EXPECT_EQ((*clone->EmbeddedFiles())[1]->MimeType, "text/xml");

  const auto withNull = WithFiles({File(u"a.xml", 1), nullptr});
  ExpectError<ArgumentNullError>([&] { withNull->EmbeddedFileSnapshots(); }, "EmbeddedFiles");
  ExpectError<ArgumentNullError>([&] { withNull->Clone(); }, "EmbeddedFiles");
  ExpectError<ArgumentNullError>([&] { withNull->Validate(false); }, "EmbeddedFiles");
}

TEST(PdfCreateOptionsAttachments, LimitsHoldForTheAttachedFiles) {
  // The sizes add up to 110. So 59 is one byte too few for the larger file and 109 one too few for
  // the sum, while 60 and 110 fit exactly and are accepted.
  const auto options = WithFiles({File(u"a.xml", 60), File(u"b.xml", 50)});
  // A limit the files do not fit is refused before it is stored.
  EXPECT_EQ(LimitError([&] { options->SetMaxEmbeddedFileBytes(59); }),
            "The attached file 'a.xml' exceeds the attachment byte limit of 59 bytes.");
  // A refused setter must leave the earlier value in place, here the default.
  EXPECT_EQ(options->MaxEmbeddedFileBytes(), PdfCreateOptions::kDefaultMaxEmbeddedFileBytes);
  EXPECT_EQ(LimitError([&] { options->SetMaxTotalEmbeddedFileBytes(109); }),
            "The attached files exceed the total attachment byte limit of 109 bytes.");
  EXPECT_EQ(options->MaxTotalEmbeddedFileBytes(), PdfCreateOptions::kDefaultMaxTotalEmbeddedFileBytes);
  options->SetMaxEmbeddedFileBytes(60);
  options->SetMaxTotalEmbeddedFileBytes(110);
  options->Validate(false);
  EXPECT_EQ(options->Clone()->MaxTotalEmbeddedFileBytes(), 110);

  // A file that grows after the limits were set fails Validate and Clone.
  (*options->EmbeddedFiles())[1]->Data.push_back('y');
  // The second file now has 51 bytes, still under 60, but 60 + 51 = 111 breaks the total limit.
  EXPECT_EQ(LimitError([&] { options->Validate(false); }),
            "The attached files exceed the total attachment byte limit of 110 bytes.");
  EXPECT_EQ(LimitError([&] { options->Clone(); }),
            "The attached files exceed the total attachment byte limit of 110 bytes.");
  (*options->EmbeddedFiles())[0]->Data.push_back('y');
  // With 61 and 51 bytes both limits are broken. The message names the single file, so the limit
  // per file is reported before the total.
  EXPECT_EQ(LimitError([&] { options->Validate(false); }),
            "The attached file 'a.xml' exceeds the attachment byte limit of 60 bytes.");
}

TEST(PdfCreateOptionsAttachments, InvoiceMetadataNamesAnAttachedFile) {
  const auto options = WithFiles({});
  options->SetElectronicInvoiceMetadata(PdfElectronicInvoiceMetadata{});
  options->Validate(false);  // nothing attached: nothing to check
  // The setter takes a list without the named invoice file; the mismatch surfaces in Validate.
  options->SetEmbeddedFiles(PdfEmbeddedFileList{File(u"invoice.xml", 4)});
  ExpectError<ArgumentError>(
      [&] { options->Validate(false); }, "",
      "The e-invoice metadata names the attached invoice file 'factur-x.xml', but no attached file has that "
      "name.");
  // One match is enough: the other attachment does no harm, and the order does not matter.
  options->SetEmbeddedFiles(PdfEmbeddedFileList{File(u"invoice.xml", 4), File(u"factur-x.xml", 4)});
  options->Validate(false);
}

TEST(PdfCreateOptionsAttachments, EncryptionIsRefusedBesideComplianceGroundwork) {
  PdfCreateOptions o;
  o.UseThemeDefaults = false;
  const PdfEncryptionOptions encryption;
  o.ValidateOutputEncryption(&encryption);
  o.ComplianceProfile = PdfComplianceProfile::PdfUa1;
  // PdfUa1 is a compliance profile too, but it does not exclude encryption.
  o.ValidateOutputEncryption(&encryption);
  for (const auto profile :
       {PdfComplianceProfile::PdfA2B, PdfComplianceProfile::PdfX4, PdfComplianceProfile::Zugferd}) {
    o.ComplianceProfile = profile;
    // Without encryption settings each of these profiles passes, so the refusal below comes from
    // the combination.
    o.ValidateOutputEncryption(nullptr);
    ExpectError<ArgumentError>(
        [&] { o.ValidateOutputEncryption(&encryption); }, "Encryption",
        "PDF Standard encryption cannot be combined with PDF/A, PDF/X, Factur-X, or ZUGFeRD groundwork.");
  }
  // Nothing creates encryption settings, so Validate passes with groundwork.
  o.Validate(false);
}

TEST(PdfCreateOptionsAttachments, UncreatedObjectSlotsStayNull) {
  PdfCreateOptions o;
  const auto clone = o.Clone();
  for (const PdfCreateOptions* options : {&o, clone.get()}) {
    EXPECT_FALSE(options->PdfAIdentificationSnapshot());
    EXPECT_FALSE(options->PdfUaIdentificationSnapshot());
    EXPECT_FALSE(options->PdfXIdentificationSnapshot());
    EXPECT_FALSE(options->OutputIntentSnapshot());
    EXPECT_FALSE(options->OpenActionSnapshot());
    EXPECT_FALSE(options->EncryptionSnapshot());
    EXPECT_FALSE(options->PortfolioSnapshot());
    EXPECT_FALSE(options->PageBorderSnapshot());
    EXPECT_FALSE(options->PageBackgroundImageSnapshot());
    EXPECT_TRUE(options->PageBackgroundShapeSnapshots().empty());
    EXPECT_FALSE(options->PrintProductionPageBoxesSnapshot());
  }
  // The print-production boxes are shared by reference.
  o.PrintProductionPageBoxes = std::make_shared<const PdfPrintProductionPageBoxes>();
  // Comparing the pointers shows that the clone holds the very same object, unlike the attached
  // files.
  EXPECT_EQ(o.Clone()->PrintProductionPageBoxesSnapshot(), o.PrintProductionPageBoxes);
}
