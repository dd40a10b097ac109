/*
 * Repeats the layout of a whole document until the page numbers, destinations and anchor places a
 * pass was given agree with those it produced, or the pass limit is reached. RunLayoutPasses
 * carries the figures of each rejected pass into the next, while LayoutBlocks supplies the runner
 * that lays out the blocks in a new LayoutContext each time. A rejected pass has its content store
 * disposed before the next one runs, and its diagnostics are discarded; the accepted result goes
 * to the caller with its store open.
 */
#include "pdf/layout/passes/LayoutPassLoop.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/layout/paragraphs/KeptParagraphWraps.h"
#include "pdf/layout/passes/LayoutPass.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"
#include "pdf/layout/running/RunningContentImageAssets.h"
#include "pdf/writer/document/PdfPageNumberInfos.h"
#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf {
namespace {

constexpr double kAnchorDrift = 0.001;

void DisposeStore(PdfWriter::LayoutResult& result) noexcept {
  if (result.ContentStore) result.ContentStore->Dispose();
}

void ValidateTableOfContentsDestinations(const std::vector<std::u16string>& names,
                                         const DestinationPageMap& pages) {
  for (const std::u16string& name : names) {
    if (!pages.contains(name)) {
      throw core::InvalidOperationError("Table of contents destination '" + core::text::Utf16ToUtf8(name) +
                                        "' was not emitted by the final layout.");
    }
  }
}

// Adds the pictures that swing between pages: back on the page they stood
// on two passes ago after a pass on another one. A picture that goes to
// another page once (a grown table of contents before it, say) is not one.
void CollectSwingingPictures(const PictureAnchorPlacements& twoPassesAgo, const PictureAnchorPlacements& previous,
                             const PictureAnchorPlacements& current, PictureAnchorKeys& swinging) {
  for (const auto& [key, now] : current) {
    const auto before = previous.find(key);
    const auto earlier = twoPassesAgo.find(key);
    // Pages 2, 3, 2 over three passes mark a picture as swinging; 2, 3, 3 do not. A picture
    // missing from either earlier pass is passed over, and keys once added stay for the remaining
    // passes.
    if (before != previous.end() && earlier != twoPassesAgo.end() && before->second.Page != now.Page &&
        earlier->second.Page == now.Page)
      swinging.insert(key);
  }
}

}  // namespace

// Compares the figures each page's running content was laid out with against those of the finished
// result. The infos must stand in the order of the pages, one for each. A header laid out for 1
// document page fails once the result has 3.
bool RunningContentContextsMatch(const PdfWriter::LayoutResult& result,
                                 const std::vector<PdfWriter::PageNumberInfo>& infos) {
  const auto pageCount = static_cast<std::int32_t>(result.Pages.size());
  for (std::size_t i = 0; i < result.Pages.size(); ++i) {
    const PdfWriter::Page& page = result.Pages[i];
    if (!page.HasRunningContent()) continue;
    const PdfRunningContentContext& c = *page.RunningPageContext;
    const PdfWriter::PageNumberInfo& info = infos[i];
    if (c.PageNumber != info.PageNumber || c.TotalPages != info.TotalPages || c.DocumentPages != pageCount ||
        c.PhysicalPageNumber != static_cast<std::int32_t>(i) + 1 ||
        c.VariantPageNumber != info.VariantPageNumber || c.SectionPages != info.SectionPageCount)
      return false;
  }
  return true;
}

bool PictureAnchorsEqual(const PictureAnchorPlacements* previous, const PictureAnchorPlacements& current) {
  // The first pass has no earlier placements, so it matches only if it placed no picture.
  if (previous == nullptr) return current.empty();
  if (previous->size() != current.size()) return false;
  for (const auto& [key, now] : current) {
    const auto found = previous->find(key);
    if (found == previous->end()) return false;
    const PictureAnchorPlacement& before = found->second;
    // Page, paragraph position and size must be identical, while X and Top may drift: 72 and
    // 72.0005 match, 72 and 72.002 do not. The negated comparisons make a NaN count as a change.
    if (before.Page != now.Page || before.ParagraphY != now.ParagraphY ||
        !(std::abs(before.X - now.X) <= kAnchorDrift) || !(std::abs(before.Top - now.Top) <= kAnchorDrift) ||
        !(before.Width == now.Width) || !(before.Height == now.Height))
      return false;
  }
  return true;
}

