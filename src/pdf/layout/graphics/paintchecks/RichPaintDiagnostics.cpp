#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/text/FilledContourInkBounds.h"
#include "core/text/WhiteSpace.h"
#include "core/text/canvas/OfficeTextInkClip.h"
#include "pdf/layout/glyphs/GlyphAdvances.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/paintchecks/InlinePicturePaint.h"
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticGlyphs.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {
namespace {

using core::OfficePoint;
using core::text::FilledInkBounds;
using core::text::FilledInkClip;

constexpr const char* kInspectionLimit =
    "Authoring paint diagnostics exceeded the bounded contour inspection limit.";
constexpr const char* kNominalGlyphs =
    "Only nominal standard-font glyph bounds are available; partial path or transformed clipping requires "
    "the "
    "actual glyph outline.";
constexpr double kObliqueShear = 1.0 / 3.0;
constexpr double kRounding = 1e-6;
constexpr std::size_t kRememberedFaces = 8;

bool IsAxisAlignedPositiveScale(const core::OfficeTransform& t) {
  return t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && t.m22() > 0;
}

DiagnosticPaintBounds MapBounds(const core::OfficeTransform& t, const DiagnosticPaintBounds& b) {
  if (!b.IsValid || t == core::OfficeTransform::Identity()) return b;
  const OfficePoint low = t.TransformPoint({b.Left, b.Bottom});
  const OfficePoint high = t.TransformPoint({b.Right, b.Top});
  return {low.X, low.Y, high.X, high.Y};
}

DiagnosticPaintBounds Unite(const DiagnosticPaintBounds& a, const DiagnosticPaintBounds& b) {
  if (!a.IsValid) return b;
  return {std::min(a.Left, b.Left), std::min(a.Bottom, b.Bottom), std::max(a.Right, b.Right),
          std::max(a.Top, b.Top)};
}

DiagnosticPaintBounds Intersect(const DiagnosticPaintBounds& a, const DiagnosticPaintBounds& b) {
  return {std::max(a.Left, b.Left), std::max(a.Bottom, b.Bottom), std::min(a.Right, b.Right),
          std::min(a.Top, b.Top)};
}

// Bounds of a clip that is an axis-aligned rectangle; invalid otherwise.
DiagnosticPaintBounds RectangleBounds(const DiagnosticClip& clip) {
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!core::text::OfficeTextInkClip::TryGetAxisAlignedRectangle(clip.Contours, left, bottom, right, top))
    return {};
  return {left, bottom, right, top};
}

// The intersection of the clips when every one is an axis-aligned
// rectangle; invalid otherwise.
DiagnosticPaintBounds RectanglesBounds(std::span<const DiagnosticClip> clips) {
  DiagnosticPaintBounds bounds;
  for (const DiagnosticClip& clip : clips) {
    const DiagnosticPaintBounds own = RectangleBounds(clip);
    if (!own.IsValid) return {};
    bounds = bounds.IsValid ? Intersect(bounds, own) : own;
    if (!bounds.IsValid) return {};
  }
  return bounds;
}

bool HasArea(const DiagnosticPaintBounds& b) {
  return b.IsValid && b.Right > b.Left && b.Top > b.Bottom;
}

FilledInkClip AsInkClip(const DiagnosticClip& clip) {
  return {clip.Contours, clip.FillRule == 0 ? core::drawing::OfficeFillRule::EvenOdd
                                            : core::drawing::OfficeFillRule::NonZero};
}

}  // namespace

struct RichPaintDiagnostics::State {
  LayoutContext& context;
  PdfCreateOptions& options;
  std::string label;
  // Appended to the label in brackets, when given.
  std::optional<std::size_t> labelIndex;
  const PaintDiagnosticCodes& codes;
  RichPaintFrame frame;
  core::OfficeTransform transform;
  bool identityTransform = false;
  bool alignedTransform = true;

  // Made only when ink crosses the page's bounds.
  std::optional<DiagnosticClip> pageClip;
  std::optional<DiagnosticClip> textClip;
  double columnX = 0;
  double columnWidth = 0;
  std::optional<DiagnosticClip> lineClip;
  struct NominalFace {
    PdfStandardFont Font;
    RichSegFontFace NamedFont;
    double Size;
    double Ascender;
    double Descender;
  };
  std::vector<NominalFace> nominalFaces;
  DiagnosticPaintBounds pageBounds;
  // The line's frame column and the text clip, for the quick test.
  DiagnosticPaintBounds lineBounds;
  // Decorations are painted after every line: they are tested against the
  // widest column seen.
  double widestLeft = std::numeric_limits<double>::infinity();
  double widestRight = -std::numeric_limits<double>::infinity();

  // The canvas clips the paint stands inside, and their intersection when
  // all are axis-aligned rectangles.
  std::span<const DiagnosticClip> canvasClips;
  DiagnosticPaintBounds canvasBounds;

  bool paintClipped = false;
  bool canvasClipped = false;
  bool paintOverflow = false;
  bool pageClipped = false;
  std::string unmeasured;
  bool stopped = false;
  std::optional<std::pair<PdfStandardFont, RichSegFontFace>> lastFace;
  std::shared_ptr<const core::fonts::GlyphOutlineFont> lastFont;
  // Whether the last face is painted slanted or widened.
  bool lastOblique = false;
  bool lastBold = false;
  // How far the last face's ink and its typeset box reach from the pen.
  PaintDiagnosticFace lastReach;
  // The current line's ink was settled whole: its segments need no test.
  bool lineSettled = false;
  // The origin and width of a line told but not yet used.
  std::optional<std::pair<double, double>> pendingColumn;
  // The typeset box of the text being traced, in page space: the overflow of
  // a frame that does not clip is judged on the ink inside it.
  std::optional<DiagnosticPaintBounds> typeset;

