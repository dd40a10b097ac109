#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr int kMaxLayoutPasses = 5;

// What one pass hands back to the loop.
struct LayoutPassOutcome {
  PdfWriter::LayoutResult Result;
  // The destinations the pass's table of contents referenced.
  std::vector<std::u16string> TableOfContentsDestinations;
};

// Runs one pass from the context's inputs. LayoutBlocks binds it to Layout;
// tests hand in synthetic passes.
using LayoutPassRunner = std::function<LayoutPassOutcome(LayoutContextInputs inputs)>;

// Repeats passes, each seeded with what the previous one found, until page
// numbers, running content, anchored pictures, tables set down their page
// or margin and table-of-contents pages settle; at most five (the tables
// alone never hold back the fifth). Only the accepted pass's diagnostics reach the
// report. The caller owns the returned result and its content store.
PdfWriter::LayoutResult RunLayoutPasses(const LayoutPassRunner& runPass, const PdfCreateOptionsPtr& options,
                                        const core::CancellationToken& token);

// The pass loop over the real layout.
PdfWriter::LayoutResult LayoutBlocks(const PdfBlockList& blocks, const PdfCreateOptionsPtr& options,
                                     const core::CancellationToken& token);

bool RunningContentContextsMatch(const PdfWriter::LayoutResult& result,
                                 const std::vector<PdfWriter::PageNumberInfo>& infos);
// The previous map may be absent; X and Top may drift by 0.001 pt, the
// size must be exact.
bool PictureAnchorsEqual(const PictureAnchorPlacements* previous, const PictureAnchorPlacements& current);
// A name on several pages maps to its last page.
DestinationPageMap BuildSectionPageNumbers(const PdfWriter::LayoutResult& result);
bool SectionPageNumbersEqual(const DestinationPageMap& previous, const DestinationPageMap& current);

// (start, width) intervals with [left, right] cut out, in input order.
std::vector<std::pair<double, double>> SubtractTextExclusion(
    const std::vector<std::pair<double, double>>& intervals, double left, double right);

}  // namespace marlune::pdf
