#pragma once

#include <optional>
#include <string_view>

#include "core/office/colors/OfficeColor.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// A Word colour text as a colour: absent, blank, "auto" and "none" (ASCII
// case ignored) give none; only the text before the first inner space counts;
// then theme role names, named colours and 3/4/6/8-digit hex are accepted.
std::optional<core::OfficeColor> ParseNativeColor(std::optional<std::string_view> text);

// The colour automatic text takes on a background: opaque white on a dark
// background (luminance below 0.234375), otherwise none (the caller keeps
// its default text colour).
std::optional<core::OfficeColor> ResolveNativeAutomaticTextColor(const core::OfficeColor& background);

// The automatic colour of a run: against the fill of the painted panel of
// its own paragraph, else against the shading of the table cell it sits in;
// none without either background.
std::optional<core::OfficeColor> ResolveNativeAutomaticTextColor(const word::WordParagraph& run);

}  // namespace marlune::convert
