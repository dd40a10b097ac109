/*
 * Measures drawing text with the fonts the PDF writer would show it in, and hands the measurements
 * out as a bundle of callbacks. A text is first resolved into runs, one per font after fallback,
 * and the runs are memoised. Each measurement then walks those runs, asking a raster canvas where
 * the font's bytes are at hand and the writer's own metrics or standard font bounds where they are
 * not. The callbacks share one measurer, so they also share its memo, its last canvas and its
 * budgets. Vertical extents grow downward from the baseline, so ink above it is negative.
 */
#include "pdf/writer/content/DrawingTextMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/fonts/StandardFontPaintBounds.h"

namespace marlune::pdf::PdfWriter {

namespace {

using core::drawing::OfficeDrawingTextMetrics;
using core::text::OfficePublisherFontMetrics;
using core::text::OfficeRasterCanvas;
using core::text::OfficeTextDecorationStyle;
using core::text::OfficeTextDirection;
using core::text::OfficeTextFeatureSettings;
using Extent = OfficeDrawingTextMetrics::Extent;

constexpr double kDecorationThickness = 0.5;
// Names the family of a run when neither the run nor the caller gives one.
constexpr std::u16string_view kDefaultFamily = u"PDF default";

// One run of a text as the writer shows it, with what measures it.
struct ResolvedRun {
  PdfTextRunPtr Run;
  // Null when no font bytes were found or no canvas could be had for them; every measurement has
  // to test it before use.
  std::shared_ptr<OfficeRasterCanvas> Canvas;
  OfficeRasterCanvas::CffBudget Budget;  // the bundle's on the canvas
  std::u16string Family;
  PdfStandardFont Slot = PdfStandardFont::Helvetica;
  // Empty when the run's font comes from the standard slot instead of a named face.
  std::optional<core::fonts::PdfNamedFontFace> NamedFace;
  bool SyntheticOblique = false;
  bool SyntheticBold = false;
  // In points: the run's own size if it has one, otherwise the size asked for.
  double Size = 0;
};

// What one resolution depends on besides the options.
struct ResolveKey {
  std::u16string Text;
  // Absent and present settings are different keys, so a text measured with and without features
  // is resolved twice.
  std::optional<OfficeTextFeatureSettings> Features;
  std::int32_t Style = 0;
  std::u16string Family;
  double Size = 0;

  friend bool operator==(const ResolveKey& a, const ResolveKey& b) = default;
};

// Equal keys must hash alike, so this reads just the fields the equality compares. Multiplication
// binds before the exclusive or, so each step scales the hash so far and then mixes the next field
// in.
struct ResolveKeyHash {
  std::size_t operator()(const ResolveKey& key) const noexcept {
    std::size_t hash = std::hash<std::u16string>()(key.Text);
    hash = hash * 397 ^ std::hash<std::u16string>()(key.Family);
    hash = hash * 397 ^ std::hash<double>()(key.Size);
    hash = hash * 397 ^ static_cast<std::size_t>(key.Style);
    return key.Features ? hash * 397 ^ static_cast<std::size_t>(key.Features->GetHashCode()) : hash;
  }
};

// The state the functions of one bundle share.
class DrawingTextMeasurer {
 public:
  // The options are held by reference and must outlive the measurer. Without canvases from the
  // caller the measurer makes its own, so the member is never null after construction.
  DrawingTextMeasurer(PdfCreateOptions& options, std::shared_ptr<DrawingTextMeasurementCanvases> canvases,
                      core::CancellationToken cancellation)
      : options_(options),
        canvases_(canvases ? std::move(canvases) : std::make_shared<DrawingTextMeasurementCanvases>()),
        cancellation_(std::move(cancellation)) {
    // The shaping override wins over the document language. The choice is made once, so a language
    // set later does not reach this measurer.
    const std::optional<std::u16string>& language =
        options_.TextShapingLanguageOverride ? options_.TextShapingLanguageOverride : options_.Language;
    if (language) language_ = core::text::Utf16ToUtf8(*language);
  }