  State(LayoutContext& c, std::string l, const PaintDiagnosticCodes& k, const RichPaintFrame& f)
      : context(c),
        options(*c.currentOptions),
        label(std::move(l)),
        codes(k),
        frame(f),
        transform(f.Transform ? f.Transform->Then(c.canvasTransform) : c.canvasTransform),
        canvasClips(c.paintCanvasClips) {
    if (!canvasClips.empty()) canvasBounds = RectanglesBounds(canvasClips);
    alignedTransform = IsAxisAlignedPositiveScale(transform);
    identityTransform = transform == core::OfficeTransform::Identity();
    const double pageWidth = options.PageWidth().ToPoints();
    const double pageHeight = options.PageHeight().ToPoints();
    // A page of no area contains nothing.
    if (pageWidth > 0 && pageHeight > 0) pageBounds = {0, 0, pageWidth, pageHeight};
    if (frame.TextClip) {
      const RichParagraphClip& t = *frame.TextClip;
      textClip = DiagnosticRectangleClip(transform, t.X, t.Y + t.Height, t.Width, t.Height);
    }
    SetColumn(frame.X, frame.Width);
  }

  bool FrameRaised() const { return frame.Clips ? paintClipped : paintOverflow; }
  // Whether the canvas clips are still worth testing.
  bool CanvasOpen() const { return !canvasClips.empty() && !canvasClipped; }
  void RaiseFrame() { (frame.Clips ? paintClipped : paintOverflow) = true; }

  void ApplyPendingColumn() {
    if (!pendingColumn) return;
    SetColumn(pendingColumn->first, pendingColumn->second);
  }

  // The clip of the column is made only when ink crosses it.
  void SetColumn(double x, double width) {
    pendingColumn.reset();
    columnX = x;
    columnWidth = width;
    lineClip.reset();
    lineBounds = {};
    if (alignedTransform && width > 0 && frame.Height > 0) {
      lineBounds = Mapped({x, frame.Top - frame.Height, x + width, frame.Top});
      if (textClip) lineBounds = Intersect(lineBounds, RectangleBounds(*textClip));
    }
    widestLeft = std::min(widestLeft, x);
    widestRight = std::max(widestRight, x + width);
  }

  const DiagnosticClip& PageClip() {
    if (!pageClip)
      pageClip = DiagnosticRectangleClip(core::OfficeTransform::Identity(), 0, pageBounds.Top,
                                         pageBounds.Right, pageBounds.Top);
    return *pageClip;
  }

  const DiagnosticClip& LineClip() {
    if (!lineClip)
      lineClip = DiagnosticRectangleClip(transform, columnX, frame.Top, columnWidth, frame.Height);
    return *lineClip;
  }

  // The ascent and descent of a nominal segment's face and size, asked once
  // per paragraph for each of the few faces it mixes.
  std::pair<double, double> NominalMetrics(const RichSegFields& f, double size) {
    for (const NominalFace& face : nominalFaces)
      if (face.Font == f.Font && face.Size == size && face.NamedFont == f.NamedFont)
        return {face.Ascender, face.Descender};
    const auto* named = f.NamedFont ? &*f.NamedFont : nullptr;
    const NominalFace face{f.Font, f.NamedFont, size, GetAscenderForOptions(f.Font, &options, size, named),
                           GetDescenderForOptions(f.Font, &options, size, named)};
    if (nominalFaces.size() < kRememberedFaces) nominalFaces.push_back(face);
    return {face.Ascender, face.Descender};
  }

  // Page-space bounds wholly inside every clip still worth testing. Text
  // set flush with an edge ends on it up to the rounding of its advances,
  // which cuts no ink: the edges give way by a millionth of a point.
  bool QuicklyContained(DiagnosticPaintBounds bounds) const {
    if (!bounds.IsValid || !lineBounds.IsValid) return false;
    bounds = Inner(bounds);
    return (FrameRaised() || FrameEncloses(bounds)) && (pageClipped || pageBounds.Encloses(bounds)) &&
           (!CanvasOpen() || canvasBounds.Encloses(bounds));
  }

  static DiagnosticPaintBounds Inner(const DiagnosticPaintBounds& b) {
    return {b.Left + kRounding, b.Bottom + kRounding, b.Right - kRounding, b.Top - kRounding};
  }

  // Glyphs overhang their advance and rise above their face's ascent by
  // design (side bearings, accents): such ink past a frame that does not
  // clip is the typeface's, not text outside the frame, so only the ink
  // inside the text's typeset box counts as overflow there. A clipping
  // frame cuts all ink.
  DiagnosticPaintBounds FrameTested(const DiagnosticPaintBounds& bounds) const {
    if (frame.Clips || !typeset) return bounds;
    return Intersect(bounds, Inner(*typeset));
  }

  bool FrameEncloses(const DiagnosticPaintBounds& bounds) const {
    const DiagnosticPaintBounds tested = FrameTested(bounds);
    return !tested.IsValid || lineBounds.Encloses(tested);
  }

  FilledInkBounds Measure(const DiagnosticContours& contours, const std::vector<FilledInkClip>& clips,
                          std::size_t admitted) const {
    const FilledInkBounds result = core::text::MeasureNominalFilledContourBoundsCore(
        contours, core::drawing::OfficeFillRule::NonZero, clips, admitted, &context.cancellation);
    if (!result.Measured) throw core::NotSupportedError(kInspectionLimit);
    return result;
  }

