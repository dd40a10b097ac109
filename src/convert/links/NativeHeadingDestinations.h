#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/links/NativeLinkTargets.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The destination of every heading (Heading1 to Heading9 with non-blank
// text) of the section bodies and their block controls: its own first
// bookmark name unless an earlier heading took it, else a name made from
// its text. Made names avoid every bookmark name of the document. The same
// walk lists the headings as contents entries.
NativeHeadingDestinations BuildNativeHeadingDestinations(word::WordDocument& document,
                                                         const std::unordered_set<std::string>& bookmarkNames,
                                                         std::vector<NativeTableOfContentsEntry>& entries);

// The contents entries of the headings that have a destination, in
// document order: what the walk above lists, read against destinations
// built before.
std::vector<NativeTableOfContentsEntry> BuildNativeTableOfContentsEntries(
    word::WordDocument& document, const NativeHeadingDestinations& destinations);

// "vantrelox-heading-" and the heading's letters and digits in lower case,
// other characters as single hyphens, cut at 80 code units, hyphens trimmed
// at the ends; the prefix and the ordinal when the text gives nothing; a
// suffix "-2", "-3", ... (counted per name) when the name is used. The
// result is not added to the used names.
std::u16string CreateNativeHeadingDestinationName(std::u16string_view text, int ordinal,
                                                  std::unordered_map<std::u16string, int>& counters,
                                                  const std::unordered_set<std::u16string>& used);

}  // namespace marlune::convert
