/*
 * Handles form fields that stand within running text: it paints their captured text as appearance
 * content and gathers the widgets of one text or choice field under a shared parent. Fragments are
 * shifted to the appearance's own origin and drawn by the paragraph painter. A plan is made at a
 * field's first widget and reserves the parent's object number; the field's widgets then collect
 * in it. WriteInlineFormParents must run after the widgets of all pages, because it fills the
 * reserved objects from the collected plans.
 */
#include "pdf/writer/forms/PdfInlineFormFields.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/forms/InlineFormAppearance.h"
#include "pdf/layout/forms/InlineFormCapture.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/forms/PdfFormAppearanceLines.h"
#include "pdf/writer/forms/PdfFormFieldWriting.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr double kMinimumFrameWidth = 0.001;

bool SameKind(PdfCanvasFormFieldKind source, FormFieldKind record) {
  return (source == PdfCanvasFormFieldKind::Text && record == FormFieldKind::Text) ||
         (source == PdfCanvasFormFieldKind::Choice && record == FormFieldKind::Choice);
}

void RegisterFragmentFont(const RichSeg& segment, const PdfCreateOptions& options,
                          AppearanceFontResources& resources, const AppearanceFontCallbacks& fonts) {
  const RichSegFields& f = segment.Fields();
  // A named font wins over the standard face. The name registered must be the one the content
  // selects the font by, or a viewer finds no font for the text.
  if (f.NamedFont) {
    RegisterAppearanceFontResource(resources, f.NamedFont->ResourceName(), fonts.Named(*f.NamedFont));
    return;
  }
  RegisterAppearanceFontResource(resources,
                                 GetStandardFontResourceName(f.Font, ChooseNormal(options.DefaultFont())),
                                 fonts.Standard(f.Font));
}

}  // namespace

std::string BuildInlineFormAppearanceContent(const FormFieldAnnotation& record,
                                             const PdfCreateOptionsPtr& options,
                                             AppearanceFontResources& resources,
                                             const AppearanceFontCallbacks& fonts) {
  const InlineFormAppearance& appearance = *record.InlineAppearance;
  const double height = appearance.Y2 - appearance.Y1;
  std::string content;
  for (const InlineFormTextFragment& fragment : appearance.Fragments) {
    const RichSeg& segment = fragment.Segment;
    RegisterFragmentFont(segment, *options, resources, fonts);
    const auto block =
        RichParagraphBlock::ForSnapshot(std::make_shared<PdfRunList>(), PdfAlign::Left, fragment.Color);
    const double fontSize = segment.Fields().FontSize;
    // The painter sets a line's baseline by the default face's ascender
    // below its top: the line is raised by as much, so the baseline is the
    // fragment's.
    std::vector<RichLine> lines(1);
    lines.front().Segments.push_back(segment);
    lines.front().BaselineOffset =
        GetAscenderForOptions(ChooseNormal(options->DefaultFont()), options.get(), fontSize);
    RichParagraphPaintRequest paint;
    paint.Content = &content;
    paint.Block = block.get();
    paint.Lines = &lines;
    paint.Options = options.get();
    // Positions become relative to the appearance's corner, here and for X below: a fragment at X
    // 112 in an appearance whose X1 is 100 is painted at 12.
    paint.FirstBaseline = fragment.Baseline - appearance.Y1;
    paint.FontSize = fontSize;
    paint.DefaultLineHeight = std::max(height, fontSize);
    paint.X = fragment.X - appearance.X1;
    // The floor keeps the frame from being empty when a segment has no advance.
    paint.Width = std::max(kMinimumFrameWidth, segment.Advance() + fragment.LeadingAdvance);
    WriteRichParagraph(paint);
  }
  return content;
}

