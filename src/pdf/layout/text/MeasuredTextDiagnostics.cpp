#include "pdf/layout/text/MeasuredTextDiagnostics.h"

#include "pdf/model/report/PdfAdvancedTextLayoutDiagnostics.h"
#include "pdf/model/report/PdfTextDiagnostics.h"

namespace marlune::pdf {

namespace {

constexpr const char* kGeneratedText = "generated text";

}  // namespace

void MeasuredTextDiagnostics::BeforeMeasuring(std::u16string_view text) {
  const core::text::PdfTextShapingMode mode = options_.TextShapingMode();
  // Shaping takes care of what the provider or OpenType shaping covers.
  const bool shaped = options_.TextShapingProvider || mode == core::text::PdfTextShapingMode::OpenTypeShaping;
  // What the program's layout tables add (substitutions, ligatures, marks)
  // is all shaping's to take care of, so shaped text needs only the script
  // checks.
  const auto layout =
      shaped ? PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, kGeneratedText)
             : PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, program_, features_.get(), 0, kGeneratedText);
  if (!layout.empty())
    options_.AddTextShapingDiagnostics(layout, text, program_.FontName(), program_.Parsed().HasCffOutlines(),
                                       shaped);
  options_.AddTextDiagnostics(PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(text, program_, mode, kGeneratedText));
}

}  // namespace marlune::pdf
