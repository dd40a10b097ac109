#include "convert/WordPdfConverter.h"

#include <chrono>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeDocumentComposition.h"
#include "convert/runs/NativeRunsCollectedAhead.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "core/Errors.h"
#include "core/ooxml/Package.h"
#include "pdf/model/report/PdfConversionEvidence.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/lists/WordListScopes.h"
#include "word/math/WordEquation.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"

namespace marlune::convert {
namespace {

constexpr const char* kSourceFormat = "Word";

thread_local WordPdfTrackedChangeView trackedChangeView = WordPdfTrackedChangeView::Markup;

// The conversion reads the styles part's tree (the document defaults, the
// style chains); loading it first lets the list catalog read that tree
// instead of parsing the part's bytes once more on its own.
void LoadStylesTree(word::WordDocument& document) {
  core::ooxml::Part* main = document.Package().MainDocumentPart();
  core::ooxml::Part* styles = main ? main->FirstPartOfType(core::ooxml::RelationshipTypes::kStyles) : nullptr;
  if (styles) styles->Root();
}

using ListCatalog = std::shared_ptr<const word::WordListNumberingResolver::StyleCatalog>;

// The conversion; the list numbering catalog it used goes to catalogUsed
// when one is asked for, so that the layout after it can reuse it.
pdf::PdfDocumentConversionResult Convert(word::WordDocument* document, const WordPdfExportOptions* options,
                                         const core::CancellationToken& token, ListCatalog* catalogUsed) {
  token.ThrowIfCancellationRequested();
  if (document == nullptr) throw core::ArgumentNullError("document");
  const WordPdfExportOptions defaults;
  const std::shared_ptr<WordPdfExportOptions> copy = (options ? *options : defaults).CloneForConversion();
  copy->CancellationToken = token;
  token.ThrowIfCancellationRequested();
  if (copy->FieldUpdates) {
    word::WordFieldUpdater::Update(*document, *copy->FieldUpdates);
    token.ThrowIfCancellationRequested();
  }

  // Scopes close in reverse order on every exit.
  auto runFormatting = word::WordRunFormatting::BeginConversionScope(token);
  // Shared: the running stories keep it for the layout after the conversion.
  const auto snapshot = std::make_shared<const word::WordHeaderFooterResolutionSnapshot>(*document, token);
  auto snapshotScope = snapshot->Use();
  const NativeTrackedChangeViewScope trackedChanges(copy->TrackedChanges);
  // Once per conversion: the final view hides revisions the reader cannot see.
  ReportNativeTrackedChanges(*document, *copy);
  // Each story's open fields are found once for this conversion.
  word::WordComplexFieldRunVisibility::PrefixCache fieldPrefixes;
  auto fieldVisibility = word::WordComplexFieldRunVisibility::BeginConversionScope(fieldPrefixes);
  // Each paragraph's equations are found, and their text read, once.
  word::WordEquation::OccurrenceCache equations;
  const word::WordEquation::ConversionScope equationScope(equations);
  // One list numbering catalog serves every list question of the conversion.
  LoadStylesTree(*document);
  auto listCatalog = word::WordDocumentTraversal::UseListNumberingCatalog(*document);
  if (catalogUsed != nullptr) *catalogUsed = listCatalog.Catalog();

  // The font registration's walk over each paragraph's runs serves its content.
  const NativeRunsCollectedAhead runsAhead{NativeRunsCollectedAhead::ForConversion{}};
  std::shared_ptr<pdf::PdfDocument> composed = CreateVantreloxPdfDocument(*document, copy);
  fieldVisibility.Dispose();
  token.ThrowIfCancellationRequested();
  return pdf::PdfDocumentConversionResult(std::move(composed), copy->ConversionReport);
}

}  // namespace

WordPdfTrackedChangeView CurrentNativeTrackedChangeView() noexcept {
  return trackedChangeView;
}

NativeTrackedChangeViewScope::NativeTrackedChangeViewScope(WordPdfTrackedChangeView view) noexcept
    : previous_(std::exchange(trackedChangeView, view)) {}

NativeTrackedChangeViewScope::~NativeTrackedChangeViewScope() {
  trackedChangeView = previous_;
}

DeferredLayoutScope UseDeferredLayoutScope(word::WordDocument& document,
                                           const core::CancellationToken& token) {
  return DeferredLayoutScope(word::WordRunFormatting::BeginConversionScope(token),
                             word::WordDocumentTraversal::UseListNumberingCatalog(document));
}

pdf::PdfDocumentConversionResult ConvertToPdfWithEvidence(word::WordDocument* document,
                                                          const WordPdfExportOptions* options,
                                                          const core::CancellationToken& token) {
  return Convert(document, options, token, nullptr);
}

std::shared_ptr<core::OfficeConversionReport> SaveAsPdf(word::WordDocument* document,
                                                        core::Stream* destination,
                                                        const WordPdfExportOptions* options,
                                                        const core::CancellationToken& token) {
  pdf::PdfConversionEvidence::ValidateDestination(destination);
  const auto started = std::chrono::steady_clock::now();
  ListCatalog catalog;
  pdf::PdfDocumentConversionResult result = Convert(document, options, token, &catalog);
  // The layout asks the conversion's list questions again (running headers
  // and footers are built per page): the conversion's catalog answers them.
  DeferredLayoutScope deferred(word::WordRunFormatting::BeginConversionScope(token),
                               word::WordDocumentTraversal::UseListNumberingCatalog(*document, catalog));
  const pdf::PdfWriteStep write = pdf::PdfWriter::CreateWriteStep();
  const pdf::PdfSaveResult saved = options != nullptr && options->LosslessOutput
                                       ? pdf::PdfConversionEvidence::SaveLossless(
                                             result, kSourceFormat, token, started, destination, write)
                                       : pdf::PdfConversionEvidence::RunOutput(result, kSourceFormat, [&] {
                                           return result.Save(*destination, token, write);
                                         });
  std::int64_t itemsWritten = 0;
  if (const auto output = saved.PipelineReport().Output()) itemsWritten = output->ByteCount();
  auto report =
      pdf::PdfConversionEvidence::CreateReport(kSourceFormat, saved.ConversionReports(), "Pdf", itemsWritten,
                                               std::chrono::steady_clock::now() - started, 0);
  deferred.Dispose();
  return report;
}

}  // namespace marlune::convert
