#include "pdf/layout/notes/FootnoteUnits.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/BlockSequenceDispatch.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/ParagraphFlowPreparation.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfFootnote.h"
#include "pdf/model/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

double UsableWidth(const PdfCreateOptions& options) {
  return options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
}

// Notes are laid out with the options of the page's footnote area, at its
// full usable width, whatever frame the citing body stands in; the
// previous options and width come back on every exit.
class FootnoteOptionsScope {
 public:
  FootnoteOptionsScope(LayoutContext& context, PdfCreateOptionsPtr options)
      : context_(context),
        options_(std::exchange(context.currentOptions, std::move(options))),
        width_(std::exchange(context.contentWidth, UsableWidth(*context.currentOptions))) {}
  ~FootnoteOptionsScope() {
    context_.currentOptions = std::move(options_);
    context_.contentWidth = width_;
  }
  FootnoteOptionsScope(const FootnoteOptionsScope&) = delete;
  FootnoteOptionsScope& operator=(const FootnoteOptionsScope&) = delete;

 private:
  LayoutContext& context_;
  PdfCreateOptionsPtr options_;
  double width_;
};

void RequireUnitRoom(const FootnoteStory& story) {
  if (story.Units.size() >= kMaxFootnoteUnits) throw core::InvalidDataError(kFootnoteUnitLimitMessage);
}

void AppendParagraph(LayoutContext& context, const RichParagraphBlock& block, FootnoteStory& story) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  FootnoteParagraph paragraph;
  paragraph.Block = &block;
  paragraph.FontSize = metrics.FontSize;
  paragraph.Leading = metrics.Leading;
  paragraph.SpacingAfter = metrics.SpacingAfter;
  paragraph.Frame = GetParagraphTextFrame(metrics.Style, context.contentWidth, 0);
  paragraph.Wrap = WrapParagraphForFrame(context, block, metrics, paragraph.Frame);
  ForgetParagraphWraps(context, block);

  const std::vector<RichLine>& lines = paragraph.Wrap->Lines;
  const std::vector<double>& heights = paragraph.Wrap->Heights;
  if (lines.empty()) {
    RequireUnitRoom(story);
    FootnoteUnit& unit = story.Units.emplace_back();
    unit.SpacingBefore = metrics.SpacingBefore;
    unit.SpacingAfter = metrics.SpacingAfter;
    return;
  }
  const PdfParagraphStyle* style = metrics.Style;
  const auto index = static_cast<std::int32_t>(story.Paragraphs.size());
  story.Paragraphs.push_back(std::move(paragraph));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RequireUnitRoom(story);
    FootnoteUnit& unit = story.Units.emplace_back();
    unit.Paragraph = index;
    unit.LineIndex = i;
    unit.LineCount = lines.size();
    unit.SpacingBefore = i == 0 ? metrics.SpacingBefore : 0;
    unit.ContentHeight = i < heights.size() ? heights[i] : metrics.Leading;
    unit.SpacingAfter = i + 1 == lines.size() ? metrics.SpacingAfter : 0;
    if (style != nullptr) {
      unit.MinimumOrphanLines = std::max(1, ResolveMinimumOrphanLines(*style));
      unit.MinimumWidowLines = std::max(1, ResolveMinimumWidowLines(*style));
      unit.KeepLinesTogether = style->KeepTogether();
    }
    unit.Visual = true;
  }
}

void AppendBlock(LayoutContext& context, const PdfBlockPtr& block, FootnoteStory& story) {
  if (block->Kind() == PdfBlockKind::RichParagraph) {
    AppendParagraph(context, static_cast<const RichParagraphBlock&>(*block), story);
    return;
  }
  if (block->Kind() == PdfBlockKind::Bookmark) {
    RequireUnitRoom(story);
    story.Units.emplace_back().Bookmark = static_cast<const BookmarkBlock*>(block.get());
    return;
  }
  if (block->Kind() == PdfBlockKind::Spacer) {
    RequireUnitRoom(story);
    story.Units.emplace_back().ContentHeight = static_cast<const SpacerBlock&>(*block).Height();
    return;
  }
  if (IsNonVisualFlowMarker(*block)) return;
  RequireUnitRoom(story);
  FootnoteUnit& unit = story.Units.emplace_back();
  unit.Block = {block};
  const PdfCreateOptions& options = *context.currentOptions;
  unit.ContentHeight = MeasureBlockSequence(context, std::nullopt, 0, options.DefaultFontSize().ToPoints(),
                                            context.contentWidth, options.MarginLeft().ToPoints(), unit.Block)
                           .Height;
  unit.Visual = true;
}

