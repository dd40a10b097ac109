/*
 * Shapes text in an embedded font program and keeps each finished command in that program, so the
 * same text in the same settings is shaped once. Both entry points build the same probe and look
 * it up first; on a miss they check coverage, shape, and store the result under that probe.
 * PrepareProgramTextShowCommand works ahead of painting and holds the glyph usage back, while
 * EncodeProgramTextShowCommand is the painting side, which records usage, reports findings and
 * throws. The two must agree on the probe, or prepared commands would not be found when painted.
 */
#include "pdf/layout/glyphs/TextShowProgramEncoding.h"

#include <utility>
#include <vector>

#include "core/fonts/PdfFontUnitLayoutMetrics.h"
#include "pdf/layout/text/ShapingLanguage.h"
#include "pdf/model/report/PdfAdvancedTextLayoutDiagnostics.h"
#include "pdf/model/report/PdfTextDiagnostics.h"

namespace marlune::pdf {

namespace {

constexpr const char* kGeneratedText = "generated text";

// The command built again with the caller's metric scale; the glyph run
// always yields scale 1.
core::fonts::PdfTextShowCommand WithFontMetricScale(const core::fonts::PdfTextShowCommand& command,
                                                    double scale) {
  // Copies the command field by field. A setting added to the command has to be copied here too,
  // or it is lost whenever the scale is not 1.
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
  settings.Tracking = command.Tracking();
  settings.TrackingBoundaries = command.TrackingBoundaries();
  settings.TrackingUnitsPerEm = command.TrackingUnitsPerEm();
  settings.ReverseTracking = command.ReverseTracking();
  settings.TextPins = command.TextPins();
  settings.IsReversedRun = command.IsReversedRun();
  settings.ScalarBidiOrder = command.ScalarBidiOrder();
  return core::fonts::PdfTextShowCommand(command.GlyphHex(), std::move(settings));
}

// Without OpenType shaping or a provider, what the glyph by glyph output
// leaves out of a text the program writes goes to the report. With either,
// shaping takes care of all of it but dictionary line breaking, which the
// save's preflight reports for every run.
bool ReportsSimplifiedText(const TextShowRequest& request) {
  // The options are read without a null check here and below; callers reach this code with a
  // program they found through those options.
  const PdfCreateOptions& options = *request.Options;
  return options.ReportInEffect() && !request.PreservePaintedGlyphs && !options.TextShapingProvider &&
         options.TextShapingMode() != core::text::PdfTextShapingMode::OpenTypeShaping;
}

std::vector<PdfTextEncodingDiagnostic> CoverageDiagnostics(std::u16string_view text,
                                                           const TextShowRequest& request,
                                                           core::fonts::PdfTrueTypeFontProgram& program) {
  // The check reads the stripped text, so its indexes are moved into request.Text here, once for
  // both callers.
  return RestoreOptionalBreakDiagnosticIndices(
      request.Text, PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(
                        text, program, request.Options->TextShapingMode(), kGeneratedText));
}

// Shapes the text (recording its glyph usage, or handing it to an open
// capture) and builds the command that shows it.
std::shared_ptr<const core::fonts::PdfTextShowCommand> ShapeTextShowCommand(
    std::u16string_view text, const TextShowRequest& request, const PdfTextRun::FeatureSettingsPtr& features,
    const std::optional<std::string>& language, core::fonts::PdfTrueTypeFontProgram& program) {
  PdfCreateOptions& options = *request.Options;
  // The settings the program measures with, so the shaped advance is the
  // measured one.
  core::fonts::PdfTextShapingOptions::Settings settings;
  settings.DiagnosticContext = kGeneratedText;
  settings.FontName = program.FontName();
  settings.Language = language;
  settings.FeatureSettings = features;
  settings.ShapingMode = options.TextShapingMode();
  settings.ShapingProvider = options.TextShapingProvider;
  settings.Direction = request.Direction;
  settings.PreserveLogicalOrder = request.PreservePaintedGlyphs;
  // The shared pointer is kept in a local because run is only a reference into what it owns.
  const auto shaped = program.ShapeTextShared(text, core::fonts::PdfTextShapingOptions(std::move(settings)));
  const core::fonts::PdfGlyphRun& run = *shaped;

  if (ReportsSimplifiedText(request))
    options.AddTextShapingDiagnostics(
        PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, program, features.get(), 0, kGeneratedText), text,
        program.FontName(), program.Parsed().HasCffOutlines(), true);

  core::fonts::PdfTextShowCommand command = program.ToTextShowCommand(run);
  if (request.FontMetricScale != 1) command = WithFontMetricScale(command, request.FontMetricScale);
  // The advance is measured from the glyph run, not from the command, so a rebuild with another
  // metric scale does not enter into it.
  if (options.UseFontUnitMetrics) {
    const double advance =
        core::fonts::PdfFontUnitLayoutMetrics(program.Parsed())
            .MeasureAdvanceWidth1000(run, static_cast<std::int32_t>(request.HorizontalScaling));
    command = command.WithFontUnitLayoutAdvance(advance);
  }
  return std::make_shared<const core::fonts::PdfTextShowCommand>(std::move(command));
}

}  // namespace