bool TryBuildInlineCheckBoxAppearance(const FormFieldAnnotation& record, bool checked, double width,
                                      double height, const PdfCreateOptionsPtr& options,
                                      AppearanceFontResources& resources,
                                      const AppearanceFontCallbacks& fonts, std::string& content) {
  content.clear();
  resources.clear();
  // Both outputs are already empty at this point, so a refusal leaves nothing behind and the
  // caller can draw its plain box.
  if (!record.PlacedAsInlineWidget || !record.InlineSource) return false;
  const auto& run =
      checked ? record.InlineSource->CheckedStateRun() : record.InlineSource->UncheckedStateRun();
  if (!run) return false;
  FormFieldAnnotation glyph;
  glyph.InlineAppearance = std::make_shared<InlineFormAppearance>();
  InlineFormAppearance& appearance = *glyph.InlineAppearance;
  appearance.X2 = width;
  appearance.Y2 = height;
  appearance.Baseline = record.GlyphBaselineOffset;
  double x = record.GlyphXOffset;
  for (RichSeg& segment : CreatePositionedTextSegments(run, *options)) {
    // The advance is read before the segment is moved into its fragment. Leading space counts only
    // where the segment says it has one.
    const double advance = segment.Advance() + (segment.LeadingSpace() ? segment.LeadingAdvance() : 0);
    appearance.Fragments.push_back({std::move(segment), 0, x, appearance.Baseline, record.Style->MarkColor});
    x += advance;
  }
  content = BuildInlineFormAppearanceContent(glyph, options, resources, fonts);
  if (checked != record.IsChecked) {
    // This glyph never stood in the line: it is made to fit the widget.
    if (const auto box = MeasurePositionedTextBox(run, *options))
      content =
          FitInlineCheckBoxAppearance(std::move(content), appearance, *options, *box, record.GlyphXOffset);
  }
  return true;
}

std::string FitInlineCheckBoxAppearance(std::string content, const InlineFormAppearance& appearance,
                                        PdfCreateOptions& options, const PositionedTextBoxMeasurement& box,
                                        double x) {
  const double width = appearance.X2 - appearance.X1;
  const double height = appearance.Y2 - appearance.Y1;
  const double b = appearance.Baseline;
  InlineFormBounds bounds{b + box.Ascent, x + box.Width, b - box.Descent, x};
  GlyphPaintFontCache cache;
  for (const InlineFormTextFragment& fragment : appearance.Fragments)
    IncludeInlineFormPaintBounds(fragment.Segment, bounds, options, fragment.Baseline, fragment.X, cache);
  // This only ever shrinks. Bounds from 0 to 12.5 in a width of 10 give 10 / 12.5 = 0.8.
  const double d = bounds.Right > bounds.Left ? std::min(1.0, width / (bounds.Right - bounds.Left)) : 1.0;
  // The shift starts as the one that holds x in place, is cut back so the right edge stays within
  // the width, and is last raised so the left edge does not fall below 0.
  const double tx = std::max(std::min((1 - d) * x, width - d * bounds.Right), -d * bounds.Left);
  double v = 1;
  // The height shrinks about the baseline. With height 10, b 2, Top 12 and Bottom 0, v is (10 - 2)
  // / (12 - 2) = 0.8 and ty is 0.4, so the baseline stays at 0.8 * 2 + 0.4 = 2 and the top lands
  // on 10.
  if (bounds.Top > b) v = std::min(v, (height - b) / (bounds.Top - b));
  if (bounds.Bottom < b) v = std::min(v, b / (b - bounds.Bottom));
  double ty = (1 - v) * b;
  // A baseline on or beyond the box's edge leaves no room on one side, so it cannot be held. The
  // whole height is then fitted and shifted into the box instead.
  if (v <= 0) {
    v = bounds.Top > bounds.Bottom ? std::min(1.0, height / (bounds.Top - bounds.Bottom)) : 1.0;
    ty = std::max(std::min(b * (1 - v), height - v * bounds.Top), -bounds.Bottom * v);
  }
  // A glyph that already fits needs no wrapper; otherwise the saved and restored state confines
  // the matrix to the glyph.
  if (d == 1 && v == 1 && tx == 0 && ty == 0) return content;
  std::string fitted;
  ContentStreamBuilder(fitted).SaveState().TransformMatrix(d, 0, 0, v, tx, ty);
  fitted.append(content);
  ContentStreamBuilder(fitted).RestoreState();
  return fitted;
}

