#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "core/CancellationToken.h"

namespace marlune::core::fonts {

// A bounded reader of the family names (name ids 1 and 16) in a font file,
// used to index the cloud font cache.
namespace OfficeFontNameMetadata {

inline constexpr const char* kTruncated = "Font name metadata is truncated.";

// The family keys of every face of the file: at most 64 faces, name tables
// of 6 to 262,144 bytes and 4 MiB in all, records of 1 to 512 bytes and
// 65,536 decoded bytes per table, 128 keys. A file that cannot be read gives
// no keys; one that ends early gives the keys read before. Only a
// cancellation leaves as an error.
std::set<std::string> ReadFamilyKeys(const std::filesystem::path& path,
                                     const CancellationToken& cancellation = {});

}  // namespace OfficeFontNameMetadata
}  // namespace marlune::core::fonts
