#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace marlune::core::fonts {

// The table of the sfnt face whose table directory starts at offset (0 for
// a plain font file); none when the directory or the table does not fit.
std::optional<std::string_view> FindSfntTable(std::string_view data, std::size_t offset,
                                              std::string_view tag);

}  // namespace marlune::core::fonts
