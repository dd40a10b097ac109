#pragma once

#include <functional>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

// Moves on (through the callback) to a page whose running header and footer
// leave the body room for content of the height that no frame here holds,
// and answers whether it did. No page carries running content yet, so no
// page offers more room than this one: the answer is no, and the caller
// fails with its own message.
bool TryAdvanceForRunningContent(LayoutContext& context, double height, const std::function<void()>& move);

}  // namespace marlune::pdf
