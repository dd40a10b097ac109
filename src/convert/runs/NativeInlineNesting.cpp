/*
 * Stops a walk that nests too deep: entering a container from depth 127 passes, from 128 throws.
 */
#include "convert/runs/NativeInlineNesting.h"

#include "core/Errors.h"

namespace marlune::convert {

void EnsureNativeInlineContainerDepth(int depth) {
  if (depth >= kNativeInlineContainerDepthLimit)
    throw core::InvalidDataError("Word visible run nesting exceeds the PDF export limit.");
}

}  // namespace marlune::convert