  // Whether the clips added after the admitted ones cut ink away: for
  // nominal glyph boxes only where the answer cannot depend on the real
  // outline.
  bool LosesInk(const DiagnosticContours& contours, bool nominal, const std::vector<FilledInkClip>& clips,
                std::size_t admitted, const std::vector<const DiagnosticClip*>& added) {
    const FilledInkBounds after = Measure(contours, clips, admitted);
    if (!after.HasAdditionalLoss) return false;
    if (!nominal || !after.HasInk) return true;
    const bool aligned = std::all_of(added.begin(), added.end(), [](const DiagnosticClip* clip) {
      return RectangleBounds(*clip).IsValid;
    });
    if (aligned) return true;
    unmeasured = kNominalGlyphs;
    return false;
  }

  // One paint item in the paragraph's space; extra clips (a picture's crop
  // and clip path, page space) were set for it alone.
  void Check(DiagnosticContours&& contours, bool nominal, std::span<const DiagnosticClip> extras = {}) {
    Check(contours, nominal, extras);
  }
  // Maps the contours in place.
  void Check(DiagnosticContours& contours, bool nominal, std::span<const DiagnosticClip> extras = {}) {
    if (stopped) return;
    for (auto& contour : contours)
      for (OfficePoint& point : contour) point = transform.TransformPoint(point);
    const DiagnosticPaintBounds bounds = MeasureDiagnosticPaintBounds(contours, context.cancellation);
    if (!bounds.IsValid) {
      if (HasNoOutlinePoints(contours)) return;
      throw core::NotSupportedError(kInspectionLimit);
    }
    if (QuicklyContained(bounds)) return;
    if (extras.empty() && DecidesByBounds()) {
      DecideByBounds(bounds);
      return;
    }
    const bool canvasCandidate = CanvasOpen() && !DiagnosticClipsContain(bounds, canvasClips);
    const DiagnosticClip& column = LineClip();
    const DiagnosticPaintBounds frameTested = FrameTested(bounds);
    const bool frameCandidate = !FrameRaised() && frameTested.IsValid &&
                                (!DiagnosticClipContains(frameTested, &column) ||
                                 (textClip && !DiagnosticClipContains(frameTested, &*textClip)));
    const bool pageCandidate = !pageClipped && !DiagnosticClipContains(bounds, &PageClip());
    if (!canvasCandidate && !frameCandidate && !pageCandidate) return;

    std::vector<FilledInkClip> clips;
    for (const DiagnosticClip& extra : extras) clips.push_back(AsInkClip(extra));
    std::size_t admitted = clips.size();
    // Paint its own clips hide entirely shows nothing to cut.
    if (admitted > 0 && !Measure(contours, clips, admitted).HasInk) return;
    if (!canvasClips.empty()) {
      const std::size_t before = admitted;
      for (const DiagnosticClip& clip : canvasClips) clips.push_back(AsInkClip(clip));
      admitted = clips.size();
      if (canvasCandidate) {
        std::vector<const DiagnosticClip*> added;
        for (const DiagnosticClip& clip : canvasClips) added.push_back(&clip);
        if (LosesInk(contours, nominal, clips, before, added)) canvasClipped = true;
      }
      // What the canvas hides the frame and the page cannot cut as well.
      if ((canvasCandidate || canvasClipped) && !Measure(contours, clips, admitted).HasInk) return;
    }
    std::vector<const DiagnosticClip*> frameClips = {&column};
    if (textClip) frameClips.push_back(&*textClip);
    std::vector<FilledInkClip> framed = clips;
    if (frameCandidate) {
      // The typeset box admits the ink the frame is judged on.
      std::vector<FilledInkClip> judged = clips;
      std::optional<DiagnosticClip> box;
      if (!frame.Clips && typeset) {
        box = RectangleClipOf(*typeset);
        judged.push_back(AsInkClip(*box));
      }
      const std::size_t before = judged.size();
      if (before == admitted || Measure(contours, judged, before).HasInk) {
        for (const DiagnosticClip* clip : frameClips) judged.push_back(AsInkClip(*clip));
        if (LosesInk(contours, nominal, judged, before, frameClips)) RaiseFrame();
      }
    }
    for (const DiagnosticClip* clip : frameClips) framed.push_back(AsInkClip(*clip));
    if (pageCandidate) {
      std::vector<FilledInkClip> paged = frame.Clips ? framed : clips;
      const std::size_t before = paged.size();
      if (frame.Clips && !Measure(contours, paged, before).HasInk) return;
      paged.push_back(AsInkClip(PageClip()));
      if (LosesInk(contours, nominal, paged, before, {&PageClip()})) pageClipped = true;
    }
  }

  static DiagnosticClip RectangleClipOf(const DiagnosticPaintBounds& b) {
    return DiagnosticRectangleClip(core::OfficeTransform::Identity(), b.Left, b.Top, b.Right - b.Left,
                                   b.Top - b.Bottom);
  }

  // Under rectangles alone a filled outline loses ink exactly where its
  // bounds leave them, so the bounds decide without measuring the fill.
  bool DecidesByBounds() const {
    return alignedTransform && lineBounds.IsValid && pageBounds.IsValid &&
           (canvasClips.empty() || canvasBounds.IsValid);
  }

