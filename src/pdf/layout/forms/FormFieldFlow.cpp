#include "pdf/layout/forms/FormFieldFlow.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {

namespace {

using PdfWriter::FormFieldAnnotation;
using PdfWriter::FormFieldKind;

// Calls read with the block as the form-field class it is.
template <typename Read>
auto ReadFormField(const IPdfBlock& block, Read read) {
  switch (block.Kind()) {
    case PdfBlockKind::TextField:
      return read(static_cast<const TextFieldBlock&>(block));
    case PdfBlockKind::ChoiceField:
      return read(static_cast<const ChoiceFieldBlock&>(block));
    case PdfBlockKind::CheckBox:
      break;
    default:
      throw core::InvalidOperationError(std::string(BlockClassName(block.Kind())) +
                                        " is not a form field block.");
  }
  return read(static_cast<const CheckBoxBlock&>(block));
}

double Width(const TextFieldBlock& b) {
  return b.Width();
}
double Width(const ChoiceFieldBlock& b) {
  return b.Width();
}
double Width(const CheckBoxBlock& b) {
  return b.Size();
}
double Height(const TextFieldBlock& b) {
  return b.Height();
}
double Height(const ChoiceFieldBlock& b) {
  return b.Height();
}
double Height(const CheckBoxBlock& b) {
  return b.Size();
}

FormFieldAnnotation CreateAnnotation(const TextFieldBlock& block) {
  FormFieldAnnotation field;
  field.Kind = FormFieldKind::Text;
  field.Name = block.Name();
  field.Value = block.Value();
  field.FontSize = block.FontSize();
  field.Style = block.Style();
  return field;
}

FormFieldAnnotation CreateAnnotation(const CheckBoxBlock& block) {
  FormFieldAnnotation field;
  field.Kind = FormFieldKind::CheckBox;
  field.Name = block.Name();
  field.IsChecked = block.Checked();
  field.CheckedValueName = block.CheckedValueName();
  field.Value = block.Checked() ? block.CheckedValueName() : u"Off";
  field.Style = block.Style();
  return field;
}

FormFieldAnnotation CreateAnnotation(const ChoiceFieldBlock& block) {
  FormFieldAnnotation field;
  field.Kind = FormFieldKind::Choice;
  field.Name = block.Name();
  field.Value = block.Value();
  field.Values = block.SelectedValues();
  field.FontSize = block.FontSize();
  field.Options = block.Options();
  field.IsComboBox = block.IsComboBox();
  field.AllowsMultipleSelection = block.AllowMultipleSelection();
  field.Style = block.Style();
  return field;
}

void RecordFormField(LayoutContext& context, const IPdfBlock& block, double top, double x, double width) {
  FormFieldAnnotation field = ReadFormField(block, [](const auto& b) { return CreateAnnotation(b); });
  field.X1 = x;
  field.Y1 = top - GetFormFieldHeight(block);
  field.X2 = x + width;
  field.Y2 = top;
  RecordFlowPlacement(context, top);
  CaptureFormNavigationTarget(context, field);
  context.currentPage->FormFields.push_back(std::move(field));
}

}  // namespace

std::string GetFormFieldBlockName(const IPdfBlock& block) {
  if (block.Kind() == PdfBlockKind::TextField) return "Text field";
  if (block.Kind() == PdfBlockKind::CheckBox) return "Check box";
  return "Choice field";
}

double GetFormFieldWidth(const IPdfBlock& block) {
  return ReadFormField(block, [](const auto& b) { return Width(b); });
}

double GetFormFieldHeight(const IPdfBlock& block) {
  return ReadFormField(block, [](const auto& b) { return Height(b); });
}

double GetFormFieldSpacingBefore(const IPdfBlock& block) {
  return ReadFormField(block, [](const auto& b) { return b.SpacingBefore(); });
}

double GetFormFieldSpacingAfter(const IPdfBlock& block) {
  return ReadFormField(block, [](const auto& b) { return b.SpacingAfter(); });
}

PdfAlign GetFormFieldAlign(const IPdfBlock& block) {
  return ReadFormField(block, [](const auto& b) { return b.Align(); });
}

double MeasureFormFieldBlockHeight(const LayoutContext& context, const IPdfBlock& block) {
  return ResolveTopLevelSpacingBefore(context, GetFormFieldSpacingBefore(block)) + GetFormFieldHeight(block) +
         GetFormFieldSpacingAfter(block);
}

void RenderFormFieldBlock(LayoutContext& context, const IPdfBlock& block, FixedFlowFrame frame) {
  const double left = context.currentOptions->MarginLeft().ToPoints();
  // A text or choice field wider than its column is narrowed to it (a
  // 150-point date field in a column of 126 points would end the conversion).
  const double width =
      block.Kind() == PdfBlockKind::CheckBox
          ? GetFormFieldWidth(block)
          : std::min(GetFormFieldWidth(block), GetMinimumFixedFlowWidth(context, frame.Width));
  const double height = GetFormFieldHeight(block);
  const double after = GetFormFieldSpacingAfter(block);
  const double before = PlaceFixedFlowBlock(context, GetFormFieldBlockName(block), width, height,
                                            GetFormFieldSpacingBefore(block), after, frame);
  if (before > 0) context.y -= before;
  const double x = GetAlignedObjectX(GetFormFieldAlign(block), width, frame.Width,
                                     frame.Left + (context.currentOptions->MarginLeft().ToPoints() - left));
  RecordFormField(context, block, context.y, x, width);
  context.SetPageDirty(true);
  context.y -= height + after;
}

void AddFormFieldAnnotation(LayoutContext& context, const IPdfBlock& block, double top, double x) {
  RecordFormField(context, block, top, x, GetFormFieldWidth(block));
}

}  // namespace marlune::pdf
