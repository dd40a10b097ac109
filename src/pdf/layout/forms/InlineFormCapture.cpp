/*
 * Turns form-field text met while a line is painted into widget records on the page. Captured text
 * grows or starts a record in page.FormFields and keeps each piece as a fragment, while a field
 * drawn as a glyph gets one finished record without fragments. Both paths take the rectangle from
 * the measured ink of the segments and fill the record through CreateInlineFormAnnotation. The
 * last entry of page.FormFields is what links one capture call to the next, so the pieces of a
 * field must arrive in line order with no other record added between them.
 */
#include "pdf/layout/forms/InlineFormCapture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/glyphs/PreparedSegmentGlyphs.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/writer/fonts/StandardFontPaintBounds.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Pieces count as standing on one baseline when theirs differ by at most this many points.
constexpr double kBaselineTolerance = 0.001;
// The drop and the lift are fractions of the effective font size, the half thickness is in points.
// At size 10 an underline is centred 1.5 below the raised baseline and covers 1 to 2 below it.
constexpr double kUnderlineDrop = 0.15;
constexpr double kStrikeLift = 0.32;
constexpr double kDecorationHalfThickness = 0.5;

FormFieldKind KindOf(PdfCanvasFormFieldKind kind) {
  switch (kind) {
    case PdfCanvasFormFieldKind::CheckBox:
      return FormFieldKind::CheckBox;
    case PdfCanvasFormFieldKind::Choice:
      return FormFieldKind::Choice;
    case PdfCanvasFormFieldKind::Text:
      break;
  }
  return FormFieldKind::Text;
}

const core::fonts::PdfNamedFontFace* NamedFaceOf(const RichSeg& segment) {
  return segment.Fields().NamedFont ? &*segment.Fields().NamedFont : nullptr;
}

// The shift for the run's baseline is worked out from the declared font size, not from the
// effective size the glyphs are measured at.
double RiseOf(const RichSeg& segment) {
  const RichSegFields& f = segment.Fields();
  return TextRiseForBaseline(f.Baseline, f.FontSize) + segment.LineAlignmentRise;
}

// Here y runs up. The bounds can only grow, so a caller has to start from a real box: zero bounds
// would pull the page origin into the rectangle.
void Include(InlineFormBounds& bounds, double left, double bottom, double right, double top) {
  bounds.Left = std::min(bounds.Left, left);
  bounds.Bottom = std::min(bounds.Bottom, bottom);
  bounds.Right = std::max(bounds.Right, right);
  bounds.Top = std::max(bounds.Top, top);
}

// The font's box where its outlines cannot be measured.
void IncludeFontBox(const RichSeg& segment, InlineFormBounds& bounds, PdfCreateOptions& options,
                    double baseline, double x, double size) {
  const RichSegFields& f = segment.Fields();
  PdfCreateOptions::TrueTypeProgramPtr program;
  if (f.NamedFont) program = options.TryGetNamedFontProgram(*f.NamedFont);
  if (!program) program = options.TryGetEmbeddedStandardFontProgram(f.Font);
  const double scale = f.HorizontalTextScaling / 100;
  if (!program) {
    // A standard font without a program has the box of its core metrics.
    const std::array<double, 4> box = GetStandardFontBoundingBox(f.Font);
    const double unit = size / 1000;
    // The left edge counts from the start of the run and the right edge from the end of its
    // advance, since any glyph may stand at either end. At size 10 and scaling 50, a box edge of
    // -100 reaches 0.5 points left of x.
    Include(bounds, x + box[0] * unit * scale, baseline + box[1] * unit,
            x + segment.Advance() + box[2] * unit * scale, baseline + box[3] * unit);
    return;
  }
  const auto& box = program->Parsed().FontBBox();
  const double unit = size / program->Parsed().UnitsPerEm();
  Include(bounds, x + box[0] * unit * scale, baseline + box[1] * unit,
          x + segment.Advance() + box[2] * unit * scale, baseline + box[3] * unit);
}

}  // namespace

std::shared_ptr<const core::fonts::PdfTextShowCommand> PrepareInlineAppearanceCommand(
    const RichSeg& segment, PdfCreateOptions& options) {
  // Glyphs already prepared for the segment win, so the widget shows what the line would have
  // shown; only without them is the text encoded from its fields.
  if (auto prepared = ShowablePreparedGlyphs(segment, options)) return prepared;
  const RichSegFields& f = segment.Fields();
  TextShowRequest show;
  show.Text = segment.Text();
  show.Font = f.Font;
  show.PreservePaintedGlyphs = f.PreservesPaintedGlyphs;
  show.FontMetricScale = f.FontSizeScale;
  show.Direction = f.TextDirection;
  show.Features = f.FeatureSettings;
  show.Options = &options;
  show.NamedFace = NamedFaceOf(segment);
  return EncodeSharedTextShowCommand(show);
}