bool IsSharedInlineFormField(const FormFieldAnnotation& record) noexcept {
  // A check box is never shared, even with a source, so each one stays a field of its own and
  // needs its own name.
  return record.InlineSource && (record.Kind == FormFieldKind::Text || record.Kind == FormFieldKind::Choice);
}

bool IsInlineFormContinuation(const FormFieldAnnotation& first, const FormFieldAnnotation& later) noexcept {
  // Testing the first is enough: the same kind and source make the later one shared too.
  return IsSharedInlineFormField(first) && first.Kind == later.Kind &&
         first.InlineSource == later.InlineSource;
}

InlineFormSerializationPlan* GetInlineFormSerializationPlan(const FormFieldAnnotation& record,
                                                            InlineFormPlans& plans,
                                                            std::vector<std::int32_t>& acroFormFields,
                                                            IPdfObjectStore& objects) {
  if (!IsSharedInlineFormField(record)) return nullptr;
  const PdfCanvasFormFieldItem& source = *record.InlineSource->Field();
  // This runs before the lookup, so every shared widget is checked against its source and not just
  // the one that makes the plan.
  if (!SameKind(source.Kind(), record.Kind) || source.Name() != record.Name)
    throw core::InvalidOperationError("Inline widget kind and name must match its source field descriptor.");
  if (const auto found = plans.Index.find(record.InlineSource); found != plans.Index.end())
    return &plans.Plans[found->second];
  InlineFormSerializationPlan plan;
  // The plan keeps the record's address, so the page's fields must stay in place until the parents
  // are written.
  plan.FirstWidget = &record;
  plan.ParentFieldId = ReserveObject(objects);
  acroFormFields.push_back(plan.ParentFieldId);
  // The size is taken before the plan is added, so it is the new plan's position. Positions stay
  // right when the vector grows, as pointers would not.
  plans.Index.emplace(record.InlineSource, plans.Plans.size());
  plans.Plans.push_back(std::move(plan));
  return &plans.Plans.back();
}

std::string BuildInlineFormParentDictionary(const InlineFormSerializationPlan& plan) {
  const FormFieldAnnotation& first = *plan.FirstWidget;
  const PdfCanvasFormFieldItem& source = *first.InlineSource->Field();
  // The first widget's scale applies to the whole field, even if later widgets have another.
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(source.Style(), first.AppearanceScale);
  const double fontSize = source.FontSize() * first.AppearanceScale;
  if (source.Kind() == PdfCanvasFormFieldKind::Text) {
    return PdfAnnotationDictionaryBuilder::BuildTextFieldDictionary(
        source.Name(), source.Value(), style.get(), plan.WidgetObjectIds, fontSize);
  }
  if (source.DisplayOptions().empty()) {
    return PdfAnnotationDictionaryBuilder::BuildChoiceFieldDictionary(
        source.Name(), source.Options(), plan.Selection, style.get(), plan.WidgetObjectIds, fontSize);
  }
  return PdfAnnotationDictionaryBuilder::BuildSharedChoiceFieldDictionary(
      source.Name(), plan.OptionPairs, plan.Selection, style.get(), plan.WidgetObjectIds, fontSize);
}

void WriteInlineFormParents(IPdfObjectStore& objects, const InlineFormPlans& plans) {
  for (const InlineFormSerializationPlan& plan : plans.Plans)
    ReplaceObject(objects, plan.ParentFieldId, BuildInlineFormParentDictionary(plan));
}

}  // namespace marlune::pdf::PdfWriter
