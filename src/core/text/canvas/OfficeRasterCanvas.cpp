/*
 * Picks the font for a text and measures the text for a raster image. Text that the requested
 * family cannot serve alone is split into fallback runs and measured run by run; otherwise the
 * width comes from the prepared shaping, the shaping provider, or a joined and reordered copy of
 * the text, in that order. The scope classes swap one piece of canvas state and put the old value
 * back, so nested scopes must end in reverse order. Changing the prepared shaping or the font
 * metric scale clears the cached measurements.
 */
#include "core/text/canvas/OfficeRasterCanvas.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/OfficeMissingSpaceMetrics.h"
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/fonts/shaping/LogicalText.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/canvas/OfficeStrokeFont.h"
#include "core/text/layout/OfficeTextDecoration.h"

namespace marlune::core::text {

namespace {

constexpr const char* kFallbackCode = "image-text-shaping-fallback";
constexpr const char* kBoundedFallbackMessage =
    "Rendered complex text with a bounded fallback that cannot provide complete OpenType shaping or Unicode "
    "bidi behavior. Supply TextShapingProvider for premium script fidelity.";
constexpr const char* kArabicFallbackMessage =
    "Rendered complex text with the dependency-free Arabic-script and bidirectional fallback. Supply "
    "TextShapingProvider for full OpenType shaping.";

std::u16string_view Trim(std::u16string_view text) noexcept {
  const auto blank = [](char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
  // Folds ASCII letters only: ARIAL equals arial, but É and é differ.
  const auto lower = [](char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// Needs i inside the text and moves it past one or two units. D83D DE00 gives 0x10000 + 0xF400 +
// 0x200, which is U+1F600; an unpaired surrogate is returned as it is.
char32_t ReadScalar(std::u16string_view text, std::size_t& i) noexcept {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return unit;
}

bool IsArabicScript(char32_t c) noexcept {
  // Arabic presentation forms lie outside these ranges, so text that is already joined does not
  // ask for joining.
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF);
}

// Scripts whose letters need OpenType reordering or conjuncts, which
// joining and reordering alone cannot give.
bool NeedsFullShaping(char32_t c) noexcept {
  return (c >= 0x0900 && c <= 0x0DFF) || (c >= 0x0E00 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
         (c >= 0x1780 && c <= 0x17FF);
}

// Auto would give level 0 as well; both users of this function deal with Auto beforehand.
UBiDiLevel BaseLevel(OfficeTextDirection direction) noexcept {
  return direction == OfficeTextDirection::RightToLeft ? 1 : 0;
}

// Arabic letters joined into their presentation forms, then the text in
// visual order; the text itself when ICU refuses it.
std::u16string JoinAndReorder(std::u16string_view text, OfficeTextDirection direction) {
  std::u16string joined(text);
  bool hasArabic = false;
  // ReadScalar must stay on the left of ||: it advances i, and a short circuit after the first
  // Arabic letter would make the loop endless.
  for (std::size_t i = 0; i < text.size();) hasArabic = IsArabicScript(ReadScalar(text, i)) || hasArabic;
  if (hasArabic) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string shaped(text.size() * 2 + 4, u'\0');
    const std::int32_t length =
        u_shapeArabic(reinterpret_cast<const UChar*>(text.data()), static_cast<std::int32_t>(text.size()),
                      reinterpret_cast<UChar*>(shaped.data()), static_cast<std::int32_t>(shaped.size()),
                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
    // Joining can shorten the text, since lam and alef may merge into one ligature, so the
    // returned length counts. On an error the unjoined letters stay.
    if (U_SUCCESS(status)) joined = shaped.substr(0, static_cast<std::size_t>(length));
  }
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  UErrorCode status = U_ZERO_ERROR;
  // ICU keeps a pointer to this text instead of a copy, so joined must stay unchanged until the
  // reordered text is written.
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(joined.data()),
                static_cast<std::int32_t>(joined.size()), BaseLevel(direction), nullptr, &status);
  // Purely left-to-right text is already in visual order.
  if (U_FAILURE(status) || ubidi_getDirection(bidi.get()) == UBIDI_LTR) return joined;
  std::u16string visual(joined.size() + 4, u'\0');
  // Mirroring turns an opening bracket in a right-to-left run into its closing shape.
  const std::int32_t length =
      ubidi_writeReordered(bidi.get(), reinterpret_cast<UChar*>(visual.data()),
                           static_cast<std::int32_t>(visual.size()), UBIDI_DO_MIRRORING, &status);
  return U_SUCCESS(status) ? visual.substr(0, static_cast<std::size_t>(length)) : joined;
}

double ShapedWidth(const OfficeTextShapingResult& shaped, const fonts::GlyphOutlineFont& outlines,
                   double size) {
  // Sums the same values as OfficePreparedTextShaping::GlyphAdvances, so a width measured here
  // matches the one a prepared shaping reports.
  std::int64_t units = 0;
  const std::vector<OfficeShapedGlyph>& glyphs = shaped.Glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const OfficeShapedGlyph& glyph = glyphs[i];
    units += (glyph.XAdvance() ? *glyph.XAdvance() : outlines.AdvanceWidth(glyph.GlyphId())) +
             shaped.GetAdvanceAdjustment(i);
  }
  return static_cast<double>(units) * size / outlines.UnitsPerEm();
}

// Nominal advances of each character's glyph; an em space the face lacks
// is one em.
double PlainWidth(std::u16string_view text, const fonts::GlyphOutlineFont& outlines, double size) {
  std::int64_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = ReadScalar(text, i);
    const std::int32_t glyph = outlines.GlyphIndex(c);
    // Another character the font lacks takes the advance of glyph 0. Scaling once after the loop
    // keeps the sum itself exact.
    units += glyph == 0 && fonts::OfficeMissingSpaceMetrics::IsEmSpace(c) ? outlines.UnitsPerEm()
                                                                          : outlines.AdvanceWidth(glyph);
  }
  return static_cast<double>(units) * size / outlines.UnitsPerEm();
}

OfficeTextFeatureSettings FeaturesOrDefault(const OfficeTextFeatureSettings* features) {
  return features ? *features : *OfficeTextFeatureSettings::Default();
}

}  // namespace

// The canvas works on its own clone of the font collection but keeps diagnosticSink as a plain
// pointer, so the sink must outlive the canvas.
OfficeRasterCanvas::OfficeRasterCanvas(std::shared_ptr<images::OfficeRasterImage> image, Font defaultFont,
                                       const fonts::OfficeFontFaceCollection* fontCollection,
                                       std::shared_ptr<const IOfficeTextShapingProvider> textShapingProvider,
                                       std::optional<std::string> shapingLanguage,
                                       Diagnostics* diagnosticSink,
                                       std::optional<std::string> diagnosticSource,
                                       CancellationToken cancellation)
    : image_(std::move(image)),
      defaultFont_(std::move(defaultFont)),
      fontCollection_(fontCollection ? fontCollection->Clone() : nullptr),
      provider_(std::move(textShapingProvider)),
      diagnosticSink_(diagnosticSink),
      diagnosticSource_(std::move(diagnosticSource)),
      cancellation_(std::move(cancellation)),
      cffBudget_(std::make_shared<fonts::OfficeCffOperationBudget>()) {
  if (!image_) throw ArgumentNullError("image");
  if (shapingLanguage) {
    const std::size_t first = shapingLanguage->find_first_not_of(" \t\r\n");
    const std::size_t last = shapingLanguage->find_last_not_of(" \t\r\n");
    // A blank language leaves language_ untouched; tr-TR with one space on each side has first 1
    // and last 5 and is stored without the spaces.
    if (first != std::string::npos) language_ = shapingLanguage->substr(first, last - first + 1);
  }
}

// The key carries the requested face and the unshaped flag, but not the metric scale or the
// prepared shaping, which is why a change of those two has to clear the caches.
TextMeasurementKey OfficeRasterCanvas::KeyOf(std::u16string_view text,
                                             const OfficeTextFeatureSettings* features, std::int32_t style,
                                             std::u16string_view family, double size) const {
  // Only the two lowest style bits count, so styles that differ in other bits share an entry.
  style &= 3;
  return {size,  std::u16string(text), FeaturesOrDefault(features), std::u16string(family),
          style, unshapedText_,        RequestedTextFace(style)};
}

const OfficeRasterCanvas::Font& OfficeRasterCanvas::DefaultFont() const {
  if (defaultFont_) return defaultFont_;
  // Loaded once for the process and shared by the canvases that have no default font; a null
  // result is kept too.
  static const Font processDefault = fonts::OfficeTrueTypeFont::TryLoadDefault();
  return processDefault;
}

fonts::OfficeFontFaceDescriptor OfficeRasterCanvas::RequestedTextFace(std::int32_t style) const {
  return requestedFace_ ? *requestedFace_ : fonts::OfficeFontFaceDescriptor::FromStyle(style);
}

void OfficeRasterCanvas::ClearMeasurements() noexcept {
  widths_.Clear();
  inks_.Clear();
  paints_.Clear();
}

void OfficeRasterCanvas::SetPreparedShaping(OfficePreparedTextShaping::Prepared prepared) {
  // Setting the same object again keeps the cached measurements.
  if (prepared == prepared_) return;
  prepared_ = std::move(prepared);
  preparedFont_ = nullptr;
  // SetFontMetricScale refuses 0, so this value matches no scale set there and marks the view as
  // not yet resolved.
  preparedFontScale_ = 0;
  ClearMeasurements();
}

OfficeRasterCanvas::Font OfficeRasterCanvas::ResolvePreparedFont() {
  if (!prepared_) return nullptr;
  // The scaled view is made on first need and again after a scale change; IsPreparedText compares
  // fonts against it.
  if (!preparedFont_ || preparedFontScale_ != fontMetricScale_) {
    preparedFont_ = ResolveMetricScale(prepared_->FontProgram());
    preparedFontScale_ = fontMetricScale_;
  }
  return preparedFont_;
}

// The returned reference is to the member itself, so it follows later changes of the budget.
const OfficeRasterCanvas::CffBudget& OfficeRasterCanvas::UseCffOperationBudget(CffBudget budget) {
  if (!budget) throw ArgumentNullError("budget");
  cffBudget_ = std::move(budget);
  return cffBudget_;
}

// The old budget is copied before the switch, and a null budget throws with the canvas unchanged.
OfficeRasterCanvas::CffExecutionScope::CffExecutionScope(OfficeRasterCanvas& canvas, CffBudget budget)
    : canvas_(&canvas), previous_(canvas.cffBudget_) {
  canvas.UseCffOperationBudget(std::move(budget));
}

// Clearing canvas_ makes a second call do nothing. The scope holds a plain pointer, so the canvas
// must outlive it.
void OfficeRasterCanvas::CffExecutionScope::Dispose() {
  if (!canvas_) return;
  canvas_->cffBudget_ = std::move(previous_);
  canvas_ = nullptr;
}

// An empty stroke is installed like any other and hides the outer one until Dispose.
OfficeRasterCanvas::TextOutlineStrokeScope::TextOutlineStrokeScope(OfficeRasterCanvas& canvas,
                                                                   std::optional<TextOutlineStroke> stroke)
    : canvas_(&canvas), previous_(std::exchange(canvas.outlineStroke_, std::move(stroke))) {}

void OfficeRasterCanvas::TextOutlineStrokeScope::Dispose() {
  if (!canvas_) return;
  canvas_->outlineStroke_ = std::move(previous_);
  canvas_ = nullptr;
}

OfficeRasterCanvas::PositionedGlyphTransformScope::PositionedGlyphTransformScope(
    OfficeRasterCanvas& canvas, std::optional<OfficeTransform> transform)
    : canvas_(&canvas), previous_(std::exchange(canvas.glyphTransform_, std::move(transform))) {}

void OfficeRasterCanvas::PositionedGlyphTransformScope::Dispose() {
  if (!canvas_) return;
  canvas_->glyphTransform_ = std::move(previous_);
  canvas_ = nullptr;
}

void OfficeRasterCanvas::SetFontMetricScale(double value) {
  if (!(value > 0) || !std::isfinite(value))
    throw ArgumentOutOfRangeError("value", "The font metric scale must be a finite positive number.");
  if (value == fontMetricScale_) return;
  fontMetricScale_ = value;
  // The scaled views are stored by source font alone, so those made for the old scale must go.
  metricFonts_.clear();
  ClearMeasurements();
}

OfficeRasterCanvas::FontMetricScaleScope::FontMetricScaleScope(OfficeRasterCanvas& canvas, double scale)
    : canvas_(&canvas), previous_(canvas.fontMetricScale_) {
  canvas.SetFontMetricScale(scale);
}

void OfficeRasterCanvas::FontMetricScaleScope::Dispose() {
  if (!canvas_) return;
  // Goes through the setter so that views and widths made at the inner scale are dropped as well.
  canvas_->SetFontMetricScale(previous_);
  canvas_ = nullptr;
}

OfficeRasterCanvas::Font OfficeRasterCanvas::ResolveMetricScale(const Font& font) {
  if (!font || fontMetricScale_ == 1) return font;
  if (const auto found = metricFonts_.find(font.get()); found != metricFonts_.end())
    return found->second.second;
  // The whole cache is emptied once it has grown past the limit, instead of dropping single
  // entries.
  if (metricFonts_.size() > kMaxMetricFonts) metricFonts_.clear();
  Font view = fonts::OfficeTrueTypeFont::ForOutputScale(font, fontMetricScale_);
  // The entry also holds the source font, so the address used as its key cannot be given to
  // another font while the entry exists.
  metricFonts_.emplace(font.get(), std::pair(font, view));
  return view;
}

// Emptying the moved-from scope leaves a single owner to restore the old shaping.
OfficeRasterCanvas::PreparedShapingScope::PreparedShapingScope(PreparedShapingScope&& other) noexcept
    : canvas_(std::exchange(other.canvas_, nullptr)), previous_(std::move(other.previous_)) {}

OfficeRasterCanvas::PreparedShapingScope::~PreparedShapingScope() {
  if (canvas_) canvas_->SetPreparedShaping(std::move(previous_));
}

OfficeRasterCanvas::PreparedShapingScope OfficeRasterCanvas::PushPreparedShaping(
    OfficePreparedTextShaping::Prepared prepared) {
  // Pushing the shaping that is already active returns a scope without a canvas, which restores
  // nothing and leaves the caches intact.
  if (prepared == prepared_) return PreparedShapingScope(nullptr, nullptr);
  PreparedShapingScope scope(this, prepared_);
  SetPreparedShaping(std::move(prepared));
  return scope;
}

bool OfficeRasterCanvas::IsPreparedText(std::u16string_view text, const Font& font) const {
  if (!prepared_ || !font || prepared_->Text() != text) return false;
  // The font the prepared text resolves to: its program, or the program's
  // view at the current metric scale.
  return (font == prepared_->FontProgram() && font->OutputScale() == fontMetricScale_) ||
         (preparedFontScale_ == fontMetricScale_ && font == preparedFont_);
}

bool OfficeRasterCanvas::ShouldUseFallbackRuns(const fonts::OfficeFontFaceCollection::Runs& plan,
                                               std::u16string_view family) const {
  // While a prepared shaping is set, fallback runs are off for any text, not just the prepared
  // one.
  if (prepared_ || !plan || plan->empty()) return false;
  if (plan->size() > 1) return true;
  const std::u16string_view requested = Trim(family);
  const fonts::OfficeFontFallbackRun& run = plan->front();
  // One run still counts as a fallback when it names another family than the one asked for. The
  // measuring methods call themselves with the run's FontFamily, so a plan that names that family
  // back ends the recursion.
  return !EqualsIgnoringCase(run.FontFamily, requested) &&
         !EqualsIgnoringCase(run.ResolvedFamilyName, requested);
}

// Splits by direction first and by font second, and returns the pieces from left to right as they
// stand on the line.
std::vector<OfficeRasterCanvas::VisualRun> OfficeRasterCanvas::PlanVisualFallbackRuns(
    std::u16string_view text, OfficeTextDirection direction, std::int32_t style,
    std::u16string_view family) const {
  const fonts::OfficeFontFaceDescriptor face = RequestedTextFace(style);
  std::vector<VisualRun> visual;
  const auto plan = [&](std::u16string_view part, OfficeTextDirection partDirection) {
    const fonts::OfficeFontFaceCollection::Runs runs =
        fontCollection_ ? fontCollection_->PlanFallbackRuns(part, family, face) : nullptr;
    if (!runs) {
      if (!part.empty())
        visual.push_back(
            {{std::u16string(part), std::u16string(family), std::u16string(family)}, partDirection});
      return;
    }
    const std::size_t first = visual.size();
    for (const fonts::OfficeFontFallbackRun& run : *runs) visual.push_back({run, partDirection});
    if (partDirection == OfficeTextDirection::RightToLeft) {
      // Font runs in reading order A, B, C stand as C, B, A in a right-to-left part. Starting at
      // first leaves the runs of earlier parts in their places.
      std::reverse(visual.begin() + static_cast<std::ptrdiff_t>(first), visual.end());
    }
  };
  if (unshapedText_) {
    plan(text, OfficeTextDirection::LeftToRight);
    return visual;
  }
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  UErrorCode status = U_ZERO_ERROR;
  // For Auto, ICU takes the direction from the first strong character and falls back to
  // left-to-right.
  const UBiDiLevel level = direction == OfficeTextDirection::Auto ? UBIDI_DEFAULT_LTR : BaseLevel(direction);
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.data()),
                static_cast<std::int32_t>(text.size()), level, nullptr, &status);
  // A count of 0 stands for failure or empty text, and the text is then planned as one
  // left-to-right part.
  const std::int32_t count = U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : 0;
  if (U_FAILURE(status) || count <= 0) {
    plan(text, OfficeTextDirection::LeftToRight);
    return visual;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t start = 0;
    std::int32_t length = 0;
    // Runs come in visual order, but start and length are logical: two Latin letters and a space
    // before three Hebrew letters give 0 and 3, then 3 and 3 in a left-to-right paragraph.
    const UBiDiDirection runDirection = ubidi_getVisualRun(bidi.get(), i, &start, &length);
    plan(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)),
         runDirection == UBIDI_RTL ? OfficeTextDirection::RightToLeft : OfficeTextDirection::LeftToRight);
  }
  return visual;
}

