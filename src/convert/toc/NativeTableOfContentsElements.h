#pragma once

#include "convert/document/NativeElementWalk.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

// The section's elements, one per w:p, with each block content control
// replaced by its content (one level deep) as the body renders it: a
// control shown as its bound property's value contributes nothing. Tables,
// text boxes, running stories and notes are not entered.
NativeElementList EnumerateNativeTableOfContentsElements(const word::WordSection& section);

}  // namespace marlune::convert
