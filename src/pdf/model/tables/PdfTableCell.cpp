/*
 * Builds table cells from checked input and derives changed copies from them. Both constructors
 * validate spans and link targets, and the one taking Parameters also checks its lists, takes a
 * snapshot of the blocks and records how deeply tables nest in them. Clone and WithReplacedText
 * turn the cell back into Parameters and construct a new one, so copies pass the same checks.
 * SetTargets runs last in either constructor because it reads the finished text.
 */
#include "pdf/model/tables/PdfTableCell.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::ArgumentOutOfRangeError;

constexpr std::size_t kMaxCellBlocks = 100'000;
// A cell adds one level to the tables inside it, so a table at depth 127 gives a cell depth of
// 128, the limit the error names.
constexpr std::int32_t kMaxNestedTableDepth = 127;

void ValidateSpans(std::int32_t columnSpan, std::int32_t rowSpan) {
  if (columnSpan < 1)
    throw ArgumentOutOfRangeError("columnSpan", "Table cell column span must be at least 1.");
  if (rowSpan < 1) throw ArgumentOutOfRangeError("rowSpan", "Table cell row span must be at least 1.");
}

// Paragraphs are re-created; tables, immutable, are shared, so that a deep
// nesting is not copied again at every level; anything else is refused.
PdfBlockList SnapshotBlocks(const PdfBlockList& blocks) {
  PdfBlockList copy;
  // The reservation is capped so that an oversized list does not claim memory for entries that
  // will be refused.
  copy.reserve(std::min(blocks.size(), kMaxCellBlocks));
  for (const PdfBlockPtr& block : blocks) {
    // Tested before adding: the 100,000th block is accepted and the next one throws.
    if (copy.size() >= kMaxCellBlocks)
      throw ArgumentError("Cell content exceeded the 100,000-block limit.", "blocks");
    if (const auto paragraph = BlockAs<RichParagraphBlock>(block)) {
      copy.push_back(std::make_shared<RichParagraphBlock>(&paragraph->Runs(), paragraph->Align(),
                                                          paragraph->Color(), paragraph->Style()));
    } else if (const auto table = BlockAs<TableBlock>(block)) {
      if (table->NestingDepth() > kMaxNestedTableDepth) {
        throw ArgumentError("Nested table content exceeded the 128-level limit.", "blocks");
      }
      copy.push_back(block);
    } else {
      throw ArgumentError("Ordered table cell content supports captured paragraphs and inline tables.",
                          "blocks");
    }
  }
  return copy;
}

// Takes the deepest table and adds one level for this cell: tables reporting 0 and 2 give 3.
// Without tables the depth is 0.
std::int32_t NestedDepthOf(const PdfBlockList& blocks) {
  std::int32_t depth = 0;
  for (const PdfBlockPtr& block : blocks) {
    if (const auto table = BlockAs<TableBlock>(block)) depth = std::max(depth, table->NestingDepth() + 1);
  }
  return depth;
}

}  // namespace

void PdfTableCell::ValidateTargets(const PdfTableCellTargets& targets) {
  // Dereferences the optional without a test, so each call below comes after a check that the
  // value is present.
  const auto blank = [](const std::optional<std::u16string>& text) { return core::text::IsBlank(*text); };
  if (targets.LinkUri) {
    PdfImageValidation::ValidateLinkUri(targets.LinkUri);
    if (targets.LinkDestinationName)
      throw ArgumentError("A table cell link can target either a URI or a bookmark, not both.",
                          "linkDestinationName");
  }
  if (targets.LinkDestinationName && blank(targets.LinkDestinationName))
    PdfArgument::ThrowBlank("linkDestinationName");
  // Independent of the link: a cell may be a named destination and link elsewhere at the same
  // time.
  if (targets.NamedDestinationName && blank(targets.NamedDestinationName))
    PdfArgument::ThrowBlank("namedDestinationName");
  if (targets.LinkContents) {
    if (!targets.LinkUri && !targets.LinkDestinationName)
      throw ArgumentError("Link annotation contents require a link target.", "linkContents");
    if (blank(targets.LinkContents)) PdfArgument::ThrowBlank("linkContents");
  }
}

// text_ must already be set, since it may become the link's contents.
void PdfTableCell::SetTargets(PdfTableCellTargets targets) {
  linkContents_ = targets.LinkContents;
  // A linked cell without contents of its own is described by its text; if that text is blank, the
  // contents stay unset. targets_ keeps the contents as given, not this fallback, so a copy with
  // replaced text derives them again: a link reading "Home" that becomes "Start" also gets "Start"
  // as its contents.
  if (!linkContents_ && (targets.LinkUri || targets.LinkDestinationName) && !core::text::IsBlank(text_))
    linkContents_ = text_;
  targets_ = std::move(targets);
}

PdfTableCell::PdfTableCell(std::u16string text, std::int32_t columnSpan, std::int32_t rowSpan,
                           PdfTableCellTargets targets) {
  ValidateSpans(columnSpan, rowSpan);
  ValidateTargets(targets);
  // The run is made before text is moved into text_ on the next step; the other order would give
  // it a moved-from string.
  runs_.push_back(PdfTextRun::Normal(text));
  text_ = std::move(text);
  columnSpan_ = columnSpan;
  rowSpan_ = rowSpan;
  SetTargets(std::move(targets));
}

