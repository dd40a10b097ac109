#pragma once

#include <optional>
#include <string_view>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/text/OfficeTextDirection.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The advance of a text in one face at a size, in points, as the writer will
// set it: the named face's program, else the program bound to the standard
// slot, else the standard metrics with their pair kerning (with options and
// "kern" not 0). Zero-width spaces add nothing; a text with line breaks
// measures its widest line. No scaling, character spacing or size scale.
// With a report attached, a text a program measures anew is first analysed
// for what writing it will simplify or miss.
double EstimateSimpleTextWidthForOptions(std::u16string_view text, PdfStandardFont font,
                                         const core::fonts::PdfNamedFontFace* namedFace, double size,
                                         PdfCreateOptions* options,
                                         const PdfTextRun::FeatureSettingsPtr& features);

// One piece of styled text to measure.
struct RichTextMeasureRequest {
  std::u16string_view Text;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  const core::fonts::PdfNamedFontFace* NamedFace = nullptr;
  double Size = 0;  // nominal, before superscript or subscript
  PdfTextBaseline Baseline = PdfTextBaseline::Normal;
  PdfCreateOptions* Options = nullptr;
  PdfTextRun::FeatureSettingsPtr Features;
  double HorizontalScaling = 100;
  double CharacterSpacing = 0;
  core::text::OfficeTextDirection Direction = core::text::OfficeTextDirection::Auto;
  double SizeScale = 1;
  bool PreserveGlyphs = false;
  // A text too long to measure at once is measured piece by piece; once the
  // pieces measured pass this width the rest is left unmeasured and the
  // width so far returned: enough for a caller that only asks whether a
  // text outgrows it.
  std::optional<double> EnoughWidth;
};

// The advance of the text in its style. Plain text takes the simple
// estimate; scaled, spaced or preserved text measures the codes the text
// encoder gives, so measured and painted widths agree. A non-finite result is
// an InvalidOperationError.
double MeasureRichText(const RichTextMeasureRequest& request);

}  // namespace marlune::pdf
