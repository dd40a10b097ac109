#pragma once

#include <cstddef>

#include "pdf/layout/paragraphs/KeptParagraphWraps.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr const char* kRunningMaterializeNullMessage =
    "Running PDF content materialization returned null.";
inline constexpr const char* kRunningOutsidePageMessage = "Running PDF content starts outside the page.";
inline constexpr const char* kRunningTooTallMessage = "Running PDF content exceeds the physical page height.";
inline constexpr const char* kRunningUnboundedMessage =
    "Running PDF content must contain bounded, measurable flow; page breaks, deferred flow and page "
    "canvases are unsupported.";
inline constexpr const char* kRunningNoBodyMessage =
    "Running PDF content must leave a positive body content frame.";
inline constexpr const char* kRunningOverranMessage = "Running PDF content exceeded its measured frame.";

// At every page start: chooses the page's header and footer variant,
// builds them for the page's context, measures them in a nested pass,
// drops those that may fall back to text and do not fit, installs the body
// frame they leave as the page's options, moves the cursor to its top and
// paints them as pagination artifacts.
void PrepareAndRenderRunningContents(LayoutContext& context);

// What a running content callback learns about the page being started.
PdfRunningContentContext GetRunningPageContext(const LayoutContext& context);

// The options of the page body between the margins, one object per
// (top, bottom, options) within the pass.
PdfCreateOptionsPtr GetRunningFrameOptions(LayoutContext& context, const PdfCreateOptionsPtr& options,
                                           double top, double bottom);

// The options of a page body whose header or footer is left out or moved
// (changes): a new object for every page, which stands for the frame of
// the same options, margins and changes in the other passes.
PdfCreateOptionsPtr CreateChangedRunningFrameOptions(LayoutContext& context,
                                                     const PdfCreateOptionsPtr& options, double top,
                                                     double bottom, const RunningFrameChanges& changes);

}  // namespace marlune::pdf