// Whatever can change the finished command has to be part of this key. A setting left out would
// let a text pick up a command made under other settings.
core::fonts::PdfTextMemoProbe ProgramTextShowProbe(std::u16string_view text, const TextShowRequest& request,
                                                   const PdfTextRun::FeatureSettingsPtr& features,
                                                   const std::optional<std::string>& language) {
  const PdfCreateOptions& options = *request.Options;
  core::fonts::PdfTextMemoProbe probe;
  probe.Text = text;
  if (language) probe.Language = *language;
  probe.Features = features.get();
  probe.Provider = options.TextShapingProvider.get();
  probe.Mode = static_cast<std::int32_t>(options.TextShapingMode());
  probe.Direction = static_cast<std::int32_t>(request.Direction);
  // One bit for each switch: painted glyphs kept gives 1, font-unit metrics gives 2, both give 3.
  probe.Flags = (request.PreservePaintedGlyphs ? 1 : 0) | (options.UseFontUnitMetrics ? 2 : 0);
  probe.MetricScale = request.FontMetricScale;
  probe.HorizontalScaling = request.HorizontalScaling;
  return probe;
}

// A null result stores nothing, so when the text is painted EncodeProgramTextShowCommand misses
// the lookup and does the reporting or throwing itself. A command already stored is returned as it
// is, whichever entry point made it.
std::shared_ptr<const core::fonts::PdfPreparedTextShow> PrepareProgramTextShowCommand(
    std::u16string_view text, const TextShowRequest& request, const PdfTextRun::FeatureSettingsPtr& features,
    const std::optional<std::string>& language, core::fonts::PdfTrueTypeFontProgram& program) {
  const core::fonts::PdfTextMemoProbe probe = ProgramTextShowProbe(text, request, features, language);
  if (auto shown = program.TryGetTextShow(probe)) return shown;
  // What painting would report is left to painting.
  if (ReportsSimplifiedText(request) || !CoverageDiagnostics(text, request, program).empty()) return nullptr;
  std::shared_ptr<const core::fonts::PdfTextShowCommand> command;
  std::vector<core::fonts::GlyphUsageRecord> usage;
  {
    // Has to be open before shaping starts, so that the glyph usage lands in the capture instead
    // of counting as shown text.
    core::fonts::GlyphUsageCapture capture(&program);
    command = ShapeTextShowCommand(text, request, features, language, program);
    capture.Restore();
    // Taken after Restore and before the block ends, since the capture is destroyed there.
    usage = std::move(capture.Usage);
  }
  auto prepared =
      std::make_shared<const core::fonts::PdfPreparedTextShow>(std::move(command), std::move(usage));
  // Stored under the probe that painting will build, so its lookup finds the command together with
  // the waiting usage.
  program.AddTextShow(probe, features, prepared);
  return prepared;
}

std::shared_ptr<const core::fonts::PdfTextShowCommand> EncodeProgramTextShowCommand(
    std::u16string_view text, const TextShowRequest& request, const PdfTextRun::FeatureSettingsPtr& features,
    core::fonts::PdfTrueTypeFontProgram& program, bool reportCoverage) {
  PdfCreateOptions& options = *request.Options;
  // Declared at this level because language may refer to it and the probe depends on language
  // until the end of the method.
  std::optional<std::string> resolved;
  if (!request.Language) resolved = ShapingLanguageOf(options);
  const std::optional<std::string>& language = request.Language ? *request.Language : resolved;
  // A text shown again in the same settings is the command made the first
  // time: its coverage was proven then, and its usage recorded then or now.
  const core::fonts::PdfTextMemoProbe probe = ProgramTextShowProbe(text, request, features, language);
  // The lookup comes before the coverage check because only texts that passed it are stored. A
  // text that failed is checked again, and refused again, on each call. A hit also skips shaping
  // and with it the simplified-text report made there.
  if (auto shown = program.TryGetTextShow(probe)) {
    program.RecordWaitingUsage(*shown);
    return shown->Command();
  }

  const auto diagnostics = CoverageDiagnostics(text, request, program);
  if (!diagnostics.empty()) {
    // Added before the throw, which leaves the method. All findings go to the options, while the
    // exception carries the first.
    if (reportCoverage) options.AddTextDiagnostics(diagnostics);
    throw CreateTextEncodingException(diagnostics.front(), "text");
  }
  auto command = ShapeTextShowCommand(text, request, features, language, program);
  // Stored without waiting usage: this method opens no capture of its own, so it has nothing to
  // hold back for a later showing.
  program.AddTextShow(probe, features, std::make_shared<const core::fonts::PdfPreparedTextShow>(command));
  return command;
}

}  // namespace marlune::pdf
