#pragma once

#include <cstdint>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

inline constexpr double kLayoutTolerance = 0.001;
inline constexpr const char* kGeneratedPageLimitMessage =
    "PDF layout exceeded the configured generated page limit.";
inline constexpr const char* kRunningContentPageMessage = "Running PDF content cannot create another page.";

// Opens a page with the options (or the pending next-page options): checks
// the page limit, numbers it, mirrors margins on even visible numbers and
// resets the cursor to the top of the body frame.
void StartPage(LayoutContext& context, PdfCreateOptionsPtr options);
// Stores the current page when keepEmpty, when it holds painted content or
// when it holds annotations or destinations; drops it otherwise.
void FlushPage(LayoutContext& context, bool keepEmpty);
// Flushes the current page and starts the next one with the page options.
void NewPage(LayoutContext& context, bool keepEmpty = false);
// The next frame of the flow: the next page until columns exist.
void NewBlockFrame(LayoutContext& context, bool keepEmpty = false);
// Adds one blank page when a page group must start on a page of the other parity.
void PadSectionStart(LayoutContext& context, const PdfCreateOptions& options);

void RecordRunningContentSection(LayoutContext& context);
std::int32_t CountCurrentPageNonContentObjects(const LayoutContext& context);
bool HasCurrentPageBodyContent(const LayoutContext& context);
// The spacing when something already stands in the frame, else 0.
double ResolveTopLevelSpacingBefore(const LayoutContext& context, double spacing);
double GetCurrentFramePageStartY(const LayoutContext& context);
double GetFullPageContentHeight(const LayoutContext& context);
// The bottom of the body above the footnote area; without footnotes the
// bottom margin.
double FootnoteBodyBottom(const LayoutContext& context);
bool ShouldAdvanceForBlockHeight(const LayoutContext& context, double height);

}  // namespace marlune::pdf