double OfficeRasterCanvas::MeasureText(std::u16string_view text, std::int32_t style,
                                       std::u16string_view family, double size) {
  if (text.empty()) return 0;
  cancellation_.ThrowIfCancellationRequested();
  // Sizes below 1 are measured as 1 here, while MeasurePositionedText goes down to 0.1.
  size = std::max(1.0, size);
  style &= 3;
  // Built after the size and style are normalised, so equal requests find the same entry.
  TextMeasurementKey key = KeyOf(text, nullptr, style, family, size);
  if (const double* cached = widths_.Find(key)) return *cached;
  double width = 0;
  const fonts::OfficeFontFaceCollection::Runs plan =
      fontCollection_ ? fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style)) : nullptr;
  if (ShouldUseFallbackRuns(plan, family)) {
    // Order does not matter for a sum, so the runs are taken as planned, without bidi reordering;
    // each one is cached by its own call.
    for (const fonts::OfficeFontFallbackRun& run : *plan)
      width += MeasureText(run.Text, style, run.FontFamily, size);
  } else {
    std::int32_t resolvedStyle = 0;
    const Font font = ResolveTextFont(text, resolvedStyle, size, style, family);
    width = font ? MeasureResolvedText(text, OfficeTextDirection::Auto, nullptr, size, font)
                 : OfficeStrokeFont::MeasureStrokeText(text, size);
  }
  widths_.Store(std::move(key), width);
  return width;
}

