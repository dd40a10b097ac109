/*
 * Shapes a text with one TrueType program and packs the result into the command that paints it.
 * Coverage is checked first, so a character without a glyph ends in an exception before anything
 * is shaped. The glyph run then becomes a command, which is rebuilt for a metric scale other than
 * 1 and given a font-unit advance when the options use those metrics. The request's Options must
 * not be null.
 */
#include "pdf/layout/TextShowProgramEncoding.h"

#include <utility>
#include <vector>

#include "core/fonts/PdfFontUnitLayoutMetrics.h"
#include "core/fonts/PdfUnicodeScalarTextShaper.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfTextEncodingException.h"

namespace marlune::pdf {

namespace {

constexpr const char* kGeneratedText = "generated text";

// Digits go in front, lowest first, and zeros follow until there are four: 0x41 gives U+0041,
// while 0x1F600 keeps its five digits.
std::string CodePointText(char32_t scalar) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char32_t rest = scalar; rest != 0 || hex.size() < 4; rest >>= 4)
    hex.insert(hex.begin(), kDigits[rest & 0xF]);
  return "U+" + hex;
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeCoverage(std::u16string_view text,
                                                       const core::fonts::PdfTrueTypeFontProgram& program) {
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t start = index;
    // ReadScalar moves index past the scalar, which is why the loop has no increment; start stays
    // on the first unit of a surrogate pair.
    const char32_t scalar = core::fonts::PdfUnicodeScalarTextShaper::ReadScalar(text, index);
    // Glyph 0 is the missing glyph of a TrueType font, so it means the character is not covered.
    if (program.CoveringGlyph(scalar) != 0) continue;
    const bool control = scalar < 0x20 || scalar == 0x7F;
    const std::string remediation =
        control ? "Use paragraphs, line breaks, tables, or spacing primitives for layout instead of literal "
                  "control characters."
                : "Use a font family that covers this character.";
    // A control character is named by its code point alone, so that it does not end up raw in a
    // message.
    const std::string characterText =
        control ? std::string() : core::text::Utf16ToUtf8(text.substr(start, index - start));
    diagnostics.emplace_back(kGeneratedText, std::string(), std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, std::string(), remediation, program.FontName(), control,
                             characterText, CodePointText(scalar), static_cast<std::int32_t>(start));
  }
  return diagnostics;
}

// An override that is present but empty still wins over Language, and the result is then no
// language at all.
std::optional<std::string> ShapingLanguage(const PdfCreateOptions& options) {
  const auto& language =
      options.TextShapingLanguageOverride ? options.TextShapingLanguageOverride : options.Language;
  if (!language || language->empty()) return std::nullopt;
  return core::text::Utf16ToUtf8(*language);
}

// The command built again with the caller's metric scale; the glyph run
// always yields scale 1.
core::fonts::PdfTextShowCommand WithFontMetricScale(const core::fonts::PdfTextShowCommand& command,
                                                    double scale) {
  // Each setting has to be copied by hand: one left out here would fall back to its default
  // whenever the scale is not 1.
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.FontMetricScale = scale;
  settings.GlyphCount = command.GlyphCount();
  settings.Glyphs = command.Glyphs();
  settings.ClusterGlyphs = command.ClusterGlyphs();
  settings.PositionedGlyphs = command.PositionedGlyphs();
  settings.ActualText = command.ActualText();
  settings.CodeAdjustments = command.CodeAdjustments();
  settings.WordSpacingCount = command.WordSpacingCount();
  settings.AdvanceWidth1000 = command.AdvanceWidth1000();
  settings.FontUnitLayoutAdvance = command.FontUnitLayoutAdvance();
  settings.TrackingUnitsPerEm = command.TrackingUnitsPerEm();
  settings.TextPins = command.TextPins();
  settings.IsReversedRun = command.IsReversedRun();
  settings.ScalarBidiOrder = command.ScalarBidiOrder();
  return core::fonts::PdfTextShowCommand(command.GlyphHex(), std::move(settings));
}

}  // namespace

core::fonts::PdfTextShowCommand EncodeProgramTextShowCommand(std::u16string_view text,
                                                             const TextShowRequest& request,
                                                             const PdfTextRun::FeatureSettingsPtr& features,
                                                             core::fonts::PdfTrueTypeFontProgram& program,
                                                             bool reportCoverage) {
  PdfCreateOptions& options = *request.Options;
  // The scan counts positions in text, which may lack optional breaks that request.Text has, so
  // the indices are mapped back to the request's text.
  const auto diagnostics =
      RestoreOptionalBreakDiagnosticIndices(request.Text, AnalyzeCoverage(text, program));
  if (!diagnostics.empty()) {
    // Recording the whole list is optional, but the exception is thrown either way and carries the
    // first entry.
    if (reportCoverage) options.AddTextDiagnostics(diagnostics);
    throw PdfTextEncodingException(diagnostics.front(), "text");
  }

  // The settings the program measures with, so the shaped advance is the
  // measured one.
  core::fonts::PdfTextShapingOptions::Settings settings;
  settings.DiagnosticContext = kGeneratedText;
  settings.FontName = program.FontName();
  settings.Language = ShapingLanguage(options);
  settings.FeatureSettings = features;
  settings.ShapingMode = options.TextShapingMode();
  settings.Direction = request.Direction;
  settings.PreserveLogicalOrder = request.PreservePaintedGlyphs;
  const core::fonts::PdfGlyphRun run =
      program.ShapeText(text, core::fonts::PdfTextShapingOptions(std::move(settings)));

  core::fonts::PdfTextShowCommand command = program.ToTextShowCommand(run);
  if (request.FontMetricScale != 1) command = WithFontMetricScale(command, request.FontMetricScale);
  if (options.UseFontUnitMetrics) {
    // The advance is measured from the glyph run and not from the command, so rebuilding the
    // command above has no effect on it.
    const double advance =
        core::fonts::PdfFontUnitLayoutMetrics(program.Parsed())
            .MeasureAdvanceWidth1000(run, static_cast<std::int32_t>(request.HorizontalScaling));
    command = command.WithFontUnitLayoutAdvance(advance);
  }
  return command;
}

}  // namespace marlune::pdf
