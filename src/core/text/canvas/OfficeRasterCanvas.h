#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawingTextMetrics.h"
#include "core/fonts/cff/OfficeCffOperationBudget.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/images/export/OfficeImageExportDiagnostic.h"
#include "core/images/raster/OfficeRasterImage.h"
#include "core/office/OfficePoint.h"
#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/canvas/OfficePublisherFontMetrics.h"
#include "core/text/canvas/OfficeTextInkBox.h"
#include "core/text/canvas/TextMeasurementCaches.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "core/text/layout/rich/OfficeRichTextSegment.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::text {

// The drawing surface over a raster image, on its text side: it finds the
// font for a text (the canvas's faces with fallback runs, else an installed
// face of the family and style, else the family's installed
// metric-compatible twin, else the default face), shapes it as drawing will, and measures widths and line
// metrics with the very glyphs that will be drawn, a prepared shaping included. Text no font serves is
// measured with the built-in stroke font. A canvas belongs to one thread at a time.
class OfficeRasterCanvas {
 public:
  using Font = fonts::OfficeTrueTypeFont::Face;
  using Diagnostics = std::vector<images::OfficeImageExportDiagnostic>;

  // A null image is an ArgumentNullError ("image"). Without a default font
  // the process-wide default face serves, loaded once. The collection is
  // copied; a blank language is none.
  OfficeRasterCanvas(std::shared_ptr<images::OfficeRasterImage> image, Font defaultFont = nullptr,
                     const fonts::OfficeFontFaceCollection* fontCollection = nullptr,
                     std::shared_ptr<const IOfficeTextShapingProvider> textShapingProvider = nullptr,
                     std::optional<std::string> shapingLanguage = std::nullopt,
                     Diagnostics* diagnosticSink = nullptr,
                     std::optional<std::string> diagnosticSource = std::nullopt,
                     CancellationToken cancellation = {});

  const std::shared_ptr<images::OfficeRasterImage>& Image() const noexcept { return image_; }
  const fonts::OfficeFontFaceCollection* FontCollection() const noexcept { return fontCollection_.get(); }
  const std::shared_ptr<const IOfficeTextShapingProvider>& TextShapingProvider() const noexcept {
    return provider_;
  }
  const CancellationToken& Cancellation() const noexcept { return cancellation_; }

  // Every CFF outline this canvas extracts is charged to its budget, a
  // default-sized one of its own until another is put in its place. A null
  // budget is an ArgumentNullError ("budget"); the budget is returned.
  using CffBudget = std::shared_ptr<fonts::OfficeCffOperationBudget>;
  const CffBudget& CffOperationBudget() const noexcept { return cffBudget_; }
  const CffBudget& UseCffOperationBudget(CffBudget budget);
  // Charges the canvas's CFF outlines to another budget until destroyed or
  // disposed, then puts the previous one back, once.
  class CffExecutionScope {
   public:
    CffExecutionScope(OfficeRasterCanvas& canvas, CffBudget budget);
    CffExecutionScope(const CffExecutionScope&) = delete;
    CffExecutionScope& operator=(const CffExecutionScope&) = delete;
    ~CffExecutionScope() { Dispose(); }
    void Dispose();

   private:
    OfficeRasterCanvas* canvas_;
    CffBudget previous_;
  };

  // Text is measured at its size, with the face's metrics taken at the size
  // divided by this scale (the size the text is nominally set in) and scaled
  // back. Finite and above 0 (ArgumentOutOfRangeError "value"); a change
  // empties the metric-font, width, ink and paint caches.
  double FontMetricScale() const noexcept { return fontMetricScale_; }
  void SetFontMetricScale(double value);
  // Sets the scale until destroyed or disposed, then restores it, once.
  class FontMetricScaleScope {
   public:
    FontMetricScaleScope(OfficeRasterCanvas& canvas, double scale);
    FontMetricScaleScope(const FontMetricScaleScope&) = delete;
    FontMetricScaleScope& operator=(const FontMetricScaleScope&) = delete;
    ~FontMetricScaleScope() { Dispose(); }
    void Dispose();

   private:
    OfficeRasterCanvas* canvas_;
    double previous_;
  };
  // The face viewed at the metric scale (one view per face, remembered);
  // the face itself at scale 1.
  Font ResolveMetricScale(const Font& font);