double OfficeRasterCanvas::MeasurePositionedText(std::u16string_view text, OfficeTextDirection direction,
                                                 const OfficeTextFeatureSettings* features,
                                                 std::int32_t style, std::u16string_view family,
                                                 double size) {
  if (text.empty()) return 0;
  cancellation_.ThrowIfCancellationRequested();
  size = std::max(0.1, size);
  const fonts::OfficeFontFaceCollection::Runs plan =
      fontCollection_ ? fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style)) : nullptr;
  if (ShouldUseFallbackRuns(plan, family)) {
    double width = 0;
    // Each run is measured in the direction bidi gave it, since its shaping can depend on that.
    for (const VisualRun& run : PlanVisualFallbackRuns(text, direction, style, family)) {
      width += MeasurePositionedText(run.Run.Text, run.Direction, features, style, run.Run.FontFamily, size);
    }
    return width;
  }
  std::int32_t resolvedStyle = 0;
  const Font font = ResolveTextFont(text, resolvedStyle, size, style, family);
  return font ? MeasureResolvedText(text, direction, features, size, font)
              : OfficeStrokeFont::MeasureStrokeText(text, size);
}

double OfficeRasterCanvas::MeasureTextWithFeatures(std::u16string_view text,
                                                   const OfficeTextFeatureSettings* features,
                                                   std::int32_t style, std::u16string_view family,
                                                   double size) {
  return features ? MeasurePositionedText(text, OfficeTextDirection::Auto, features, style, family, size)
                  : MeasureText(text, style, family, size);
}

