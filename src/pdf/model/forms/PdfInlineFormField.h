#pragma once

#include <memory>

#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

class PdfTextRun;

// A form field that sits in a line of text: the runs that carry it
// (PdfTextRun::FormField) show its text, and the writer turns what they
// paint into the field's widgets. A check box may carry the runs whose
// glyphs draw its two states.
class PdfInlineFormField {
 public:
  // The field is re-created from the one given. State runs need a check
  // box, carry no background and are kept as snapshots without form field.
  PdfInlineFormField(const std::shared_ptr<const PdfCanvasFormFieldItem>& field,
                     const std::shared_ptr<const PdfTextRun>& checkedStateRun,
                     const std::shared_ptr<const PdfTextRun>& uncheckedStateRun);

  const PdfCanvasFormFieldItemPtr& Field() const noexcept { return field_; }
  const std::shared_ptr<const PdfTextRun>& CheckedStateRun() const noexcept { return checkedStateRun_; }
  const std::shared_ptr<const PdfTextRun>& UncheckedStateRun() const noexcept { return uncheckedStateRun_; }

 private:
  PdfCanvasFormFieldItemPtr field_;
  std::shared_ptr<const PdfTextRun> checkedStateRun_;
  std::shared_ptr<const PdfTextRun> uncheckedStateRun_;
};

using PdfInlineFormFieldPtr = std::shared_ptr<const PdfInlineFormField>;

// A box on the line for a field drawn as a glyph (a check box); its source
// run, when given, sizes the box by its line metrics. Lengths in points.
class PdfInlineFormWidget final : public PdfInlineElement {
 public:
  PdfInlineFormWidget(const PdfInlineFormFieldPtr& field, double width, double height, double baselineOffset,
                      const std::shared_ptr<const PdfTextRun>& sourceRun);

  const PdfInlineFormFieldPtr& Field() const noexcept { return field_; }
  const std::shared_ptr<const PdfTextRun>& SourceRun() const noexcept { return sourceRun_; }

 private:
  PdfInlineFormFieldPtr field_;
  std::shared_ptr<const PdfTextRun> sourceRun_;
};

}  // namespace marlune::pdf
