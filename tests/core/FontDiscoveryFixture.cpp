/*
 * Assembles small sfnt fonts, name tables and TrueType collections as byte strings and puts them
 * on disk in a temporary folder. Numbers are written big-endian through Put16 and Put32. Name
 * records are gathered into a name table, tables into a font by BuildSfnt, and finished fonts into
 * a collection by BuildCollection, which reads their directories back. The font and collection
 * builders work out their header sizes before placing any data, because table offsets count from
 * the start of the finished file. Checksums and binary-search fields are left at zero, so the
 * results suit readers that do not check them.
 */
#include "FontDiscoveryFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace marlune::fonttest {
namespace {

// Keeps the low 16 bits and drops the rest without complaint. 0x0409 becomes the bytes 04 09.
void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

}  // namespace

std::string Utf16Be(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) Put16(bytes, c);
  return bytes;
}

NameRecord WindowsName(std::uint16_t nameId, std::u16string_view text) {
  return NameRecord{3, 1, 0x0409, nameId, Utf16Be(text)};
}

std::string BuildNameTable(const std::vector<NameRecord>& records) {
  std::string table;
  Put16(table, 0);
  Put16(table, static_cast<std::uint32_t>(records.size()));
  // Start of the string storage: a 6-byte header plus 12 bytes per record, so 30 for two records.
  Put16(table, static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::string storage;
  for (const NameRecord& record : records) {
    Put16(table, record.platform);
    Put16(table, record.encoding);
    Put16(table, record.language);
    Put16(table, record.nameId);
    Put16(table, static_cast<std::uint32_t>(record.bytes.size()));
    // Counted from the start of the storage, not of the table, so it must be taken before this
    // record's bytes are appended. Being 16-bit, it wraps once the storage passes 65,535 bytes,
    // though the table itself keeps its full length.
    Put16(table, static_cast<std::uint32_t>(storage.size()));
    storage += record.bytes;
  }
  return table + storage;
}

// The length must be at least 6, as the version and weight bytes are written without a check.
// Below 64 the selection flags have no room and are dropped, which gives a truncated table.
std::string BuildOs2Table(std::uint16_t weightClass, std::uint16_t selection, std::size_t length) {
  std::string table(length, '\0');
  table[0] = 0;
  table[1] = 4;  // version 4
  table[4] = static_cast<char>(weightClass >> 8);
  table[5] = static_cast<char>(weightClass & 0xFF);
  if (length >= 64) {
    table[62] = static_cast<char>(selection >> 8);
    table[63] = static_cast<char>(selection & 0xFF);
  }
  return table;
}

std::string BuildSfnt(const std::vector<Table>& tables) {
  std::string font;
  Put32(font, 0x00010000);
  Put16(font, static_cast<std::uint32_t>(tables.size()));
  Put16(font, 0);
  Put16(font, 0);
  Put16(font, 0);
  // Tables start behind the 12-byte header and one 16-byte record per table: at 44 for two tables.
  std::size_t offset = 12 + 16 * tables.size();
  std::string data;
  for (const auto& [tag, bytes] : tables) {
    font += tag;
    Put32(font, 0);
    Put32(font, static_cast<std::uint32_t>(offset + data.size()));
    // This is the length without padding. The zeros added below only bring the next table to a
    // multiple of 4, so a 5-byte table is recorded as 5 but takes up 8.
    Put32(font, static_cast<std::uint32_t>(bytes.size()));
    data += bytes;
    while (data.size() % 4 != 0) data.push_back('\0');
  }
  return font + data;
}

std::string BuildNamedFont(std::u16string_view family, std::u16string_view subfamily,
                           std::uint16_t weightClass) {
  std::u16string full(family);
  std::u16string postScript(family);
  if (subfamily != u"Regular") {
    full += u" ";
    full += subfamily;
    postScript += u"-";
    postScript += subfamily;
  }
  // PostScript names hold no spaces: "Times New Roman" with "Bold Italic" gives
  // "TimesNewRoman-BoldItalic", while the full name keeps them.
  std::erase(postScript, u' ');
  const std::string name = BuildNameTable(
      {WindowsName(1, family), WindowsName(2, subfamily), WindowsName(4, full), WindowsName(6, postScript)});
  return BuildSfnt({{"OS/2", BuildOs2Table(weightClass, 0)}, {"name", name}});
}

std::string BuildCollectionSharingTables(std::uint32_t faceCount, const std::vector<Table>& tables) {
  std::string file = "ttcf";
  Put32(file, 0x00010000);
  Put32(file, faceCount);
  const std::size_t headerLength = 12 + 4 * static_cast<std::size_t>(faceCount);
  const std::size_t faceLength = 12 + 16 * tables.size();
  for (std::uint32_t i = 0; i < faceCount; ++i)
    Put32(file, static_cast<std::uint32_t>(headerLength + faceLength * i));
  // Where the shared data begins. Two faces with one table each give a 20-byte header and two
  // 28-byte directories, so 76.
  std::size_t offset = headerLength + faceLength * faceCount;
  std::string face;
  Put32(face, 0x00010000);
  Put16(face, static_cast<std::uint32_t>(tables.size()));
  Put16(face, 0);
  Put16(face, 0);
  Put16(face, 0);
  std::string data;
  for (const auto& [tag, bytes] : tables) {
    face += tag;
    Put32(face, 0);
    Put32(face, static_cast<std::uint32_t>(offset + data.size()));
    Put32(face, static_cast<std::uint32_t>(bytes.size()));
    data += bytes;
    while (data.size() % 4 != 0) data.push_back('\0');
  }
  // Offsets count from the start of the collection file, not of the face, so one directory can be
  // repeated unchanged for all faces.
  for (std::uint32_t i = 0; i < faceCount; ++i) file += face;
  return file + data;
}

std::string BuildCollectionSharingNameTable(std::uint32_t faceCount, const std::string& nameTable) {
  return BuildCollectionSharingTables(faceCount, {{"name", nameTable}});
}

std::string BuildCollection(const std::vector<std::string>& fonts) {
  // The casts to unsigned char keep bytes from 0x80 up from being sign-extended where char is
  // signed.
  const auto get16 = [](const std::string& b, std::size_t o) {
    return static_cast<std::uint32_t>((static_cast<unsigned char>(b[o]) << 8) |
                                      static_cast<unsigned char>(b[o + 1]));
  };
  const auto get32 = [&](const std::string& b, std::size_t o) {
    return (get16(b, o) << 16) | get16(b, o + 2);
  };
  std::size_t directoriesEnd = 12 + 4 * fonts.size();
  // The size of all directories has to be known before the first table is placed, since table data
  // follows the last of them.
  for (const std::string& font : fonts) directoriesEnd += 12 + 16 * get16(font, 4);
  std::string header = "ttcf";
  Put32(header, 0x00010000);
  Put32(header, static_cast<std::uint32_t>(fonts.size()));
  std::string directories;
  std::string data;
  for (const std::string& font : fonts) {
    Put32(header, static_cast<std::uint32_t>(12 + 4 * fonts.size() + directories.size()));
    const std::uint32_t count = get16(font, 4);
    directories += font.substr(0, 12);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t record = 12 + 16 * i;
      const std::uint32_t offset = get32(font, record + 8);
      const std::uint32_t length = get32(font, record + 12);
      // Tag and checksum are carried over; the offset is rewritten, because the table moves from
      // its place in the standalone font to one in the collection.
      std::string entry = font.substr(record, 8);
      Put32(entry, static_cast<std::uint32_t>(directoriesEnd + data.size()));
      Put32(entry, length);
      directories += entry;
      data += font.substr(offset, length);
      while (data.size() % 4 != 0) data.push_back('\0');
    }
  }
  return header + directories + data;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // An ofstream does not create missing folders, so they are made first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The process id separates test runs going on side by side, and the counter separates several
  // folders within one test. Outside a test there is no test info, hence the fixed word.
  path_ = std::filesystem::temp_directory_path() /
          ("marlune-fonts-" + std::to_string(getpid()) + "-" + (info ? info->name() : "bench") + "-" +
           std::to_string(counter++));
  // A run that was killed may have left a folder behind under a process id that is now in use
  // again.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The overload with an error code reports failure without throwing, as a destructor must not let
  // an exception out.
  std::filesystem::remove_all(path_, error);
}

}  // namespace marlune::fonttest
