#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/fonts/discovery/SystemFontProbeReader.h"
#include "core/fonts/discovery/TrueTypeNameMetadata.h"

// Reads the names of every face of an installed font file, touching only its
// first 4,096 bytes and its name tables.
namespace marlune::core::fonts {

inline constexpr std::int64_t kMinSystemFontFileLength = 12;
inline constexpr std::int64_t kMaxSystemFontFileLength = 134'217'728;
inline constexpr std::uint32_t kMaxCollectionFaces = 256;
inline constexpr std::uint32_t kMaxFaceTables = 4'096;
inline constexpr std::uint32_t kMaxNameTableLength = 4'194'304;
inline constexpr std::uint64_t kMaxFileNameTableBytes = 16'777'216;
inline constexpr const char* kCollectionNameBudgetExceeded =
    "TrueType collection name-table metadata exceeds supported limits.";

struct SystemFontNameMetadata {
  std::vector<TrueTypeNameMetadata> faces;
  // Every face of the file gave its names.
  bool complete = false;
};

// One file's name tables by their offset in the file, so that the faces of a
// collection sharing one table read it once: (metadata or none, length).
using SystemFontNameTableCache =
    std::map<std::uint32_t, std::pair<std::optional<TrueTypeNameMetadata>, std::uint32_t>>;

// The names of the file's faces; none when no face gave its names. A file
// that cannot be opened, is shorter than 12 or longer than 134,217,728
// bytes, is truncated, declares impossible counts or exceeds a budget gives
// fewer faces or none, never an error.
std::optional<SystemFontNameMetadata> TryReadSystemFontNameMetadata(const std::filesystem::path& path);

// The names of the face whose offset table is at faceOffset; nameTableBytes
// is the running total of name table bytes read from the file. Raises
// NotSupportedError when that total would pass 16 MiB.
std::optional<TrueTypeNameMetadata> TryReadSystemFontFaceNameMetadata(const SystemFontProbeReader& probe,
                                                                      SystemFontNameTableCache& cache,
                                                                      std::uint64_t& nameTableBytes,
                                                                      std::uint32_t faceOffset);

}  // namespace marlune::core::fonts