std::optional<OfficePublisherFontMetrics::LineMetrics> OfficeRasterCanvas::MeasurePublisherFont(
    std::u16string_view text, double size, std::int32_t style, std::u16string_view family) {
  cancellation_.ThrowIfCancellationRequested();
  const fonts::OfficeFontFaceCollection::Runs plan =
      fontCollection_ ? fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style)) : nullptr;
  if (ShouldUseFallbackRuns(plan, family)) {
    OfficePublisherFontMetrics::Union metrics;
    for (const fonts::OfficeFontFallbackRun& run : *plan) {
      metrics.Include(MeasurePublisherFont(run.Text, size, style, run.FontFamily), size);
    }
    return metrics.Value();
  }
  std::int32_t resolvedStyle = 0;
  const Font font = ResolveTextFont(text, resolvedStyle, size, style, family);
  if (!font) return std::nullopt;
  // Device metrics lie on the pixel grid of the size the text is set in.
  const std::optional<OfficePublisherFontMetrics::LineMetrics> metrics =
      OfficePublisherFontMetrics::Resolve(*font, size / fontMetricScale_);
  if (!metrics || fontMetricScale_ == 1) return metrics;
  // At scale 2 and size 24 the metrics are read for size 12 and then doubled.
  return OfficePublisherFontMetrics::Scale(*metrics, fontMetricScale_);
}

