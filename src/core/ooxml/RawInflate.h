#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace marlune::core::ooxml {

// Inflates raw deflate data (no zlib header). The declared size is only a
// hint, capped by what the data could possibly expand to, so a lying header
// cannot make the reader allocate ahead of the data. Output beyond maxSize
// raises IoError(tooLargeMessage); corrupt data raises InvalidDataError.
std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> compressed, std::int64_t declaredSize,
                                     std::int64_t maxSize, const std::string& tooLargeMessage);

// The first maxSize bytes of the inflated data (all of shorter data); no
// more than that is inflated. Corrupt data raises InvalidDataError.
std::vector<std::uint8_t> InflateRawPrefix(std::span<const std::uint8_t> compressed,
                                           std::int64_t declaredSize, std::int64_t maxSize);

}  // namespace marlune::core::ooxml