  // Memoised: line building measures the same texts again and again. The
  // memo starts afresh at 4,096 texts and whenever the canvas cache does.
  const std::vector<ResolvedRun>& Resolve(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                          std::int32_t style, std::u16string_view family, double size) {
    cancellation_.ThrowIfCancellationRequested();
    // Comes before the lookup because memoised runs hold canvases of the earlier generation; a hit
    // on those would bypass the restarted cache.
    if (const std::uint64_t generation = canvases_->Generation(); generation != memoGeneration_) {
      memo_.clear();
      memoGeneration_ = generation;
    }
    // The key owns copies of the text and family, since the views passed in need not outlive the
    // call.
    ResolveKey key{std::u16string(text), features ? std::optional(*features) : std::nullopt, style,
                   std::u16string(family), size};
    if (const auto found = memo_.find(key); found != memo_.end()) {
      // Another bundle may have measured on these canvases since.
      for (const ResolvedRun& run : found->second)
        if (run.Canvas && run.Canvas->CffOperationBudget() != run.Budget)
          run.Canvas->UseCffOperationBudget(run.Budget);
      return found->second;
    }
    // Clearing destroys vectors that earlier calls returned by reference. A caller must be done
    // with one result before it resolves another text, or take a copy as SingleRun does.
    if (memo_.size() >= kMemoLimit) memo_.clear();
    // Resolved before anything is stored, so a cancellation thrown halfway leaves no partial entry
    // in the memo.
    std::vector<ResolvedRun> resolved = ResolveRuns(text, features, style, family, size);
    return memo_.emplace(std::move(key), std::move(resolved)).first->second;
  }

  // Builds one run from the request, lets font fallback split it, then finds the font and canvas
  // of each piece. Pieces keep the order fallback returns them in, which the horizontal
  // measurement relies on as it moves its pen. Empty text gives no runs.
  std::vector<ResolvedRun> ResolveRuns(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                       std::int32_t style, std::u16string_view family, double size) {
    std::vector<ResolvedRun> resolved;
    if (text.empty()) return resolved;
    // Bit 1 is bold and bit 2 italic, so style 3 is both. The whole number still goes to the
    // canvas calls and the memo key.
    const bool bold = (style & 1) != 0;
    const bool italic = (style & 2) != 0;
    PdfTextRun::Parameters parameters;
    parameters.text = std::u16string(text);
    parameters.bold = bold;
    parameters.italic = italic;
    parameters.fontSize = core::OfficeLength::FromPoints(size);
    PdfStandardFont mapped = PdfStandardFont::Helvetica;
    // A family that maps to a standard font takes that font, and a blank one takes the default.
    // For any other family the standard font stays unset and the name alone is passed on.
    if (PdfStandardFontMapper::TryMapFontFamily(family, bold, italic, mapped)) {
      parameters.standardFont = mapped;
    } else if (core::text::IsBlank(family)) {
      parameters.standardFont = options_.DefaultFont();
    }
    if (!family.empty()) parameters.fontFamily = std::u16string(family);
    PdfTextRunPtr run = PdfTextRun::Create(parameters);
    // The settings are copied because the run may stay in the memo longer than the caller's object
    // lives.
    if (features)
      run = run->WithFeatureSettings(std::make_shared<const OfficeTextFeatureSettings>(*features));

    const PdfStandardFont regular = ChooseNormal(options_.DefaultFont());
    // Fallback can turn one run into several with different fonts, which is why the measurements
    // loop over runs and add up or join their results.
    for (const PdfTextRunPtr& piece : NormalizeFallbackRuns({run}, regular, &options_)) {
      cancellation_.ThrowIfCancellationRequested();
      ResolvedRun entry;
      entry.Run = piece;
      // The piece's own family comes first, as fallback may have given it another one than the
      // caller asked for.
      entry.Family = piece->FontFamily()
                         ? *piece->FontFamily()
                         : (family.empty() ? std::u16string(kDefaultFamily) : std::u16string(family));
      entry.Slot = ResolveFontForRun(*piece, regular);
      entry.Size = piece->FontSize() ? piece->FontSize()->ToPoints() : size;
      PdfEmbeddedFont::Bytes data;
      // A named face takes precedence over the standard slot. Both branches set the synthetic
      // flags and may leave the bytes empty, which is tested once after them.
      if (const std::optional<core::fonts::PdfNamedFontFace> named = NamedFaceForRun(*piece, &options_)) {
        std::optional<std::string> fontName;
        options_.TryGetNamedFontData(*named, data, fontName);
        entry.SyntheticOblique = options_.NeedsSyntheticOblique(*named);
        entry.SyntheticBold = options_.NeedsSyntheticBold(*named);
        entry.NamedFace = named;
      } else {
        entry.SyntheticOblique = options_.NeedsSyntheticOblique(entry.Slot);
        entry.SyntheticBold = options_.NeedsSyntheticBold(entry.Slot);
        if (const PdfEmbeddedFontPtr embedded = options_.TryGetEmbeddedStandardFont(entry.Slot)) {
          data = embedded->Data();
        }
      }
      if (data) entry.Canvas = GetCanvas(data, style, entry.Family);
      // Remembered so that a later memo hit can put this budget back on a canvas other measurers
      // may share.
      if (entry.Canvas) entry.Budget = entry.Canvas->CffOperationBudget();
      resolved.push_back(std::move(entry));
    }
    return resolved;
  }

