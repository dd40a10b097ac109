#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Small font files built in memory: just the sfnt directory and the tables a
// discovery test needs, so that each fixture shows its one fault.
namespace marlune::fonttest {

struct NameRecord {
  std::uint16_t platform = 3;
  std::uint16_t encoding = 1;
  std::uint16_t language = 0x0409;
  std::uint16_t nameId = 1;
  std::string bytes;  // already encoded
};

std::string Utf16Be(std::u16string_view text);
// A platform 3, English (US) record.
NameRecord WindowsName(std::uint16_t nameId, std::u16string_view text);
std::string BuildNameTable(const std::vector<NameRecord>& records);
// An OS/2 table of the given length with weight class and, when it reaches
// them, selection flags.
std::string BuildOs2Table(std::uint16_t weightClass, std::uint16_t selection, std::size_t length = 96);

using Table = std::pair<std::string, std::string>;  // tag, bytes
// One face: the offset table and records, tables laid out after them.
std::string BuildSfnt(const std::vector<Table>& tables);
// A face named by family and subfamily (name ids 1, 2, 4 and 6), with an OS/2 table.
std::string BuildNamedFont(std::u16string_view family, std::u16string_view subfamily = u"Regular",
                           std::uint16_t weightClass = 400);
// A collection whose faces all point at the same tables.
std::string BuildCollectionSharingTables(std::uint32_t faceCount, const std::vector<Table>& tables);
// A collection whose faces all point at one name table of the given bytes.
std::string BuildCollectionSharingNameTable(std::uint32_t faceCount, const std::string& nameTable);

// A collection holding the given standalone fonts, their tables copied.
std::string BuildCollection(const std::vector<std::string>& fonts);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder removed again at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace marlune::fonttest
