#pragma once

#include <string>

#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/forms/FormFieldBlocks.h"

namespace marlune::pdf {

// Form-field blocks in the flow: fixed boxes placed at the cursor (moved
// whole to the next frame when they do not fit), aligned in the frame and
// recorded on the page for the writer; nothing is painted here. A check box
// is square. The accessors take a text field, check box or choice field
// block.

inline bool IsFormFieldBlock(const IPdfBlock& block) noexcept {
  return block.Kind() == PdfBlockKind::TextField || block.Kind() == PdfBlockKind::CheckBox ||
         block.Kind() == PdfBlockKind::ChoiceField;
}

// "Text field", "Check box" or "Choice field".
std::string GetFormFieldBlockName(const IPdfBlock& block);
double GetFormFieldWidth(const IPdfBlock& block);
double GetFormFieldHeight(const IPdfBlock& block);
double GetFormFieldSpacingBefore(const IPdfBlock& block);
double GetFormFieldSpacingAfter(const IPdfBlock& block);
PdfAlign GetFormFieldAlign(const IPdfBlock& block);

// The spacing before (none at a frame top), the height and the spacing after.
double MeasureFormFieldBlockHeight(const LayoutContext& context, const IPdfBlock& block);

// Places the block and records its field; the frame is the content width
// and left margin the dispatch passes.
void RenderFormFieldBlock(LayoutContext& context, const IPdfBlock& block, FixedFlowFrame frame);

// Records the field of the block for a box whose top-left corner is (x, top).
void AddFormFieldAnnotation(LayoutContext& context, const IPdfBlock& block, double top, double x);

}  // namespace marlune::pdf