  // What the painting half draws glyphs with. The stroke is drawn along
  // the glyph outlines after they are filled; none fills them only.
  struct TextOutlineStroke {
    OfficeColor Color;
    double Width = 0;
  };
  const std::optional<TextOutlineStroke>& TextOutlineStrokeSettings() const noexcept {
    return outlineStroke_;
  }
  // Sets the stroke until destroyed or disposed, then restores it, once.
  class TextOutlineStrokeScope {
   public:
    TextOutlineStrokeScope(OfficeRasterCanvas& canvas, std::optional<TextOutlineStroke> stroke);
    TextOutlineStrokeScope(const TextOutlineStrokeScope&) = delete;
    TextOutlineStrokeScope& operator=(const TextOutlineStrokeScope&) = delete;
    ~TextOutlineStrokeScope() { Dispose(); }
    void Dispose();

   private:
    OfficeRasterCanvas* canvas_;
    std::optional<TextOutlineStroke> previous_;
  };
  // The transform applied to glyph outlines once the layout has placed
  // them; none leaves them where they are.
  const std::optional<OfficeTransform>& PositionedGlyphTransform() const noexcept { return glyphTransform_; }
  // Sets the transform until destroyed or disposed, then restores it, once.
  class PositionedGlyphTransformScope {
   public:
    PositionedGlyphTransformScope(OfficeRasterCanvas& canvas, std::optional<OfficeTransform> transform);
    PositionedGlyphTransformScope(const PositionedGlyphTransformScope&) = delete;
    PositionedGlyphTransformScope& operator=(const PositionedGlyphTransformScope&) = delete;
    ~PositionedGlyphTransformScope() { Dispose(); }
    void Dispose();

   private:
    OfficeRasterCanvas* canvas_;
    std::optional<OfficeTransform> previous_;
  };

  // The face asked for; without one the face of the style bits.
  void SetRequestedFace(std::optional<fonts::OfficeFontFaceDescriptor> face) noexcept {
    requestedFace_ = face;
  }
  fonts::OfficeFontFaceDescriptor RequestedTextFace(std::int32_t style) const;
  // Text measured and drawn as it stands: no shaping, reordering or
  // fallback transformation.
  bool UnshapedText() const noexcept { return unshapedText_; }
  void SetUnshapedText(bool unshaped) noexcept { unshapedText_ = unshaped; }

  // The shaping made current for the text it was prepared for; a change
  // empties the width, ink and paint caches.
  const OfficePreparedTextShaping::Prepared& PreparedShaping() const noexcept { return prepared_; }
  void SetPreparedShaping(OfficePreparedTextShaping::Prepared prepared);
  // Restores the shaping current before it on destruction, once.
  class PreparedShapingScope {
   public:
    PreparedShapingScope(const PreparedShapingScope&) = delete;
    PreparedShapingScope& operator=(const PreparedShapingScope&) = delete;
    PreparedShapingScope(PreparedShapingScope&& other) noexcept;
    ~PreparedShapingScope();

   private:
    friend class OfficeRasterCanvas;
    PreparedShapingScope(OfficeRasterCanvas* canvas, OfficePreparedTextShaping::Prepared previous)
        : canvas_(canvas), previous_(std::move(previous)) {}
    OfficeRasterCanvas* canvas_;
    OfficePreparedTextShaping::Prepared previous_;
  };
  // An empty scope when the shaping is current already.
  [[nodiscard]] PreparedShapingScope PushPreparedShaping(OfficePreparedTextShaping::Prepared prepared);
  bool IsPreparedText(std::u16string_view text, const Font& font) const;
  // The prepared shaping's face viewed at the metric scale, looked up again
  // only when the scale has changed since.
  Font ResolvePreparedFont();

  // The advance width in points, at a size of at least 1; cached.
  double MeasureText(std::u16string_view text, std::int32_t style, std::u16string_view family, double size);
  // With features and an explicit direction, at a size of at least 0.1;
  // split runs are measured in visual order.
  double MeasurePositionedText(std::u16string_view text, OfficeTextDirection direction,
                               const OfficeTextFeatureSettings* features, std::int32_t style,
                               std::u16string_view family, double size);
  double MeasureTextWithFeatures(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                 std::int32_t style, std::u16string_view family, double size);
  // The ascent, descent and baseline of the fonts that draw the text; none
  // without a font.
  std::optional<OfficePublisherFontMetrics::LineMetrics> MeasurePublisherFont(std::u16string_view text,
                                                                              double size, std::int32_t style,
                                                                              std::u16string_view family);
  // A shaping of the text for later measuring and slicing; none unless one
  // face shows the whole text in exactly the requested style and shapes it
  // left to right.
  OfficePreparedTextShaping::Prepared PrepareRichText(std::u16string_view text,
                                                      const OfficeTextFeatureSettings* features,
                                                      std::int32_t style, std::u16string_view family,
                                                      double size);

