/*
 * Follows a save from a writer callback to the evidence it leaves: bytes in the destination, a
 * SHA-256 digest, pipeline steps, diagnostics and conversion warnings. The tests pass a small fake
 * writer where a real one would go, so the expected bytes and hash are known exactly. PdfDocument
 * saves directly, PdfDocumentConversionResult adds warnings raised on a live report, and
 * PdfConversionEvidence adds failure wrapping and lossless staging on top. Failures are checked
 * for what they leave behind as well as for their type, since a direct save keeps partial output
 * while a lossless one must not touch the destination.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/report/PdfConversionEvidence.h"
#include "pdf/model/report/PdfDocumentConversionResult.h"
#include "pdf/model/saving/PdfPipelineHashingStream.h"
#include "pdf/model/text/PdfTextEncodingException.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::CancellationToken;
using marlune::core::InvalidOperationError;
using marlune::core::MemoryStream;
using marlune::core::OfficeConversionException;
using marlune::core::OfficeConversionLossKind;
using marlune::core::Stream;
using marlune::core::crypto::Sha256;
using namespace marlune::pdf;
using pdftest::ExpectError;

namespace {

// 36 bytes in total. The tests compare and hash it as plain bytes, so its content only has to stay
// the same on both sides.
const std::string kFile = "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n%%EOF\n";

// Passes the characters with an explicit length, so no terminating zero reaches the stream or the
// hash.
void WriteText(Stream& stream, const std::string& text) {
  stream.Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Stands in for the writer: writes the file in two pieces and reports them.
PdfWriteOutcome WriteFile(Stream& stream, PdfDocument&, const CancellationToken&) {
  // The pieces are 10 and 26 bytes long, so a digest or count that covered only one Write call
  // would not match the whole file.
  WriteText(stream, kFile.substr(0, 10));
  WriteText(stream, kFile.substr(10));
  auto report = std::make_shared<PdfSerializationReport>();
  report->OutputBytes = static_cast<std::int64_t>(kFile.size());
  report->PageCount = 1;
  return {static_cast<std::int64_t>(kFile.size()), report, 1};
}

// Copies the whole buffer whatever the current Position is, so leftover bytes past the new end
// would show up in comparisons.
std::string Text(const MemoryStream& stream) {
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Source, severity and code are fixed, so two warnings built here can differ only in message and
// details. The merge test depends on that.
PdfConversionWarning Warning(const std::string& message, PdfWarningDetails details = {}) {
  return PdfConversionWarning("S", details, std::nullopt, PdfConversionWarningSeverity::Warning, message, "",
                              "C");
}

// Only the index varies between findings. The two escaped bytes are the UTF-8 form of U+015E, a
// letter that WinAnsi cannot encode.
PdfTextEncodingDiagnostic Finding(std::int32_t index) {
  return PdfTextEncodingDiagnostic("Paragraph", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   "", "", "PDF WinAnsiEncoding", false, "\xC5\x9E", "U+015E", index);
}

// std::rethrow_if_nested does nothing when the error carries no nested exception, and then control
// falls through to "(none)".
std::string NestedMessage(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    return inner.what();
  }
  return "(none)";
}

}  // namespace

TEST(PdfSaveWithEvidence, HashesCountsAndTruncatesTheDestination) {
  PdfDocument document;
  // The old content is longer than the 36 bytes to be written, so the save must cut off the
  // remaining 164 for the text comparison to hold.
  MemoryStream destination(std::vector<std::uint8_t>(200, 'x'));
  const PdfSaveResult first = document.SaveWithEvidence(destination, {}, WriteFile);

  EXPECT_EQ(Text(destination), kFile);
  // After a successful save the destination is back at its start, ready to be read.
  EXPECT_EQ(destination.Position(), 0);
  EXPECT_EQ(first.BytesWritten(), static_cast<std::int64_t>(kFile.size()));
  ASSERT_TRUE(first.SerializationReport());
  EXPECT_FALSE(first.Exception());

  const auto& steps = first.PipelineReport().Steps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Name, "Create");
  EXPECT_EQ(steps[0].Stage, PdfPipelineStage::Creation);
  EXPECT_FALSE(steps[0].Output);
  EXPECT_EQ(steps[1].Name, "Save");
  EXPECT_EQ(steps[1].Stage, PdfPipelineStage::Output);
  EXPECT_TRUE(steps[1].Succeeded);
  EXPECT_FALSE(steps[1].Input);
  EXPECT_TRUE(steps[1].Duration);
  EXPECT_TRUE(steps[1].Diagnostics.empty());
  ASSERT_TRUE(steps[1].Output);
  // The expected digest is computed separately from the complete string, while the save saw it in
  // two pieces.
  EXPECT_EQ(steps[1].Output->Sha256(), Sha256::ToLowerHex(Sha256::Hash(kFile)));
  EXPECT_EQ(steps[1].Output->ByteCount(), static_cast<std::int64_t>(kFile.size()));
  EXPECT_EQ(steps[1].Output->PageCount(), 1);
  // The document keeps only its creation step.
  EXPECT_EQ(document.PipelineReport().Steps().size(), 1u);

  // Saving again into the same destination gives Create and Save once more, not three steps,
  // because the first save added nothing to the document's own report. Equal bytes give an equal
  // digest.
  const PdfSaveResult second = document.SaveWithEvidence(destination, {}, WriteFile);
  EXPECT_EQ(second.PipelineReport().Steps().size(), 2u);
  EXPECT_EQ(second.PipelineReport().Output()->Sha256(), steps[1].Output->Sha256());
  EXPECT_EQ(second.PipelineReport().Output()->ByteCount(), steps[1].Output->ByteCount());
}

TEST(PdfSaveWithEvidence, WriterFailurePassesAndLeavesTheDocumentReport) {
  PdfDocument document;
  MemoryStream destination;
  // Fails after four bytes have gone out, to show what an interrupted direct save leaves behind.
  const auto failing = [](Stream& stream, PdfDocument&, const CancellationToken&) -> PdfWriteOutcome {
    WriteText(stream, "%PDF");
    throw InvalidOperationError("Generated PDF exceeds the configured output byte limit.");
  };
  EXPECT_THROW(document.SaveWithEvidence(destination, {}, failing), InvalidOperationError);
  // The partial output stays in the destination; a direct save does not roll it back.
  EXPECT_EQ(Text(destination), "%PDF");
  EXPECT_EQ(document.PipelineReport().Steps().size(), 1u);

  marlune::core::CancellationSource cancelled;
  cancelled.Cancel();
  // WriteFile ignores its token, so the cancellation has to be noticed by SaveWithEvidence itself.
  EXPECT_THROW(document.SaveWithEvidence(destination, cancelled.Token(), WriteFile),
               marlune::core::OperationCanceledError);
}

TEST(PdfPipelineHashingStream, PassesThroughAndRefusesWritesAfterCompletion) {
  MemoryStream destination;
  PdfPipelineHashingStream hashing(destination);
  EXPECT_FALSE(hashing.CanRead());
  EXPECT_TRUE(hashing.CanSeek());
  WriteText(hashing, "abc");
  EXPECT_EQ(hashing.Position(), 3);
  std::uint8_t buffer[1];
  EXPECT_THROW(hashing.Read(buffer), marlune::core::NotSupportedError);

  // Completing fixes the digest and the count. Without a page count the artifact leaves that field
  // empty instead of reporting zero.
  const PdfArtifactInfo artifact = hashing.Complete(std::nullopt);
  // This is the published SHA-256 test value for "abc".
  EXPECT_EQ(artifact.Sha256(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(artifact.ByteCount(), 3);
  EXPECT_FALSE(artifact.PageCount());
  // A second Complete call is allowed and repeats the digest; only further writes are refused.
  EXPECT_EQ(hashing.Complete(2).Sha256(), artifact.Sha256());
  try {
    WriteText(hashing, "d");
    ADD_FAILURE();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "PDF output hash has already been completed.");
  }
  // The refused "d" must not have reached the destination either, or the file would no longer
  // match its digest.
  EXPECT_EQ(Text(destination), "abc");
}

TEST(PdfPipelineReport, ArtifactChecksAndLatestOutput) {
  // The arguments are digest, page count and byte count, so the -1 here is the byte count.
  ExpectError<ArgumentOutOfRangeError>([] { PdfArtifactInfo::FromDigest("ab", 1, -1); }, "byteCount");
  ExpectError<ArgumentError>([] { PdfArtifactInfo::FromDigest(" ", 1, 0); }, "sha256",
                             "Parameter 'sha256' cannot be empty or whitespace.");

  PdfPipelineStep saved;
  saved.Name = "Save";
  saved.Succeeded = true;
  saved.Output = PdfArtifactInfo::FromDigest("aa", 1, 5);
  // Builds three steps: Create, a successful Save with an artifact, and a failed Save. The failed
  // one is last, to test how the latest output is found.
  const PdfPipelineReport failedLast = PdfPipelineReport::Created().Append(saved).Append(
      PdfPipelineReport::FailedOutput("Save", std::make_exception_ptr(InvalidOperationError("broken")))
          .Steps()
          .front());
  ASSERT_EQ(failedLast.Steps().size(), 3u);
  EXPECT_FALSE(failedLast.Steps()[2].Succeeded);
  EXPECT_EQ(failedLast.Steps()[2].Diagnostics, std::vector<std::string>{"broken"});
  // Output looks past the failed step, which has no artifact, and returns the one from the earlier
  // success.
  EXPECT_EQ(failedLast.Output()->Sha256(), "aa");
  EXPECT_FALSE(PdfPipelineReport::Created().Output());
}

TEST(PdfSaveResult, FailuresDescribeThemselves) {
  // The summary uses the singular for one finding and the plural for zero or two, and quotes only
  // the first finding. With none, it ends at the full stop with no trailing space.
  const std::vector<PdfTextEncodingDiagnostic> findings{Finding(0), Finding(3)};
  EXPECT_EQ(PdfTextEncodingPreflightException({Finding(0)}).what(),
            "PDF text encoding preflight found 1 generated text issue. " + Finding(0).Message());
  EXPECT_EQ(PdfTextEncodingPreflightException::BuildMessage(findings),
            "PDF text encoding preflight found 2 generated text issues. " + Finding(0).Message());
  EXPECT_EQ(PdfTextEncodingPreflightException::BuildMessage({}),
            "PDF text encoding preflight found 0 generated text issues.");

  const PdfSaveResult preflight =
      PdfSaveResult::CreateFailure(std::make_exception_ptr(PdfTextEncodingPreflightException(findings)));
  EXPECT_EQ(preflight.BytesWritten(), 0);
  // Two findings give three diagnostics: one entry ahead of them, then one message per finding, so
  // the second finding sits at index 2.
  ASSERT_EQ(preflight.Diagnostics().size(), 3u);
  EXPECT_EQ(preflight.Diagnostics()[2], Finding(3).Message());
  EXPECT_EQ(preflight.TextEncodingDiagnostics().size(), 2u);
  const auto warnings = preflight.ConversionReport()->Warnings();
  ASSERT_EQ(warnings->size(), 2u);
  EXPECT_EQ(warnings->front().Source(), "Vantrelox.Pdf");
  EXPECT_EQ(preflight.ConversionReports().size(), 1u);
  // A failure result built from an exception alone has no document behind it, so its report holds
  // the Save step without a Create step.
  ASSERT_EQ(preflight.PipelineReport().Steps().size(), 1u);
  EXPECT_EQ(preflight.PipelineReport().Steps()[0].Name, "Save");

  const PdfSaveResult encoding =
      PdfSaveResult::CreateFailure(std::make_exception_ptr(PdfTextEncodingException(Finding(5), "text")));
  ASSERT_EQ(encoding.TextEncodingDiagnostics().size(), 1u);
  EXPECT_EQ(encoding.TextEncodingDiagnostics()[0].Index(), 5);
  // A single encoding error yields just the finding's message, with no summary entry in front as
  // in the preflight case.
  EXPECT_EQ(encoding.Diagnostics(), std::vector<std::string>{Finding(5).Message()});
  EXPECT_EQ(encoding.ConversionReport()->Warnings()->size(), 1u);

  const PdfSaveResult plain =
      PdfSaveResult::CreateFailure(std::make_exception_ptr(InvalidOperationError("M")));
  try {
    plain.RequireSuccess();
    ADD_FAILURE();
  } catch (const InvalidOperationError& error) {
    // The diagnostic is appended to the fixed sentence, and the original exception travels along
    // as the nested one.
    EXPECT_STREQ(error.what(), "PDF save did not complete. M");
    EXPECT_EQ(NestedMessage(error), "M");
  }
  // A blank message counts as no diagnostic, so the fixed sentence then stands alone.
  const PdfSaveResult silent =
      PdfSaveResult::CreateFailure(std::make_exception_ptr(InvalidOperationError(" ")));
  EXPECT_TRUE(silent.Diagnostics().empty());
  EXPECT_THROW(
      {
        try {
          silent.RequireSuccess();
        } catch (const InvalidOperationError& error) {
          EXPECT_STREQ(error.what(), "PDF save did not complete.");
          // Rethrown so that the surrounding EXPECT_THROW still sees the exception after its text
          // has been checked.
          throw;
        }
      },
      InvalidOperationError);

  auto lossy = std::make_shared<PdfConversionReport>();
  lossy->Add(PdfConversionWarning("", {}, std::nullopt, PdfConversionWarningSeverity::Error, "gone", "", ""));
  const PdfSaveResult done(5, nullptr, PdfPipelineReport::Created(), lossy, {}, nullptr, {});
  // Success returns the same object, not a copy, so calls can be chained on it.
  EXPECT_EQ(&done.RequireSuccess(), &done);
  // The result holds a report object of its own, not the caller's pointer.
  EXPECT_NE(done.ConversionReport(), lossy);
  // Loss is separate from failure: this result passes RequireSuccess, yet its Error warning makes
  // ThrowIfLoss throw.
  EXPECT_THROW(done.ThrowIfLoss(), OfficeConversionException);
}

TEST(PdfDocumentConversionResult, MergesWarningsRaisedDuringSavesOnceInOrder) {
  auto document = std::make_shared<PdfDocument>();
  auto live = std::make_shared<PdfConversionReport>();
  live->Add(Warning("before"));
  PdfDocumentConversionResult result(document, live);
  ASSERT_EQ(result.SnapshotReport()->Warnings()->size(), 1u);

  // The callback adds to the live report while the save is running, so a snapshot taken only
  // beforehand would miss these warnings.
  const auto writeWithWarnings = [&](Stream& stream, PdfDocument& doc, const CancellationToken& token) {
    live->Add(Warning("during"));
    // Repeats an earlier message with other details. It must not appear as a second "before", so
    // differing details alone do not make a new entry here.
    live->Add(Warning("before", {{"detail", "other"}}));
    live->Add(Warning("late"));
    return WriteFile(stream, doc, token);
  };
  MemoryStream destination;
  const PdfSaveResult saved = result.Save(destination, {}, writeWithWarnings);
  result.Save(destination, {}, writeWithWarnings);
  std::vector<std::string> messages;
  for (const auto& warning : *result.SnapshotReport()->Warnings()) messages.push_back(warning.Message());
  // Two saves raised six warnings after the initial one, yet three remain, in the order they first
  // appeared.
  EXPECT_EQ(messages, (std::vector<std::string>{"before", "during", "late"}));
  EXPECT_EQ(saved.ConversionReport()->Warnings()->size(), 3u);
  EXPECT_EQ(saved.PipelineReport().Steps().size(), 2u);

  const auto failing = [&](Stream&, PdfDocument&, const CancellationToken&) -> PdfWriteOutcome {
    live->Add(Warning("at failure"));
    throw InvalidOperationError("x");
  };
  EXPECT_THROW(result.Save(destination, {}, failing), InvalidOperationError);
  // Warnings raised before the writer threw are still merged, although the save itself ends in an
  // exception.
  EXPECT_EQ(result.SnapshotReport()->Warnings()->back().Message(), "at failure");
  ExpectError<marlune::core::ArgumentNullError>([&] { PdfDocumentConversionResult(nullptr, live); },
                                                "document");
  ExpectError<marlune::core::ArgumentNullError>([&] { PdfDocumentConversionResult(document, nullptr); },
                                                "conversionReport");
}

TEST(PdfConversionEvidence, RunOutputWrapsOrdinaryFailuresOnly) {
  auto live = std::make_shared<PdfConversionReport>();
  live->Add(Warning("earlier"));
  const PdfDocumentConversionResult result(std::make_shared<PdfDocument>(), live);
  try {
    // An ordinary error is rethrown as OfficeConversionException with the same text, the original
    // kept as inner exception and a report attached.
    PdfConversionEvidence::RunOutput(result, "Word",
                                     []() -> PdfSaveResult { throw ArgumentError("bad value"); });
    ADD_FAILURE();
  } catch (const OfficeConversionException& error) {
    EXPECT_STREQ(error.what(), "bad value");
    EXPECT_TRUE(error.InnerException());
    const auto diagnostics = error.Report()->Diagnostics();
    ASSERT_EQ(diagnostics.size(), 2u);
    // Warnings already on the conversion come first and the failure entry is added after them.
    EXPECT_EQ(diagnostics[0].Message(), "earlier");
    EXPECT_EQ(diagnostics[1].Code(), "conversion-output-failed");
    EXPECT_EQ(diagnostics[1].LossKind(), OfficeConversionLossKind::Failure);
    EXPECT_EQ(diagnostics[1].Severity(), 2);
    EXPECT_EQ(diagnostics[1].Source(), "Word");
    EXPECT_FALSE(diagnostics[1].Location());
    EXPECT_EQ(error.Report()->SourceFormat(), "Word");
    EXPECT_EQ(error.Report()->TargetFormat(), "Pdf");
  }
  // Cancellation must keep its type so that callers can tell it from a failed conversion. The same
  // goes for std::bad_alloc below.
  EXPECT_THROW(PdfConversionEvidence::RunOutput(result, "Word",
                                                []() -> PdfSaveResult {
                                                  throw marlune::core::OperationCanceledError(
                                                      "The operation was canceled.");
                                                }),
               marlune::core::OperationCanceledError);
  EXPECT_THROW(
      PdfConversionEvidence::RunOutput(result, "Word", []() -> PdfSaveResult { throw std::bad_alloc(); }),
      std::bad_alloc);
  const auto report = std::make_shared<marlune::core::OfficeConversionReport>();
  try {
    PdfConversionEvidence::RunOutput(
        result, "Word", [&]() -> PdfSaveResult { throw OfficeConversionException("own", nullptr, report); });
    ADD_FAILURE();
  } catch (const OfficeConversionException& error) {
    // An exception that is already an OfficeConversionException keeps its own report, compared
    // here by pointer, instead of being wrapped a second time.
    EXPECT_EQ(error.Report(), report);
  }
}

TEST(PdfDocument, TextAnnotationIcons) {
  // The valid range is 0 to 6, one value for each of the seven names in the message; -1 and 7 are
  // the nearest values outside it.
  for (std::int32_t icon = 0; icon <= 6; ++icon)
    EXPECT_NO_THROW(PdfDocument::ValidateTextAnnotationIcon(icon, "icon"));
  for (const std::int32_t icon : {-1, 7}) {
    ExpectError<ArgumentOutOfRangeError>(
        [icon] { PdfDocument::ValidateTextAnnotationIcon(icon, "icon"); }, "icon",
        "PDF text annotation icon must be Comment, Key, Note, Help, NewParagraph, Paragraph, or Insert.");
  }
}

namespace {

// Overrides only the capability flags, which is enough because the test passes it to
// ValidateDestination and never writes to it.
class ReadOnlyStream final : public Stream {
 public:
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
};

}  // namespace

TEST(PdfConversionEvidence, LosslessSaveWritesOnlyOutputWithoutLoss) {
  const auto started = std::chrono::steady_clock::now();
  auto live = std::make_shared<PdfConversionReport>();
  live->Add(Warning("approximated"));  // severity Warning: an approximation, so a loss
  PdfDocumentConversionResult lossy(std::make_shared<PdfDocument>(), live);
  MemoryStream destination(std::vector<std::uint8_t>(3, 'x'));
  EXPECT_THROW(PdfConversionEvidence::SaveLossless(lossy, "Word", {}, started, &destination, WriteFile),
               OfficeConversionException);
  // The loss was known before the save, and the three original bytes are still in place after the
  // refusal.
  EXPECT_EQ(Text(destination), "xxx");

  auto clean = std::make_shared<PdfConversionReport>();
  PdfDocumentConversionResult result(std::make_shared<PdfDocument>(), clean);
  const PdfSaveResult saved =
      PdfConversionEvidence::SaveLossless(result, "Word", {}, started, &destination, WriteFile);
  EXPECT_EQ(Text(destination), kFile);
  EXPECT_EQ(saved.BytesWritten(), static_cast<std::int64_t>(kFile.size()));

  // A loss raised while saving refuses the staged bytes.
  MemoryStream untouched;
  // The report has no loss when the save starts and gains one only inside the writer, so checking
  // beforehand is not enough: the bytes must be held back until the writer has finished.
  const auto lossyWrite = [&](Stream& stream, PdfDocument& doc, const CancellationToken& token) {
    clean->Add(
        PdfConversionWarning("", {}, std::nullopt, PdfConversionWarningSeverity::Error, "gone", "", ""));
    return WriteFile(stream, doc, token);
  };
  EXPECT_THROW(PdfConversionEvidence::SaveLossless(result, "Word", {}, started, &untouched, lossyWrite),
               OfficeConversionException);
  EXPECT_TRUE(untouched.Bytes().empty());
  // The loss added by the previous attempt is still on the report, so staging is refused even
  // though WriteFile raises no warning itself.
  EXPECT_THROW(result.StageLossless(nullptr, {}, WriteFile), OfficeConversionException);

  ReadOnlyStream readOnly;
  ExpectError<ArgumentError>([&] { PdfConversionEvidence::ValidateDestination(&readOnly); }, "stream",
                             "Destination stream must be writable.");
  // A null destination is reported as a missing argument, a different error type from the one for
  // a stream that cannot be written.
  ExpectError<marlune::core::ArgumentNullError>([] { PdfConversionEvidence::ValidateDestination(nullptr); },
                                                "stream");
}