  // Adds up the advance widths of the runs; empty text has no runs and measures 0.
  double Measure(std::u16string_view text, std::int32_t style, std::u16string_view family, double size) {
    double width = 0;
    for (const ResolvedRun& run : Resolve(text, nullptr, style, family, size)) {
      width += run.Canvas ? run.Canvas->MeasureText(run.Run->Text(), style, run.Family, run.Size)
                          : WriterWidth(run);
    }
    return width;
  }

  double MeasureFeatures(std::u16string_view text, const OfficeTextFeatureSettings* features,
                         std::int32_t style, std::u16string_view family, double size) {
    // Null settings mean plain measuring, not shaping with an empty set of features.
    if (!features) return Measure(text, style, family, size);
    double width = 0;
    for (const ResolvedRun& run : Resolve(text, features, style, family, size)) {
      if (!run.Canvas) {
        width += WriterWidth(run);
        continue;
      }
      // Read from the piece rather than the argument, so a piece that carries no settings after
      // fallback is measured as plain text.
      const OfficeTextFeatureSettings* own = run.Run->FeatureSettings().get();
      width += own ? run.Canvas->MeasurePositionedText(run.Run->Text(), OfficeTextDirection::Auto, own, style,
                                                       run.Family, run.Size)
                   : run.Canvas->MeasureText(run.Run->Text(), style, run.Family, run.Size);
    }
    return width;
  }

  double MeasurePositioned(std::u16string_view text, OfficeTextDirection direction, std::int32_t style,
                           std::u16string_view family, double size) {
    double width = 0;
    for (const ResolvedRun& run : Resolve(text, nullptr, style, family, size)) {
      if (run.Canvas) {
        width += run.Canvas->MeasurePositionedText(
            run.Run->Text(), direction, run.Run->FeatureSettings().get(), style, run.Family, run.Size);
      } else {
        // The writer's measurement takes the direction from the run itself, so a directed copy is
        // made. The memoised run stays as it was for later calls with another direction.
        ResolvedRun directed = run;
        directed.Run = run.Run->WithTextDirection(direction);
        width += WriterWidth(directed);
      }
    }
    return width;
  }

  std::optional<OfficePublisherFontMetrics::LineMetrics> MeasurePublisherFont(std::int32_t style,
                                                                              std::u16string_view family,
                                                                              double size,
                                                                              std::u16string_view text) {
    // Empty text would resolve to no runs and leave the union without a font, so a space stands
    // for it.
    if (text.empty()) text = u" ";
    OfficePublisherFontMetrics::Union metrics;
    for (const ResolvedRun& run : Resolve(text, nullptr, style, family, size)) {
      // A run without a canvas contributes default line metrics, wrapped in an optional so both
      // arms have one type.
      metrics.Include(run.Canvas
                          ? run.Canvas->MeasurePublisherFont(run.Run->Text(), run.Size, style, run.Family)
                          : std::optional(OfficePublisherFontMetrics::LineMetrics{}),
                      run.Size);
    }
    return metrics.Value();
  }

