#pragma once

#include <string>

namespace marlune::core::images {

// A scale or resolution as the export messages write it: up to eight
// decimals without trailing zeros ("0.########"), halves away from zero, "."
// as the decimal point whatever the host's locale.
std::string FormatExportNumber(double value);

}  // namespace marlune::core::images
