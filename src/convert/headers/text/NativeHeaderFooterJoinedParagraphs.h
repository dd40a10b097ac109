#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/headers/text/NativeHeaderFooterTextSources.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Paragraphs whose marks are hidden run on into the next one: from the
// paragraph at the index, the run of such paragraphs (ended by the first
// visible mark) is added as one line without separators, when every one of
// them is plain text of one typography and holds no field or note
// reference (under a fixed zone, all in one parent). Null items stand for
// tables. On success the index is on the run's last paragraph; a refused
// run records "native-hidden-paragraph-join-unsupported" once, and
// joinedUpTo keeps the paragraphs already refused from being tried again.
bool TryAddNativeHeaderFooterJoinedParagraphText(NativeHeaderFooterText& text,
                                                 const std::vector<const word::WordParagraph*>& items,
                                                 std::size_t& index, std::ptrdiff_t& joinedUpTo,
                                                 const NativeHeaderFooterTextSources& sources,
                                                 std::optional<NativeHeaderFooterZone> fixedZone);

}  // namespace marlune::convert