// Gives null when the text cannot be shaped as one run of one font in the requested style;
// cancellation still throws.
OfficePreparedTextShaping::Prepared OfficeRasterCanvas::PrepareRichText(
    std::u16string_view text, const OfficeTextFeatureSettings* features, std::int32_t style,
    std::u16string_view family, double size) {
  cancellation_.ThrowIfCancellationRequested();
  if (text.empty()) return nullptr;
  style &= 3;
  if (fontCollection_) {
    const fonts::OfficeFontFaceCollection::Runs plan =
        fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style));
    // A missing plan is refused like one with several runs, since the glyphs must come from a
    // single font.
    if (!plan || plan->size() != 1) return nullptr;
  }
  std::int32_t resolvedStyle = 0;
  const Font font = ResolveTextFont(text, resolvedStyle, size, style, family);
  // A face that only comes close, such as a regular one for a bold request, is refused.
  if (!font || resolvedStyle != style) return nullptr;
  std::optional<OfficeTextShapingResult> shaped =
      TryGetShapedTextRun(text, OfficeTextDirection::Auto, features, font);
  // The request was made with Auto, so a result may carry Auto back; right-to-left and vertical
  // results are refused.
  if (!shaped || (shaped->Direction() != OfficeTextDirection::Auto &&
                  shaped->Direction() != OfficeTextDirection::LeftToRight))
    return nullptr;
  try {
    // The family is stored as requested, not as resolved, and the canvas budget is shared only for
    // CFF fonts.
    return OfficePreparedTextShaping::Create(font, std::u16string(family), std::u16string(text),
                                             std::move(*shaped), cancellation_,
                                             font->HasCffOutlines() ? cffBudget_ : nullptr);
  } catch (const ArgumentError&) {
    return nullptr;
  }
}

