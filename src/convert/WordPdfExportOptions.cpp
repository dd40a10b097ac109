#include "convert/WordPdfExportOptions.h"

namespace marlune::convert {

WordPdfExportOptions::WordPdfExportOptions()
    : ConversionReport(std::make_shared<pdf::PdfConversionReport>()) {}

bool WordPdfExportOptions::HasExplicitPdfFontConfiguration() const {
  return pdfOptions_ != nullptr && pdfOptions_->HasDocumentFontConfiguration();
}

bool WordPdfExportOptions::HasExplicitPdfDefaultFontSizeConfiguration() const {
  // Only an assigned default size moves the measurement counter.
  return pdfOptions_ != nullptr && pdfOptions_->MeasurementRevision() != 0;
}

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
  return copy;
}

}  // namespace marlune::convert