FormFieldAnnotation CreateInlineFormAnnotation(const PdfInlineFormFieldPtr& field, double top, double right,
                                               double bottom, double left) {
  const PdfCanvasFormFieldItem& item = *field->Field();
  FormFieldAnnotation record;
  record.X1 = left;
  record.Y1 = bottom;
  record.X2 = right;
  record.Y2 = top;
  record.Kind = KindOf(item.Kind());
  record.Name = item.Name();
  record.Value = item.Value();
  // Only a text field takes over the display value; for the other kinds the record keeps its
  // default.
  if (record.Kind == FormFieldKind::Text) record.AppearanceValue = item.DisplayValue();
  record.AppearanceStyle = item.AppearanceStyle();
  record.Values = item.SelectedValues();
  record.FontSize = item.FontSize();
  record.IsChecked = item.Checked();
  // An empty name must not overwrite the default the record starts with.
  if (!item.CheckedValueName().empty()) record.CheckedValueName = item.CheckedValueName();
  record.ExportValue = item.ExportValue();
  record.Options = item.Options();
  const std::vector<std::u16string>& shown = item.DisplayOptions();
  const std::vector<std::u16string>& exported = item.ExportValues();
  record.ChoiceOptions.reserve(shown.size());
  // Each shown option is paired with the export value at its index, or with itself where the
  // export list is shorter. Shown A, B, C with the single export value 1 gives (1, A), (B, B), (C,
  // C).
  for (std::size_t i = 0; i < shown.size(); ++i)
    record.ChoiceOptions.push_back({i < exported.size() ? exported[i] : shown[i], shown[i]});
  record.Style = item.Style();
  record.IsComboBox = item.IsComboBox();
  record.AllowsMultipleSelection = item.IsMultiSelect();
  record.InlineSource = field;
  return record;
}

void IncludeInlineFormPaintBounds(const RichSeg& segment, InlineFormBounds& bounds, PdfCreateOptions& options,
                                  double baseline, double x, GlyphPaintFontCache& fonts) {
  const RichSegFields& f = segment.Fields();
  const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
  const double rise = baseline + RiseOf(segment);
  try {
    const auto command = PrepareInlineAppearanceCommand(segment, options);
    if (!GetGlyphPaintFont(segment, options, {}, fonts)) {
      // A standard font without a program may overhang its run by its box.
      const double scale = f.HorizontalTextScaling / 100;
      const std::array<double, 2> ink = GetStandardFontHorizontalPaintBounds(f.Font, 0, size);
      bounds.Left = std::min(bounds.Left, x + ink[0] * scale);
      bounds.Right = std::max(bounds.Right, x + segment.Advance() + ink[1] * scale);
    }
    GlyphPaintPlacement origin;
    origin.X = x;
    // Glyph placement runs y down: the baseline is mirrored and back.
    origin.Baseline = -rise;
    origin.HorizontalScale = f.HorizontalTextScaling / 100;
    if (const auto box = GetGlyphPaintBounds(segment, core::CancellationToken(), *command, options, fonts,
                                             origin, segment.Text())) {
      // The box comes as left, smallest y, right, largest y with y down, so both y values change
      // sign and places. With the raised baseline at 100, a glyph reaching 7 above it has y from
      // -107 to -100 and gives a bottom of 100 and a top of 107.
      Include(bounds, (*box)[0], -(*box)[3], (*box)[2], -(*box)[1]);
    }
  } catch (const core::NotSupportedError& error) {
    // The value passed already holds the baseline shift, so the font box must not add it again.
    IncludeFontBox(segment, bounds, options, rise, x, size);
    options.AddUnassessedLayoutWarning("inline-form-paint-bounds-unmeasured", "inline form", error.what());
  }
  // Decorations are added after the try block, so they widen the bounds even when the glyphs fell
  // back to the font's box.
  const double right = x + segment.Advance();
  if (f.Underline) {
    const double y = rise - kUnderlineDrop * size;
    Include(bounds, x, y - kDecorationHalfThickness, right, y + kDecorationHalfThickness);
  }
  if (f.Strike) {
    const double y = rise + kStrikeLift * size;
    Include(bounds, x, y - kDecorationHalfThickness, right, y + kDecorationHalfThickness);
  }
}

