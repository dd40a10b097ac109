#include "core/fonts/discovery/SystemFontFaceSelection.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <tuple>

#include "core/Errors.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/InstalledFontPrograms.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "core/fonts/discovery/SystemFontFaceScoring.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"
#include "core/fonts/discovery/SystemFontNameMetadataReader.h"
#include "core/fonts/discovery/SystemFontProbeReader.h"
#include "core/fonts/discovery/TrueTypeNameTableReader.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"
#include "core/io/SystemCalls.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/PathText.h"
#include "platform/OpenForReading.h"

namespace marlune::core::fonts {
namespace {

constexpr std::size_t kMaxCandidateFiles = 8'192;
constexpr std::uint64_t kMaxTableOffset = 0x80000000u;
constexpr const char* kTableOffsetsTooLarge = "TrueType font table offsets are too large.";

using TableDirectory = std::map<std::string, std::pair<std::uint32_t, std::uint32_t>>;

std::uint16_t UInt16At(std::string_view data, std::size_t offset) {
  if (offset > data.size() || data.size() - offset < 2) throw NotSupportedError(kNameTableTruncated);
  return static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8) |
                                    static_cast<unsigned char>(data[offset + 1]));
}

std::uint32_t UInt32At(std::string_view data, std::size_t offset) {
  return (static_cast<std::uint32_t>(UInt16At(data, offset)) << 16) | UInt16At(data, offset + 2);
}

std::uint32_t UInt32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return (static_cast<std::uint32_t>(bytes[offset]) << 24) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) | bytes[offset + 3];
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The file failures that make a file or face drop out rather than fail the
// whole search.
template <typename Result, typename Body>
Result DropOnFileFailure(Body&& body) {
  try {
    return body();
  } catch (const IoError&) {
  } catch (const NotSupportedError&) {
  } catch (const ArgumentError&) {
  } catch (const OverflowError&) {
  } catch (const FormatError&) {
  } catch (const InvalidOperationError&) {
  }
  return Result{};
}

// An ordinary file (not a link) of at most the font input limit.
bool IsReadableFontFile(const std::filesystem::path& path, std::int64_t minLength) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  return !error && length >= static_cast<std::uintmax_t>(minLength) &&
         length <= static_cast<std::uintmax_t>(kMaxSystemFontFileLength);
}

std::string FileNameKey(const std::filesystem::path& path) {
  return NormalizeFamilyKey(text::PathToUtf8(path.stem()));
}

std::optional<SystemFontFastScore> ScoreSingleFace(const std::filesystem::path& path,
                                                   std::string_view familyKey) {
  if (!IsReadableFontFile(path, kMinSystemFontFileLength)) return std::nullopt;
  const platform::FileHandle file = CallingTheSystem([&] { return platform::OpenForReading(path); });
  const std::int64_t length = CallingTheSystem([&] { return file.Size(); });
  if (length < kMinSystemFontFileLength || length > kMaxSystemFontFileLength) return std::nullopt;
  const SystemFontProbeReader probe(file, length);
  std::vector<std::uint8_t> spill;
  const std::span<const std::uint8_t> header = probe.Read(0, 12, spill);
  if (std::memcmp(header.data(), "ttcf", 4) == 0) return std::nullopt;
  const std::size_t tableCount = static_cast<std::size_t>((header[4] << 8) | header[5]);
  if (tableCount == 0 || tableCount > kMaxFaceTables) return std::nullopt;
  const std::span<const std::uint8_t> records = probe.Read(12, 16 * tableCount, spill);
  int nameTables = 0;
  int os2Tables = 0;
  std::uint32_t nameOffset = 0, nameLength = 0, os2Offset = 0, os2Length = 0;
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::span<const std::uint8_t> record = records.subspan(16 * i, 16);
    const std::uint32_t offset = UInt32At(record, 8);
    const std::uint32_t tableLength = UInt32At(record, 12);
    if (offset >= kMaxTableOffset || tableLength >= kMaxTableOffset ||
        static_cast<std::int64_t>(offset) + tableLength > length) {
      return std::nullopt;
    }
    if (std::memcmp(record.data(), "name", 4) == 0) {
      ++nameTables;
      nameOffset = offset;
      nameLength = tableLength;
    } else if (std::memcmp(record.data(), "OS/2", 4) == 0) {
      ++os2Tables;
      os2Offset = offset;
      os2Length = tableLength;
    }
  }
  if (nameTables != 1 || os2Tables > 1 || nameLength == 0 || nameLength > kMaxNameTableLength)
    return std::nullopt;
  std::vector<std::uint8_t> largeTable;
  const std::span<std::uint8_t> table = GetProbeNameTableBuffer(nameLength, largeTable);
  probe.ReadInto(nameOffset, table);
  const std::optional<TrueTypeNameMetadata> metadata = TryReadTrueTypeNameTable(table, 0, nameLength);
  if (!metadata) return std::nullopt;
  const int match = GetMetadataFamilyMatchScore(*metadata, familyKey);
  if (match < 0) return SystemFontFastScore{match, 0, false};
  std::optional<SystemFontStyleFlags> flags;
  if (os2Tables == 1 && os2Length >= 64)
    flags = TryReadSystemFontStyleFlags(probe.Read(os2Offset, 64, spill));
  const SystemFontStyleClass style = ClassifyMetadataFace(*metadata, flags);
  return SystemFontFastScore{match + style.bonus, style.slot, true};
}