  void DecideByBounds(const DiagnosticPaintBounds& page) {
    DiagnosticPaintBounds inner{page.Left + kRounding, page.Bottom + kRounding, page.Right - kRounding,
                                page.Top - kRounding};
    if (!inner.IsValid) return;
    if (!canvasClips.empty()) {
      if (!canvasClipped && !canvasBounds.Encloses(inner)) canvasClipped = true;
      // Only what the canvas shows can be cut further.
      inner = Intersect(inner, canvasBounds);
      if (!HasArea(inner)) return;
    }
    if (!FrameRaised() && !FrameEncloses(inner)) RaiseFrame();
    if (pageClipped || pageBounds.Encloses(inner)) return;
    if (frame.Clips) {
      // What the frame hides entirely the page cannot cut as well.
      const DiagnosticPaintBounds shown = Intersect(inner, lineBounds);
      if (!shown.IsValid || shown.Right == shown.Left || shown.Top == shown.Bottom) return;
    }
    pageClipped = true;
  }

  template <typename Trace>
  void Guard(Trace&& trace) {
    if (stopped) return;
    try {
      trace();
    } catch (const core::OperationCanceledError&) {
      typeset.reset();
      throw;
    } catch (const core::NotSupportedError& error) {
      unmeasured = error.what();
      stopped = true;
    }
    typeset.reset();
  }

  // The outline font of the segment's face, looked up again only when the
  // face differs from the previous segment's.
  DiagnosticPaintBounds Mapped(const DiagnosticPaintBounds& bounds) const {
    return identityTransform ? bounds : MapBounds(transform, bounds);
  }

  const std::shared_ptr<const core::fonts::GlyphOutlineFont>& OutlineFontOf(const RichSeg& segment) {
    const RichSegFields& f = segment.Fields();
    if (lastFace && lastFace->first == f.Font && lastFace->second == f.NamedFont) return lastFont;
    PaintDiagnosticGlyphs& glyphs = Glyphs();
    if (const PaintDiagnosticFace* known = glyphs.FindFace(&options, f.Font, f.NamedFont)) {
      lastReach = *known;
    } else {
      lastFont = GetGlyphPaintFont(
          segment, options, [&glyphs] { glyphs.ClearDiagnosticGlyphCache(); }, glyphs.Fonts);
      lastOblique =
          f.NamedFont ? options.NeedsSyntheticOblique(*f.NamedFont) : options.NeedsSyntheticOblique(f.Font);
      lastBold = f.NamedFont ? options.NeedsSyntheticBold(*f.NamedFont) : options.NeedsSyntheticBold(f.Font);
      lastReach = ReachOf(f, lastFont.get());
      lastReach.Font = f.Font;
      lastReach.NamedFont = f.NamedFont;
      lastReach.Outlines = lastFont;
      lastReach.Oblique = lastOblique;
      lastReach.Bold = lastBold;
      glyphs.AddFace(&options, lastReach);
    }
    lastFont = lastReach.Outlines;
    lastOblique = lastReach.Oblique;
    lastBold = lastReach.Bold;
    lastFace.emplace(f.Font, f.NamedFont);
    return lastFont;
  }

  PaintDiagnosticFace ReachOf(const RichSegFields& f, const core::fonts::GlyphOutlineFont* font) const {
    const auto* named = f.NamedFont ? &*f.NamedFont : nullptr;
    constexpr double kSize = 1000;
    PaintDiagnosticFace reach;
    reach.SetAbove = GetAscenderForOptions(f.Font, &options, kSize, named) / kSize;
    reach.SetBelow = GetDescenderForOptions(f.Font, &options, kSize, named) / kSize;
    if (font == nullptr) {
      // Nominal text is its typeset box.
      reach.InkBelow = reach.SetBelow;
      reach.InkAbove = reach.SetAbove;
      return reach;
    }
    const auto& box = font->FontBounds();
    const double unit = 1.0 / font->UnitsPerEm();
    const double slant =
        lastOblique ? kObliqueShear * std::max(std::abs(box.YMin), std::abs(box.YMax)) * unit : 0;
    const double widen = lastBold ? 1.0 / 48 * 1.000000001 : 0;
    reach.InkBefore = std::max(0.0, -box.XMin * unit) + slant + widen;
    reach.InkAfter = std::max(0.0, box.XMax * unit) + slant + widen;
    reach.InkBelow = std::max(0.0, -box.YMin * unit) + widen;
    reach.InkAbove = std::max(0.0, box.YMax * unit) + widen;
    return reach;
  }

  static bool SameReach(const RichSeg& a, const RichSeg& b) {
    const RichSegFields& f = a.Fields();
    const RichSegFields& g = b.Fields();
    return f.FontSize == g.FontSize && f.Baseline == g.Baseline &&
           a.LineAlignmentRise == b.LineAlignmentRise && f.Font == g.Font && f.NamedFont == g.NamedFont;
  }

