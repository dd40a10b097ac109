#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"

#include <algorithm>

#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/model/TableBlock.h"

namespace marlune::pdf {

bool KeepsClearOfFloatingTables(const LayoutContext& context, const IPdfBlock& block) {
  switch (block.Kind()) {
    case PdfBlockKind::Heading:
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
    case PdfBlockKind::Image:
    case PdfBlockKind::HorizontalRule:
    case PdfBlockKind::CheckBox:
    case PdfBlockKind::TextField:
    case PdfBlockKind::ChoiceField:
    case PdfBlockKind::Shape:
    case PdfBlockKind::Drawing:
    case PdfBlockKind::Row:
    case PdfBlockKind::Container:
      return true;
    case PdfBlockKind::Table:
      // A floating table finds its own place.
      return !ResolveEffectiveTableStyle(context, static_cast<const TableBlock&>(block))->Position;
    default:
      return false;
  }
}

void AvoidFloatingTablesBefore(LayoutContext& context, const IPdfBlock& block) {
  if (!HasFloatingTables(context) || !KeepsClearOfFloatingTables(context, block)) return;
  const PdfCreateOptions& options = *context.currentOptions;
  const double fontSize = options.DefaultFontSize().ToPoints();
  const double left = options.MarginLeft().ToPoints();
  double height = 0;
  if (block.Kind() == PdfBlockKind::Container) {
    const MeasuredHeight whole =
        MeasureWholeBlockHeight(context, block, fontSize, context.contentWidth, left);
    height = whole.Measurable ? whole.Height : context.frameTop - options.MarginBottom().ToPoints();
  } else {
    height = MeasureKeepWithNextBlockHeight(context, block, fontSize, context.contentWidth, left);
  }
  AvoidFloatingBlock(context, std::max(1.0, height));
}

}  // namespace marlune::pdf
