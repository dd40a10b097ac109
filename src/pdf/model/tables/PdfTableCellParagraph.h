#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

class RichParagraphBlock;

// What a cell paragraph is made of; the constructor checks it.
struct PdfTableCellParagraphFields {
  PdfRunList Runs;
  core::OfficeLength SpacingBefore, SpacingAfter;
  core::OfficeLength LeftIndent, RightIndent, FirstLineIndent;
  // A multiple of the font size.
  std::optional<double> LineHeight;
  std::optional<core::OfficeLength> DefaultTabStopWidth;
  std::optional<core::OfficeLength> FontSize;
  PdfJustificationMode JustificationMode = PdfJustificationMode::InterWord;
  std::vector<PdfTabStop> TabStops;
  std::shared_ptr<const PdfLineSpacing> LineSpacing;
  PdfAlign Align = PdfAlign::Left;
  std::optional<bool> WidowControl;
  bool KeepTogether = false;
  bool KeepWithNext = false;
  bool JustifyLinesEndingInLineBreak = false;
  bool JustifyLastLine = false;
  bool UseWordJustificationSpacing = false;
  PdfLayoutGeneration LayoutGeneration = PdfLayoutGeneration::Modern;
  // Every line is fitted exactly to the cell width (Word's fit text).
  bool FitText = false;
  // A row fragment may end after this paragraph's first line. The Word
  // converter always sets it; the row boundary rule does not read it.
  bool AllowLoneFirstLine = false;
};

// One paragraph of a table cell. Immutable.
class PdfTableCellParagraph {
 public:
  using Fields = PdfTableCellParagraphFields;

  // Checks, in order: the spacings (non-negative), the line height, the
  // default tab stop width and the font size (positive), the justification
  // mode (ArgumentOutOfRangeErrors naming the field, camelCase), then null
  // runs (ArgumentError "runs"). Lengths are whole EMU, so the indents are
  // always finite.
  explicit PdfTableCellParagraph(Fields fields);

  const Fields& Values() const noexcept { return fields_; }
  const PdfRunList& Runs() const noexcept { return fields_.Runs; }

  // The same settings over other runs.
  std::shared_ptr<PdfTableCellParagraph> WithRuns(PdfRunList runs) const;
  // A paragraph block of the runs and alignment with a paragraph style of
  // the settings (widow control false when unset, the tab stops copied).
  std::shared_ptr<RichParagraphBlock> ToBlock() const;

 private:
  Fields fields_;
};

using PdfTableCellParagraphPtr = std::shared_ptr<const PdfTableCellParagraph>;

}  // namespace marlune::pdf