// Tries the prepared font, the collection, the installed family, its substitutes and the default
// font in turn. Null means no font was found, and the width methods then use OfficeStrokeFont.
OfficeRasterCanvas::Font OfficeRasterCanvas::ResolveTextFont(std::u16string_view text,
                                                             std::int32_t& resolvedStyle, double size,
                                                             std::int32_t style, std::u16string_view family) {
  // Matches by text alone: family and style are not compared here, and the requested style is
  // reported as met.
  if (prepared_ && prepared_->Text() == text) {
    resolvedStyle = style;
    return ResolvePreparedFont();
  }
  const fonts::OfficeFontFaceDescriptor requested = RequestedTextFace(style);
  if (fontCollection_) {
    const std::optional<fonts::OfficeFontFaceProgram> program = fontCollection_->ResolveForText(
        text, family, requested, size / fontMetricScale_, false, resolvedStyle);
    // A program without a drawing face does not end the search; the installed fonts are tried
    // next.
    if (program && program->DrawingFace()) return ResolveMetricScale(program->DrawingFace());
  }
  if (!Trim(family).empty()) {
    // An installed variable font is drawn at its optical size, and bold
    // through its weight axis when that is what was asked for.
    const auto instanced = [&](const Font& installed) {
      const Font face = fonts::OfficeTrueTypeFont::ForInstalledOpticalSize(
          installed, (requested.ToStyle() & OfficeFontStyle::Bold) != 0, size / fontMetricScale_);
      // Bold reached through the weight axis is added to the style, so that PrepareRichText does
      // not take it for a missing one.
      if (face->SelectedBoldWeight()) resolvedStyle |= OfficeFontStyle::Bold;
      return ResolveMetricScale(face);
    };
    const std::string name = Utf16ToUtf8(family);
    if (Font installed = fonts::OfficeTrueTypeFont::TryLoadFontFamilyForText(name, text, requested,
                                                                             resolvedStyle, cancellation_)) {
      return instanced(installed);
    }
    // A family the machine lacks is drawn in its installed twin (Carlito
    // for Calibri, Liberation Sans for Arial ...), whose widths match it.
    for (const std::string& substitute : fonts::OfficeDocumentFontSubstitutions::Enumerate(name)) {
      if (!fonts::OfficeDocumentFontSubstitutions::IsIntendedCompatibleSubstitute(name, substitute)) continue;
      if (Font twin = fonts::OfficeTrueTypeFont::TryLoadFontFamilyForText(substitute, text, requested,
                                                                          resolvedStyle, cancellation_)) {
        return instanced(twin);
      }
    }
  }
  // Lookups that failed above may have written to resolvedStyle, and the default font counts as
  // regular.
  resolvedStyle = 0;
  const Font& fallback = DefaultFont();
  if (fallback && (text.empty() || fallback->Covers(text) ||
                   fonts::OfficeMissingSpaceMetrics::CoversWithSynthesis(*fallback, text))) {
    return fallback;
  }
  // Complex text that ends without a font is reported with the bounded message; simple text is not
  // reported.
  if (IOfficeTextShapingProvider::RequiresComplexLayout(text)) ReportTextShapingFallback(true);
  return nullptr;
}