// A program's name metadata; noNameTable is set when its directory is sound
// but holds no name table.
std::optional<TrueTypeNameMetadata> TryReadTrueTypeNameMetadata(std::string_view program, bool& noNameTable) {
  noNameTable = false;
  if (program.size() < 12) return std::nullopt;
  TableDirectory directory;
  try {
    directory = ReadFontTableDirectory(program);
  } catch (const NotSupportedError&) {
    return std::nullopt;
  }
  const auto name = directory.find("name");
  if (name == directory.end()) {
    noNameTable = true;
    return std::nullopt;
  }
  return TryReadTrueTypeNameTable(AsBytes(program), name->second.first, name->second.second);
}

std::optional<SystemFontFaceCandidate> TryReadSystemFontFace(const std::filesystem::path& path,
                                                             const SystemFontProgram& program,
                                                             const std::string& programKey,
                                                             std::string_view familyKey) {
  return DropOnFileFailure<std::optional<SystemFontFaceCandidate>>(
      [&]() -> std::optional<SystemFontFaceCandidate> {
        bool noNameTable = false;
        const std::optional<TrueTypeNameMetadata> metadata =
            TryReadTrueTypeNameMetadata(*program, noNameTable);
        if (metadata) {
          const int match = GetMetadataFamilyMatchScore(*metadata, familyKey);
          if (match < 0) return std::nullopt;
          const TableDirectory directory = ReadFontTableDirectory(*program);
          std::optional<SystemFontStyleFlags> flags;
          if (const auto os2 = directory.find("OS/2"); os2 != directory.end()) {
            flags =
                TryReadSystemFontStyleFlags(AsBytes(program->substr(os2->second.first, os2->second.second)));
          }
          const SystemFontStyleClass style = ClassifyMetadataFace(*metadata, flags);
          return SystemFontFaceCandidate{path, program, style.slot, match + style.bonus, programKey};
        }
        if (!noNameTable) return std::nullopt;
        const std::vector<std::string> prefixes = BuildAcceptedFileNamePrefixes(familyKey);
        const std::optional<SystemFontFileNameStyle> style = TryClassifyFileName(FileNameKey(path), prefixes);
        if (!style) return std::nullopt;
        return SystemFontFaceCandidate{path, program, style->slot, style->score, programKey};
      });
}

bool HasTrueTypeOutlines(std::string_view program) {
  return ReadFontTableDirectory(program).contains("glyf");
}

