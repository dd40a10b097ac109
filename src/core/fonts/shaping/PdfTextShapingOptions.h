#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/PdfTextShapingMode.h"

namespace marlune::core::text {
class IOfficeTextShapingProvider;
}

namespace marlune::core::fonts {

// The inputs of shaping, measuring and encoding text with an embedded font.
class PdfTextShapingOptions {
 public:
  // Told of each run the shaping took care of: its text, the program's name
  // and outline kind, and whether only Latin ligatures were applied.
  using RunRecorder = std::function<void(std::u16string_view text, const std::string& fontName,
                                         bool isOpenTypeCff, bool ligatureOnly)>;

  struct Settings {
    std::string DiagnosticContext;
    std::string FontName;  // blank: the program's own name
    std::shared_ptr<const text::IOfficeTextShapingProvider> ShapingProvider;
    RunRecorder ShapedRunRecorder;
    std::optional<std::string> Language;                                     // blank becomes none
    std::shared_ptr<const text::OfficeTextFeatureSettings> FeatureSettings;  // none: the shared default
    text::PdfTextShapingMode ShapingMode = text::PdfTextShapingMode::OpenTypeShaping;
    text::OfficeTextDirection Direction = text::OfficeTextDirection::Auto;
    bool RecordUsage = true;
    bool ThrowOnMissingGlyph = true;
    bool SkipLineControls = false;
    bool ReportControlCharacters = false;
    bool PreserveLogicalOrder = false;
  };

  PdfTextShapingOptions();
  // With PreserveLogicalOrder the text is mapped scalar by scalar in logical
  // order: provider and recorder are dropped, mode 0, the default features and
  // left-to-right are forced.
  explicit PdfTextShapingOptions(Settings settings);

  const Settings& Values() const noexcept { return settings_; }
  const std::string& DiagnosticContext() const noexcept { return settings_.DiagnosticContext; }
  const std::string& FontName() const noexcept { return settings_.FontName; }
  const std::shared_ptr<const text::IOfficeTextShapingProvider>& ShapingProvider() const noexcept {
    return settings_.ShapingProvider;
  }
  const RunRecorder& ShapedRunRecorder() const noexcept { return settings_.ShapedRunRecorder; }
  const std::optional<std::string>& Language() const noexcept { return settings_.Language; }
  const text::OfficeTextFeatureSettings& FeatureSettings() const noexcept {
    return *settings_.FeatureSettings;
  }
  text::PdfTextShapingMode ShapingMode() const noexcept { return settings_.ShapingMode; }
  text::OfficeTextDirection Direction() const noexcept { return settings_.Direction; }
  bool RecordUsage() const noexcept { return settings_.RecordUsage; }
  bool ThrowOnMissingGlyph() const noexcept { return settings_.ThrowOnMissingGlyph; }
  bool SkipLineControls() const noexcept { return settings_.SkipLineControls; }
  bool ReportControlCharacters() const noexcept { return settings_.ReportControlCharacters; }
  bool PreserveLogicalOrder() const noexcept { return settings_.PreserveLogicalOrder; }

 private:
  Settings settings_;
};

}  // namespace marlune::core::fonts
