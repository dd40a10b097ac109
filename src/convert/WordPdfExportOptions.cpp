/*
 * Manages the state behind the export options: the PDF options, the baselines captured from them
 * and the copy made for a conversion. CapturePdfOptionBaselines records the revision counters, and
 * the two HasExplicit methods later compare the live counters with that record. A change made
 * before the capture is therefore part of the baseline.
 */
#include "convert/WordPdfExportOptions.h"

#include <bit>

namespace marlune::convert {

WordPdfExportOptions::WordPdfExportOptions()
    : ConversionReport(std::make_shared<pdf::PdfConversionReport>()) {}

void WordPdfExportOptions::SetPdfOptions(pdf::PdfCreateOptionsPtr value) {
  pdfOptions_ = std::move(value);
  // Counters of different objects are not comparable: with 3 captured from the old options, new
  // ones also at 3 would look unchanged.
  baselinesCaptured_ = false;
  baselines_ = {};
}

void WordPdfExportOptions::CapturePdfOptionBaselines() {
  if (pdfOptions_ == nullptr) return;
  baselines_.FontConfigurationState = pdfOptions_->FontConfigurationState();
  baselines_.FontConfigurationRevision = pdfOptions_->FontConfigurationRevision();
  baselines_.DefaultFontSizeRevision = pdfOptions_->MeasurementRevision();
  baselines_.DefaultFontSizeBits = std::bit_cast<std::uint64_t>(pdfOptions_->DefaultFontSize().ToPoints());
  baselines_.DefaultFontSizeFollowsTheme = pdfOptions_->UseThemeDefaults;
  baselinesCaptured_ = true;
}

bool WordPdfExportOptions::HasExplicitPdfFontConfiguration() const {
  if (pdfOptions_ == nullptr || !pdfOptions_->HasDocumentFontConfiguration()) return false;
  // Either difference is enough: an equal state with revision 4 captured and 5 now still counts as
  // the caller's configuration.
  return !baselines_.FontConfigurationState ||
         pdfOptions_->FontConfigurationState() != *baselines_.FontConfigurationState ||
         !baselines_.FontConfigurationRevision ||
         pdfOptions_->FontConfigurationRevision() != *baselines_.FontConfigurationRevision;
}

// With nothing captured the counter is compared with 0, so revision 0 gives false and 2 gives
// true.
bool WordPdfExportOptions::HasExplicitPdfDefaultFontSizeConfiguration() const {
  // Only an assigned default size moves the measurement counter.
  return pdfOptions_ != nullptr &&
         std::bit_cast<std::uint64_t>(pdfOptions_->MeasurementRevision()) !=
             std::bit_cast<std::uint64_t>(baselines_.DefaultFontSizeRevision.value_or(0));
}

// Fields are assigned one by one onto a default object, so a new option must be added here or the
// conversion sees its default. The sets and caches of the conversion are left out and start empty.
std::unique_ptr<WordPdfExportOptions> WordPdfExportOptions::CloneForConversion() const {
  auto copy = std::make_unique<WordPdfExportOptions>();
  copy->CancellationToken = CancellationToken;
  copy->MaxImagesPerParagraph = MaxImagesPerParagraph;
  copy->FooterPageNumbers = FooterPageNumbers;
  copy->PageNumberFormat = PageNumberFormat;
  if (pdfOptions_) copy->pdfOptions_ = pdfOptions_->CreateDocumentSnapshot(pdfOptions_->UseThemeDefaults);
  copy->DefaultFontFamily = DefaultFontFamily;
  copy->ResourcePolicy = ResourcePolicy;
  copy->TextFallbackFeatures = TextFallbackFeatures;
  copy->FieldUpdates = FieldUpdates;
  copy->PageSize = PageSize;
  copy->Margins = Margins;
  copy->Orientation = Orientation;
  copy->DefaultPageSize = DefaultPageSize;
  copy->DefaultOrientation = DefaultOrientation;
  copy->Title = Title;
  copy->Author = Author;
  copy->Subject = Subject;
  copy->Keywords = Keywords;
  copy->TrackedChanges = TrackedChanges;
  // The baselines travel with the snapshot so that the copy can still answer the HasExplicit
  // questions against the caller's capture.
  copy->baselinesCaptured_ = baselinesCaptured_;
  copy->baselines_ = baselines_;
  return copy;
}

}  // namespace marlune::convert