  // Whether the line's ink, bounded by the declared glyph boxes of its
  // faces over the span of its pen, lies inside every clip, and its typeset
  // box inside a frame that does not clip: then no part of it can be cut
  // or overflow. Lines with inline elements, scaled or tightened text are
  // left to their segments.
  bool SettlesLine(const RichInkLine& line) {
    if (!alignedTransform || !lineBounds.IsValid || !pageBounds.IsValid || line.Segments == nullptr)
      return false;
    if (!(line.End >= line.Start)) return false;
    double before = 0, after = 0;
    double inkLow = std::numeric_limits<double>::infinity(), inkHigh = -inkLow;
    double setLow = inkLow, setHigh = -inkLow;
    // Words of one run follow each other in one face and size: they reach
    // as far as the first.
    const RichSeg* previous = nullptr;
    for (const RichSeg& segment : *line.Segments) {
      const RichSegFields& f = segment.Fields();
      if (f.InlineElement || f.HorizontalTextScaling != 100 || f.CharacterSpacing < 0 ||
          segment.JustificationExtra < 0)
        return false;
      if (previous && SameReach(segment, *previous)) continue;
      previous = &segment;
      OutlineFontOf(segment);
      const PaintDiagnosticFace& reach = lastReach;
      const bool shifted = f.Baseline != PdfTextBaseline::Normal;
      const double size = shifted ? EffectiveRichFontSize(f.Baseline, f.FontSize) : f.FontSize;
      const double rise =
          (shifted ? TextRiseForBaseline(f.Baseline, f.FontSize) : 0) + segment.LineAlignmentRise;
      before = std::max(before, reach.InkBefore * size);
      after = std::max(after, reach.InkAfter * size);
      inkLow = std::min(inkLow, rise - reach.InkBelow * size);
      inkHigh = std::max(inkHigh, rise + reach.InkAbove * size);
      // The ink inside the typeset box.
      setLow = std::min(setLow, rise - std::min(reach.InkBelow, reach.SetBelow) * size);
      setHigh = std::max(setHigh, rise + std::min(reach.InkAbove, reach.SetAbove) * size);
    }
    if (!(inkHigh >= inkLow)) return true;
    const DiagnosticPaintBounds ink = Inner(
        Mapped({line.Start - before, line.Baseline + inkLow, line.End + after, line.Baseline + inkHigh}));
    if (!pageClipped && !pageBounds.Encloses(ink)) return false;
    if (CanvasOpen() && !canvasBounds.Encloses(ink)) return false;
    if (FrameRaised()) return true;
    if (frame.Clips) return lineBounds.Encloses(ink);
    return lineBounds.Encloses(
        Inner(Mapped({line.Start, line.Baseline + setLow, line.End, line.Baseline + setHigh})));
  }

  PaintDiagnosticGlyphs& Glyphs() {
    if (!context.paintDiagnosticGlyphs)
      context.paintDiagnosticGlyphs = std::make_shared<PaintDiagnosticGlyphs>();
    return *context.paintDiagnosticGlyphs;
  }

  void TraceText(const RichSeg& segment, std::u16string_view text,
                 const core::fonts::PdfTextShowCommand& command, double x, double baseline) {
    // Words start with a visible letter; only the rest need the full test.
    const bool visibleStart = !text.empty() && text.front() > u' ' && text.front() < u'\x7F';
    if (!visibleStart && core::text::IsBlank(text)) return;
    const RichSegFields& f = segment.Fields();
    const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
    PaintDiagnosticGlyphs& glyphs = Glyphs();
    const std::shared_ptr<const core::fonts::GlyphOutlineFont>& font = OutlineFontOf(segment);
    // A tab leader's dots fill the tab rather than the segment's advance.
    if (text.data() == segment.Text().data() && segment.Width() >= 0) {
      const PaintDiagnosticFace& reach = lastReach;
      typeset = Mapped(
          {x, baseline - reach.SetBelow * size, x + segment.Width(), baseline + reach.SetAbove * size});
    }
    if (!font) {
      TraceNominalText(segment, x, baseline, size);
      return;
    }
    const double scale = f.HorizontalTextScaling / 100;
    if (!(scale > 0) || !std::isfinite(scale)) throw core::NotSupportedError(kInspectionLimit);
    const bool oblique = lastOblique;
    const bool bold = lastBold;
    const double shear = oblique ? kObliqueShear : 0;
    const double widen = bold ? size / 24 * 0.5 * 1.000000001 + 1e-9 : 0;
    const double unit = size / font->UnitsPerEm();
    const auto& shaped = command.Glyphs();
    const auto count = static_cast<std::size_t>(command.GlyphCount());
    if (alignedTransform && WithinFontBounds(*font, segment, x, baseline, unit, scale, shear, widen) &&
        (!shaped || shaped->empty() || MovesOnlyForward(*shaped, count, command, size)))
      return;
    if (alignedTransform && shaped && shaped->size() >= count &&
        SegmentGlyphInkContained(*shaped, count, command, glyphs.Table(*font), f, x, baseline, size, unit,
                                 scale, shear, widen))
      return;
    // Single-byte codes stand for the text's characters.
    const bool simple = command.GlyphHex().size() == 2 * count;
    RichGlyphAdvanceReader advances(segment, text, command, &options);

    // The glyph of code i with its shaped offsets, and its outline bounds in
    // font units (none for a blank glyph).
    struct Code {
      const DiagnosticPaintBounds* Units = nullptr;
      double OffsetX = 0;
      double OffsetY = 0;
    };
    const auto codeAt = [&](std::size_t i) {
      Code code;
      std::int32_t glyph = 0;
      if (shaped && i < shaped->size()) {
        glyph = (*shaped)[i].GlyphId;
        code.OffsetX = (*shaped)[i].XOffset1000 * size / 1000;
        code.OffsetY = (*shaped)[i].YOffset1000 * size / 1000;
      } else if (simple) {
        if (i < text.size()) code.Units = &glyphs.CharacterBounds(*font, text[i]);
        return code;
      } else {
        glyph = GetGlyphPaintId(command.GlyphHex(), 4 * i);
      }
      if (glyph > 0) code.Units = &glyphs.Bounds(*font, glyph);
      return code;
    };

    // The glyph's bounds at the pen, slanted and widened as painted.
    const auto placed = [&](const Code& code, double pen) {
      const DiagnosticPaintBounds& u = *code.Units;
      const double left = std::min(u.Left + shear * u.Bottom, u.Left + shear * u.Top);
      const double right = std::max(u.Right + shear * u.Bottom, u.Right + shear * u.Top);
      const DiagnosticPaintBounds box{pen + (code.OffsetX + left * unit) * scale - widen,
                                      baseline + code.OffsetY + u.Bottom * unit - widen,
                                      pen + (code.OffsetX + right * unit) * scale + widen,
                                      baseline + code.OffsetY + u.Top * unit + widen};
      if (!box.IsValid) throw core::NotSupportedError(kInspectionLimit);
      return box;
    };

    DiagnosticPaintBounds ink;
    double pen = x;
    for (std::size_t i = 0; i < count; ++i) {
      const Code code = codeAt(i);
      if (code.Units && code.Units->IsValid) ink = Unite(ink, placed(code, pen));
      pen += advances.Get(i);
    }
    if (!ink.IsValid) return;
    if (alignedTransform && QuicklyContained(Mapped(ink))) return;

    // Some ink crosses a clip: each glyph is tested by its own bounds, or by
    // its outline where the clips are not rectangles.
    const bool byBounds = DecidesByBounds();
    pen = x;
    for (std::size_t i = 0; i < count; ++i) {
      context.cancellation.ThrowIfCancellationRequested();
      const Code code = codeAt(i);
      if (code.Units && code.Units->IsValid && byBounds) {
        const DiagnosticPaintBounds box = Mapped(placed(code, pen));
        if (!QuicklyContained(box)) DecideByBounds(box);
      } else if (code.Units && code.Units->IsValid) {
        const std::int32_t glyph = shaped && i < shaped->size() ? (*shaped)[i].GlyphId
                                   : simple                     ? font->GlyphIndex(text[i])
                                                                : GetGlyphPaintId(command.GlyphHex(), 4 * i);
        const DiagnosticGlyphPlacement placement{pen + code.OffsetX * scale, baseline + code.OffsetY, unit,
                                                 scale, shear};
        Check(
            glyphs.CopyDiagnosticGlyphForPlacement(glyphs.GetDiagnosticGlyphOutline(*font, glyph), placement),
            false);
      }
      pen += advances.Get(i);
    }
  }

