#pragma once

namespace marlune::convert {

// Inline containers (hyperlinks, simple fields, content controls, custom
// XML, smart tags, visible tracked changes) nest at most this many levels below their
// paragraph: the walks over a paragraph's content keep their stacks within
// what a host thread's stack can hold however the document nests them.
inline constexpr int kNativeInlineContainerDepthLimit = 128;

// Entering a container from the given depth (the paragraph is depth 0):
// InvalidDataError "Word visible run nesting exceeds the PDF export limit."
// when the depth is already at the limit.
void EnsureNativeInlineContainerDepth(int depth);

}  // namespace marlune::convert
