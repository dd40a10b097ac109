#pragma once

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

class ContinuedFlowBlock;

inline constexpr const char* kContinuedFlowScopeMessage =
    "Continued stories require ordinary single-column flow without active floating tables or containers.";
inline constexpr const char* kContinuedFlowRoomMessage =
    "The first continued-story fragment and its separator or notice exceed the available page body height.";

// A continued story (endnotes after the text) is laid out like a note flow
// at the cursor: cut at legal places over as many pages as it needs, its
// separator above the first fragment, the continuation separator above each
// later one and the continuation notice below every fragment another
// follows. An empty story adds nothing.
void RenderContinuedFlow(LayoutContext& context, const ContinuedFlowBlock& block);

// Whether the page being laid out shows a running footer.
bool HasSelectedContinuedFlowFooter(const LayoutContext& context);

}  // namespace marlune::pdf
