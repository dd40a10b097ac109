/*
 * Decides which text shaping findings reach the conversion report and which are dropped because
 * something already deals with them. Shaped runs are noted by RecordProviderShapedTextRun, called
 * directly or through the cached delegate, and AddTextShapingDiagnostics later looks up the same
 * key for each finding. A run therefore has to be recorded before its findings are added, with the
 * same text, font name and face kind, or they count as uncovered. What remains is handed to the
 * layout diagnostic buffer as an action that filters duplicates only when it runs.
 */
#include <array>
#include <string_view>

#include "core/text/Utf.h"
#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace marlune::pdf {

// Exact match on the codes that shaping a run can settle. Script-specific line breaking is not
// among them, because the line break callback decides that one.
bool PdfCreateOptions::IsProviderCoveredDiagnostic(const PdfTextShapingDiagnostic& diagnostic) {
  static constexpr std::array<std::string_view, 5> kCovered = {
      "unsupported-complex-script-shaping", "unsupported-bidirectional-text-layout",
      "unsupported-font-ligature-substitution", "unsupported-mark-positioning-or-joiner-shaping",
      "unsupported-font-mark-positioning"};
  for (const std::string_view code : kCovered)
    if (diagnostic.Code() == code) return true;
  return false;
}

bool PdfCreateOptions::IsCoveredTextShapingDiagnostic(const PdfTextShapingDiagnostic& diagnostic,
                                                      bool isOpenTypeCff, const std::string& fontName,
                                                      std::u16string_view text) {
  const bool ligature = diagnostic.Code() == "unsupported-font-ligature-substitution";
  // These two ligature exemptions depend on the font and the shaping mode, not on a recorded run,
  // so they also apply when the text is empty.
  if (ligature && IsDefaultEmbeddedFontLigature(diagnostic, fontName)) return true;
  if (ligature && shapingMode_ == core::text::PdfTextShapingMode::ScalarMappingWithLatinLigatures &&
      diagnostic.FontHasPresentationForm())
    return true;
  if (IsCoveredByTextLineBreakCallback(diagnostic, text)) return true;
  // From here on coverage rests on a recorded run, and empty text is never recorded.
  if (text.empty()) return false;
  if (!IsProviderCoveredDiagnostic(diagnostic)) return false;
  const std::string key = BuildProviderShapedTextRunKey(text, fontName, isOpenTypeCff);
  // The set counts only while a provider is present. Each of the two slots below holds a single
  // key, so there only the latest run is recognised. A ligature-only run covers just the ligature
  // finding: a mark positioning finding for the same text stays uncovered.
  if (TextShapingProvider && providerShapedTextRuns_.contains(key)) return true;
  if (ligature && lastLigatureShapedTextRun_ == key) return true;
  return lastProviderShapedTextRun_ == key;
}

bool PdfCreateOptions::IsCoveredByTextLineBreakCallback(const PdfTextShapingDiagnostic& diagnostic,
                                                        std::u16string_view text) const {
  return TextLineBreakCallback && !text.empty() &&
         diagnostic.Code() == "unsupported-script-specific-line-breaking" && HasValidTextLineBreakPoint(text);
}

bool PdfCreateOptions::HasValidTextLineBreakPoint(std::u16string_view text) const {
  if (!TextLineBreakCallback) return false;
  // One usable position is enough. Positions that IsValidTokenBreakIndex rejects are passed over,
  // so a callback that returns nothing usable leaves the finding in the report.
  for (const std::size_t position : TextLineBreakCallback(text))
    if (IsValidTokenBreakIndex(text, position)) return true;
  return false;
}

