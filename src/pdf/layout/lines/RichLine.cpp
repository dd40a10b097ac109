#include "pdf/layout/lines/RichLine.h"

namespace marlune::pdf {

RichLine RichLine::CopyPlacement() const {
  RichLine copy;
  copy.BaselineOffset = BaselineOffset;
  copy.InkBottom = InkBottom;
  copy.BarTabOffset = BarTabOffset;
  copy.BarTabHeight = BarTabHeight;
  copy.SpaceBefore = SpaceBefore;
  copy.SpaceAfter = SpaceAfter;
  copy.BarTabs = BarTabs;
  copy.SeparatorPositions = SeparatorPositions;
  copy.IsComposedRow = IsComposedRow;
  copy.IsFirstParagraphLine = IsFirstParagraphLine;
  copy.IsLastParagraphLine = IsLastParagraphLine;
  copy.FitHeight = FitHeight;
  return copy;
}

}  // namespace marlune::pdf
