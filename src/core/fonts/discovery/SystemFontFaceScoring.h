#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/discovery/TrueTypeNameMetadata.h"

// How well an installed face fits a requested family and which of the four
// style slots (0 regular, 1 bold, 2 italic, 3 bold italic) it falls into.
namespace marlune::core::fonts {

// 200 when the best family name (name id 1) has the key, 150 when any family
// name has it, 0 when only a typographic family, face name or alias has it,
// -1 when the face is not of the family.
int GetMetadataFamilyMatchScore(const TrueTypeNameMetadata& metadata, std::string_view familyKey);

// The style flags of an OS/2 table, usable when it holds at least 64 bytes
// and a weight class of 1 to 1000. Oblique counts as italic.
struct SystemFontStyleFlags {
  int weightClass = 400;
  bool bold = false;
  bool italic = false;
};
std::optional<SystemFontStyleFlags> TryReadSystemFontStyleFlags(std::span<const std::uint8_t> os2Table);

struct SystemFontStyleClass {
  int slot = 0;
  int bonus = 0;
};

// From the flags when usable (120 for an exact weight, down to 40), else from
// the subfamily, PostScript and full names.
SystemFontStyleClass ClassifyMetadataFace(const TrueTypeNameMetadata& metadata,
                                          const std::optional<SystemFontStyleFlags>& flags);
SystemFontStyleClass ClassifyMetadataStyle(const TrueTypeNameMetadata& metadata);

// For a face without a name table: the slot from what its file-name key
// holds after an accepted prefix, scoring 60 in slot 0 and 70 elsewhere;
// none when the file name begins with no accepted prefix.
struct SystemFontFileNameStyle {
  int slot = 0;
  int score = 0;
};
std::optional<SystemFontFileNameStyle> TryClassifyFileName(std::string_view fileNameKey,
                                                           std::span<const std::string> acceptedPrefixes);
int ClassifySuffix(std::string_view suffix);

}  // namespace marlune::core::fonts