bool PdfCreateOptions::IsDefaultEmbeddedFontLigature(const PdfTextShapingDiagnostic& diagnostic,
                                                     const std::string& fontName) {
  const auto matches = [&] {
    if (!embeddedFonts_) return false;
    for (const auto& [face, font] : embeddedFonts_->Entries()) {
      if (!font || !font->FontName() || font->FontName()->empty() ||
          !defaultEmbeddedFamilies_.contains(PdfStandardFontMapper::GetFontFamily(face)))
        continue;
      const std::string& name = *font->FontName();
      // The quotes make the match cover a whole name: 'Foo' is not found in a message that names
      // 'Foo Bar'.
      if (name == fontName || diagnostic.Message().find("'" + name + "'") != std::string::npos) return true;
    }
    return false;
  };
  if (matches()) return true;
  // Pending families are resolved only when the fonts already embedded give no match, then the
  // search runs once more. This step is why the method and its callers up to
  // AddTextShapingDiagnostics are not const.
  if (pendingDefaultFontFamilies_.empty()) return false;
  ResolvePendingDefaultFontFamilies();
  return matches();
}

std::string PdfCreateOptions::BuildProviderShapedTextRunKey(std::u16string_view text,
                                                            const std::string& fontName, bool isOpenTypeCff) {
  // Text "ab" in a font Foo without CFF outlines gives "ttf|Foo|ab". Recording and look-up must
  // both build their keys here, or recorded runs are no longer found.
  return std::string(isOpenTypeCff ? "cff|" : "ttf|") + fontName + "|" + core::text::Utf16ToUtf8(text);
}

void PdfCreateOptions::RecordProviderShapedTextRun(std::u16string_view text, const std::string& fontName,
                                                   bool isOpenTypeCff, bool ligatureOnly) {
  if ((!TextShapingProvider && shapingMode_ != core::text::PdfTextShapingMode::OpenTypeShaping) ||
      text.empty())
    return;
  std::string key = BuildProviderShapedTextRunKey(text, fontName, isOpenTypeCff);
  // Checked first, so a ligature-only run goes to its own slot even with a provider and cannot
  // cover other findings. Without a provider each new run replaces the last one; with one, the
  // keys accumulate.
  if (ligatureOnly)
    lastLigatureShapedTextRun_ = std::move(key);
  else if (!TextShapingProvider)
    lastProviderShapedTextRun_ = std::move(key);
  else
    providerShapedTextRuns_.insert(std::move(key));
}

const PdfCreateOptions::ShapedRunRecorder& PdfCreateOptions::RecordProviderShapedTextRunDelegate() {
  // Built on first use and then returned by reference. The function captures this, so it must not
  // be called after this object is gone.
  if (!shapedRunRecorder_)
    shapedRunRecorder_ = [this](std::u16string_view text, const std::string& fontName, bool isOpenTypeCff,
                                bool ligatureOnly) {
      RecordProviderShapedTextRun(text, fontName, isOpenTypeCff, ligatureOnly);
    };
  return shapedRunRecorder_;
}

void PdfCreateOptions::AddTextShapingDiagnostics(const std::vector<PdfTextShapingDiagnostic>& diagnostics,
                                                 std::u16string_view text, const std::string& fontName,
                                                 bool isOpenTypeCff, bool skipProviderCovered) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  if (!report || diagnostics.empty()) return;
  const bool shaped = TextShapingProvider || shapingMode_ == core::text::PdfTextShapingMode::OpenTypeShaping;
  for (const PdfTextShapingDiagnostic& diagnostic : diagnostics) {
    // With this flag set and shaping active, the whole group is dropped without checking that this
    // particular run was recorded.
    if (skipProviderCovered && shaped && IsProviderCoveredDiagnostic(diagnostic)) continue;
    if (IsCoveredTextShapingDiagnostic(diagnostic, isOpenTypeCff, fontName, text)) continue;
    // Admission runs with the report, so a finding held back by a rejected
    // layout pass still reaches the report from the accepted one.
    // The action may outlive this object: it holds the report, the source
    // and the admitted keys.
    auto action = [report, source = diagnosticsSource_, admitted = SharedReportedWarnings(), diagnostic] {
      // Font and text are not part of the key, so findings that differ only in those count as the
      // same one.
      if (!PdfOutputDiagnosticScope::Admit(
              "text|" + diagnostic.Code() + "|" + diagnostic.Source() + "|" + diagnostic.Script(), *admitted))
        return;
      report->Add(diagnostic.ToConversionWarning(source));
    };
    PdfLayoutDiagnosticBuffer::Report(report.get(), action);
  }
}

}  // namespace marlune::pdf