  // Returns prepared glyphs only if the writer would draw the text with the same font program, and
  // null otherwise. The cheap tests on the run come first, the comparison of font programs last.
  core::text::OfficePreparedTextShaping::Prepared Prepare(std::u16string_view text,
                                                          const OfficeTextFeatureSettings* features,
                                                          std::int32_t style, std::u16string_view family,
                                                          double size) {
    const std::vector<ResolvedRun>& runs = Resolve(text, features, style, family, size);
    // One set of prepared glyphs belongs to one font, so text that fallback has split cannot be
    // prepared as a whole.
    if (runs.size() != 1) return nullptr;
    const ResolvedRun& run = runs.front();
    // Glyphs are prepared in the family asked for, which they are drawn in.
    if (!run.Canvas || run.SyntheticOblique || run.SyntheticBold || run.Family != family) {
      return nullptr;
    }
    core::text::OfficePreparedTextShaping::Prepared prepared =
        run.Canvas->PrepareRichText(run.Run->Text(), features, style, run.Family, run.Size);
    // Glyphs are prepared only for text the run's font writes.
    if (!prepared || !GetPositionedTextMeasurementRuns(run.Run, options_)) return nullptr;
    const std::vector<RichSeg> segments = CreatePositionedTextSegments(run.Run, options_);
    if (segments.empty()) return nullptr;
    const PdfCreateOptions::TrueTypeProgramPtr program =
        ResolvePreparedDrawingFont(segments.front(), options_);
    // Glyph numbers mean something only in the font they were taken from. The program the writer
    // picks for the first segment must therefore match the one the glyphs were prepared with.
    if (!program || !core::fonts::PdfExternalTextShaper::MatchesPreparedFont(*prepared, *program))
      return nullptr;
    return prepared;
  }

  // Joins the vertical ink of the runs that are not blank. If all are blank, or there are none,
  // the result is 0 to 0.
  Extent MeasurePaintWithFeatures(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                  std::int32_t style, std::u16string_view family, double size) {
    std::optional<Extent> extent;
    for (const ResolvedRun& run : Resolve(text, features, style, family, size)) {
      if (core::text::IsBlank(run.Run->Text())) continue;
      Extent part = RunPaint(run, features, style);
      // Synthetic bold widens the ink by a forty-eighth of the size on each side: 0.25 points at
      // 12 points.
      if (run.SyntheticBold) {
        part.Start -= run.Size / 48;
        part.End += run.Size / 48;
      }
      // The first run sets the extent instead of being joined with zero. Ink from -8 to -2 stays
      // so and is not stretched down to the baseline.
      if (!extent) {
        extent = part;
      } else {
        extent->Start = std::min(extent->Start, part.Start);
        extent->End = std::max(extent->End, part.End);
      }
    }
    return extent.value_or(Extent{0, 0});
  }