// An empty result means that the width has to come from GetManagedTextFallback. Advances are in
// font units, so neither the key nor the request holds a size.
std::optional<OfficeTextShapingResult> OfficeRasterCanvas::TryGetShapedTextRun(
    std::u16string_view text, OfficeTextDirection direction, const OfficeTextFeatureSettings* features,
    const Font& font) {
  if (IsPreparedText(text, font)) return prepared_->Result();
  if (unshapedText_ || !font) return std::nullopt;
  // Without a provider the text is shaped only when features are asked for.
  const std::shared_ptr<const IOfficeTextShapingProvider>& provider =
      provider_ ? provider_ : (features ? IOfficeTextShapingProvider::Default() : provider_);
  if (!provider) return std::nullopt;
  cancellation_.ThrowIfCancellationRequested();
  ShapedTextKey key{std::u16string(text), font.get(), FeaturesOrDefault(features), direction};
  // An empty result is cached as well, so a provider that declined a text is not asked again while
  // the entry lasts.
  if (const auto* cached = shapedRuns_.Find(key)) return *cached;

  OfficeTextShapingRequest::Settings settings;
  settings.Text = fonts::ToLogicalText(text);
  settings.FontData = font->Data();
  settings.UnitsPerEm = font->Outlines().UnitsPerEm();
  settings.HasCffOutlines = font->HasCffOutlines();
  settings.Direction = direction;
  settings.Language = language_;
  settings.Cancellation = cancellation_;
  if (font->CollectionIndex()) settings.FontCollectionIndex = *font->CollectionIndex();
  if (features) settings.FeatureSettings = std::make_shared<const OfficeTextFeatureSettings>(*features);
  std::optional<OfficeTextShapingResult> shaped =
      provider->Shape(OfficeTextShapingRequest(std::move(settings)));
  // A result that arrives after cancellation may be incomplete, so it is returned but not stored.
  if (!cancellation_.IsCancellationRequested()) shapedRuns_.Store(std::move(key), shaped);
  return shaped;
}

