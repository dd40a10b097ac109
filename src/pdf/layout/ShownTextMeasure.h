#pragma once

#include <memory>
#include <optional>

#include "core/fonts/PdfTextShowCommand.h"
#include "pdf/layout/RichTextMeasure.h"

namespace marlune::pdf {

// A text's advance together with the command that paints it.
struct ShownTextMeasure {
  double Width = 0;
  std::shared_ptr<const core::fonts::PdfTextShowCommand> Glyphs;
};

// The advance MeasureRichText gives a plain text (no scaling, spacing, size
// scale, preserved glyphs or set direction, one line), taken from the
// command its embedded program already made for painting the same text in
// the same face and features; none when the program keeps no such command.
// Nothing is shaped, checked or recorded, so a word painted before costs one
// look-up for both its advance and its glyphs.
std::optional<ShownTextMeasure> FindShownRichText(const RichTextMeasureRequest& request);

}  // namespace marlune::pdf
