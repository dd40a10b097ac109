/*
 * Brings the settings into one consistent form at construction, after which the getters only read
 * them.
 */
#include "core/fonts/shaping/PdfTextShapingOptions.h"

#include "core/text/IsBlankUtf8.h"

namespace marlune::core::fonts {

PdfTextShapingOptions::PdfTextShapingOptions() : PdfTextShapingOptions(Settings{}) {}

PdfTextShapingOptions::PdfTextShapingOptions(Settings settings) : settings_(std::move(settings)) {
  if (settings_.Language && text::IsBlankUtf8(*settings_.Language)) settings_.Language.reset();
  // FeatureSettings() dereferences this pointer unchecked, so a null one must be replaced before
  // the constructor ends.
  if (!settings_.FeatureSettings) settings_.FeatureSettings = text::OfficeTextFeatureSettings::Default();
  if (settings_.PreserveLogicalOrder) {
    settings_.ShapingProvider.reset();
    settings_.ShapedRunRecorder = nullptr;
    settings_.ShapingMode = text::PdfTextShapingMode::ScalarMapping;
    settings_.FeatureSettings = text::OfficeTextFeatureSettings::Default();
    settings_.Direction = text::OfficeTextDirection::LeftToRight;
  }
}

}  // namespace marlune::core::fonts
