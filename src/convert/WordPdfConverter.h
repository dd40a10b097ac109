#pragma once

#include <cstdint>
#include <memory>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "pdf/model/report/PdfDocumentConversionResult.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class WordPdfExportOptions;
enum class WordPdfTrackedChangeView : std::int32_t;

// The scopes that must stay open while the layout of a converted document
// runs, because the layout calls back into converter code for running
// headers, footers and lists: the run-format caches and the list numbering
// catalog. Disposing closes the catalog scope first.
class DeferredLayoutScope {
 public:
  DeferredLayoutScope(word::WordRunFormatting::RunPaintScope runFormatting,
                      word::ListNumberingCatalogScope listCatalog)
      : runFormatting_(std::move(runFormatting)), listCatalog_(std::move(listCatalog)) {}
  void Dispose() noexcept {
    listCatalog_.Dispose();
    runFormatting_.Dispose();
  }

 private:
  word::WordRunFormatting::RunPaintScope runFormatting_;
  word::ListNumberingCatalogScope listCatalog_;
};

// Converts the document and writes the PDF into the destination; returns
// the report of the save ("Word" to "Pdf") with every stage's diagnostics.
// No options means the defaults. The destination must be writable; a null
// document is an ArgumentNullError ("document").
std::shared_ptr<core::OfficeConversionReport> SaveAsPdf(word::WordDocument* document,
                                                        core::Stream* destination,
                                                        const WordPdfExportOptions* options = nullptr,
                                                        const core::CancellationToken& token = {});

// Converts the document into a composed PdfDocument with the report of the
// conversion; nothing is written yet.
pdf::PdfDocumentConversionResult ConvertToPdfWithEvidence(word::WordDocument* document,
                                                          const WordPdfExportOptions* options = nullptr,
                                                          const core::CancellationToken& token = {});

// Opens the deferred scopes over the list numbering catalog current for the
// document, or over a new one.
DeferredLayoutScope UseDeferredLayoutScope(word::WordDocument& document,
                                           const core::CancellationToken& token);

// The tracked-change view of the conversion running on this thread; Markup
// outside a conversion.
WordPdfTrackedChangeView CurrentNativeTrackedChangeView() noexcept;

// Installs a tracked-change view on this thread and puts the previous one
// back when it ends, also by an exception.
class NativeTrackedChangeViewScope {
 public:
  explicit NativeTrackedChangeViewScope(WordPdfTrackedChangeView view) noexcept;
  NativeTrackedChangeViewScope(const NativeTrackedChangeViewScope&) = delete;
  NativeTrackedChangeViewScope& operator=(const NativeTrackedChangeViewScope&) = delete;
  ~NativeTrackedChangeViewScope();

 private:
  WordPdfTrackedChangeView previous_;
};

}  // namespace marlune::convert
