#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/xml/XmlPart.h"

namespace marlune::report {

// The body of the compatibility pass over the main document part:
// continuous section alignment, margin minimums (w:bottom at least 420 and
// w:top at least 380 twips, neither distance beyond its margin) and table
// fitting, on the parsed part. True when any of them changed it.
bool KenarlariDuzelt(core::xml::XmlPart& belge);

// The same over a package's word/document.xml. The new package when the part
// changed; none (and no copy, no rewrite) when nothing changed or there is no
// word/document.xml. A damaged package raises InvalidDataError, a malformed
// part XmlError.
std::optional<std::string> KenarlariDuzelt(std::string_view paket);

}  // namespace marlune::report