  // Whether the planned runs must be measured one by one: never with a
  // prepared shaping; always for several runs; for one run, when it is not
  // the requested family (ignoring case).
  bool ShouldUseFallbackRuns(const fonts::OfficeFontFaceCollection::Runs& plan,
                             std::u16string_view family) const;
  struct VisualRun {
    fonts::OfficeFontFallbackRun Run;
    OfficeTextDirection Direction = OfficeTextDirection::LeftToRight;
  };
  // The planned runs in visual order, each with its directional run's
  // direction.
  std::vector<VisualRun> PlanVisualFallbackRuns(std::u16string_view text, OfficeTextDirection direction,
                                                std::int32_t style, std::u16string_view family) const;

  // The font for the text, and in resolvedStyle the style bits its face
  // already has (callers synthesise the rest); none when no font serves.
  Font ResolveTextFont(std::u16string_view text, std::int32_t& resolvedStyle, double size, std::int32_t style,
                       std::u16string_view family);
  // The shaping drawing uses: the prepared one for its text, else the
  // provider's (the built-in one when features are asked for); cached.
  std::optional<OfficeTextShapingResult> TryGetShapedTextRun(std::u16string_view text,
                                                             OfficeTextDirection direction,
                                                             const OfficeTextFeatureSettings* features,
                                                             const Font& font);
  double MeasureResolvedText(std::u16string_view text, OfficeTextDirection direction,
                             const OfficeTextFeatureSettings* features, double size, const Font& font);
  // How far below the line box's top the font's baseline lies at the size:
  // the font's own baseline offset, else 0.8 of its line height, never
  // below 0 nor past the line height.
  static double ResolveRasterBaseline(const Font& font, double size);
  // The text as drawn without OpenType shaping: Arabic joined into
  // presentation forms and put into visual order. Reports the fallback.
  std::u16string GetManagedTextFallback(OfficeTextDirection direction, const Font& font,
                                        std::u16string_view text);

  // --- Ink and paint.

  using Contours = std::vector<std::vector<OfficePoint>>;
  // (start, end) across the line, or (top, bottom) about the baseline.
  struct Extent {
    double Start = 0;
    double End = 0;
  };
  static constexpr std::size_t kMaxOutlinePoints = 1000000;
  // Refuses outlines of more points in all than the limit with
  // InvalidOperationError.
  static void EnsureBoundedContourPoints(const Contours& contours, std::size_t limit);
  // The outlines of the text drawn unshaped, character by character, the
  // pen from x on the baseline y, y down; an em space the face lacks
  // advances one em. At most a million points; CFF glyphs are charged to
  // the canvas's budget.
  Contours GetBoundedTextContours(const Font& font, double size, double baselineY, double x,
                                  std::u16string_view text);

  // The glyph outlines of the text as drawn, the pen starting at x on the
  // baseline y, y down; more than a million points raise
  // InvalidOperationError.
  Contours GetResolvedTextContours(std::u16string_view text, OfficeTextDirection direction,
                                   const OfficeTextFeatureSettings* features, double size, double baselineY,
                                   double x, const Font& font);
  // One colour layer of a colour glyph, placed as the glyph is.
  struct ColorLayer {
    Contours Outline;
    OfficeColor Color;
  };
  // The colour layers of the text drawn in a face with colour glyphs (its
  // default palette; a layer in the text colour takes foreground), in
  // drawing order; false with no layers when the face has no colour glyphs
  // or none of them is drawn. At most a million points.
  bool TryGetResolvedColorTextContours(std::u16string_view text, OfficeTextDirection direction,
                                       const OfficeTextFeatureSettings* features, double size,
                                       double baselineY, double x, const Font& font,
                                       const OfficeColor& foreground, std::vector<ColorLayer>& layers);

