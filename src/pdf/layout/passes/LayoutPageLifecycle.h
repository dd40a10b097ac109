#pragma once

#include <cstdint>
#include <optional>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr double kLayoutTolerance = 0.001;
inline constexpr const char* kGeneratedPageLimitMessage =
    "PDF layout exceeded the configured generated page limit.";
inline constexpr const char* kRunningContentPageMessage = "Running PDF content cannot create another page.";
inline constexpr const char* kFootnoteAreaPageMessage =
    "The footnote area of a page cannot create another page.";

// Opens a page with the options (or the pending next-page options): checks
// the page limit, numbers it, mirrors margins on even visible numbers and
// resets the cursor to the top of the body frame.
void StartPage(LayoutContext& context, PdfCreateOptionsPtr options);
// Opens the layer's marked content in the page content and records the
// layer on the page, once; nothing without a current page.
void BeginLayerContent(LayoutContext& context, const PdfWriter::OptionalContentLayer& layer);
// Stores the current page when keepEmpty, when it holds painted content or
// when it holds annotations or destinations; drops it otherwise.
void FlushPage(LayoutContext& context, bool keepEmpty);
// The next frame. Inside a Columns block the next column, or with
// skipColumns (or when none is left) the first column of a new page;
// otherwise the open panels close their fragments, the page is flushed, the
// next one starts with the page options and the panels reopen on it.
// The hint spares the running header's search for the page's first body
// content; it holds only while the page starts.
void NewPage(LayoutContext& context, bool keepEmpty = false, bool skipColumns = false,
             std::optional<RunningFirstBodyHint> firstBodyHint = std::nullopt);
// NewPage for the block being laid out, which the active Columns block may
// first queue with the blocks after it to balance the next page.
void NewBlockFrame(LayoutContext& context, bool keepEmpty = false, bool skipColumns = false);
// Adds one blank page when a page group must start on a page of the other parity.
void PadSectionStart(LayoutContext& context, const PdfCreateOptions& options);

void RecordRunningContentSection(LayoutContext& context);
std::int32_t CountCurrentPageNonContentObjects(const LayoutContext& context);
bool HasCurrentPageBodyContent(const LayoutContext& context);
// Whether the pass loop will reject this pass whatever is laid out after
// this point: a page with context-dependent running content was laid out
// with a document page count the pass has already exceeded, a table of
// contents stands in the first pass, or the first pass placed an anchored
// picture. Such a pass only needs its layout
// figures, not its painted content. Once true it stays true for the pass.
bool PassIsKnownRejected(LayoutContext& context);
// The spacing when something already stands in the frame, else 0.
double ResolveTopLevelSpacingBefore(const LayoutContext& context, double spacing);
// True while the current page is the first its section lays out, and for
// content in frames of its own (notes, cells): Word keeps a heading's
// spacing before at the top of that page only, and drops it at the top of
// every later page, whether a hard or a natural break began it.
bool IsOnSectionFirstPage(const LayoutContext& context);
// A container style's spacing before, also at the top of its section's first
// page when it forces it.
double ResolveContainerSpacingBefore(const LayoutContext& context, const PdfPanelStyle& style);
// The spacing when the column's used height is above the tolerance, else 0.
double ResolveColumnSpacingBefore(double used, double spacing);
// The frame top below the top paddings of the panels opened in this frame
// (inside the active Columns block, or all of them outside one).
double GetCurrentFramePageStartY(const LayoutContext& context);
// The cursor lies more than the tolerance below that frame start.
bool IsBelowFrameStart(const LayoutContext& context);
double GetFullPageContentHeight(const LayoutContext& context);
// The bottom of the body above the footnote area: the bottom margin lifted
// by the room the page's notes take (the page's foot while they are painted).
double FootnoteBodyBottom(const LayoutContext& context);
bool ShouldAdvanceForBlockHeight(const LayoutContext& context, double height);
// A Columns block is active and its columns are shorter than the room below
// its top: the last page is balanced.
bool IsBalancedColumnFrame(const LayoutContext& context);
// A Columns block is active and its top lies below the top of the physical
// frame it stands in (it started below other content).
bool IsPartialPhysicalColumnFrame(const LayoutContext& context);
// Whether keep groups must fit whole: outside balanced column frames, and in
// a balanced one that is also partial.
bool ReservesWholeKeepGroup(const LayoutContext& context);

}  // namespace marlune::pdf