PdfTableCell::PdfTableCell(const Parameters& parameters) {
  ValidateSpans(parameters.ColumnSpan, parameters.RowSpan);
  ValidateTargets(parameters.Targets);
  for (const PdfTextRunPtr& run : parameters.Runs) {
    if (!run) throw ArgumentError("Table cell text runs cannot contain null entries.", "runs");
  }
  paragraphs_.reserve(parameters.Paragraphs.size());
  for (const PdfTableCellParagraphPtr& paragraph : parameters.Paragraphs) {
    if (!paragraph) throw ArgumentError("Table cell paragraphs cannot contain null entries.", "paragraphs");
    // Cell paragraphs are immutable: the cell shares them.
    paragraphs_.push_back(paragraph);
  }
  for (const PdfTableCellImagePtr& image : parameters.Images) {
    if (!image) throw ArgumentError("Table cell images cannot contain null entries.", "images");
  }
  for (const PdfTableCellDrawingPtr& drawing : parameters.Drawings) {
    if (!drawing) throw ArgumentError("Table cell drawings cannot contain null entries.", "drawings");
  }
  for (const PdfTableCellCheckBoxPtr& box : parameters.CheckBoxes) {
    if (!box) throw ArgumentError("Table cell check boxes cannot contain null entries.", "checkBoxes");
  }
  for (const PdfTableCellFormFieldPtr& field : parameters.FormFields) {
    if (!field) throw ArgumentError("Table cell form fields cannot contain null entries.", "formFields");
  }
  // The cell keeps its own block list, so later changes to the caller's list do not alter it. The
  // depth is then measured on the snapshot, where the per-table limit has already been enforced.
  blocks_ = SnapshotBlocks(parameters.Blocks);
  nestedTableDepth_ = NestedDepthOf(blocks_);
  const std::int32_t rotation = parameters.TextRotation;
  // Only 0, 90 and -90 pass; an equivalent angle such as 270 is refused rather than normalized.
  if (rotation != 0 && rotation != 90 && rotation != -90) {
    throw ArgumentOutOfRangeError("textRotation",
                                  "Cell text orientation must be horizontal or a quarter turn.");
  }
  if (parameters.Viewport && (!parameters.FormFields.empty() || !parameters.CheckBoxes.empty()))
    throw ArgumentError(
        "A table cell viewport does not support interactive form fields; place them separately.", "viewport");
  runs_ = parameters.Runs;
  // Only Runs feed the cell text. Text in paragraphs or blocks is not added, so a linked cell
  // filled through those alone gets no fallback link contents.
  for (const PdfTextRunPtr& run : runs_) text_ += run->Text();
  columnSpan_ = parameters.ColumnSpan;
  rowSpan_ = parameters.RowSpan;
  images_ = parameters.Images;
  drawings_ = parameters.Drawings;
  checkBoxes_ = parameters.CheckBoxes;
  formFields_ = parameters.FormFields;
  textRotation_ = rotation;
  noWrap_ = parameters.NoWrap;
  shrinkTextToFit_ = parameters.ShrinkTextToFit;
  viewport_ = parameters.Viewport;
  // Must follow the loop that builds text_; run earlier, it would find the text empty and skip the
  // fallback.
  SetTargets(parameters.Targets);
}

// An unset value clears the height and zero is accepted. NaN and infinity fail the isfinite test,
// and a refused value leaves the earlier height in place.
void PdfTableCell::SetOrientedRowTextHeight(const std::optional<double>& value) {
  if (value && !(std::isfinite(*value) && *value >= 0)) {
    throw ArgumentOutOfRangeError("value", "Oriented row text height must be non-negative and finite.");
  }
  orientedRowTextHeight_ = value;
}

// The oriented row text height has no place in Parameters, so Clone and WithReplacedText carry it
// over themselves. A new constructor parameter must be added here too, or copies would lose it.
PdfTableCell::Parameters PdfTableCell::ToParameters() const {
  Parameters parameters;
  parameters.Runs = runs_;
  parameters.Blocks = blocks_;
  parameters.Paragraphs = paragraphs_;
  parameters.Images = images_;
  parameters.Drawings = drawings_;
  parameters.CheckBoxes = checkBoxes_;
  parameters.FormFields = formFields_;
  parameters.ColumnSpan = columnSpan_;
  parameters.RowSpan = rowSpan_;
  parameters.TextRotation = textRotation_;
  parameters.NoWrap = noWrap_;
  parameters.ShrinkTextToFit = shrinkTextToFit_;
  parameters.Targets = targets_;
  parameters.Viewport = viewport_;
  return parameters;
}

std::shared_ptr<PdfTableCell> PdfTableCell::Clone() const {
  auto copy = std::make_shared<PdfTableCell>(ToParameters());
  copy->SetOrientedRowTextHeight(orientedRowTextHeight_);
  return copy;
}

// The callback sees one run at a time, so a phrase split over two runs is not matched as a whole.
// Text in the cell's own runs and paragraphs is replaced; paragraphs and tables held as blocks
// keep theirs.
std::shared_ptr<PdfTableCell> PdfTableCell::WithReplacedText(
    const std::function<std::u16string(const std::u16string&)>& replace) const {
  const auto replaced = [&replace](const PdfRunList& runs) {
    PdfRunList result;
    result.reserve(runs.size());
    for (const PdfTextRunPtr& run : runs) result.push_back(run->WithText(replace(run->Text())));
    return result;
  };
  Parameters parameters = ToParameters();
  parameters.Runs = replaced(runs_);
  // The loop replaces pointers in the copied list, so the paragraphs this cell shares are not
  // changed.
  for (PdfTableCellParagraphPtr& paragraph : parameters.Paragraphs)
    paragraph = paragraph->WithRuns(replaced(paragraph->Runs()));
  auto copy = std::make_shared<PdfTableCell>(parameters);
  copy->SetOrientedRowTextHeight(orientedRowTextHeight_);
  return copy;
}

}  // namespace marlune::pdf
