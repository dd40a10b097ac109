/*
 * Turns a table of contents into ordinary blocks, which then go through the same processing as
 * other content. Page numbers are read from what the previous pass left in the context, so a pass
 * shows the numbers of the one before it. Entries first become a flat list of lines with their
 * levels, in entry order, and that order alone decides the nesting built from it. Rendering and
 * measuring build their blocks the same way and differ only in whether destinations are recorded.
 */
#include "pdf/layout/paragraphs/TableOfContentsFlow.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

constexpr double kSpacingAfter = 2;
constexpr double kStopFromEnd = 1;

struct EntryLine {
  PdfBlockPtr Paragraph;
  std::int32_t Level;
};

// A formatter that returns no value leaves the page to the plain decimal digits below, while one
// that returns blank text is an error, since the entry would show no number.
std::u16string FormatPageNumber(const PdfTableOfContentsOptions& options, std::int32_t page) {
  if (options.Formatter) {
    const std::optional<std::u16string> text = options.Formatter(page);
    if (text) {
      if (core::text::IsBlank(*text))
        throw core::InvalidOperationError("TOC page number formatter returned an empty value.");
      return *text;
    }
  }
  return core::text::Utf8ToUtf16(std::to_string(page));
}

// The number the page of the previous pass shows: its visible number, which
// restarts where a section starts its own numbering.
std::int32_t VisiblePageNumber(const LayoutContext& context, std::int32_t pageIndexPlusOne) {
  // Pages count from 1 and the vector from 0, so page 3 reads element 2. A page below 1 or past
  // the end of the vector is returned as it came.
  if (context.previousPageNumbers && pageIndexPlusOne >= 1 &&
      static_cast<std::size_t>(pageIndexPlusOne) <= context.previousPageNumbers->size())
    return (*context.previousPageNumbers)[static_cast<std::size_t>(pageIndexPlusOne - 1)].PageNumber;
  return pageIndexPlusOne;
}

PdfBlockPtr CreateEntryLine(LayoutContext& context, const PdfTableOfContentsOptions& options,
                            const PdfTableOfContentsEntry& entry) {
  auto style = std::make_shared<PdfParagraphStyle>();
  // With a lowest level of 1, an entry of level 3 is indented by two steps and one of level 1 by
  // none. The caller drops entries below the lowest level, which keeps the indent from turning
  // negative.
  style->SetLeftIndent(
      core::OfficeLength(options.IndentPerLevel().Emu() * (entry.Level() - options.MinLevel)));
  style->SetSpacingAfter(
      core::OfficeLength(static_cast<std::int64_t>(kSpacingAfter * core::OfficeLength::kEmuPerPoint)));
  style->SetKeepTogether(true);
  PdfTabStop stop(
      core::OfficeLength(static_cast<std::int64_t>(kStopFromEnd * core::OfficeLength::kEmuPerPoint)),
      PdfTabAlignment::Right, options.Leader);
  // The stop lies 1 point from the end of the line instead of at a distance from its start, so the
  // numbers line up on the right whatever the indent or the frame width.
  stop.SetMeasureFromEnd(true);
  style->TabStops().push_back(stop);

  // Stays when there is no previous pass or when that pass did not find the destination, and does
  // not go through the formatter. The line still has text after its tab, so it is laid out as a
  // line with a number.
  std::u16string page = u"0000";
  if (context.previousDestinationPages) {
    const auto found = context.previousDestinationPages->find(entry.DestinationName());
    if (found != context.previousDestinationPages->end())
      page = FormatPageNumber(options, VisiblePageNumber(context, found->second));
  }
  const PdfRunList runs{
      PdfTextRun::LinkToBookmark(entry.Title(), entry.DestinationName(), {}, entry.LinkContents()),
      PdfTextRun::Tab(options.Leader, PdfTabAlignment::Right), PdfTextRun::Normal(page)};
  return RichParagraphBlock(&runs, PdfAlign::Left, std::nullopt, style).WithStructureType(u"Reference");
}

// Each line with the deeper lines after it as its children.
PdfBlockList CreateTableOfContentsItems(const std::vector<EntryLine>& lines, std::size_t start,
                                        std::size_t end) {
  PdfBlockList items;
  for (std::size_t a = start; a < end;) {
    std::size_t b = a + 1;
    while (b < end && lines[b].Level > lines[a].Level) ++b;
    PdfBlockList item{lines[a].Paragraph};
    if (b > a + 1) {
      const PdfBlockList children = CreateTableOfContentsItems(lines, a + 1, b);
      item.push_back(std::make_shared<SemanticBlock>(u"TOC", &children));
    }
    items.push_back(std::make_shared<SemanticBlock>(u"TOCI", &item));
    a = b;
  }
  return items;
}

}  // namespace

PdfBlockList CreateTableOfContentsBlocks(LayoutContext& context, const TableOfContentsBlock& block,
                                         bool record) {
  const PdfTableOfContentsOptions& options = block.Options();
  PdfBlockList blocks;
  if (options.Title && !core::text::IsBlank(*options.Title))
    blocks.push_back(std::make_shared<HeadingBlock>(1, *options.Title));
  // Without an entry list the result is the title alone, or nothing when the title is blank too.
  if (!options.Entries) return blocks;
  std::vector<EntryLine> lines;
  for (const PdfTableOfContentsEntryPtr& entry : *options.Entries) {
    if (entry->Level() < options.MinLevel || entry->Level() > options.MaxLevel) continue;
    // Measuring may build the same entries many times over, so it passes false and leaves the list
    // to the pass that lays them out.
    if (record) context.tableOfContentsDestinations.push_back(entry->DestinationName());
    lines.push_back({CreateEntryLine(context, options, *entry), entry->Level()});
  }
  if (!lines.empty()) {
    const PdfBlockList items = CreateTableOfContentsItems(lines, 0, lines.size());
    blocks.push_back(std::make_shared<SemanticBlock>(u"TOC", &items));
  }
  return blocks;
}

// The flag is set before anything is built, so it holds even for a table of contents that yields
// no blocks.
void RenderTableOfContentsBlock(LayoutContext& context, const TableOfContentsBlock& block) {
  context.hasTableOfContents = true;
  const PdfBlockList blocks = CreateTableOfContentsBlocks(context, block, true);
  ProcessBlocks(context, blocks, &block);
}

}  // namespace marlune::pdf