  // The ink of the text in the line frame (top 0, baseline at 0.84 × size,
  // pen from 0), with the slant and weight the face lacks synthesised;
  // cached.
  OfficeTextInkBox MeasureTextLineInkBoundsWithFeatures(const OfficeTextFeatureSettings* features,
                                                        std::int32_t style, std::u16string_view family,
                                                        double size, std::u16string_view text);
  // From min(0, ink left) to max(ink right, advance).
  Extent MeasureTextLineHorizontalPaintBoundsWithFeatures(const OfficeTextFeatureSettings* features,
                                                          std::int32_t style, std::u16string_view family,
                                                          double size, std::u16string_view text);
  // The painted top and bottom about the baseline, at least the nominal
  // 0.84 and 0.16 of the size; cached.
  Extent MeasureTextPaintBounds(std::int32_t style, std::u16string_view family, double size,
                                std::u16string_view text);
  Extent MeasureTextPaintBoundsWithFeatures(const OfficeTextFeatureSettings* features, std::int32_t style,
                                            std::u16string_view family, double size,
                                            std::u16string_view text);
  // The ink box, then the underline and strikethrough boxes of a line
  // whose advance is not 0.
  std::vector<OfficeTextInkBox> TextLinePaintBoundsWithFeatures(std::u16string_view text,
                                                                const OfficeTextFeatureSettings* features,
                                                                std::int32_t style,
                                                                std::u16string_view family, double size,
                                                                OfficeTextDecorationStyle underline,
                                                                OfficeTextDecorationStyle strikethrough);
  // One decoration line of the width centred on y.
  static OfficeTextInkBox TextLineDecorationBounds(OfficeTextDecorationStyle style, double y, double size,
                                                   double width) noexcept;
  // Sheared for italic about referenceY, mirrored and rotated (radians)
  // about the centre; unchanged when nothing is asked.
  static Contours TransformTextContours(Contours contours, bool italic, bool mirrorX, bool mirrorY,
                                        double centreX, double centreY, double angle, double referenceY);

  // The paint of a laid-out segment measured with its prepared shaping
  // current: vertically with its highlight and decorations, or across the
  // line.
  std::optional<Extent> MeasurePreparedSegmentPaint(double size, const OfficeRichTextSegment& segment);
  Extent MeasurePreparedSegmentHorizontalPaint(double size, const OfficeRichTextSegment& segment);

  // The measuring functions of drawing text layout bound to this canvas,
  // which must outlive them.
  drawing::OfficeDrawingTextMetrics CreateDrawingTextMetrics();

  // One warning per canvas and kind, and none when the sink already holds
  // one for this source.
  void ReportTextShapingFallback(bool bounded);
  bool HasTextShapingFallbackDiagnostic(bool bounded) const;

 private:
  const Font& DefaultFont() const;
  void ClearMeasurements() noexcept;
  TextMeasurementKey KeyOf(std::u16string_view text, const OfficeTextFeatureSettings* features,
                           std::int32_t style, std::u16string_view family, double size) const;
  double MeasureAdvance(std::u16string_view text, const OfficeTextFeatureSettings* features,
                        std::int32_t style, std::u16string_view family, double size);

  std::shared_ptr<images::OfficeRasterImage> image_;
  Font defaultFont_;
  std::unique_ptr<fonts::OfficeFontFaceCollection> fontCollection_;
  std::shared_ptr<const IOfficeTextShapingProvider> provider_;
  std::optional<std::string> language_;
  Diagnostics* diagnosticSink_;
  std::optional<std::string> diagnosticSource_;
  CancellationToken cancellation_;
  std::optional<fonts::OfficeFontFaceDescriptor> requestedFace_;
  bool unshapedText_ = false;
  OfficePreparedTextShaping::Prepared prepared_;
  // The prepared face at the scale it was resolved for.
  Font preparedFont_;
  double preparedFontScale_ = 0;
  CffBudget cffBudget_;
  std::optional<TextOutlineStroke> outlineStroke_;
  std::optional<OfficeTransform> glyphTransform_;
  double fontMetricScale_ = 1;
  // Face (kept alive beside its view, so the address stays its own) to its
  // view at the metric scale.
  static constexpr std::size_t kMaxMetricFonts = 1023;
  std::unordered_map<const fonts::OfficeTrueTypeFont*, std::pair<Font, Font>> metricFonts_;
  bool reportedBounded_ = false;
  bool reportedFallback_ = false;

  TextWidthCache widths_;
  BoundedTextCache<TextMeasurementKey, OfficeTextInkBox> inks_;
  BoundedTextCache<TextMeasurementKey, Extent> paints_;
  ShapedTextCache shapedRuns_;
  TextFallbackCache fallbacks_;
};

}  // namespace marlune::core::text