void CaptureInlineFormText(Page& page, const RichSeg& segment, double leadingAdvance,
                           std::optional<std::int32_t> structureIndex, PdfCreateOptions& options,
                           const core::OfficeColor& color, double baseline, double x,
                           GlyphPaintFontCache& fonts) {
  const RichSegFields& f = segment.Fields();
  const PdfInlineFormFieldPtr& field = f.ExtrasOrNone().FormField;
  if (!field) return;
  const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
  const double rise = RiseOf(segment);
  const double bottom =
      baseline + rise - GetDescenderForOptions(f.Font, &options, size, NamedFaceOf(segment));
  const double top = baseline + rise + GetAscenderForOptions(f.Font, &options, size, NamedFaceOf(segment));
  const double right = x + segment.Advance();
  // A piece without advance still counts when it carries a leading space with a positive width,
  // because the widget has to cover that space.
  if (right <= x && !(segment.LeadingSpace() && leadingAdvance > 0)) return;
  if (top <= bottom) return;
  FormFieldAnnotation* last = page.FormFields.empty() ? nullptr : &page.FormFields.back();
  // Only the last record can be continued. Widgets from PlaceInlineFormWidget have no
  // InlineAppearance, so captured text never merges into them, and a record of another field in
  // between makes the next piece start a new widget.
  const bool continues = last && last->InlineSource == field && last->InlineAppearance &&
                         std::abs(last->InlineAppearance->Baseline - baseline) <= kBaselineTolerance;
  // A new widget does not cover a gap in front of it unless the gap is the segment's own leading
  // space; a continued widget bridges it. With x at 100 and an advance of 3, the left edge is 97
  // when continuing and 100 for a new widget without a leading space.
  if (!continues && !segment.LeadingSpace()) leadingAdvance = 0;
  const double left = x - leadingAdvance;
  // The start box spans the font's ascent and descent over the full advance, so ink can only widen
  // it. The initialiser order is top, right, bottom, left.
  InlineFormBounds bounds{top, right, bottom, left};
  IncludeInlineFormPaintBounds(segment, bounds, options, baseline, x, fonts);
  InlineFormAppearance* appearance = nullptr;
  if (continues) {
    last->X1 = std::min(last->X1, bounds.Left);
    last->Y1 = std::min(last->Y1, bounds.Bottom);
    last->X2 = std::max(last->X2, bounds.Right);
    last->Y2 = std::max(last->Y2, bounds.Top);
    appearance = last->InlineAppearance.get();
    // The appearance repeats the record's rectangle, and the two have to stay equal whenever
    // either grows.
    appearance->X1 = last->X1;
    appearance->Y1 = last->Y1;
    appearance->X2 = last->X2;
    appearance->Y2 = last->Y2;
  } else {
    FormFieldAnnotation record =
        CreateInlineFormAnnotation(field, bounds.Top, bounds.Right, bounds.Bottom, bounds.Left);
    record.StructureParentElementIndex = structureIndex;
    record.InlineAppearance = std::make_shared<InlineFormAppearance>(
        InlineFormAppearance{record.X1, record.Y1, record.X2, record.Y2, baseline, {}});
    // The pointer stays valid after the record is moved into the page, because the shared pointer
    // owns the appearance on the heap and the move does not relocate it.
    appearance = record.InlineAppearance.get();
    page.FormFields.push_back(std::move(record));
  }
  // The fragment starts at the left edge including the kept leading advance, and its baseline is
  // the line's, without the segment's rise.
  appearance->Fragments.push_back({segment, leadingAdvance, left, baseline, color});
}

void PrepareInlineCheckBoxGlyphUsage(const PdfInlineFormField& field, PdfCreateOptions& options) {
  for (const std::shared_ptr<const PdfTextRun>* run :
       {&field.CheckedStateRun(), &field.UncheckedStateRun()}) {
    // The returned command is dropped on purpose: the call matters for the glyphs it records with
    // the fonts.
    for (const RichSeg& segment : CreatePositionedTextSegments(*run, options))
      PrepareInlineAppearanceCommand(segment, options);
  }
}

void PlaceInlineFormWidget(Page& page, const PdfInlineFormWidget& widget, PdfCreateOptions& options, double x,
                           double baseline, GlyphPaintFontCache& fonts) {
  PrepareInlineCheckBoxGlyphUsage(*widget.Field(), options);
  // A positive baseline offset lifts the box above the baseline, a negative one lets it hang
  // below.
  const double bottom = baseline + widget.BaselineOffset().ToPoints();
  InlineFormBounds bounds{bottom + widget.Height().ToPoints(), x + widget.Width().ToPoints(), bottom, x};
  double pen = x;
  for (const RichSeg& segment : CreatePositionedTextSegments(widget.SourceRun(), options)) {
    // The pen walks the source run as the line would, so each segment's ink is measured where it
    // is drawn.
    if (segment.LeadingSpace()) pen += segment.LeadingAdvance();
    IncludeInlineFormPaintBounds(segment, bounds, options, baseline, pen, fonts);
    pen += segment.Advance();
  }
  FormFieldAnnotation record =
      CreateInlineFormAnnotation(widget.Field(), bounds.Top, bounds.Right, bounds.Bottom, bounds.Left);
  record.PlacedAsInlineWidget = true;
  // Both offsets count from the widened rectangle, so they must be taken after the loop. With the
  // baseline at 100 and a box from 98 to 110, ink reaching down to 97 moves the bottom there and
  // makes the baseline offset 3.
  record.GlyphBaselineOffset = baseline - bounds.Bottom;
  record.GlyphXOffset = x - bounds.Left;
  page.FormFields.push_back(std::move(record));
}

}  // namespace marlune::pdf::PdfWriter
