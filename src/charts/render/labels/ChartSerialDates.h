#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::charts::render {

// A spreadsheet serial date (days from 1899-12-30; below 61 from 1899-12-31,
// past the missing 1900-02-29) written by the date and time codes of the
// format's first section, in English. None when the serial lies outside
// 0 to 2,958,465 or the format is a number format or names no date or hour.
std::optional<std::u16string> TryFormatSerialDate(std::u16string_view format, double serial);

}  // namespace marlune::charts::render
