#include "core/fonts/discovery/SystemFontFaceScoring.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/fonts/discovery/FontFamilyKey.h"

namespace marlune::core::fonts {
namespace {

bool HasKey(const std::optional<TrueTypeNameValue>& name, std::string_view key) {
  return name && NormalizeFamilyKey(name->value) == key;
}

bool AnyHasKey(const std::vector<std::string>& names, std::string_view key) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return NormalizeFamilyKey(name) == key; });
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) { return Contains(text, part); });
}

bool EqualsAny(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

std::uint16_t UInt16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

}  // namespace

int GetMetadataFamilyMatchScore(const TrueTypeNameMetadata& metadata, std::string_view familyKey) {
  if (HasKey(metadata.familyName, familyKey)) return 200;
  if (AnyHasKey(metadata.familyNames, familyKey)) return 150;
  if (HasKey(metadata.typographicFamilyName, familyKey) ||
      AnyHasKey(metadata.typographicFamilyNames, familyKey) ||
      AnyHasKey(metadata.GetFaceNames(), familyKey) || AnyHasKey(metadata.aliases, familyKey)) {
    return 0;
  }
  return -1;
}

std::optional<SystemFontStyleFlags> TryReadSystemFontStyleFlags(std::span<const std::uint8_t> os2Table) {
  if (os2Table.size() < 64) return std::nullopt;
  const int weightClass = UInt16At(os2Table, 4);
  if (weightClass < 1 || weightClass > 1000) return std::nullopt;
  const std::uint16_t version = UInt16At(os2Table, 0);
  const std::uint16_t selection = UInt16At(os2Table, 62);
  const bool oblique = version > 3 && (selection & 0x200) != 0;
  return SystemFontStyleFlags{weightClass, weightClass >= 600 || (selection & 0x20) != 0,
                              (selection & 0x1) != 0 || oblique};
}

SystemFontStyleClass ClassifyMetadataFace(const TrueTypeNameMetadata& metadata,
                                          const std::optional<SystemFontStyleFlags>& flags) {
  if (!flags) return ClassifyMetadataStyle(metadata);
  const int slot = (flags->bold ? 1 : 0) + (flags->italic ? 2 : 0);
  const int expected = flags->bold ? 700 : 400;
  return {slot, 120 - std::min(std::abs(flags->weightClass - expected) / 10, 80)};
}

SystemFontStyleClass ClassifyMetadataStyle(const TrueTypeNameMetadata& metadata) {
  std::string subfamily;
  if (metadata.typographicSubfamilyName) {
    subfamily = NormalizeFamilyKey(metadata.typographicSubfamilyName->value);
  } else if (metadata.subfamilyName) {
    subfamily = NormalizeFamilyKey(metadata.subfamilyName->value);
  }
  std::string style = subfamily;
  if (style.empty()) {
    style = NormalizeFamilyKey((metadata.postScriptName ? metadata.postScriptName->value : std::string()) +
                               " " + (metadata.fullName ? metadata.fullName->value : std::string()));
  }
  const bool bold = ContainsAny(style, {"bold", "semibold", "demibold", "black", "heavy"});
  const bool italic = ContainsAny(style, {"italic", "oblique"});
  const bool subfamilyItalic = ContainsAny(subfamily, {"italic", "oblique"});
  if (bold && italic) {
    if (EqualsAny(subfamily, {"bolditalic", "boldoblique"})) return {3, 120};
    if (Contains(subfamily, "bold") && subfamilyItalic) {
      return {3, ContainsAny(subfamily, {"semibold", "demibold"}) ? 100 : 105};
    }
    return {3, 85};
  }
  if (italic) return {2, subfamilyItalic ? 105 : 80};
  if (bold) return {1, subfamily == "bold" ? 105 : 80};
  return {0, EqualsAny(subfamily, {"", "regular", "normal", "book", "roman"}) ? 105 : 55};
}

std::optional<SystemFontFileNameStyle> TryClassifyFileName(std::string_view fileNameKey,
                                                           std::span<const std::string> acceptedPrefixes) {
  for (const std::string& prefix : acceptedPrefixes) {
    if (!fileNameKey.starts_with(prefix)) continue;
    const int slot = ClassifySuffix(fileNameKey.substr(prefix.size()));
    return SystemFontFileNameStyle{slot, slot == 0 ? 60 : 70};
  }
  return std::nullopt;
}

int ClassifySuffix(std::string_view suffix) {
  if (EqualsAny(suffix, {"", "regular", "r", "mt"})) return 0;
  if (ContainsAny(suffix, {"bolditalic", "boldoblique"}) || EqualsAny(suffix, {"bi", "z"})) return 3;
  if (ContainsAny(suffix, {"italic", "oblique"}) || suffix == "i") return 2;
  if (Contains(suffix, "bold") || EqualsAny(suffix, {"bd", "b"})) return 1;
  return 0;
}

}  // namespace marlune::core::fonts
