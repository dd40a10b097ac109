#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/forms/PdfTableCellFormFields.h"
#include "pdf/model/images/PdfTableCellImage.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/PdfTableCellViewport.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// Cell pictures are fixed at construction and shared between copies.
using PdfTableCellImagePtr = std::shared_ptr<const PdfTableCellImage>;
using PdfTableCellDrawingPtr = std::shared_ptr<const DrawingBlock>;
using PdfTableCellCheckBoxPtr = std::shared_ptr<const PdfTableCellCheckBox>;
using PdfTableCellFormFieldPtr = std::shared_ptr<const PdfTableCellFormField>;

// A link over a whole cell (to a URI or to a bookmark, not both) with the
// contents a viewer shows for it, and a destination at the cell.
struct PdfTableCellTargets {
  std::optional<std::u16string> LinkUri;
  std::optional<std::u16string> LinkDestinationName;
  std::optional<std::u16string> NamedDestinationName;
  std::optional<std::u16string> LinkContents;
};

// What a cell is made of; the full constructor checks and copies it.
struct PdfTableCellParameters {
  PdfRunList Runs;
  // Ordered block content: captured paragraphs (RichParagraphBlock) and
  // nested tables (TableBlock) only.
  PdfBlockList Blocks;
  // Paragraph content; empty for a cell of plain runs.
  std::vector<PdfTableCellParagraphPtr> Paragraphs;
  // Pictures stacked below the text, in order.
  std::vector<PdfTableCellImagePtr> Images;
  // Drawings (charts) stacked below the pictures, in order, each aligned
  // and fitted by its own style.
  std::vector<PdfTableCellDrawingPtr> Drawings;
  // Check boxes and text or choice fields stacked below the drawings.
  std::vector<PdfTableCellCheckBoxPtr> CheckBoxes;
  std::vector<PdfTableCellFormFieldPtr> FormFields;
  std::int32_t ColumnSpan = 1;
  std::int32_t RowSpan = 1;
  // Degrees: 0, 90 or -90.
  std::int32_t TextRotation = 0;
  bool NoWrap = false;
  // Carried for the cell text layout; the Word converter leaves it off.
  bool ShrinkTextToFit = false;
  PdfTableCellTargets Targets;
  // A clipped view onto the content; not with check boxes or form fields.
  std::optional<PdfTableCellViewport> Viewport;
};

// One cell of a table: its runs (or paragraphs) and ordered block content,
// its spans and text orientation. Everything but OrientedRowTextHeight is
// fixed at construction.
class PdfTableCell {
 public:
  using Parameters = PdfTableCellParameters;

  // A cell of one plain run of the text.
  explicit PdfTableCell(std::u16string text, std::int32_t columnSpan = 1, std::int32_t rowSpan = 1,
                        PdfTableCellTargets targets = {});
  // Checks the spans (ArgumentOutOfRangeErrors "columnSpan", "rowSpan"),
  // the targets (ValidateTargets), null runs, paragraphs, images,
  // drawings, check boxes and form fields,
  // shares the paragraphs (immutable) and takes the blocks (at most 100,000,
  // nothing but paragraphs, which are copied, and tables no deeper than 127
  // levels, which are immutable and shared), then the rotation
  // ("textRotation") and a viewport beside form fields ("viewport").
  explicit PdfTableCell(const Parameters& parameters);

  // The link URI: not blank, no control character, an absolute or relative
  // URI, and not beside a destination name ("linkDestinationName"); the two
  // names not blank; link contents not blank, and only with a link target
  // ("linkContents"). ArgumentErrors naming the parameter.
  static void ValidateTargets(const PdfTableCellTargets& targets);

  // The concatenated run texts.
  const std::u16string& Text() const noexcept { return text_; }
  const PdfRunList& Runs() const noexcept { return runs_; }
  const std::vector<PdfTableCellParagraphPtr>& Paragraphs() const noexcept { return paragraphs_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const std::vector<PdfTableCellImagePtr>& Images() const noexcept { return images_; }
  const std::vector<PdfTableCellDrawingPtr>& Drawings() const noexcept { return drawings_; }
  const std::vector<PdfTableCellCheckBoxPtr>& CheckBoxes() const noexcept { return checkBoxes_; }
  const std::vector<PdfTableCellFormFieldPtr>& FormFields() const noexcept { return formFields_; }
  std::int32_t ColumnSpan() const noexcept { return columnSpan_; }
  std::int32_t RowSpan() const noexcept { return rowSpan_; }
  std::int32_t TextRotation() const noexcept { return textRotation_; }
  bool NoWrap() const noexcept { return noWrap_; }
  bool ShrinkTextToFit() const noexcept { return shrinkTextToFit_; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return targets_.LinkUri; }
  const std::optional<std::u16string>& LinkDestinationName() const noexcept {
    return targets_.LinkDestinationName;
  }
  // Unique within the table.
  const std::optional<std::u16string>& NamedDestinationName() const noexcept {
    return targets_.NamedDestinationName;
  }
  // The contents given, else, for a link cell, its text unless blank.
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }
  const std::optional<PdfTableCellViewport>& Viewport() const noexcept { return viewport_; }
  // 0 without nested tables, else one more than the deepest nested table's
  // NestingDepth.
  std::int32_t NestedTableDepth() const noexcept { return nestedTableDepth_; }

  // Points: the text height that a rotated cell asks of its row.
  const std::optional<double>& OrientedRowTextHeight() const noexcept { return orientedRowTextHeight_; }
  // NaN, infinite or negative: ArgumentOutOfRangeError "value".
  void SetOrientedRowTextHeight(const std::optional<double>& value);

  // A cell of the same values, its lists copied again.
  std::shared_ptr<PdfTableCell> Clone() const;
  // A clone whose run texts (in its paragraphs too) pass through replace.
  std::shared_ptr<PdfTableCell> WithReplacedText(
      const std::function<std::u16string(const std::u16string&)>& replace) const;

 private:
  Parameters ToParameters() const;
  void SetTargets(PdfTableCellTargets targets);

  std::u16string text_;
  PdfRunList runs_;
  std::vector<PdfTableCellParagraphPtr> paragraphs_;
  PdfBlockList blocks_;
  std::vector<PdfTableCellImagePtr> images_;
  std::vector<PdfTableCellDrawingPtr> drawings_;
  std::vector<PdfTableCellCheckBoxPtr> checkBoxes_;
  std::vector<PdfTableCellFormFieldPtr> formFields_;
  std::int32_t columnSpan_ = 1;
  std::int32_t rowSpan_ = 1;
  std::int32_t textRotation_ = 0;
  bool noWrap_ = false;
  bool shrinkTextToFit_ = false;
  // The targets as given; linkContents_ resolved.
  PdfTableCellTargets targets_;
  std::optional<std::u16string> linkContents_;
  std::optional<PdfTableCellViewport> viewport_;
  std::int32_t nestedTableDepth_ = 0;
  std::optional<double> orientedRowTextHeight_;
};

using PdfTableCellPtr = std::shared_ptr<PdfTableCell>;

}  // namespace marlune::pdf
