#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"

// Package entry names compared without regard to case, as package readers
// treat them.
namespace marlune::report::ResimAlani {

// The name, upper-cased code point by code point, for comparing.
std::u16string HarfsizAnahtar(std::string_view ad);

bool HarfDuyarsizEsit(std::string_view a, std::string_view b);

// The archive's entry of that name in any case; none when it has none.
std::optional<std::string> HarfDuyarsizGirdi(const core::zip::ZipUpdateArchive& arsiv, std::string_view ad);

// The parsed part, refusing one without a root element: there would be
// nowhere to add to.
core::xml::XmlPart KokluParca(std::string_view xml, std::string_view girdiAdi);

}  // namespace marlune::report::ResimAlani
