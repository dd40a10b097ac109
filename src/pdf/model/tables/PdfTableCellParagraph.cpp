/*
 * Builds cell paragraphs from a set of fields and turns them into ordinary paragraph blocks. The
 * constructor takes over the fields and checks them once; since no method changes them afterwards,
 * WithRuns and ToBlock start from checked values. WithRuns makes a variant by copying the fields
 * and going through the constructor again, while ToBlock spreads the settings over a new paragraph
 * style.
 */
#include "pdf/model/tables/PdfTableCellParagraph.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

namespace {

using core::ArgumentOutOfRangeError;

void CheckSpacing(core::OfficeLength value, const char* parameter) {
  if (value.Emu() < 0) {
    throw ArgumentOutOfRangeError(parameter,
                                  "Table cell paragraph spacing must be a non-negative finite value.");
  }
}

// An unset value passes, but a set zero is refused, unlike a spacing, where zero is valid.
void CheckOptionalPositive(const std::optional<core::OfficeLength>& value, const char* parameter,
                           const char* message) {
  if (value && value->Emu() <= 0) throw ArgumentOutOfRangeError(parameter, message);
}

}  // namespace

PdfTableCellParagraph::PdfTableCellParagraph(Fields fields) : fields_(std::move(fields)) {
  CheckSpacing(fields_.SpacingBefore, "spacingBefore");
  CheckSpacing(fields_.SpacingAfter, "spacingAfter");
  // Line height is a plain double, not a whole-EMU length, so NaN and infinity have to be ruled
  // out here; comparing with zero alone would let infinity through.
  if (fields_.LineHeight && !(std::isfinite(*fields_.LineHeight) && *fields_.LineHeight > 0)) {
    throw ArgumentOutOfRangeError("lineHeight",
                                  "Table cell paragraph line height must be a positive finite value.");
  }
  CheckOptionalPositive(fields_.DefaultTabStopWidth, "defaultTabStopWidth",
                        "Table cell paragraph default tab stop width must be a positive finite value.");
  CheckOptionalPositive(fields_.FontSize, "fontSize",
                        "Table cell paragraph font size must be a positive finite value.");
  // A cast can put a number outside the named members into an enum, so the number itself is
  // checked. A mode of 2 is refused, while the generation below runs from 1 to 2 and refuses 0.
  const auto mode = static_cast<std::int32_t>(fields_.JustificationMode);
  if (mode < 0 || mode > 1)
    throw ArgumentOutOfRangeError("justificationMode", PdfArgument::kOutOfRangeMessage);
  const auto generation = static_cast<std::int32_t>(fields_.LayoutGeneration);
  if (generation < 1 || generation > 2)
    throw ArgumentOutOfRangeError("layoutGeneration", PdfArgument::kOutOfRangeMessage);
  for (const PdfTextRunPtr& run : fields_.Runs) {
    if (!run) throw core::ArgumentError("Table cell paragraph runs cannot contain null entries.", "runs");
  }
}

// Works on a copy of the fields, so this paragraph keeps its own runs. The constructor checks the
// new runs too, and a null entry among them throws.
std::shared_ptr<PdfTableCellParagraph> PdfTableCellParagraph::WithRuns(PdfRunList runs) const {
  Fields fields = fields_;
  fields.Runs = std::move(runs);
  return std::make_shared<PdfTableCellParagraph>(std::move(fields));
}

std::shared_ptr<RichParagraphBlock> PdfTableCellParagraph::ToBlock() const {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetFontSize(fields_.FontSize);
  style->SetLineSpacing(fields_.LineSpacing);
  style->SetLineHeight(fields_.LineHeight);
  style->SetSpacingBefore(fields_.SpacingBefore);
  style->SetSpacingAfter(fields_.SpacingAfter);
  style->SetLeftIndent(fields_.LeftIndent);
  style->SetRightIndent(fields_.RightIndent);
  style->SetFirstLineIndent(fields_.FirstLineIndent);
  style->SetDefaultTabStopWidth(fields_.DefaultTabStopWidth);
  style->SetWidowControl(fields_.WidowControl.value_or(false));
  style->SetKeepTogether(fields_.KeepTogether);
  style->SetKeepWithNext(fields_.KeepWithNext);
  style->SetJustificationMode(fields_.JustificationMode);
  style->SetJustifyLinesEndingInLineBreak(fields_.JustifyLinesEndingInLineBreak);
  style->SetJustifyLastLine(fields_.JustifyLastLine);
  style->SetUseWordJustificationSpacing(fields_.UseWordJustificationSpacing);
  style->SetLayoutGeneration(fields_.LayoutGeneration);
  // The style is made anew for each call, so adding cloned stops to it leaves the paragraph's own
  // list as it was.
  for (const PdfTabStop& stop : fields_.TabStops) style->TabStops().push_back(stop.Clone());
  return std::make_shared<RichParagraphBlock>(&fields_.Runs, fields_.Align, std::nullopt, style);
}

}  // namespace marlune::pdf
