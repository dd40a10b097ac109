#include "pdf/layout/containers/ContainerContentCut.h"

#include <algorithm>
#include <memory>

#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// The largest count in [low, high] for which fits holds, when fits holds for
// every count up to some point and for none after it; low - 1 when it holds
// for none.
template <typename Fits>
std::size_t LargestFittingCount(std::size_t low, std::size_t high, const Fits& fits) {
  std::size_t found = low - 1;
  while (low <= high) {
    const std::size_t middle = low + (high - low) / 2;
    if (fits(middle)) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

// The paragraph's first lines as a paragraph of their own.
std::shared_ptr<RichParagraphBlock> LeadingLines(const RichParagraphBlock& block,
                                                 const std::vector<RichLine>& lines, std::size_t count) {
  const PdfRunList runs = BuildTextRunsFromWrappedLines(lines, 0, count);
  return std::make_shared<RichParagraphBlock>(&runs, block.Align(), block.Color(), block.Style());
}

// What a panel that takes the room left on its page leaves free below it:
// room for the spacing after the paragraph that holds it, which would
// otherwise open a page of its own.
constexpr double kPageEndSpacingRoom = 24;

}  // namespace

std::optional<double> ResolveContainerContentLimit(const LayoutContext& context, const PdfPanelStyle& style) {
  const std::optional<double>& maximum = style.MaximumContentHeight();
  if (!maximum) return std::nullopt;
  const double reserved = style.TopPadding() + style.BottomPadding() + style.SpacingAfter().ToPoints();
  const double frame = GetMaximumBlockContinuationHeight(context) - reserved;
  if (*maximum < frame - kLayoutTolerance) return *maximum;
  const double room = context.y - FootnoteBodyBottom(context) - reserved - kPageEndSpacingRoom;
  return std::max(0.0, std::min(frame, room));
}

PdfBlockList CutContainerContentToHeight(LayoutContext& context, const PdfBlockList& blocks, double limit,
                                         const ContainerContentMeasure& measure, double width, double left) {
  const auto heightOf = [&](const PdfBlockList& candidate) -> std::optional<double> {
    const MeasuredHeight height = measure(candidate);
    return height.Measurable ? std::optional<double>(height.Height) : std::nullopt;
  };
  const std::size_t whole = LargestFittingCount(1, blocks.size() - 1, [&](std::size_t count) {
    const auto height =
        heightOf(PdfBlockList(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(count)));
    return height && *height <= limit + kLayoutTolerance;
  });
  PdfBlockList kept(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(whole));
  if (blocks[whole]->Kind() != PdfBlockKind::RichParagraph) return kept;

  const auto& paragraph = static_cast<const RichParagraphBlock&>(*blocks[whole]);
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, paragraph);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, width, left);
  const std::shared_ptr<const RichWrapResult> wrap =
      WrapParagraphForFrame(context, paragraph, metrics, frame);
  const std::vector<RichLine>& lines = wrap->Lines;
  if (lines.empty()) return kept;
  // The height of the kept blocks with the paragraph's first lines.
  const auto withLines = [&](std::size_t count) -> std::optional<double> {
    if (count == 0) return heightOf(kept);
    PdfBlockList candidate = kept;
    const std::shared_ptr<RichParagraphBlock> part = LeadingLines(paragraph, lines, count);
    candidate.push_back(part);
    const std::optional<double> height = heightOf(candidate);
    ForgetParagraphWraps(context, *part);
    return height;
  };
  // A line that starts inside the box is kept, as the box shows its top.
  const std::size_t count = LargestFittingCount(1, lines.size(), [&](std::size_t lineCount) {
    const std::optional<double> height = withLines(lineCount - 1);
    return height && *height < limit - kLayoutTolerance;
  });
  if (count == 0) return kept;
  if (count < lines.size()) {
    kept.push_back(LeadingLines(paragraph, lines, count));
  } else {
    kept.push_back(blocks[whole]);
  }
  return kept;
}

}  // namespace marlune::pdf
