#pragma once

#include <string_view>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// What writing a measured text with an embedded program will simplify
// (advanced layout the glyph-by-glyph output leaves out) or miss (glyphs the
// program lacks), reported to the options' report when a text is measured
// anew, so a text measured again under the same settings is not analysed
// again.
class MeasuredTextDiagnostics final : public core::fonts::PdfTrueTypeFontProgram::MeasureObserver {
 public:
  MeasuredTextDiagnostics(PdfCreateOptions& options, core::fonts::PdfTrueTypeFontProgram& program,
                          const PdfTextRun::FeatureSettingsPtr& features) noexcept
      : options_(options), program_(program), features_(features) {}

  // Whether the options have a report to tell.
  static bool Reports(const PdfCreateOptions& options) noexcept {
    return options.ReportInEffect() != nullptr;
  }

  void BeforeMeasuring(std::u16string_view text) override;

 private:
  PdfCreateOptions& options_;
  core::fonts::PdfTrueTypeFontProgram& program_;
  const PdfTextRun::FeatureSettingsPtr& features_;
};

}  // namespace marlune::pdf
