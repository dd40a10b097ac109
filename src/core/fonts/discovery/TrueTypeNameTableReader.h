#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/fonts/discovery/TrueTypeNameMetadata.h"

// The bounded reader of a font's name table: which name ids, platforms and
// languages are read, how one value wins among several records, and the
// budgets that keep a hostile table small.
namespace marlune::core::fonts {

inline constexpr const char* kNameTableTruncated = "TrueType font table data is truncated or invalid.";
inline constexpr const char* kNameAliasBudgetExceeded =
    "TrueType font name aliases exceed the retained metadata budget.";

inline constexpr std::size_t kMaxNameRecords = 4'096;
inline constexpr std::size_t kMaxNameStringBytes = 131'072;
inline constexpr std::size_t kMaxNameAliases = 128;
inline constexpr std::size_t kMaxNameAliasCharacters = 65'536;

// The names of the table at tableOffset (tableLength bytes) of the data;
// none when the table is truncated, declares impossible counts or exceeds a
// budget.
std::optional<TrueTypeNameMetadata> TryReadTrueTypeNameTable(std::span<const std::uint8_t> data,
                                                             std::size_t tableOffset,
                                                             std::size_t tableLength);

// A record's text: UTF-16 big-endian for platforms 0 and 3 (none for an odd
// length), ASCII for platform 1 encoding 0, none for anything else. NUL
// characters are trimmed from both ends.
std::optional<std::u16string> DecodeNameValue(std::uint16_t platform, std::uint16_t encoding,
                                              std::span<const std::uint8_t> bytes);

// How much a record's platform and language make its value preferred.
int GetNameValueScore(std::uint16_t platform, std::uint16_t language) noexcept;

}  // namespace marlune::core::fonts
