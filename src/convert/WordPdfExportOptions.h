#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/PdfExportWarning.h"
#include "convert/tables/layout/NativeContainedTableAnswer.h"
#include "core/CancellationToken.h"
#include "core/office/OfficePageOrientation.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfResourcePolicy.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "word/fields/WordFieldUpdater.h"

namespace marlune::pdf {
class PdfPreparedImageCache;
}

namespace marlune::convert {

class NativeFieldResultDiagnosticIndex;

// How revisions are shown: Final shows insertions as plain text and leaves
// deletions out; Markup shows both as markup.
enum class WordPdfTrackedChangeView : std::int32_t { Final = 0, Markup = 1 };

// The caller's knobs for one Word-to-PDF export. The converter never works
// on the caller's object: it takes CloneForConversion, which every stage then
// reads and which collects the warnings of the conversion.
class WordPdfExportOptions {
 public:
  // Every text-fallback feature (the four flags of the PDF options).
  static constexpr std::uint32_t kAllTextFallbackFeatures = 15;

  WordPdfExportOptions();

  pdf::PdfResourcePolicy ResourcePolicy = pdf::PdfResourcePolicy::CreateDefault();
  // The caller's PDF options; none starts from new options.
  const pdf::PdfCreateOptionsPtr& PdfOptions() const noexcept { return pdfOptions_; }
  // Assigning other options forgets the baselines captured from the old ones.
  void SetPdfOptions(pdf::PdfCreateOptionsPtr value);
  // The family the caller wants as the document's default font.
  std::optional<std::string> DefaultFontFamily;
  // When set, the document's fields are recomputed by the Word model's field
  // updater before the conversion.
  std::optional<word::WordFieldUpdateSettings> FieldUpdates;
  // Metadata overrides of the package's core properties.
  std::optional<std::u16string> Title;
  std::optional<std::u16string> Author;
  std::optional<std::u16string> Subject;
  std::optional<std::u16string> Keywords;
  // Every warning recorded during the conversion, in order.
  std::vector<PdfExportWarning> ExportWarnings;
  // Receives the same warnings and the PDF diagnostics.
  std::shared_ptr<pdf::PdfConversionReport> ConversionReport;
  // Upper bound on pictures in one paragraph (checked by the picture stages).
  std::int32_t MaxImagesPerParagraph = 1000;
  // Appends the page-number format to every footer that shows no page
  // number of its own (a section without a footer gets one).
  bool FooterPageNumbers = false;
  // That format: "{current}" and "{total}" stand for the page's number and
  // the page count; none gives "{page}/{pages}".
  std::optional<std::u16string> PageNumberFormat;
  std::uint32_t TextFallbackFeatures = kAllTextFallbackFeatures;
  WordPdfTrackedChangeView TrackedChanges = WordPdfTrackedChangeView::Markup;
  // Save only when the conversion reported no loss (read from the caller's
  // object, never copied).
  bool LosslessOutput = false;
  // Overrides of every section's page setup.
  std::optional<pdf::PdfPageSize> PageSize;
  std::optional<pdf::PdfPageMargins> Margins;
  std::optional<core::OfficePageOrientation> Orientation;
  // Used only where a section gives no usable size or orientation.
  std::optional<pdf::PdfPageSize> DefaultPageSize;
  std::optional<core::OfficePageOrientation> DefaultOrientation;
  // Set on the per-conversion copy only.
  core::CancellationToken CancellationToken;
  // The paragraph elements (by identity) whose frame, bar-tab and cell text
  // box warnings were already decided in this conversion: each is recorded
  // once.
  std::unordered_set<const void*> FrameDiagnosticsDone;
  std::unordered_set<const void*> BarTabDiagnosticsDone;
  std::unordered_set<const void*> TextBoxDiagnosticsDone;
  // The anchored wrapping pictures (by drawing element) already reported as
  // placed in a table cell's flow.
  std::unordered_set<const void*> CellImageWrapDiagnosticsDone;
  // The anchored pictures (by drawing element) already reported as placed
  // in the document flow.
  std::unordered_set<const void*> AnchoredImageFlowDiagnosticsDone;
  // The anchored pictures (by drawing element) already reported as clipped
  // by the page.
  std::unordered_set<const void*> AnchoredImageClipDiagnosticsDone;
  // The running stories (by root element) that were made and drawn: a story
  // several sections show says what it has to say once, when it is first
  // made and first drawn.
  std::unordered_set<const void*> RunningStoriesMade;
  std::unordered_set<const void*> RunningStoriesDrawn;
  // The fields without a stored result, indexed at the first paragraph
  // examined.
  std::shared_ptr<NativeFieldResultDiagnosticIndex> FieldResultDiagnostics;
  // Whether each story (by root element) holds a floating table or an
  // anchored drawing, scanned once per conversion.
  std::unordered_map<const void*, bool> TableStoryFrames;
  // Whether each table (by element) can hold its nested tables as tables,
  // asked once per conversion.
  NativeContainedTableAnswers ContainedTableAnswers;
  // The pictures the conversion admitted, by buffer; made by the first
  // picture and never copied.
  std::shared_ptr<pdf::PdfPreparedImageCache> PreparedImages;

  // Remembers how PdfOptions stand now, so that only later changes count as
  // the caller's configuration (nothing is captured while PdfOptions is none).
  void CapturePdfOptionBaselines();
  bool PdfOptionBaselinesCaptured() const noexcept { return baselinesCaptured_; }
  // The caller configured fonts in PdfOptions: they report a document font
  // configuration that differs from the captured one (or none was captured).
  bool HasExplicitPdfFontConfiguration() const;
  // The caller set a default font size in PdfOptions since the capture.
  bool HasExplicitPdfDefaultFontSizeConfiguration() const;

  // The per-conversion copy: its own empty warning list and report, a
  // snapshot of the PDF options, everything else copied except
  // LosslessOutput.
  std::unique_ptr<WordPdfExportOptions> CloneForConversion() const;

 private:
  // PdfOptions as they stood when the baselines were captured.
  struct PdfOptionBaselines {
    std::optional<std::uint64_t> FontConfigurationState;
    std::optional<std::int64_t> FontConfigurationRevision;
    std::optional<std::int64_t> DefaultFontSizeRevision;
    std::optional<std::uint64_t> DefaultFontSizeBits;
    std::optional<bool> DefaultFontSizeFollowsTheme;
  };

  pdf::PdfCreateOptionsPtr pdfOptions_;
  bool baselinesCaptured_ = false;
  PdfOptionBaselines baselines_;
};

}  // namespace marlune::convert