// The table records of one face of a collection: (tag, offset, length),
// each range inside the file.
std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> CollectionFaceTables(
    const std::string& file, std::uint32_t face) {
  const std::uint32_t faceOffset = UInt32At(file, 12 + 4 * static_cast<std::size_t>(face));
  const std::size_t tableCount = UInt16At(file, static_cast<std::size_t>(faceOffset) + 4);
  std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> tables;
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t record = static_cast<std::size_t>(faceOffset) + 12 + 16 * i;
    const std::uint32_t offset = UInt32At(file, record + 8);
    const std::uint32_t length = UInt32At(file, record + 12);
    if (offset > file.size() || length > file.size() - offset) throw NotSupportedError(kNameTableTruncated);
    tables.emplace_back(file.substr(record, 4), offset, length);
  }
  return tables;
}

// Each face of a collection that has TrueType outlines, copied into a
// standalone program under the file's key and the face index; keep says
// which face indexes to extract. Faces share tables, so a small
// file can stand for far more extracted bytes: beyond the font input limit
// in all, the collection gives nothing, decided before any copy is made.
using KeyedProgram = std::pair<std::string, SystemFontProgram>;

std::vector<KeyedProgram> ExtractCollectionFaces(const std::string& file, const std::string& fileKey,
                                                 const std::vector<bool>& keep) {
  std::vector<KeyedProgram> programs;
  const std::uint32_t count = UInt32At(file, 8);
  if (count < 1 || count > kMaxCollectionFaces) return programs;
  std::vector<std::pair<std::uint32_t, std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>>>>
      faces;
  std::uint64_t extracted = 0;
  for (std::uint32_t face = 0; face < count; ++face) {
    if (face >= keep.size() || !keep[face]) continue;
    auto tables = CollectionFaceTables(file, face);
    if (std::none_of(tables.begin(), tables.end(),
                     [](const auto& table) { return std::get<0>(table) == "glyf"; })) {
      continue;
    }
    for (const auto& table : tables) extracted += std::get<2>(table);
    if (extracted > static_cast<std::uint64_t>(PdfFontInput::kMaxFontInputBytes)) return programs;
    faces.emplace_back(face, std::move(tables));
  }
  for (const auto& [face, tables] : faces) {
    std::vector<SubsetTable> copies;
    for (const auto& [tag, offset, length] : tables) copies.emplace_back(tag, file.substr(offset, length));
    std::string key = fileKey + "#" + std::to_string(face);
    SystemFontProgram program =
        InstalledFontPrograms::Reuse(key, PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(copies));
    programs.emplace_back(std::move(key), std::move(program));
  }
  return programs;
}

std::vector<SystemFontFaceCandidate> ReadFaces(const std::filesystem::path& path,
                                               std::string_view familyKey) {
  std::vector<SystemFontFaceCandidate> candidates;
  if (text::IsBlankUtf8(text::PathToUtf8(path)) || !IsReadableFontFile(path, 0)) return candidates;
  const std::optional<SystemFontNameMetadata> names = TryReadSystemFontNameMetadata(path);
  std::vector<bool> keep;
  if (names && names->complete) {
    for (const TrueTypeNameMetadata& face : names->faces)
      keep.push_back(GetMetadataFamilyMatchScore(face, familyKey) >= 0);
    if (std::find(keep.begin(), keep.end(), true) == keep.end()) return candidates;
  } else {
    keep.assign(kMaxCollectionFaces, true);
  }
  std::string file;
  try {
    file = PdfFontInput::ReadFile(path);
  } catch (const InvalidDataError&) {
    return candidates;  // the file grew past the font input limit after its length was checked
  }
  // A collection is kept only as the faces taken out of it.
  const std::string fileKey = text::PathToUtf8(path);
  std::vector<KeyedProgram> programs;
  if (file.starts_with("ttcf")) {
    programs = ExtractCollectionFaces(file, fileKey, keep);
  } else if (file.starts_with("OTTO") || HasTrueTypeOutlines(file)) {
    programs.emplace_back(fileKey, InstalledFontPrograms::Reuse(fileKey, std::move(file)));
  }
  for (const auto& [key, program] : programs) {
    if (std::optional<SystemFontFaceCandidate> candidate = TryReadSystemFontFace(path, program, key, familyKey))
      candidates.push_back(std::move(*candidate));
  }
  return candidates;
}

