#pragma once

#include <cstddef>
#include <vector>

#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

struct NativeDocumentDefaults;
class NativeFontMap;
class NativeRunStyleCache;

// After a paragraph's content, the labels of the notes its visible runs cite
// that the content did not show (a run a check box stands for, for one):
// raised, in the citing run's formatting, unlinked, in citing order. Notes
// placed at the foot of the page are left to their page placement. The
// content is what the target holds from firstContentRun on; nothing is added
// while no conversion's note context is in force.
void CreateNativeNoteReferenceRuns(pdf::PdfParagraph& target, std::size_t firstContentRun,
                                   const word::WordParagraph& paragraph,
                                   const std::vector<word::WordParagraph>& runs,
                                   const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                                   const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                   NativeRunStyleCache* styles);

}  // namespace marlune::convert