  // Walks a pen along the runs and joins their horizontal ink, measured from the start of the
  // text. The result covers at least 0 to the total advance, even where the ink is narrower.
  Extent MeasureHorizontalPaintWithFeatures(std::u16string_view text,
                                            const OfficeTextFeatureSettings* features, std::int32_t style,
                                            std::u16string_view family, double size) {
    double pen = 0;
    double left = 0;
    double right = 0;
    for (const ResolvedRun& run : Resolve(text, features, style, family, size)) {
      const std::u16string& runText = run.Run->Text();
      const double advance = !run.Canvas ? WriterWidth(run)
                             : features
                                 ? run.Canvas->MeasurePositionedText(runText, OfficeTextDirection::Auto,
                                                                     features, style, run.Family, run.Size)
                                 : run.Canvas->MeasureText(runText, style, run.Family, run.Size);
      // A blank run keeps this extent, so spaces count with their full advance although they have
      // no ink.
      Extent extent{0, advance};
      if (!core::text::IsBlank(runText)) {
        if (run.Canvas) {
          const OfficeRasterCanvas::Extent ink = run.Canvas->MeasureTextLineHorizontalPaintBoundsWithFeatures(
              features, style, run.Family, run.Size, runText);
          extent = {ink.Start, ink.End};
        } else {
          const std::array<double, 2> ink = GetStandardFontHorizontalPaintBounds(run.Slot, advance, run.Size);
          extent = {ink[0], ink[1]};
        }
        if (run.SyntheticOblique) {
          // The slant moves ink below the baseline left and ink above it
          // right, by a third of its height.
          const Extent vertical = RunPaint(run, features, style);
          // Turned into heights above the baseline. For vertical ink from -9 to 3 these are 9 and
          // -3, so the start moves by -1 and the end by 3. Taking the smaller and larger of the
          // two keeps this right when the ink lies wholly on one side of the baseline.
          const double above = -vertical.Start;
          const double below = -vertical.End;
          extent.Start += std::min(above, below) / 3;
          extent.End += std::max(above, below) / 3;
        }
        if (run.SyntheticBold) {
          extent.Start -= run.Size / 48;
          extent.End += run.Size / 48;
        }
      }
      // Run extents count from the run's own start, hence the pen. With the pen at 20, an extent
      // of -1 to 11 covers 19 to 31. The pen then moves by the advance, not by the ink.
      left = std::min(left, pen + extent.Start);
      right = std::max(right, pen + extent.End);
      pen += advance;
    }
    // The last run's ink may stop short of its advance: with ink ending at 28 and the pen at 30,
    // the right edge is 30.
    return {left, std::max(right, pen)};
  }

  // Joins the vertical paint of a segment's glyphs, outline and decorations. Each part is tested
  // for visibility separately, so an outline counts even when the fill is fully transparent.
  // Nothing painted gives no value, unlike an extent of zero height.
  std::optional<Extent> MeasureSegmentPaint(const core::text::OfficeRichTextSegment& segment, double size) {
    // Infinities are neutral here: the first part included replaces both, whatever its position.
    double top = std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
    const auto include = [&](double t, double b) {
      top = std::min(top, t);
      bottom = std::max(bottom, b);
    };
    const std::u16string& text = segment.Text();
    const bool visible = segment.Color().A() > 0;
    // Held in a local because the raw pointers taken from it below must stay valid through the
    // method.
    const core::text::OfficeTextKerning::Features features = segment.KerningFeatures();
    if (visible && !core::text::IsBlank(text)) {
      Extent extent{0, 0};
      if (segment.PreparedShaping()) {
        const ResolvedRun run =
            SingleRun(text, features.get(), segment.FontStyle(), segment.FontFamily(), size);
        // The scope has to be a named local: a temporary would end with its own statement, before
        // the canvas measures with the prepared glyphs.
        const OfficeRasterCanvas::PreparedShapingScope scope =
            run.Canvas->PushPreparedShaping(segment.PreparedShaping());
        const OfficeRasterCanvas::Extent paint = run.Canvas->MeasureTextPaintBoundsWithFeatures(
            features.get(), segment.FontStyle(), run.Family, size, text);
        extent = {paint.Start, paint.End};
      } else {
        extent =
            MeasurePaintWithFeatures(text, features.get(), segment.FontStyle(), segment.FontFamily(), size);
      }
      include(extent.Start, extent.End);
    }
    // The stroke reaches past the glyphs, so the whole line box of each face
    // is painted, padded by at least half a point.
    if (const auto& outline = segment.Outline(); outline && outline->Color.A() > 0 && segment.Width() > 0) {
      for (const ResolvedRun& run :
           Resolve(text, features.get(), segment.FontStyle(), segment.FontFamily(), size)) {
        // At 12 points the pad is 0.6; below 9 points the floor of 0.45 takes over.
        const double pad = std::max(0.05 * run.Size, 0.45);
        const core::fonts::PdfNamedFontFace* named = run.NamedFace ? &*run.NamedFace : nullptr;
        // The ascender is a height above the baseline and is negated to fit the downward axis,
        // while the descender is already a distance below it.
        include(-GetAscenderForOptions(run.Slot, &options_, run.Size, named) - pad,
                GetDescenderForOptions(run.Slot, &options_, run.Size, named) + pad);
      }
    }
    if (visible && segment.Width() > 0 && !text.empty()) {
      const auto decoration = [&](OfficeTextDecorationStyle kind, double offset) {
        if (kind == OfficeTextDecorationStyle::None) return;
        // A words-only decoration has nothing to mark in blank text, while the other styles run
        // through spaces as well.
        if (kind == OfficeTextDecorationStyle::Words && core::text::IsBlank(text)) return;
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        // Offsets are fractions of the size, upward from the baseline: at 10 points the underline
        // sits at -1.5 and the strikethrough at 3.2.
        IncludeDecorationVerticalBounds(static_cast<int>(kind), low, high, kDecorationThickness,
                                        offset * size);
        // Changes the upward axis to the downward one, which also swaps the ends: a band from
        // -1.75 to -1.25 becomes 1.25 to 1.75. If no bounds were added, the negated infinities
        // leave the result unchanged.
        include(-high, -low);
      };
      decoration(segment.UnderlineStyle(), -0.15);
      decoration(segment.StrikethroughStyle(), 0.32);
    }
    // The top is still positive infinity only if no part was included.
    if (std::isinf(top) && top > 0) return std::nullopt;
    return Extent{top, bottom};
  }