double OfficeRasterCanvas::ResolveRasterBaseline(const Font& font, double size) {
  // A face without usable vertical metrics gets a line as high as the size.
  const std::optional<OfficePublisherFontMetrics::LineMetrics> metrics =
      font ? OfficePublisherFontMetrics::Resolve(*font, size) : std::nullopt;
  const double height = metrics ? metrics->Ascent + metrics->Descent : size;
  // Without metrics a size of 10 gives a height of 10 and a baseline at 8.
  const double baseline =
      metrics && std::isfinite(metrics->BaselineOffset) ? metrics->BaselineOffset : 0.8 * height;
  // Keeps the baseline inside the line, between its top and its bottom.
  return std::max(0.0, std::min(baseline, height));
}

double OfficeRasterCanvas::MeasureResolvedText(std::u16string_view text, OfficeTextDirection direction,
                                               const OfficeTextFeatureSettings* features, double size,
                                               const Font& font) {
  // Checked before the direction is settled, because the prepared glyphs already fix the width.
  if (IsPreparedText(text, font)) return prepared_->Measure(size);
  // Settled here so that the shaping request and its key do not carry Auto for text whose
  // direction can be told.
  if (direction == OfficeTextDirection::Auto) direction = OfficeTextElements::ResolveBaseDirection(text);
  if (const std::optional<OfficeTextShapingResult> shaped =
          TryGetShapedTextRun(text, direction, features, font)) {
    return ShapedWidth(*shaped, font->Outlines(), size);
  }
  // Plain widths are taken from the joined letters, since presentation forms can have other widths
  // than the isolated letters.
  return PlainWidth(GetManagedTextFallback(direction, font, text), font->Outlines(), size);
}

std::u16string OfficeRasterCanvas::GetManagedTextFallback(OfficeTextDirection direction, const Font& font,
                                                          std::u16string_view text) {
  cancellation_.ThrowIfCancellationRequested();
  if (unshapedText_) return std::u16string(text);
  if (direction == OfficeTextDirection::Auto) direction = OfficeTextElements::ResolveBaseDirection(text);
  // The fallback ignores features, so its key uses the default ones.
  ShapedTextKey key{std::u16string(text), font.get(), *OfficeTextFeatureSettings::Default(), direction};
  if (const std::u16string* cached = fallbacks_.Find(key)) return *cached;
  std::u16string fallback = JoinAndReorder(text, direction);
  bool incomplete = false;
  for (std::size_t i = 0; i < text.size() && !incomplete;) incomplete = NeedsFullShaping(ReadScalar(text, i));
  // Unchanged text such as plain Latin is not reported. Hindi is reported as bounded even if
  // unchanged, because joining and reordering do not supply its conjuncts.
  if (fallback != text || incomplete) ReportTextShapingFallback(incomplete);
  fallbacks_.Store(std::move(key), fallback);
  return fallback;
}

bool OfficeRasterCanvas::HasTextShapingFallbackDiagnostic(bool bounded) const {
  if (!diagnosticSink_) return false;
  const std::string message = bounded ? kBoundedFallbackMessage : kArabicFallbackMessage;
  return std::any_of(
      diagnosticSink_->begin(), diagnosticSink_->end(), [&](const images::OfficeImageExportDiagnostic& d) {
        // The sink may already hold the warning from another canvas with the same source; the
        // message is compared because both kinds share one code.
        return d.Code() == kFallbackCode && d.Source() == diagnosticSource_ && d.Message() == message;
      });
}

void OfficeRasterCanvas::ReportTextShapingFallback(bool bounded) {
  if (!diagnosticSink_) return;
  bool& reported = bounded ? reportedBounded_ : reportedFallback_;
  // The flag spares a search of the sink once this canvas has reported; the two kinds are tracked
  // apart, so one does not silence the other.
  if (reported || HasTextShapingFallbackDiagnostic(bounded)) return;
  reported = true;
  diagnosticSink_->emplace_back(images::OfficeImageExportDiagnosticSeverity::Warning, std::nullopt,
                                diagnosticSource_, bounded ? kBoundedFallbackMessage : kArabicFallbackMessage,
                                kFallbackCode);
}

}  // namespace marlune::core::text
