#include "pdf/layout/notes/FootnotePainting.h"

#include <utility>
#include <vector>

#include "pdf/layout/BlockSequenceDispatch.h"
#include "pdf/layout/LineWriting.h"
#include "pdf/layout/ParagraphPainting.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/RichParagraphBlock.h"
#include "pdf/writer/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

void PaintDestination(LayoutContext& context, const BookmarkBlock& bookmark, double y) {
  PdfWriter::NamedDestination destination;
  destination.Name = bookmark.Name();
  destination.Y = y;
  destination.IsBookmark = true;
  context.currentPage->NamedDestinations.push_back(std::move(destination));
}

// Lines [start, end) of one paragraph, all in the story.
void PaintLines(LayoutContext& context, const FootnoteStory& story, std::size_t start, std::size_t end,
                double& y) {
  const FootnoteUnit& first = story.Units[start];
  const FootnoteParagraph& paragraph = story.Paragraphs[static_cast<std::size_t>(first.Paragraph)];
  const std::vector<RichLine>& allLines = paragraph.Wrap->Lines;
  std::vector<RichLine> lines;
  std::vector<double> heights;
  double height = 0;
  for (std::size_t i = start; i < end; ++i) {
    lines.push_back(allLines[story.Units[i].LineIndex]);
    heights.push_back(story.Units[i].ContentHeight);
    height += story.Units[i].ContentHeight;
  }
  const bool continues = story.Units[end - 1].LineIndex + 1 < first.LineCount;
  y -= first.SpacingBefore;

  PdfCreateOptions& options = *context.currentOptions;
  const double margin = options.MarginLeft().ToPoints();
  RichParagraphPaintRequest request;
  request.Content = &context.content;
  request.Block = paragraph.Block;
  request.Lines = &lines;
  request.Heights = &heights;
  request.Options = &options;
  request.FirstBaseline = FirstTextBaselineFromTop(context, PdfWriter::ChooseNormal(options.DefaultFont()), y,
                                                   paragraph.FontSize);
  request.FontSize = paragraph.FontSize;
  request.DefaultLineHeight = paragraph.Leading;
  request.Annotations = &context.currentPage->Annotations;
  request.Page = &*context.currentPage;
  request.X = margin + paragraph.Frame.TextLeft;
  request.Width = paragraph.Frame.TextWidth;
  if (first.LineIndex == 0) {
    request.FirstLineX = margin + paragraph.Frame.FirstLineLeft;
    request.FirstLineWidth = paragraph.Frame.FirstLineWidth;
  }
  request.Continues = continues;
  request.SpacingBefore = first.SpacingBefore;
  request.SpacingAfter = continues ? 0 : paragraph.SpacingAfter;
  WriteRichParagraph(request);
  MarkRichFonts(context, paragraph.Block->Runs());
  context.SetPageDirty(true);
  y -= height + request.SpacingAfter;
}

}  // namespace

void PaintFootnoteUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                        std::size_t count, double& y) {
  const OutsideFloatingContentScope outside(context);
  const std::vector<FootnoteUnit>& units = story.Units;
  const std::size_t end = start + count;
  for (std::size_t i = start; i < end;) {
    context.cancellation.ThrowIfCancellationRequested();
    const FootnoteUnit& unit = units[i];
    if (unit.Bookmark != nullptr) {
      PaintDestination(context, *unit.Bookmark, y - (i + 1 < end ? units[i + 1].SpacingBefore : 0));
      ++i;
      continue;
    }
    if (unit.IsLine()) {
      std::size_t next = i + 1;
      while (next < end && units[next].Paragraph == unit.Paragraph) ++next;
      PaintLines(context, story, i, next, y);
      i = next;
      continue;
    }
    y -= unit.SpacingBefore;
    if (!unit.Block.empty()) {
      context.y = y;
      ProcessBlocks(context, unit.Block, nullptr);
      context.SetPageDirty(true);
    }
    y -= unit.ContentHeight + unit.SpacingAfter;
    ++i;
  }
}

}  // namespace marlune::pdf