  // Prepared glyphs are measured as one line on their single canvas. Other segments take the path
  // that walks the fallback runs.
  Extent MeasureSegmentHorizontalPaint(const core::text::OfficeRichTextSegment& segment, double size) {
    const core::text::OfficeTextKerning::Features features = segment.KerningFeatures();
    if (!segment.PreparedShaping()) {
      return MeasureHorizontalPaintWithFeatures(segment.Text(), features.get(), segment.FontStyle(),
                                                segment.FontFamily(), size);
    }
    const ResolvedRun run =
        SingleRun(segment.Text(), features.get(), segment.FontStyle(), segment.FontFamily(), size);
    const OfficeRasterCanvas::PreparedShapingScope scope =
        run.Canvas->PushPreparedShaping(segment.PreparedShaping());
    const OfficeRasterCanvas::Extent paint = run.Canvas->MeasureTextLineHorizontalPaintBoundsWithFeatures(
        features.get(), segment.FontStyle(), run.Family, size, segment.Text());
    return {paint.Start, paint.End};
  }

 private:
  // Tries the last canvas used before asking the shared cache, as neighbouring runs often need the
  // same font. The generation must match too, or a canvas would be reused after the cache had
  // started afresh.
  std::shared_ptr<OfficeRasterCanvas> GetCanvas(const PdfEmbeddedFont::Bytes& data, std::int32_t style,
                                                std::u16string_view family) {
    const std::shared_ptr<const core::text::IOfficeTextShapingProvider>& provider =
        options_.TextShapingProvider;
    if (selection_ && selection_->Generation == canvases_->Generation() &&
        selection_->Key.Matches(data, language_, provider, style, family)) {
      // Another measurer may have set its own budget on this shared canvas, so the one recorded
      // with the selection is put back.
      if (selection_->Canvas) selection_->Canvas->UseCffOperationBudget(selection_->Budget);
      return selection_->Canvas;
    }
    // Read before the lookup. Should the cache start afresh during it, the recorded number is
    // already outdated and the next call asks the cache again.
    const std::uint64_t generation = canvases_->Generation();
    DrawingTextMeasurementCanvases::Canvas canvas =
        canvases_->GetOrCreate(data, cancellation_, budgets_, style, family, provider, language_);
    // A null canvas is remembered as well, so repeating the same request returns null at once.
    selection_ = DrawingTextCanvasSelection{{data, style, provider, std::u16string(family), language_},
                                            canvas,
                                            canvas ? canvas->CffOperationBudget() : nullptr,
                                            generation};
    return canvas;
  }

  // A run the writer cannot measure counts as zero width instead of failing the whole text.
  double WriterWidth(const ResolvedRun& run) { return MeasurePositionedText(run.Run, options_).value_or(0); }