  // Whether the shaped glyphs' ink, each glyph by its own outline bounds at
  // its pen, lies inside the clips. The pen moves as the painter moves it;
  // ink that is not finite leaves the answer to the glyph-by-glyph test.
  bool SegmentGlyphInkContained(const std::vector<core::fonts::PdfGlyphInfo>& shaped, std::size_t count,
                                const core::fonts::PdfTextShowCommand& command,
                                PaintDiagnosticGlyphTable& table, const RichSegFields& f, double x,
                                double baseline, double size, double unit, double scale, double shear,
                                double widen) const {
    const double tracking = command.GetIntrinsicGlyphTrackingAdvance(size);
    const double hundredth = f.HorizontalTextScaling / 100;
    const auto& justification = command.JustificationAdvances();
    if (justification && justification->size() < count) return false;
    const double* spread = justification ? justification->data() : nullptr;
    double left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;
    double pen = x;
    for (std::size_t i = 0; i < count; ++i) {
      const core::fonts::PdfGlyphInfo& glyph = shaped[i];
      if (glyph.GlyphId > 0) {
        const DiagnosticPaintBounds& u = table.Bounds(glyph.GlyphId);
        if (u.IsValid) {
          const double offsetX = glyph.XOffset1000 * size / 1000;
          const double offsetY = glyph.YOffset1000 * size / 1000;
          const double l = std::min(u.Left + shear * u.Bottom, u.Left + shear * u.Top);
          const double r = std::max(u.Right + shear * u.Bottom, u.Right + shear * u.Top);
          const double boxLeft = pen + (offsetX + l * unit) * scale - widen;
          const double boxBottom = baseline + offsetY + u.Bottom * unit - widen;
          const double boxRight = pen + (offsetX + r * unit) * scale + widen;
          const double boxTop = baseline + offsetY + u.Top * unit + widen;
          if (!any) {
            left = boxLeft, bottom = boxBottom, right = boxRight, top = boxTop;
            any = true;
          } else {
            left = std::min(left, boxLeft);
            bottom = std::min(bottom, boxBottom);
            right = std::max(right, boxRight);
            top = std::max(top, boxTop);
          }
        }
      }
      const double advance = size * glyph.Advance1000 / 1000;
      const double tracked = command.IsTrackingBoundary(i) ? advance + tracking : advance;
      pen += tracked * hundredth + f.CharacterSpacing + (spread ? spread[i] : 0);
    }
    if (!any) return false;
    const DiagnosticPaintBounds ink{left, bottom, right, top};
    return ink.IsValid && QuicklyContained(Mapped(ink));
  }

