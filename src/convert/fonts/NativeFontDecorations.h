#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

// w:u as an underline style: no element gives no value; a missing w:val is
// single, "none" the explicit value None, and kinds the PDF model cannot draw
// fall back to Single.
std::optional<pdf::PdfUnderlineStyle> MapNativeUnderlineStyle(pugi::xml_node underline);

// w:strike and w:dstrike of run properties: no value when neither says
// anything; Double when w:dstrike is on, else Single when w:strike is on, else
// the explicit None that stops an inherited strike-through.
std::optional<pdf::PdfStrikeStyle> MapNativeStrikeStyle(pugi::xml_node runProperties);

// w:vertAlign's value: "superscript" and "subscript" raise or lower the text,
// anything else (or no value) keeps it on the baseline.
pdf::PdfTextBaseline MapNativeTextBaseline(bool hasValue, std::string_view verticalAlignment);

}  // namespace marlune::convert