void SelectBetterFace(SystemFontSlots& slots, SystemFontFaceCandidate candidate) {
  std::optional<SystemFontFaceCandidate>& slot = slots[static_cast<std::size_t>(candidate.slot)];
  if (slot && slot->score >= candidate.score) return;
  if (!HasUsableProgram(candidate.program)) return;
  slot = std::move(candidate);
}

}  // namespace

std::optional<SystemFontFamilyFaces> TryFromSystemFontFiles(const std::string& familyName,
                                                            std::span<const std::filesystem::path> fontFiles,
                                                            const std::string& resourceFamilyName) {
  if (text::IsBlankUtf8(familyName)) {
    throw ArgumentError("Parameter 'familyName' cannot be empty or whitespace.", "familyName");
  }
  const std::string key = NormalizeFamilyKey(familyName);
  if (key.empty()) return std::nullopt;
  std::optional<SystemFontSlots> slots = SelectSystemFontFaces(fontFiles, key, true);
  if (!slots) slots = SelectSystemFontFaces(fontFiles, key, false);
  if (!slots || !(*slots)[0]) return std::nullopt;
  return SystemFontFamilyFaces{text::IsBlankUtf8(resourceFamilyName) ? familyName : resourceFamilyName,
                               std::move(*slots)};
}

std::optional<SystemFontSlots> SelectSystemFontFaces(std::span<const std::filesystem::path> paths,
                                                     std::string_view familyKey, bool useFastPath) {
  SystemFontSlots slots;
  for (std::size_t i = 0; i < paths.size() && i < kMaxCandidateFiles; ++i) {
    const std::filesystem::path& path = paths[i];
    const std::optional<SystemFontFastScore> fast =
        useFastPath ? TryScoreSingleSystemFontFace(path, familyKey) : std::nullopt;
    if (fast) {
      if (!fast->accepted) continue;
      const std::optional<SystemFontFaceCandidate>& held = slots[static_cast<std::size_t>(fast->slot)];
      if (held && held->score >= fast->score) continue;
    }
    std::vector<SystemFontFaceCandidate> candidates = TryReadSystemFontFaces(path, familyKey);
    // A full read that yields nothing only drops the file; one that tells
    // another story than the fast path makes the pass untrustworthy.
    if (fast && !candidates.empty() &&
        (candidates.size() != 1 || candidates[0].slot != fast->slot || candidates[0].score != fast->score)) {
      return std::nullopt;
    }
    for (SystemFontFaceCandidate& candidate : candidates) SelectBetterFace(slots, std::move(candidate));
  }
  return slots;
}

std::optional<SystemFontFastScore> TryScoreSingleSystemFontFace(const std::filesystem::path& path,
                                                                std::string_view familyKey) {
  return DropOnFileFailure<std::optional<SystemFontFastScore>>(
      [&] { return ScoreSingleFace(path, familyKey); });
}

std::vector<SystemFontFaceCandidate> TryReadSystemFontFaces(const std::filesystem::path& path,
                                                            std::string_view familyKey) {
  return DropOnFileFailure<std::vector<SystemFontFaceCandidate>>([&] { return ReadFaces(path, familyKey); });
}

TableDirectory ReadFontTableDirectory(std::string_view program) {
  TableDirectory directory;
  const std::size_t count = UInt16At(program, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (record + 16 > program.size()) throw NotSupportedError(kNameTableTruncated);
    const std::uint32_t offset = UInt32At(program, record + 8);
    const std::uint32_t length = UInt32At(program, record + 12);
    if (offset >= kMaxTableOffset || length >= kMaxTableOffset)
      throw NotSupportedError(kTableOffsetsTooLarge);
    if (offset > program.size() || length > program.size() - offset)
      throw NotSupportedError(kNameTableTruncated);
    directory[std::string(program.substr(record, 4))] = {offset, length};
  }
  return directory;
}

bool HasUsableProgram(const SystemFontProgram& program) {
  if (!program) return false;
  return DropOnFileFailure<bool>([&] {
    PdfFontProgramCache::GetProgram(program, "");
    return true;
  });
}

}  // namespace marlune::core::fonts