  // Whether every shaped glyph sits at its pen and moves it forward, so the
  // pen stays within the segment's advance.
  static bool MovesOnlyForward(const std::vector<core::fonts::PdfGlyphInfo>& shaped, std::size_t count,
                               const core::fonts::PdfTextShowCommand& command, double size) {
    if (shaped.size() < count || command.GetIntrinsicGlyphTrackingAdvance(size) < 0) return false;
    return std::all_of(shaped.begin(), shaped.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const core::fonts::PdfGlyphInfo& glyph) {
                         return (glyph.XOffset1000 | glyph.YOffset1000) == 0 && glyph.Advance1000 >= 0;
                       });
  }

  // Whether the box the font declares around every glyph, stretched over
  // the segment's advance, lies inside the clips: then no glyph can reach
  // out, and none needs placing. Negative spacing and a declared box of no
  // area leave the answer to the glyphs.
  bool WithinFontBounds(const core::fonts::GlyphOutlineFont& font, const RichSeg& segment, double x,
                        double baseline, double unit, double scale, double shear, double widen) const {
    const auto& box = font.FontBounds();
    const RichSegFields& f = segment.Fields();
    if (f.CharacterSpacing < 0 || segment.JustificationExtra < 0 || !(box.XMax > box.XMin) ||
        !(box.YMax > box.YMin))
      return false;
    const double slant = shear * std::max(std::abs(box.YMin), std::abs(box.YMax)) * unit * scale;
    // Advances that round differently from the segment's width.
    const double slack = 0.25 * EffectiveRichFontSize(f.Baseline, f.FontSize);
    const DiagnosticPaintBounds bounds{
        x + std::min(0.0, box.XMin) * unit * scale - slant - widen, baseline + box.YMin * unit - widen,
        x + segment.Width() + slack + std::max(0.0, box.XMax) * unit * scale + slant + widen,
        baseline + box.YMax * unit + widen};
    return QuicklyContained(Mapped(bounds));
  }

  // A face without outlines: the box of its ascent, descent and advance.
  void TraceNominalText(const RichSeg& segment, double x, double baseline, double size) {
    const double width = segment.Width();
    if (!(width > 0)) return;
    const auto [ascender, descender] = NominalMetrics(segment.Fields(), size);
    const DiagnosticPaintBounds box{x, baseline - descender, x + width, baseline + ascender};
    if (alignedTransform && QuicklyContained(Mapped(box))) return;
    Check(DiagnosticRectangle(x, baseline - descender, width, ascender + descender), true);
  }

  void TraceBox(double x, double y, double width, double height) {
    if (alignedTransform && QuicklyContained(Mapped({x, y, x + width, y + height}))) return;
    Check(DiagnosticRectangle(x, y, width, height), false);
  }

  // A border stroke: the box grown by half the width, less the box shrunk
  // by it (a reversed inner contour) when the box is wider and taller.
  void TraceBorder(double x, double y, double width, double height, double border) {
    const double half = border / 2;
    if (alignedTransform &&
        QuicklyContained(Mapped({x - half, y - half, x + width + half, y + height + half})))
      return;
    DiagnosticContours ring = DiagnosticRectangle(x - half, y - half, width + border, height + border);
    if (width > border && height > border) {
      DiagnosticContours inner = DiagnosticRectangle(x + half, y + half, width - border, height - border);
      std::reverse(inner.front().begin(), inner.front().end());
      ring.push_back(std::move(inner.front()));
    }
    Check(std::move(ring), false);
  }

  // A picture as it is painted: turned, flipped and oriented, under the
  // clip its line sets (an imported crop), its crop window and its clip
  // path.
  void TracePicture(const PdfInlineImage& picture, double x, double baseline,
                    const std::optional<RichParagraphClip>& clip) {
    const PlacedInlinePicture placed = PlaceInlinePicture(picture, x, baseline);
    if (alignedTransform && QuicklyContained(Mapped(placed.Bounds))) return;
    std::vector<DiagnosticClip> clips;
    if (clip)
      clips.push_back(
          DiagnosticRectangleClip(transform, clip->X, clip->Y + clip->Height, clip->Width, clip->Height));
    for (DiagnosticClip& own : InlinePictureClips(placed, context.cancellation))
      clips.push_back(DiagnosticMapClip({std::move(own.Contours), own.FillRule, transform}));
    DiagnosticInlineImagePaint(context, picture, placed, [&](DiagnosticContours contours) {
      Check(std::move(contours), false, clips);
      return true;
    });
  }

  void TraceElement(const PdfInlineElement& element, double x, double baseline,
                    const std::optional<RichParagraphClip>& clip) {
    if (const auto* picture = dynamic_cast<const PdfInlineImage*>(&element)) {
      TracePicture(*picture, x, baseline, clip);
      return;
    }
    const auto* box = dynamic_cast<const PdfInlineBox*>(&element);
    if (box == nullptr) return;
    const double width = element.Width().ToPoints();
    const double height = element.Height().ToPoints();
    const double bottom = baseline + element.BaselineOffset().ToPoints();
    // A box made from a rule paints its bands; any other its background.
    if (const std::shared_ptr<const PdfInlineRule>& rule = box->SourceRule()) {
      if (width > 0)
        for (const PdfInlineRule::InkBand& band : rule->Bands())
          TraceBox(x, baseline + band.BaselineOffset, width, band.Thickness);
    } else if (box->Fill()) {
      TraceBox(x, bottom, width, height);
    }
    const double border = box->BorderWidth().ToPoints();
    if (box->BorderColor() && border > 0) TraceBorder(x, bottom, width, height, border);
  }

  // Built only for a finding.
  std::string Label() const { return labelIndex ? label + "[" + std::to_string(*labelIndex) + "]" : label; }

  void Record() {
    if (unmeasured.empty() && !paintClipped && !canvasClipped && !paintOverflow && !pageClipped) return;
    if (!unmeasured.empty())
      options.AddUnassessedLayoutWarning(codes.PaintBoundsUnmeasured, Label(), unmeasured);
    const core::OfficeTransform::Bounds box =
        transform.TransformRectangleBounds(frame.X, frame.Top - frame.Height, frame.Width, frame.Height);
    const auto record = [&](const std::string& code, const char* message, PdfLayoutDiagnosticKind kind) {
      ReportAuthoredLayoutDiagnostic(context, code, Label(), message, kind, box.minX, box.maxY,
                                     box.maxX - box.minX, box.maxY - box.minY);
    };
    if (paintClipped)
      record(codes.PaintClipped, "Paint extends outside the text clip and was clipped or omitted.",
             PdfLayoutDiagnosticKind::ClippedContent);
    if (canvasClipped)
      record(codes.CanvasClipPaintClipped, "Text or inline paint was clipped by an enclosing canvas path.",
             PdfLayoutDiagnosticKind::ClippedContent);
    if (pageClipped)
      record(codes.PageBoundsPaintClipped, "Text or inline paint extends outside the physical page.",
             PdfLayoutDiagnosticKind::ClippedContent);
    if (paintOverflow && !pageClipped)
      record(codes.PaintOverflow, "Paint extends outside the paragraph frame and was preserved.",
             PdfLayoutDiagnosticKind::Overflow);
  }
};

