#pragma once

#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/text/RichSeg.h"

namespace marlune::pdf::PdfWriter {

// One piece of a field's text as the line painted it: the segment with the
// leading advance it had there, its start and baseline in page space and
// the colour it was drawn with.
struct InlineFormTextFragment {
  RichSeg Segment;
  double LeadingAdvance = 0;
  double X = 0;
  double Baseline = 0;
  core::OfficeColor Color;
};

// What one widget of an inline field redraws: its rectangle in page space,
// the baseline of its line and the captured pieces in line order.
struct InlineFormAppearance {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Baseline = 0;
  std::vector<InlineFormTextFragment> Fragments;
};

}  // namespace marlune::pdf::PdfWriter
