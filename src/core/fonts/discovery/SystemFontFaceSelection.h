#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/discovery/TrueTypeNameMetadata.h"

// Picks, among the candidate files the metadata index found for a family, at
// most one face for each of the four style slots (0 regular, 1 bold, 2
// italic, 3 bold italic): first by how well the name table names the family,
// then by how well weight and style fit the slot. A face wins its slot only
// when its program parses for embedding.
namespace marlune::core::fonts {

// Bytes of one standalone font program, shared and never changed.
using SystemFontProgram = std::shared_ptr<const std::string>;

struct SystemFontFaceCandidate {
  std::filesystem::path path;
  SystemFontProgram program;
  int slot = 0;
  int score = 0;
  // What the program is kept under once a resolved family holds it.
  std::string programKey;
};

using SystemFontSlots = std::array<std::optional<SystemFontFaceCandidate>, 4>;

// The faces chosen for a family, under the name the family takes.
struct SystemFontFamilyFaces {
  std::string name;
  SystemFontSlots faces;
};

// The family's faces, or none when no regular face was found. The name is
// the resource family name when that is not blank, else the family name. A
// blank family name raises ArgumentError "Parameter 'familyName' cannot be
// empty or whitespace.". Only the first 8,192 paths are considered.
std::optional<SystemFontFamilyFaces> TryFromSystemFontFiles(const std::string& familyName,
                                                            std::span<const std::filesystem::path> fontFiles,
                                                            const std::string& resourceFamilyName = {});

// The four slots, or none when the fast path disagreed with a full read.
std::optional<SystemFontSlots> SelectSystemFontFaces(std::span<const std::filesystem::path> paths,
                                                     std::string_view familyKey, bool useFastPath);

// The fast path: a single-face file scored from its first bytes and its name
// table, without reading it whole. None when it cannot be scored this way.
struct SystemFontFastScore {
  int score = 0;
  int slot = 0;
  bool accepted = false;
};
std::optional<SystemFontFastScore> TryScoreSingleSystemFontFace(const std::filesystem::path& path,
                                                                std::string_view familyKey);

// Every face of the file that belongs to the family, read whole.
std::vector<SystemFontFaceCandidate> TryReadSystemFontFaces(const std::filesystem::path& path,
                                                            std::string_view familyKey);

// The tables of a program by tag (a tag given twice keeps its last record):
// (offset, length). Raises NotSupportedError "TrueType font table data is
// truncated or invalid." or "TrueType font table offsets are too large.".
std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> ReadFontTableDirectory(
    std::string_view program);

// True when the program parses through the process-wide font program cache.
bool HasUsableProgram(const SystemFontProgram& program);

}  // namespace marlune::core::fonts