std::unique_ptr<RichPaintDiagnostics> RichPaintDiagnostics::Begin(LayoutContext& context, std::string label,
                                                                  const PaintDiagnosticCodes& codes,
                                                                  const RichPaintFrame& frame) {
  if (!context.currentOptions || !context.currentOptions->ReportInEffect() || context.invisiblePaint)
    return nullptr;
  const core::OfficeTransform transform =
      frame.Transform ? frame.Transform->Then(context.canvasTransform) : context.canvasTransform;
  core::OfficeTransform inverse;
  if (!transform.TryInvert(inverse)) return nullptr;
  return std::make_unique<RichPaintDiagnostics>(context, std::move(label), codes, frame);
}

std::unique_ptr<RichPaintDiagnostics> RichPaintDiagnostics::Begin(LayoutContext& context, std::string label,
                                                                  std::size_t index,
                                                                  const PaintDiagnosticCodes& codes,
                                                                  const RichPaintFrame& frame) {
  auto diagnostics = Begin(context, std::move(label), codes, frame);
  if (diagnostics) diagnostics->state_->labelIndex = index;
  return diagnostics;
}

RichPaintDiagnostics::RichPaintDiagnostics(LayoutContext& context, std::string label,
                                           const PaintDiagnosticCodes& codes, const RichPaintFrame& frame)
    : state_(std::make_unique<State>(context, std::move(label), codes, frame)) {}

RichPaintDiagnostics::~RichPaintDiagnostics() = default;

void RichPaintDiagnostics::Line(double x, double width) {
  State& s = *state_;
  s.context.cancellation.ThrowIfCancellationRequested();
  s.lineSettled = false;
  // Most lines paint no box: their column is made when one is.
  if (!s.frame.Clips) s.pendingColumn = {x, width};
}

bool RichPaintDiagnostics::TextLine(const RichInkLine& line) {
  State& s = *state_;
  s.context.cancellation.ThrowIfCancellationRequested();
  s.lineSettled = false;
  if (!s.frame.Clips) s.SetColumn(line.X, line.Width);
  if (s.stopped) return false;
  s.Guard([&] { s.lineSettled = s.SettlesLine(line); });
  return !s.lineSettled && !s.stopped;
}

void RichPaintDiagnostics::Text(const RichSeg& segment, std::u16string_view text,
                                const core::fonts::PdfTextShowCommand& command, double x, double baseline) {
  // Shaped offsets may carry glyphs away from the pen.
  if (state_->lineSettled && !command.HasPositioning()) return;
  state_->ApplyPendingColumn();
  state_->Guard([&] { state_->TraceText(segment, text, command, x, baseline); });
}

void RichPaintDiagnostics::Box(double x, double y, double width, double height, double paddingX,
                               double paddingY) {
  State& s = *state_;
  s.ApplyPendingColumn();
  s.Guard([&] {
    // The padding around the text is the background's, as a glyph's
    // overhang is the typeface's.
    const DiagnosticPaintBounds text{x + paddingX, y + paddingY, x + width - paddingX, y + height - paddingY};
    if (text.IsValid) s.typeset = s.Mapped(text);
    s.TraceBox(x, y, width, height);
  });
}

void RichPaintDiagnostics::Decoration(int style, double x1, double x2, double y) {
  if (style == 0 || !(x2 > x1)) return;
  State& s = *state_;
  s.ApplyPendingColumn();
  s.Guard([&] {
    if (!s.frame.Clips) s.SetColumn(s.widestLeft, s.widestRight - s.widestLeft);
    // Every stroke of every style stays within this box of its line.
    constexpr double kStrokeReach = 2;
    if (s.alignedTransform && s.QuicklyContained(s.Mapped({x1 - kStrokeReach, y - kStrokeReach,
                                                           x2 + kStrokeReach, y + kStrokeReach})))
      return;
    for (DiagnosticContours& contours : DiagnosticDecorationContours(style, x1, x2, y))
      s.Check(std::move(contours), false);
  });
}

void RichPaintDiagnostics::Element(const PdfInlineElement& element, double x, double baseline,
                                   const std::optional<RichParagraphClip>& clip) {
  state_->ApplyPendingColumn();
  state_->Guard([&] { state_->TraceElement(element, x, baseline, clip); });
}

void RichPaintDiagnostics::ReportRichPaintDiagnostics() {
  state_->Record();
}

}  // namespace marlune::pdf