DestinationPageMap BuildSectionPageNumbers(const PdfWriter::LayoutResult& result) {
  DestinationPageMap map;
  for (std::size_t i = 0; i < result.Pages.size(); ++i) {
    // Pages are physical and count from 1. If a name occurs more than once, the last occurrence
    // wins.
    for (const PdfWriter::NamedDestination& destination : result.Pages[i].NamedDestinations)
      map[destination.Name] = static_cast<std::int32_t>(i) + 1;
  }
  return map;
}

bool SectionPageNumbersEqual(const DestinationPageMap& previous, const DestinationPageMap& current) {
  if (previous.size() != current.size()) return false;
  // The sizes are equal and names are unique, so finding each previous name in the current map
  // proves that neither has extra ones.
  for (const auto& [name, page] : previous) {
    const auto found = current.find(name);
    if (found == current.end() || found->second != page) return false;
  }
  return true;
}

// Cuts the span from left to right out of intervals given as start and width. Cutting 30 to 50 out
// of (0, 100) leaves (0, 30) and (50, 50); an interval wholly inside the span disappears, and one
// that only touches its edge is kept whole.
std::vector<std::pair<double, double>> SubtractTextExclusion(
    const std::vector<std::pair<double, double>>& intervals, double left, double right) {
  std::vector<std::pair<double, double>> parts;
  for (const auto& [start, width] : intervals) {
    const double end = start + width;
    if (start >= right || left >= end) {
      parts.emplace_back(start, width);
      continue;
    }
    if (left > start) parts.emplace_back(start, std::min(end, left) - start);
    if (end > right) {
      const double from = std::max(start, right);
      parts.emplace_back(from, end - from);
    }
  }
  return parts;
}

