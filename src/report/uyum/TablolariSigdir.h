#pragma once

#include <string_view>

#include "core/xml/XmlPart.h"

namespace marlune::report {

// Scales down the explicit widths of text columns and of top-level body tables
// (with the tables nested in them) that are wider than the text area of their
// section. True when it scaled anything. A sum of widths or a margin beyond
// the 64-bit range raises OverflowError.
bool TablolariSigdir(core::xml::XmlPart& belge, std::string_view w);

}  // namespace marlune::report
