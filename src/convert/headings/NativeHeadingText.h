#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeRunStyleCache;

// The text a heading paragraph shows in the outline: its visible runs
// without pictures, each in capitals when its style asks for capitals or
// small capitals, with tabs and line ends as spaces. When the runs give only
// white space, or the paragraph has equations (whose text the runs lack
// and the direct text holds), the paragraph's direct text in the
// paragraph's own letter case. The runs' styles come from the paragraph's
// style cache.
std::u16string GetNativeHeadingText(std::u16string_view directText,
                                    const std::vector<word::WordParagraph>& contentRuns,
                                    const word::WordParagraph& paragraph, NativeRunStyleCache& styles,
                                    bool hasEquations);

}  // namespace marlune::convert