  // The run's vertical ink, before synthetic bold.
  Extent RunPaint(const ResolvedRun& run, const OfficeTextFeatureSettings* features, std::int32_t style) {
    // Takes no account of synthetic slant either, which is a horizontal shift; callers add the
    // bold margin themselves.
    Extent extent;
    if (run.Canvas) {
      const OfficeRasterCanvas::Extent paint = run.Canvas->MeasureTextPaintBoundsWithFeatures(
          features, style, run.Family, run.Size, run.Run->Text());
      extent = {paint.Start, paint.End};
    } else {
      const std::array<double, 2> ink = GetStandardFontPaintBounds(run.Run->Text(), run.Size, run.Slot);
      extent = {ink[0], ink[1]};
    }
    return extent;
  }

  // A prepared segment's text must stay one run on one canvas.
  ResolvedRun SingleRun(std::u16string_view text, const OfficeTextFeatureSettings* features,
                        std::int32_t style, std::u16string_view family, double size) {
    // The run is returned as a copy, which keeps its canvas alive and stays valid even if the memo
    // is cleared later.
    const std::vector<ResolvedRun>& runs = Resolve(text, features, style, family, size);
    if (runs.size() != 1 || !runs.front().Canvas) {
      throw core::InvalidOperationError(
          "Prepared drawing text must resolve to exactly one measured font run.");
    }
    return runs.front();
  }

  // The memo key holds nothing of the options, so runs already resolved do not follow a later
  // change to their fonts.
  PdfCreateOptions& options_;
  std::shared_ptr<DrawingTextMeasurementCanvases> canvases_;
  core::CancellationToken cancellation_;
  std::optional<std::string> language_;
  // The last canvas GetCanvas handed out, with the key, budget and generation it was found under.
  std::optional<DrawingTextCanvasSelection> selection_;
  DrawingTextCanvasBudgets budgets_;
  static constexpr std::size_t kMemoLimit = 4096;
  std::unordered_map<ResolveKey, std::vector<ResolvedRun>, ResolveKeyHash> memo_;
  std::uint64_t memoGeneration_ = 0;
};

}  // namespace

// The callbacks share ownership of the measurer, which lives as long as any copy of them. They
// change its memo and selection without a lock, so calls on one bundle must not overlap.
OfficeDrawingTextMetrics CreateDrawingTextMetrics(PdfCreateOptions& options,
                                                  std::shared_ptr<DrawingTextMeasurementCanvases> canvases,
                                                  core::CancellationToken cancellation) {
  auto measurer =
      std::make_shared<DrawingTextMeasurer>(options, std::move(canvases), std::move(cancellation));
  // Callbacks are matched by position. The vertical and horizontal paint ones have the same
  // signature, so swapping them would still compile. They receive size, family and style in
  // another order than the measurer's methods take them.
  return OfficeDrawingTextMetrics(
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        return measurer->Measure(text, style, family, size);
      },
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        return measurer->MeasurePaintWithFeatures(text, nullptr, style, family, size);
      },
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        return measurer->MeasureHorizontalPaintWithFeatures(text, nullptr, style, family, size);
      },
      // The extra argument is the direction the text is laid out in; any
      // other number than a direction's is automatic.
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style,
                 double extra) {
        // The range is tested before the cast. 2.7 is cut to 2, while 3.5, -1 and a value that is
        // not a number all give the automatic direction.
        const OfficeTextDirection direction = extra >= 0 && extra <= 3
                                                  ? static_cast<OfficeTextDirection>(static_cast<int>(extra))
                                                  : OfficeTextDirection::Auto;
        return measurer->MeasurePositioned(text, direction, style, family, size);
      },
      [measurer](const core::text::OfficeRichTextSegment& segment, double size) {
        return measurer->MeasureSegmentPaint(segment, size);
      },
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        return measurer->MeasurePublisherFont(style, family, size, text);
      },
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style,
                 const OfficeTextFeatureSettings& features) {
        return measurer->MeasureFeatures(text, &features, style, family, size);
      },
      [measurer](const core::text::OfficeRichTextSegment& segment, double size) {
        return measurer->MeasureSegmentHorizontalPaint(segment, size);
      },
      [measurer](std::u16string_view text, double size, std::u16string_view family, std::int32_t style,
                 const OfficeTextFeatureSettings* features) {
        return measurer->Prepare(text, features, style, family, size);
      });
}

}  // namespace marlune::pdf::PdfWriter
