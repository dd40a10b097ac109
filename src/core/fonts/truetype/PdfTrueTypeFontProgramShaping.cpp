// The shaping and measuring operations of PdfTrueTypeFontProgram.
#include <algorithm>
#include <cmath>

#include "core/fonts/PdfFontUnitLayoutMetrics.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"

namespace marlune::core::fonts {

namespace {

// What a text is shaped with when it is only measured.
PdfTextShapingOptions MeasuringOptions(
    const std::string& fontName, const std::shared_ptr<const text::OfficeTextFeatureSettings>& features,
    const std::optional<std::string>& language,
    const std::shared_ptr<const text::IOfficeTextShapingProvider>& provider, text::PdfTextShapingMode mode) {
  // Settings not filled in here, ShapedRunRecorder among them, keep their defaults.
  PdfTextShapingOptions::Settings settings;
  settings.FontName = fontName;
  settings.ShapingProvider = provider;
  settings.Language = language;
  settings.FeatureSettings = features;
  settings.ShapingMode = mode;
  return PdfTextShapingOptions(std::move(settings));
}

}  // namespace

// Goes through RecordGlyphUsage, so a current capture receives the replayed glyphs too.
void PdfTrueTypeFontProgram::ReplayUsage(const PdfGlyphRun& run) {
  for (const PdfGlyphInfo& glyph : run.Glyphs())
    if (glyph.GlyphId >= 0) RecordGlyphUsage(glyph.GlyphId, std::u16string_view(glyph.Text));
}

// Returns a copy of the run. The dereference relies on ShapeTextShared giving no null, which holds
// because the scalar shaper supplies a run whenever the external one does not.
PdfGlyphRun PdfTrueTypeFontProgram::ShapeText(std::u16string_view text,
                                              const PdfTextShapingOptions& options) {
  return *ShapeTextShared(text, options);
}

std::shared_ptr<const PdfGlyphRun> PdfTrueTypeFontProgram::ShapeTextShared(
    std::u16string_view text, const PdfTextShapingOptions& options) {
  // These caches belong to the parsed font and serve every program that shares it, while usage
  // belongs to one instance. A hit must therefore replay its glyphs, or they would be missing from
  // this instance's subset and ToUnicode map.
  auto& runs = parsed_->TextCaches().Runs;
  const bool eligible = runs.IsEligible(text, options);
  if (eligible) {
    if (auto cached = runs.TryGet(text, options)) {
      ReplayUsage(**cached);
      if (options.ShapedRunRecorder() && (*cached)->IsDefaultLatinShaped())
        options.ShapedRunRecorder()(text, FontName(), parsed_->HasCffOutlines(), true);
      return std::move(*cached);
    }
  }
  // A text the short-text cache admits is not memoised as well.
  std::shared_ptr<const PdfGlyphRun> run = ShapeAndRecordUsage(text, !eligible, options);
  // A run with diagnostics is not kept, so the same text is shaped again next time.
  if (eligible && run->Diagnostics().empty())
    runs.Add(text, static_cast<std::int32_t>(run->Glyphs().size()), run, options);
  return run;
}

// The limit of 1024 counts UTF-16 units, so a character outside the BMP takes two. Providers are
// compared by pointer: only none or the shared default instance qualifies, and any other provider
// is asked each time.
bool PdfTrueTypeFontProgram::IsMemoisable(std::u16string_view text, const PdfTextShapingOptions& options) {
  return !text.empty() && text.size() <= 1024 &&
         (!options.ShapingProvider() ||
          options.ShapingProvider() == text::IOfficeTextShapingProvider::Default());
}

void PdfTrueTypeFontProgram::ReplayMemoEntry(const ShapedRunMemo::Entry& entry,
                                             const PdfTextShapingOptions& options) {
  // A memo hit skips the shaper, so its two side effects are repeated here: the glyph usage, if
  // the options ask for it, and the calls to the recorder. The recorder gets this program's font
  // name, which may differ from that of the program that first shaped the text.
  if (options.RecordUsage()) ApplyUsage(entry.Usage);
  if (options.ShapedRunRecorder())
    for (const RecordedRun& run : entry.ProviderRuns)
      options.ShapedRunRecorder()(run.Text, FontName(), parsed_->HasCffOutlines(), run.LigatureOnly);
}

std::shared_ptr<const PdfGlyphRun> PdfTrueTypeFontProgram::ShapeAndRecordUsage(
    std::u16string_view text, bool memoise, const PdfTextShapingOptions& options) {
  memoise = memoise && IsMemoisable(text, options);
  if (memoise) {
    if (const auto entry = parsed_->TextCaches().ShapedRuns.TryGet(text, options)) {
      ReplayMemoEntry(*entry, options);
      return entry->Run;
    }
  }
  return ShapeCapturingUsage(text, memoise, options, [&](const PdfTextShapingOptions& shapingOptions) {
    // The external shaper goes first. The scalar shaper steps in only when it gives no run, so the
    // result here is never null.
    std::optional<PdfGlyphRun> run = PdfExternalTextShaper::TryShapeText(text, *this, shapingOptions);
    if (!run) run = PdfUnicodeScalarTextShaper::ShapeText(text, shapingOptions, *this);
    return run;
  });
}

std::shared_ptr<const PdfGlyphRun> PdfTrueTypeFontProgram::ShapeCapturingUsage(
    std::u16string_view text, bool memoise, const PdfTextShapingOptions& options,
    const std::function<std::optional<PdfGlyphRun>(const PdfTextShapingOptions&)>& shape) {
  // From here until Restore, glyphs recorded on this instance collect in the capture, which gives
  // the memo an exact list of what the text used.
  GlyphUsageCapture capture(this);
  std::optional<PdfTextShapingOptions> recording;
  // A memo entry also needs the provider runs, so the recorder is wrapped: it notes each run and
  // still calls the caller's recorder. The wrapper refers to the local capture, so these options
  // must not outlive this call.
  if (memoise) {
    PdfTextShapingOptions::Settings settings = options.Values();
    settings.ShapedRunRecorder = [&capture, outer = options.ShapedRunRecorder()](
                                     std::u16string_view run, const std::string& fontName, bool isOpenTypeCff,
                                     bool ligatureOnly) {
      capture.ProviderRuns.push_back({std::u16string(run), ligatureOnly});
      if (outer) outer(run, fontName, isOpenTypeCff, ligatureOnly);
    };
    recording.emplace(std::move(settings));
  }
  std::optional<PdfGlyphRun> run;
  try {
    run = shape(recording ? *recording : options);
  } catch (...) {
    // What was recorded before the failure still counts.
    capture.Restore();
    ApplyUsage(capture.Usage);
    throw;
  }
  // Restore must come before ApplyUsage. With this capture still current, ApplyUsage would add the
  // records back to it instead of recording them on the instance.
  capture.Restore();
  ApplyUsage(capture.Usage);
  // The usage has been applied even when there is no run; only the memo goes without an entry.
  if (!run) return nullptr;
  auto shaped = std::make_shared<const PdfGlyphRun>(std::move(*run));
  if (memoise && shaped->Diagnostics().empty()) {
    auto entry = std::make_shared<ShapedRunMemo::Entry>();
    entry->Run = shaped;
    // Moved out only now, because ApplyUsage above still had to read it.
    entry->Usage = std::move(capture.Usage);
    entry->ProviderRuns = std::move(capture.ProviderRuns);
    parsed_->TextCaches().ShapedRuns.Add(text, options, std::move(entry));
  }
  return shaped;
}

// Measures a text the default Latin path may accept, falling back to the sum of scalar advances.
// Texts eligible for the short-text caches use Widths and Runs; other memoisable default Latin
// texts use the shaped-run memo; the rest are measured afresh. Hits in these caches replay the
// glyph usage.
std::int32_t PdfTrueTypeFontProgram::MeasureDefaultLatinAdvanceWidth1000(
    std::u16string_view text, const PdfTextShapingOptions& options) {
  auto& caches = parsed_->TextCaches();
  auto measureDirectly = [&](const PdfUnicodeScalarTextShaper::GlyphCallback& callback) {
    if (auto run = PdfExternalTextShaper::TryShapeCacheableDefaultLatinText(text, *this, options)) {
      for (const PdfGlyphInfo& glyph : run->Glyphs())
        if (callback) callback(glyph.GlyphId, glyph.Text);
      return run->TotalAdvanceWidth1000();
    }
    return PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(text, *this, callback, options);
  };
  if (!caches.Runs.IsEligible(text, options)) {
    // Longer texts and texts beyond printable ASCII are measured again and
    // again while lines are broken: the shaped-run memo keeps their default
    // Latin runs, which is also what shaping them gives.
    if (!PdfExternalTextShaper::IsCacheableDefaultLatinText(text, options) || !IsMemoisable(text, options))
      return measureDirectly(nullptr);
    // ShapeAndRecordUsage fills the same memo, so an entry may hold a run from any shaping path.
    if (const auto entry = caches.ShapedRuns.TryGet(text, options)) {
      // A run of another path means the default Latin path declined the text.
      if (!entry->Run->IsDefaultLatinShaped())
        return PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(text, *this, nullptr, options);
      ReplayMemoEntry(*entry, options);
      return entry->Run->TotalAdvanceWidth1000();
    }
    // Passing true is allowed because IsMemoisable was checked above. If the Latin path declines,
    // nothing is memoised and the scalar advances give the width.
    const auto run =
        ShapeCapturingUsage(text, true, options, [&](const PdfTextShapingOptions& shapingOptions) {
          return PdfExternalTextShaper::TryShapeCacheableDefaultLatinText(text, *this, shapingOptions);
        });
    return run ? run->TotalAdvanceWidth1000()
               : PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(text, *this, nullptr, options);
  }
  // Widths holds short texts the default Latin path declined, with the glyphs they used. It stores
  // no run, so it can answer measuring but not shaping.
  if (const auto measured = caches.Widths.TryGet(text, options)) {
    for (const auto& [glyph, glyphText] : (*measured)->Usage)
      RecordGlyphUsage(glyph, std::u16string_view(glyphText));
    return (*measured)->Width1000;
  }
  // The run may have been kept by ShapeTextShared or by an earlier measurement below.
  if (const auto cached = caches.Runs.TryGet(text, options)) {
    ReplayUsage(**cached);
    return (*cached)->TotalAdvanceWidth1000();
  }
  if (auto run = PdfExternalTextShaper::TryShapeCacheableDefaultLatinText(text, *this, options)) {
    const std::int32_t width = run->TotalAdvanceWidth1000();
    // Keeping the whole run, not just its width, lets a later ShapeTextShared of the same text
    // find it.
    caches.Runs.Add(text, static_cast<std::int32_t>(run->Glyphs().size()),
                    std::make_shared<const PdfGlyphRun>(*run), options);
    return width;
  }
  // The callback collects each glyph with its text while the width is summed, so that a later hit
  // in Widths can record the same usage.
  auto measured = std::make_shared<PdfMeasuredText>();
  measured->Width1000 = PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(
      text, *this,
      [&](std::int32_t glyph, std::u16string_view glyphText) {
        measured->Usage.emplace_back(glyph, glyphText);
      },
      options);
  caches.Widths.Add(text, static_cast<std::int32_t>(measured->Usage.size()), measured, options);
  return measured->Width1000;
}

bool PdfTrueTypeFontProgram::MemoisesResults() const noexcept {
  // Only a capture for this instance counts; one for another font does not stop the memo.
  return GlyphUsageCapture::CurrentFor(this) == nullptr;
}

double PdfTrueTypeFontProgram::MeasureTextWidth(
    std::u16string_view text, bool fontUnits,
    const std::shared_ptr<const text::OfficeTextFeatureSettings>& features,
    const std::optional<std::string>& language,
    const std::shared_ptr<const text::IOfficeTextShapingProvider>& provider, text::PdfTextShapingMode mode,
    double size, MeasureObserver* observer) {
  if (text.empty()) return 0;
  // Tracked fonts bypass the width memo, so the observer is told on every call, not just on a
  // text's first measurement.
  if (parsed_->Tracking()) {
    if (observer) observer->BeforeMeasuring(text);
    // Tracking changes with the size, so the width is not the advance at
    // one size scaled: measure the shaped run itself.
    const auto run = ShapeTextShared(text, MeasuringOptions(FontName(), features, language, provider, mode));
    return MeasureShapedTextWidth(fontUnits, size, *run);
  }
  // The size is left out of the probe because the memo keeps the advance in 1/1000 em: a kept 2500
  // gives 30 at size 12 and 15 at size 6. The fontUnits flag is part of it, since the two ways of
  // measuring can differ.
  PdfTextMemoProbe probe;
  probe.Text = text;
  if (language) probe.Language = *language;
  probe.Features = features.get();
  probe.Provider = provider.get();
  probe.Mode = static_cast<std::int32_t>(mode);
  probe.Flags = fontUnits ? 1 : 0;
  // A hit records no glyphs and does not tell the observer. That holds up because the first
  // measurement did both, and ResetGlyphUsage empties this memo together with the usage.
  const bool memoised = measuredAdvances_.IsEligible(text) && MemoisesResults();
  if (memoised)
    if (const auto advance = measuredAdvances_.TryGet(probe)) return *advance * size / 1000.0;
  if (observer) observer->BeforeMeasuring(text);
  const double advance = MeasureTextAdvance1000(text, fontUnits, features, language, provider, mode);
  // The probe carries only a raw pointer to the features, so their owning pointer is passed along.
  if (memoised) measuredAdvances_.Add(probe, features, advance);
  return advance * size / 1000.0;
}

double PdfTrueTypeFontProgram::MeasureTextAdvance1000(
    std::u16string_view text, bool fontUnits,
    const std::shared_ptr<const text::OfficeTextFeatureSettings>& features,
    const std::optional<std::string>& language,
    const std::shared_ptr<const text::IOfficeTextShapingProvider>& provider, text::PdfTextShapingMode mode) {
  const PdfTextShapingOptions options = MeasuringOptions(FontName(), features, language, provider, mode);
  // The font-unit width needs the shaped glyphs, so this path takes none of the shortcuts below.
  if (fontUnits)
    return PdfFontUnitLayoutMetrics(*parsed_).MeasureAdvanceWidth1000(*ShapeTextShared(text, options), 100);
  // Right-to-left and joining scripts need real shaping, but only in OpenTypeShaping mode; in
  // other modes every text counts as plain.
  const bool plainScript = mode != text::PdfTextShapingMode::OpenTypeShaping ||
                           (!PdfExternalTextShaper::ContainsRightToLeftCharacter(text) &&
                            !text::OfficeTextElements::ContainsJoiningScript(text));
  // The shortcuts need no provider, no feature settings and a plain script. Modes without OpenType
  // shaping then sum scalar advances, and OpenTypeShaping uses the cached Latin measurement unless
  // the text requires complete shaping. Everything else, such as Hebrew under OpenTypeShaping, is
  // shaped in full.
  if (!provider && options.FeatureSettings().Count() == 0 && plainScript) {
    if (mode != text::PdfTextShapingMode::OpenTypeShaping)
      return PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(text, *this, nullptr, options);
    if (!PdfExternalTextShaper::RequiresCompleteDefaultLatinShaping(text))
      return MeasureDefaultLatinAdvanceWidth1000(text, options);
  }
  return ShapeTextShared(text, options)->TotalAdvanceWidth1000();
}

double PdfTrueTypeFontProgram::MeasureShapedTextWidth(bool fontUnits, double size,
                                                      const PdfGlyphRun& run) const {
  const double total = run.TotalAdvanceWidth1000();
  const double advance =
      fontUnits ? PdfFontUnitLayoutMetrics(*parsed_).MeasureAdvanceWidth1000(run, 100) : total;
  const double width = advance * size / 1000.0;
  const auto& tracking = parsed_->Tracking();
  // Tracking is not added to vertical runs.
  if (!tracking || run.Direction() == text::OfficeTextDirection::TopToBottom) return width;
  const std::vector<bool> boundaries = GetTrackingBoundaries(run);
  // The tracking value is in font units. A value of -20 at size 10 with 2000 units per em gives
  // -0.1 per boundary, so a width of 30 with four boundaries becomes 29.6. For a run with a
  // negative advance the sign is flipped: -30 plus four times 0.1 is -29.6, and fabs gives the
  // same 29.6.
  const double perBoundary = tracking->ValueAt(size) * size / parsed_->UnitsPerEm() * (total < 0 ? -1 : 1);
  return std::fabs(width +
                   static_cast<double>(std::count(boundaries.begin(), boundaries.end(), true)) * perBoundary);
}

std::vector<bool> PdfTrueTypeFontProgram::GetTrackingBoundaries(const PdfGlyphRun& run) const {
  // Measuring and ToTextShowCommand both take their boundaries from here, so the measured width
  // and the shown spacing count the same gaps.
  return OfficeOpenTypeTracking::GetBoundaries(run.Glyphs());
}

PdfTextShowCommand PdfTrueTypeFontProgram::ToTextShowCommand(const PdfGlyphRun& run) const {
  PdfTextShowCommand command = run.ToTextShowCommand();
  // The last argument marks a run with a negative advance, by the same test that flips the sign in
  // MeasureShapedTextWidth.
  if (const auto& tracking = parsed_->Tracking())
    command = command.WithTracking(tracking, GetTrackingBoundaries(run), parsed_->UnitsPerEm(),
                                   run.TotalAdvanceWidth1000() < 0);
  // The command gets the instance's own pins, the object that the ToUnicode and CID map methods
  // read.
  return command.WithTextPins(pins_);
}

std::shared_ptr<const PdfPreparedTextShow> PdfTrueTypeFontProgram::TryGetTextShow(
    const PdfTextMemoProbe& probe) const {
  // Null covers a text the memo does not admit, a capture in progress and a plain miss alike; in
  // each case the caller has to prepare the command itself.
  if (!textShows_.IsEligible(probe.Text) || !MemoisesResults()) return nullptr;
  return textShows_.TryGet(probe).value_or(nullptr);
}

void PdfTrueTypeFontProgram::AddTextShow(const PdfTextMemoProbe& probe,
                                         std::shared_ptr<const text::OfficeTextFeatureSettings> features,
                                         std::shared_ptr<const PdfPreparedTextShow> show) {
  // A command made during a capture is dropped here without notice, so callers must not count on
  // finding it later.
  if (MemoisesResults()) textShows_.Add(probe, std::move(features), std::move(show));
}

void PdfTrueTypeFontProgram::RecordWaitingUsage(const PdfPreparedTextShow& show) {
  // The result of TakeWaitingUsage decides whether the usage is applied, so repeated calls for one
  // command do not record it again. ApplyUsage passes it to a capture if one is current.
  if (show.TakeWaitingUsage()) ApplyUsage(show.Usage());
}

}  // namespace marlune::core::fonts
