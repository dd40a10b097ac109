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

// The program a plain text of the request's face is measured in; null when
// it has none, or for a named face without one, which is measured and painted
// in different programs and is left to them.
PdfCreateOptions::TrueTypeProgramPtr ShownTextProgram(const RichTextMeasureRequest& request);

// The advance MeasureRichText gives a plain text (no scaling, spacing, size
// scale, preserved glyphs or set direction, one line), taken from the
// command the face's program (ShownTextProgram, may be null) already made
// for painting the same text in the same features; none when the program
// keeps no such command. Nothing is shaped, checked or recorded, so a word
// painted before costs one look-up for both its advance and its glyphs.
std::optional<ShownTextMeasure> FindShownRichText(const RichTextMeasureRequest& request,
                                                  const core::fonts::PdfTrueTypeFontProgram* program);

}  // namespace marlune::pdf
