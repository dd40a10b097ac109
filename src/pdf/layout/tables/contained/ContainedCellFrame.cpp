/*
 * Narrows the layout context to a cell's box for the lifetime of a scope object, by swapping in a
 * copy of the options with other side margins and putting the outer ones back on destruction.
 */
#include "pdf/layout/tables/contained/ContainedCellFrame.h"

#include <utility>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

ContainedCellFrameScope::ContainedCellFrameScope(LayoutContext& context, double left, double width)
    : context_(context), outer_(context.currentOptions), outerWidth_(context.contentWidth) {
  const PdfCreateOptions& outer = *outer_;
  const auto leftMargin = core::OfficeLength::FromPoints(left);
  const auto frameWidth = core::OfficeLength::FromPoints(width);
  // The right margin is what the page leaves over, counted in whole EMU so that the three parts
  // add up exactly: on a page of 600 pt, left 72 and width 100 leave 428.
  const auto rightMargin = core::OfficeLength(outer.PageWidth().Emu() - leftMargin.Emu() - frameWidth.Emu());
  PdfCreateOptionsPtr frame = outer.CreateLayoutFrame();
  frame->SetMargins(PdfPageMargins(leftMargin, outer.MarginTop(), rightMargin, outer.MarginBottom()));
  context.currentOptions = std::move(frame);
  context.contentWidth = frameWidth.ToPoints();
}

ContainedCellFrameScope::~ContainedCellFrameScope() {
  // The merge has to come first: the next line drops the frame's options, and with them their font
  // usage, and empties outer_.
  outer_->MergeFontProgramUsageFrom(*context_.currentOptions);
  context_.currentOptions = std::move(outer_);
  context_.contentWidth = outerWidth_;
}

}  // namespace marlune::pdf
