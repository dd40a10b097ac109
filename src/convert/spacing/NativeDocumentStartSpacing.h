#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;

// The spacing before the document's first paragraph, which no earlier
// paragraph's spacing after absorbs: a spacer of that height when the
// paragraph is the first w:p of the body (in a table or content control
// too) and the height is above 0. A height that is no number, infinite or
// above 1,000,000 points is an InvalidDataError. Answers whether it wrote one.
bool RenderNativeDocumentStartSpacing(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                      double points);

}  // namespace marlune::convert
