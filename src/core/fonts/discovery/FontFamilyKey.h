#pragma once

#include <string>
#include <string_view>

namespace marlune::core::fonts {

// The form in which font discovery compares family and file names: the
// letters (upper, lower, title-case, modifier and other letters) and decimal
// digits of the UTF-8 text, each lower-cased by the invariant simple mapping;
// everything else is dropped. "Times New Roman" and "Times_New-Roman" both
// give "timesnewroman".
std::string NormalizeFamilyKey(std::string_view name);

}  // namespace marlune::core::fonts
