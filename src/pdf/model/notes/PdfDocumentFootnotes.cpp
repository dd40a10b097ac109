/*
 * Builds footnote definitions and continued flows from caller callbacks, and refuses block trees
 * that a note, or a document citing one, cannot hold. DefineFootnote and ContinuedFlow turn the
 * callbacks into block lists, run ValidateFootnoteBlocks over them and only then construct the
 * result. ValidateFootnoteBlocks and ValidateFootnoteTable call each other to follow panels and
 * table cells down. RequireFootnoteFlow checks the references in one block, while
 * ValidateFootnoteDocument checks those of the whole document and, once one is found, holds the
 * body to a stricter profile. Failures are thrown, and the create options travel along so that
 * default styles are judged too.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfTheme.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

constexpr const char* kEmptyFootnoteMessage = "A footnote must contain flow content.";
constexpr const char* kForeignDecorationsMessage = "Footnote decoration blocks belong to another document.";
constexpr const char* kParagraphContentMessage =
    "Footnotes cannot contain recursive references, form fields, or anchored canvas content.";
constexpr const char* kPanelFlowMessage =
    "Footnote panels require static flow without anchored canvas content.";
constexpr const char* kStoryTableMessage = "Footnote separator and notice stories cannot contain tables.";
constexpr const char* kListContentMessage =
    "Footnote lists cannot contain recursive references or form fields.";
constexpr const char* kTableFlowMessage =
    "Footnote tables require inline flow without floating placement or captions.";
constexpr const char* kCellContentMessage =
    "Footnote table cells cannot contain recursive references, form fields, viewports, or rotated text.";
constexpr const char* kBodyColumnsMessage =
    "Page-associated footnotes require single-column body flow without page-canvas content.";
constexpr const char* kForeignNoteMessage = "A footnote reference must belong to the same PDF document.";
constexpr const char* kOrdinaryFlowMessage = "Page-associated footnotes require ordinary single-column flow.";
constexpr const char* kBodyCanvasMessage =
    "Page-associated footnotes do not support anchored canvas body content.";
constexpr const char* kBodyTableMessage =
    "Page-associated footnotes do not support floating or non-flow body tables.";

constexpr const char* kRowSpanMessage =
    "Footnote row spans require flexible body rows and text-only merged cells.";

// A run cites a note or carries a form field: neither can stand in a note.
bool CitesNoteOrHoldsField(const PdfRunList& runs) {
  for (const PdfTextRunPtr& run : runs)
    if (run && (run->FootnoteReference() || run->FormField())) return true;
  return false;
}

// The cast yields null both for a run without an inline element and for an element of another
// type, so neither counts as an image.
bool HoldsInlineImage(const PdfRunList& runs) {
  for (const PdfTextRunPtr& run : runs)
    if (run && dynamic_cast<const PdfInlineImage*>(run->InlineElement().get()) != nullptr) return true;
  return false;
}

// The cell's own runs and those of its paragraphs.
template <typename Test>
bool AnyCellRuns(const PdfTableCell& cell, Test test) {
  // The test takes a whole run list, so that CitesNoteOrHoldsField and HoldsInlineImage can both
  // be passed in; the first hit ends the search.
  if (test(cell.Runs())) return true;
  for (const PdfTableCellParagraphPtr& paragraph : cell.Paragraphs())
    if (paragraph && test(paragraph->Runs())) return true;
  return false;
}

// The row cannot grow or break in a note's flow.
bool IsConstrainedRow(const PdfTableStyle& style, std::size_t row) {
  const auto& fixed = style.FixedRowHeights();
  // Both per-row lists may be shorter than the table, hence the bounds checks; a row past the end
  // of this one has no fixed height.
  if (row < fixed.size() && fixed[row]) return true;
  const auto& breaks = style.RowAllowBreakAcrossPages;
  // A row's own setting wins over the table-wide one. With entries {unset, true} and a table-wide
  // false, row 0 is constrained by the fallback, row 1 may break, and row 2, past the end, falls
  // back and is constrained as well.
  return !(row < breaks.size() && breaks[row] ? *breaks[row] : style.AllowRowBreakAcrossPages);
}

// The row painter draws data bars and icons over a row's cells, which a
// merged cell's flow could not carry on.
template <typename CellMap>
bool HasRowEntry(const CellMap& cells, std::size_t row) {
  // The entries are keyed by cell, so they are scanned for the row alone: an entry in any column
  // of that row counts.
  return std::any_of(cells.begin(), cells.end(),
                     [row](const auto& entry) { return static_cast<std::size_t>(entry.first.Row) == row; });
}

// A merged cell of a note's table stays among the body rows, spans rows
// that may break and grow, and holds text only.
bool IsFlexibleRowSpan(const PdfTableCell& cell, const PdfTableStyle& style, std::size_t row,
                       std::size_t rows) {
  // A span of one or less is not a merged cell and passes without a look at its images or its row.
  if (cell.RowSpan() <= 1) return true;
  const auto span = static_cast<std::size_t>(cell.RowSpan());
  if (!cell.Images().empty() || AnyCellRuns(cell, HoldsInlineImage)) return false;
  // The whole span must lie in the body. With 10 rows, 1 header row and 2 footer rows, a span of 3
  // from row 5 ends at 8 and passes, while from row 6 it ends at 9 and is refused. Negative counts
  // are taken as zero and the footer count is capped at the row count, so the unsigned subtraction
  // cannot wrap.
  if (row < static_cast<std::size_t>(std::max(0, style.HeaderRowCount())) ||
      row + span > rows - std::min(rows, static_cast<std::size_t>(std::max(0, style.FooterRowCount()))))
    return false;
  if (HasRowEntry(style.CellDataBars(), row) || HasRowEntry(style.CellIcons(), row)) return false;
  // One fixed or unbreakable row anywhere under the cell is enough to refuse it, not just the row
  // it starts in.
  for (std::size_t spanned = row; spanned < row + span && spanned < rows; ++spanned)
    if (IsConstrainedRow(style, spanned)) return false;
  return true;
}

// A paragraph without a style of its own takes the options' default
// paragraph style, else the theme's.
const PdfParagraphStyle* EffectiveParagraphStyle(const RichParagraphBlock& paragraph,
                                                 const PdfCreateOptions* options) {
  // Null means that neither the paragraph nor the options name a style; the callers then take it
  // that no canvas is anchored.
  if (paragraph.Style()) return paragraph.Style().get();
  if (options == nullptr) return nullptr;
  if (options->DefaultParagraphStyle) return options->DefaultParagraphStyle.get();
  const std::shared_ptr<const PdfTheme> theme = options->ThemeDefaults();
  return theme ? theme->ParagraphStyle().get() : nullptr;
}

// The result may be null, and the callers differ on that: ValidateFootnoteTable falls back to the
// rules of a new style, while ValidateFootnoteBodyProfile lets the table pass.
PdfTableStyleView EffectiveTableStyle(const TableBlock& table, const PdfCreateOptions* options) {
  if (table.Style()) return table.Style();
  return options != nullptr ? options->DefaultTableStyleSnapshot() : nullptr;
}

PdfBlockList BuildStory(PdfDocument& document, const std::optional<PdfBlockList>& prebuilt,
                        const PdfFootnoteOptions::StoryBuilder& build) {
  // A prebuilt list wins over the callback even when it is empty, because the test is whether the
  // optional is set. With neither given the story is empty, which later passes validation
  // untouched.
  if (prebuilt) return *prebuilt;
  if (build) return document.BuildFlowBlocks(build);
  return {};
}

}  // namespace

std::shared_ptr<const PdfFootnoteDefinition> PdfDocument::DefineFootnote(
    const std::function<void(PdfContentBuilder&)>& build, const PdfFootnoteOptions* options) {
  if (!build) PdfArgument::ThrowNull("build");
  const PdfFootnoteOptions defaults;
  const PdfFootnoteOptions& settings = options != nullptr ? *options : defaults;
  // An enum with a fixed underlying type can carry any 32-bit value, such as a cast 2, so both
  // known placements are compared by name. This happens before a callback runs.
  if (settings.Placement != PdfFootnotePlacement::PageBottom &&
      settings.Placement != PdfFootnotePlacement::BeneathText)
    throw core::ArgumentOutOfRangeError("options", "Unknown footnote placement.");
  PdfBlockList body = BuildFlowBlocks(build);
  // ReuseDecorations sets the owner together with the stories, so stories taken from another
  // document's note stop here, before they are copied. A null owner makes no claim and passes.
  if (settings.DecorationOwner != nullptr && settings.DecorationOwner != this)
    throw core::ArgumentError(kForeignDecorationsMessage, "options");
  PdfBlockList separator = BuildStory(*this, settings.Separator, settings.BuildSeparator);
  PdfBlockList continuationSeparator =
      BuildStory(*this, settings.ContinuationSeparator, settings.BuildContinuationSeparator);
  PdfBlockList continuationNotice =
      BuildStory(*this, settings.ContinuationNotice, settings.BuildContinuationNotice);
  // The body may hold tables; the three decoration stories below may not.
  ValidateFootnoteBlocks(body, options_.get(), true);
  for (const PdfBlockList* story : {&separator, &continuationSeparator, &continuationNotice})
    ValidateFootnoteBlocks(*story, options_.get(), false);
  // An empty list passes the validation loop, so an empty body needs its own check. Empty
  // decoration stories are accepted.
  if (body.empty()) throw core::ArgumentError(kEmptyFootnoteMessage, "build");
  // Constructing the definition also sets the flag behind AnyDefined, which turns on the reference
  // walks for the whole process.
  return std::make_shared<const PdfFootnoteDefinition>(*this, std::move(body), settings, std::move(separator),
                                                       std::move(continuationSeparator),
                                                       std::move(continuationNotice));
}

// The body and decorations follow the same block rules as a note's, though no definition is made
// here. Only the body callback is required: an empty decoration callback gives an empty story.
PdfDocument& PdfDocument::ContinuedFlow(const std::function<void(PdfContentBuilder&)>& build,
                                        const std::function<void(PdfContentBuilder&)>& firstDecoration,
                                        const std::function<void(PdfContentBuilder&)>& continuedDecoration,
                                        const std::function<void(PdfContentBuilder&)>& closingDecoration,
                                        bool alwaysReserveClosingDecoration,
                                        bool continuedMayUseBottomMargin) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfBlockList body = BuildFlowBlocks(build);
  PdfBlockList first = BuildStory(*this, std::nullopt, firstDecoration);
  PdfBlockList continued = BuildStory(*this, std::nullopt, continuedDecoration);
  PdfBlockList closing = BuildStory(*this, std::nullopt, closingDecoration);
  ValidateFootnoteBlocks(body, options_.get(), true);
  for (const PdfBlockList* story : {&first, &continued, &closing})
    ValidateFootnoteBlocks(*story, options_.get(), false);
  return AddBlock(std::make_shared<ContinuedFlowBlock>(
      std::move(body), std::move(first), std::move(continued), std::move(closing),
      alwaysReserveClosingDecoration, continuedMayUseBottomMargin));
}

void PdfDocument::RequireFootnoteFlow(const IPdfBlock& block) const {
  const PdfBlockKind kind = block.Kind();
  // Only the kind of the block itself counts here. A row nested in a panel leaves this false;
  // ValidateFootnoteBodyProfile, which descends into panels, is the one that refuses it.
  const bool columns =
      kind == PdfBlockKind::MultiColumn || kind == PdfBlockKind::Row || kind == PdfBlockKind::PdfCanvas;
  PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& definition) {
    // Documents are told apart by address. This test comes first, so a foreign note inside columns
    // is reported as foreign rather than as a layout problem.
    if (&definition->Document() != this) throw core::ArgumentError(kForeignNoteMessage, "block");
    if (columns) throw core::NotSupportedError(kOrdinaryFlowMessage);
    return true;
  });
  // Their paragraphs refuse references added later.
  if (columns)
    PdfFootnoteTraversal::VisitLiveParagraphs(block, [](const std::shared_ptr<PdfParagraph>& paragraph) {
      paragraph->MarkOutsideOrdinaryFlow();
      return true;
    });
}

// Works as an allow list: a block kind without a case of its own is refused, so a new kind must be
// added here before notes can hold it. Null blocks are skipped.
void PdfDocument::ValidateFootnoteBlocks(const PdfBlockList& blocks, const PdfCreateOptions* options,
                                         bool tablesAllowed) {
  for (const PdfBlockPtr& block : blocks) {
    if (!block) continue;
    switch (block->Kind()) {
      case PdfBlockKind::RichParagraph: {
        const auto& paragraph = static_cast<const RichParagraphBlock&>(*block);
        // The effective style is judged, so a paragraph without a style is still refused when the
        // default style anchors a canvas.
        const PdfParagraphStyle* style = EffectiveParagraphStyle(paragraph, options);
        if (CitesNoteOrHoldsField(paragraph.Runs()) || (style && style->AnchoredCanvas()))
          throw core::NotSupportedError(kParagraphContentMessage);
        break;
      }
      // These kinds are accepted as they are, without a look at their contents.
      case PdfBlockKind::Image:
      case PdfBlockKind::HorizontalRule:
      case PdfBlockKind::Spacer:
      case PdfBlockKind::Bookmark:
        break;
      case PdfBlockKind::Table:
        if (!tablesAllowed) throw core::NotSupportedError(kStoryTableMessage);
        ValidateFootnoteTable(static_cast<const TableBlock&>(*block), options);
        break;
      // Both list kinds are cast to the same PdfListBlock, so one loop serves them.
      case PdfBlockKind::BulletList:
      case PdfBlockKind::NumberedList:
        for (const PdfListItemPtr& item : static_cast<const PdfListBlock&>(*block).Items())
          if (item && CitesNoteOrHoldsField(item->Runs())) throw core::NotSupportedError(kListContentMessage);
        break;
      case PdfBlockKind::Container: {
        const auto& container = static_cast<const ContainerBlock&>(*block);
        // The default panel style replaces the container's own only when the container asks for it
        // and the options hold one; otherwise the container's style, possibly null, is judged.
        const PdfPanelStyle* style =
            container.UsesDefaultPanelStyle() && options && options->DefaultPanelStyle
                ? options->DefaultPanelStyle.get()
                : container.Style().get();
        if (style && style->AnchoredCanvas) throw core::NotSupportedError(kPanelFlowMessage);
        // The table rule is handed down unchanged, so a table inside a panel of a separator is
        // refused just like one at its top level.
        ValidateFootnoteBlocks(container.Blocks(), options, tablesAllowed);
        break;
      }
      // Headings, pages and semantic blocks end up here as well, although the body walk accepts
      // them.
      default:
        throw core::NotSupportedError(
            "Footnote flow does not support " + std::string(BlockClassName(block->Kind())) +
            ". Use paragraphs, eager inline tables, lists, static panels, images, rules, and spacers.");
    }
  }
}

void PdfDocument::ValidateFootnoteTable(const TableBlock& table, const PdfCreateOptions* options) {
  const PdfTableStyleView style = EffectiveTableStyle(table, options);
  // Without a style the layout draws the table in its light style, whose
  // row roles (one header row) and row rules are those of a new style.
  static const PdfTableStyle kUnstyled;
  const PdfTableStyle& rules = style ? *style : kUnstyled;
  if (rules.Position || !rules.InlineFlow || rules.Caption) throw core::NotSupportedError(kTableFlowMessage);
  const PdfTableRows& rows = table.Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (const PdfTableCellPtr& cell : rows[row]) {
      if (!cell) continue;
      // Tables are allowed again for the cell's blocks, since this point is reached only where a
      // table was allowed. This call closes the recursion, so nested tables meet the same rules.
      ValidateFootnoteBlocks(cell->Blocks(), options, true);
      // The cell's own runs, paragraphs and controls are not blocks, so the call above did not see
      // them.
      if (AnyCellRuns(*cell, CitesNoteOrHoldsField) || !cell->FormFields().empty() ||
          !cell->CheckBoxes().empty() || cell->Viewport() || cell->TextRotation() != 0)
        throw core::NotSupportedError(kCellContentMessage);
      if (!IsFlexibleRowSpan(*cell, rules, row, rows.size())) throw core::NotSupportedError(kRowSpanMessage);
    }
  }
}

void PdfDocument::ValidateFootnoteDocument() const {
  // A run added to a paragraph after its block joined the document was
  // never seen by AddBlock: another document's note is refused here.
  bool cites = false;
  for (const PdfBlockPtr& block : blocks_) {
    if (!block) continue;
    // The visitor returns true even after the first reference, because the owner of each one has
    // to be checked, not just whether one exists.
    PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& definition) {
      if (&definition->Document() != this) throw core::ArgumentError(kForeignNoteMessage, "block");
      cites = true;
      return true;
    });
  }
  // The body profile binds only documents that cite a note; without a reference, columns and
  // floating tables stay allowed.
  if (!cites) return;
  for (const PdfBlockPtr& block : blocks_)
    if (block) ValidateFootnoteBodyProfile(*block, options_.get());
}

void PdfDocument::ValidateFootnoteBodyProfile(const IPdfBlock& block, const PdfCreateOptions* options) {
  // The block and the blocks inside it, walked with an explicit stack so
  // that deep nesting cannot exhaust a host thread's stack; page blocks
  // carry their own options below them.
  struct Entry {
    const IPdfBlock* block;
    const PdfCreateOptions* options;
  };
  std::vector<Entry> stack{{&block, options}};
  while (!stack.empty()) {
    // The entry is copied, since pop_back destroys the element that back refers to.
    const Entry entry = stack.back();
    stack.pop_back();
    const PdfBlockList* children = nullptr;
    const PdfCreateOptions* childOptions = entry.options;
    switch (entry.block->Kind()) {
      // Columns are refused whether or not they hold the reference themselves: one citation
      // elsewhere in the document is enough.
      case PdfBlockKind::MultiColumn:
      case PdfBlockKind::Row:
        throw core::NotSupportedError(kBodyColumnsMessage);
      case PdfBlockKind::PdfCanvas:
        // Canvases hold anchored pictures: they stand beside the flow and
        // carry no notes.
        break;
      case PdfBlockKind::Table: {
        const PdfTableStyleView style =
            EffectiveTableStyle(static_cast<const TableBlock&>(*entry.block), entry.options);
        // Looser than the rule for tables inside notes: a caption is accepted here.
        if (style && (style->Position || !style->InlineFlow))
          throw core::NotSupportedError(kBodyTableMessage);
        break;
      }
      case PdfBlockKind::Page: {
        const auto& page = static_cast<const PageBlock&>(*entry.block);
        children = &page.Blocks();
        // A page's own options replace the inherited ones for everything below it, so its default
        // styles are the ones judged there; a page without options passes on those it was given.
        if (page.Options()) childOptions = page.Options().get();
        break;
      }
      case PdfBlockKind::RichParagraph: {
        const PdfParagraphStyle* style =
            EffectiveParagraphStyle(static_cast<const RichParagraphBlock&>(*entry.block), entry.options);
        if (style && style->AnchoredCanvas()) throw core::NotSupportedError(kBodyCanvasMessage);
        break;
      }
      case PdfBlockKind::Heading: {
        const PdfHeadingStylePtr& style = static_cast<const HeadingBlock&>(*entry.block).Style();
        if (style && style->AnchoredCanvas()) throw core::NotSupportedError(kBodyCanvasMessage);
        break;
      }
      case PdfBlockKind::Container: {
        const auto& container = static_cast<const ContainerBlock&>(*entry.block);
        if (container.Style() && container.Style()->AnchoredCanvas)
          throw core::NotSupportedError(kBodyCanvasMessage);
        children = &container.Blocks();
        break;
      }
      case PdfBlockKind::Semantic:
        children = &static_cast<const SemanticBlock&>(*entry.block).Blocks();
        break;
      default:
        break;
    }
    if (children == nullptr) continue;
    // Pushed in reverse so that the first child is popped first. For children A and B, B is pushed
    // before A, and A's whole subtree is checked before B, so the earliest unfit block in document
    // order is the one reported.
    for (auto it = children->rbegin(); it != children->rend(); ++it)
      if (*it) stack.push_back({it->get(), childOptions});
  }
}

}  // namespace marlune::pdf