bool IsMeasurable(const FootnoteStory& story) {
  return std::any_of(story.Units.begin(), story.Units.end(),
                     [](const FootnoteUnit& unit) { return unit.Visual || unit.Height() > 0; });
}

// Called inside the note's options scope: the decorations are prepared as
// the note's body is, once per block set, options and width.
std::shared_ptr<const FootnoteDecorations> PrepareDecorations(LayoutContext& context,
                                                              const PdfFootnoteDefinition& footnote,
                                                              const PdfCreateOptionsPtr& options,
                                                              double width) {
  std::vector<PreparedFootnoteDecorations>& prepared = context.footnotes.PreparedDecorations;
  for (const PreparedFootnoteDecorations& entry : prepared) {
    if (entry.Options == options && std::abs(entry.Width - width) <= kLayoutTolerance &&
        entry.Separator == footnote.Separator() &&
        entry.ContinuationSeparator == footnote.ContinuationSeparator() &&
        entry.ContinuationNotice == footnote.ContinuationNotice())
      return entry.Stories;
  }
  auto stories = std::make_shared<FootnoteDecorations>();
  stories->Separator = PrepareFootnoteUnits(context, footnote.Separator());
  stories->ContinuationSeparator = PrepareFootnoteUnits(context, footnote.ContinuationSeparator());
  stories->ContinuationNotice = PrepareFootnoteUnits(context, footnote.ContinuationNotice());
  prepared.push_back({options, width, footnote.Separator(), footnote.ContinuationSeparator(),
                      footnote.ContinuationNotice(), stories});
  return stories;
}

}  // namespace

FootnoteStory PrepareFootnoteUnits(LayoutContext& context, const PdfBlockList& blocks) {
  // Units are painted beside nothing: they are measured so.
  const OutsideFloatingContentScope outside(context);
  FootnoteStory story;
  for (const PdfBlockPtr& block : blocks) {
    context.cancellation.ThrowIfCancellationRequested();
    if (block) AppendBlock(context, block, story);
  }
  double bottom = 0;
  for (FootnoteUnit& unit : story.Units) unit.Bottom = bottom += unit.Height();
  return story;
}

double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, std::size_t count) {
  if (count == 0) return 0;
  const std::vector<FootnoteUnit>& units = story.Units;
  return units[start + count - 1].Bottom - (start > 0 ? units[start - 1].Bottom : 0);
}

const PreparedFootnote& PrepareFootnote(LayoutContext& context, const PdfFootnoteDefinition& footnote) {
  FootnoteLayoutState& state = context.footnotes;
  PdfCreateOptionsPtr options =
      state.FootnotePageOptions ? state.FootnotePageOptions : context.currentOptions;
  const double width = UsableWidth(*options);
  std::vector<std::unique_ptr<PreparedFootnote>>& widths = state.Prepared[&footnote];
  for (const auto& prepared : widths)
    if (std::abs(prepared->Width - width) <= kLayoutTolerance) return *prepared;

  auto prepared = std::make_unique<PreparedFootnote>();
  prepared->Footnote = &footnote;
  prepared->Width = width;
  {
    const PdfCreateOptionsPtr preparedWith = options;
    FootnoteOptionsScope scope(context, std::move(options));
    prepared->Body = PrepareFootnoteUnits(context, footnote.Blocks());
    if (!IsMeasurable(prepared->Body)) throw core::ArgumentError(kFootnoteMeasurableMessage);
    prepared->Decorations = PrepareDecorations(context, footnote, preparedWith, width);
    const FootnoteDecorations& decorations = *prepared->Decorations;
    const PdfCreateOptions& current = *context.currentOptions;
    const double maximum =
        current.PageHeight().ToPoints() - current.MarginTop().ToPoints() - current.MarginBottom().ToPoints() -
        std::max(decorations.Separator.Height(), decorations.ContinuationSeparator.Height()) -
        decorations.ContinuationNotice.Height();
    for (FootnoteUnit& unit : prepared->Body.Units) unit.MaxHeight = maximum;
  }
  return *widths.emplace_back(std::move(prepared));
}

}  // namespace marlune::pdf
