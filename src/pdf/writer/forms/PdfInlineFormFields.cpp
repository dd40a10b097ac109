#include "pdf/writer/forms/PdfInlineFormFields.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/FontMetricsForOptions.h"
#include "pdf/layout/ParagraphPainting.h"
#include "pdf/layout/forms/InlineFormAppearance.h"
#include "pdf/writer/PdfWriteFonts.h"
#include "pdf/writer/PdfWriterObjects.h"
#include "pdf/writer/forms/PdfFormAppearanceLines.h"
#include "pdf/writer/forms/PdfFormFieldWriting.h"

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
    paint.FirstBaseline = fragment.Baseline - appearance.Y1;
    paint.FontSize = fontSize;
    paint.DefaultLineHeight = std::max(height, fontSize);
    paint.X = fragment.X - appearance.X1;
    paint.Width = std::max(kMinimumFrameWidth, segment.Advance() + fragment.LeadingAdvance);
    WriteRichParagraph(paint);
  }
  return content;
}

bool IsSharedInlineFormField(const FormFieldAnnotation& record) noexcept {
  return record.InlineSource && (record.Kind == FormFieldKind::Text || record.Kind == FormFieldKind::Choice);
}

bool IsInlineFormContinuation(const FormFieldAnnotation& first, const FormFieldAnnotation& later) noexcept {
  return IsSharedInlineFormField(first) && first.Kind == later.Kind &&
         first.InlineSource == later.InlineSource;
}

InlineFormSerializationPlan* GetInlineFormSerializationPlan(const FormFieldAnnotation& record,
                                                            InlineFormPlans& plans,
                                                            std::vector<std::int32_t>& acroFormFields,
                                                            IPdfObjectStore& objects) {
  if (!IsSharedInlineFormField(record)) return nullptr;
  const PdfCanvasFormFieldItem& source = *record.InlineSource->Field();
  if (!SameKind(source.Kind(), record.Kind) || source.Name() != record.Name)
    throw core::InvalidOperationError("Inline widget kind and name must match its source field descriptor.");
  if (const auto found = plans.Index.find(record.InlineSource); found != plans.Index.end())
    return &plans.Plans[found->second];
  InlineFormSerializationPlan plan;
  plan.FirstWidget = &record;
  plan.ParentFieldId = ReserveObject(objects);
  acroFormFields.push_back(plan.ParentFieldId);
  plans.Index.emplace(record.InlineSource, plans.Plans.size());
  plans.Plans.push_back(std::move(plan));
  return &plans.Plans.back();
}

std::string BuildInlineFormParentDictionary(const InlineFormSerializationPlan& plan) {
  const FormFieldAnnotation& first = *plan.FirstWidget;
  const PdfCanvasFormFieldItem& source = *first.InlineSource->Field();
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
