#pragma once

#include <string_view>

#include "core/xml/XmlPart.h"

namespace marlune::report {

// Makes neighbouring sections of the main document part agree: header and
// footer references carried forward and ordered, a page-number restart at 1
// dropped from the first section, and each run of continuous sections on one
// paper size given a single column and the margins of its last section.
// True when the document changed (the reordering alone does not count).
// A w:num that is no 32-bit integer raises FormatError or OverflowError.
bool SurekliBolumleriEsitle(core::xml::XmlPart& belge, std::string_view w);

}  // namespace marlune::report