PdfWriter::LayoutResult RunLayoutPasses(const LayoutPassRunner& runPass, const PdfCreateOptionsPtr& options,
                                        const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  // The first pass assumes a single page, so running content that shows the page count can already
  // match in a one-page document.
  std::int32_t pageCount = 1;
  std::optional<std::vector<PdfWriter::PageNumberInfo>> pageNumbers;
  std::optional<PictureAnchorPlacements> placements, earlierPlacements;
  PictureAnchorKeys swingingPictures;
  std::vector<FloatingTableExclusion> tables, earlierTables;
  std::set<std::uint64_t> swingingTables;
  std::shared_ptr<const DestinationPageMap> destinationPages;
  std::optional<PdfWriter::LayoutResult> previous;
  bool anchorsMatched = true;
  // These four are shared by all passes, whereas the anchor and table states are built anew for
  // each pass.
  const auto patternBudget = std::make_shared<DrawingPatternAnnotationBudget>();
  const auto runningImages = std::make_shared<RunningContentImageAssets>();
  const auto svgForms = std::make_shared<PdfWriter::SvgFormRegistry>();
  const auto keptWraps = std::make_shared<KeptParagraphWraps>();

  for (int pass = 0;;) {
    token.ThrowIfCancellationRequested();
    // Freed before the next pass starts, so two passes do not hold their page content at the same
    // time.
    if (previous) DisposeStore(*previous);
    previous.reset();

    // Messages are held back until the pass is accepted; otherwise a repeated layout would report
    // the same thing once per pass.
    PdfLayoutDiagnosticBuffer diagnostics(options->ReportInEffect().get());
    auto anchors =
        std::make_shared<PictureAnchorState>(placements.value_or(PictureAnchorPlacements{}), swingingPictures);
    LayoutContextInputs inputs;
    inputs.Options = options;
    inputs.Cancellation = token;
    // Empty in the first pass, which is how PassIsKnownRejected recognises that pass.
    inputs.PreviousPageNumbers = pageNumbers;
    inputs.PreviousTotalPages = pageCount;
    inputs.PreviousDestinationPages = destinationPages;
    inputs.PictureAnchors = anchors;
    auto anchoredTables = std::make_shared<PageAnchoredTableState>(tables, swingingTables);
    inputs.AnchoredTables = anchoredTables;
    inputs.PatternAnnotationBudget = patternBudget;
    inputs.RunningImages = runningImages;
    inputs.SvgForms = svgForms;
    inputs.KeptWraps = keptWraps;
    LayoutPassOutcome outcome = runPass(std::move(inputs));
    PdfWriter::LayoutResult& result = outcome.Result;

    std::vector<PdfWriter::PageNumberInfo> infos = PdfWriter::BuildPageNumberInfos(result.Pages);
    const bool runningMatched = RunningContentContextsMatch(result, infos);
    // Has to compare before placements is replaced below.
    anchorsMatched = PictureAnchorsEqual(placements ? &*placements : nullptr, anchors->Current());
    if (placements && earlierPlacements)
      CollectSwingingPictures(*earlierPlacements, *placements, anchors->Current(), swingingPictures);
    // Shifts the history by one pass: the previous placements become the earlier ones and this
    // pass's take their place. The swing test above needs all three, so it works from the third
    // pass on.
    earlierPlacements = std::move(placements);
    placements = anchors->Current();
    // Tables that do not settle hold the last pass back no longer: the text
    // before one stays where it is rather than the layout failing.
    const bool tablesSettled = anchoredTables->Settled() || pass + 1 == kMaxLayoutPasses;
    // Reads both older table lists, so it runs before the exchange below overwrites them.
    CollectSwingingTables(earlierTables, tables, anchoredTables->Current(), swingingTables);
    earlierTables = std::exchange(tables, anchoredTables->Current());
    pageNumbers = std::move(infos);
    pageCount = static_cast<std::int32_t>(result.Pages.size());

    // Without a table of contents, matching running content and settled anchors are enough, and a
    // single pass can do.
    bool accepted = !result.HasTableOfContents && runningMatched && anchorsMatched && tablesSettled;
    if (!accepted) {
      auto current = std::make_shared<const DestinationPageMap>(BuildSectionPageNumbers(result));
      // A table of contents also needs the destinations to stay where the previous pass put them,
      // as it was laid out with those pages. If a chapter lands on page 2, then on 3 and again on
      // 3, the third pass is accepted.
      if (destinationPages && runningMatched && anchorsMatched && tablesSettled &&
          SectionPageNumbersEqual(*destinationPages, *current)) {
        try {
          ValidateTableOfContentsDestinations(outcome.TableOfContentsDestinations, *current);
        } catch (...) {
          // This result has not reached previous yet, so its store is released here before the
          // error leaves.
          DisposeStore(result);
          throw;
        }
        accepted = true;
      } else {
        destinationPages = std::move(current);
      }
    }
    if (accepted) {
      diagnostics.Commit();
      result.LayoutPasses = pass + 1;
      result.SvgForms = svgForms;
      // The result is a reference into outcome, so without the move it would be copied.
      return std::move(result);
    }
    diagnostics.Dispose();
    previous = std::move(result);
    if (++pass == kMaxLayoutPasses) break;
  }

  // Read from the last rejected pass, the only one still held. The loop is left only after that
  // pass has been stored in previous.
  const bool hasRunningContent =
      std::any_of(previous->Pages.begin(), previous->Pages.end(),
                  [](const PdfWriter::Page& page) { return page.HasRunningContent(); });
  DisposeStore(*previous);
  // Several parts may be unsettled at once, but only one message is thrown: pictures come first,
  // then running content, and the table of contents is what remains.
  if (!anchorsMatched)
    throw core::InvalidOperationError("Anchored picture layout did not stabilize within five layout passes.");
  if (hasRunningContent)
    throw core::InvalidOperationError("Running PDF content did not stabilize within five layout passes.");
  throw core::InvalidOperationError(
      "Generated table of contents did not stabilize within five layout passes.");
}

PdfWriter::LayoutResult LayoutBlocks(const PdfBlockList& blocks, const PdfCreateOptionsPtr& options,
                                     const core::CancellationToken& token) {
  // The blocks are captured by reference, which holds because the runner is used only until
  // RunLayoutPasses returns.
  const LayoutPassRunner runPass = [&blocks](LayoutContextInputs inputs) {
    LayoutContext context(std::move(inputs));
    LayoutPassOutcome outcome;
    outcome.Result = Layout(context, blocks);
    // Taken after Layout has returned, because the names are gathered while the blocks are placed.
    outcome.TableOfContentsDestinations = std::move(context.tableOfContentsDestinations);
    return outcome;
  };
  return RunLayoutPasses(runPass, options, token);
}

}  // namespace marlune::pdf
