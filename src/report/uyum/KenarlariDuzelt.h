#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::report {

// The body of the compatibility pass over the main document part of a
// package: continuous section alignment, margin minimums (w:bottom at least
// 420 and w:top at least 380 twips, neither distance beyond its margin) and
// table fitting. The new package when any of them changed the part; none
// (and no copy, no rewrite) when nothing changed or there is no
// word/document.xml. A damaged package raises InvalidDataError, a malformed
// part XmlError.
std::optional<std::string> KenarlariDuzelt(std::string_view paket);

}  // namespace marlune::report
