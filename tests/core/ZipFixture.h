#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds ZIP archives byte by byte, so that a test can show one malformed
// structure at a glance by patching the fields of a sound archive.
namespace marlune::coretest {

enum class Descriptor { None, WithSignature, WithoutSignature };

struct FixtureEntry {
  std::string Name = "a.txt";
  std::string Content = "hello";
  bool Deflate = false;
  std::uint16_t Flags = 0;
  Descriptor DataDescriptor = Descriptor::None;
  // Sizes (and, in the central header, the offset) saturated and carried in
  // ZIP64 sub-records.
  bool Zip64 = false;
  std::string CentralExtra{};  // appended after any ZIP64 sub-record
  std::string LocalExtra{};
};

struct FixtureOptions {
  std::string Comment{};
  // Bytes between the last central header and the end records; counted in
  // the directory size or not.
  std::string AfterCentral{};
  bool CountAfterCentral = true;
  // ZIP64 end record and locator; the classic fields are then masked unless
  // KeepClassicFields.
  bool Zip64End = false;
  bool KeepClassicFields = false;
};

struct BuiltZip {
  std::string Bytes;
  std::vector<std::size_t> LocalHeaders;
  std::vector<std::size_t> CentralHeaders;
  std::size_t CentralStart = 0;
  std::size_t Zip64Record = 0;  // when written
  std::size_t Locator = 0;      // when written
  std::size_t End = 0;
};

BuiltZip BuildZip(const std::vector<FixtureEntry>& entries, const FixtureOptions& options = {});

// Raw deflate, as ZIP entries hold it.
std::string Deflate(const std::string& content);
std::string Inflate(const std::string& compressed, std::size_t expectedSize);

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
std::string Le64(std::uint64_t value);
void Put16(std::string& bytes, std::size_t at, std::uint16_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);
void Put64(std::string& bytes, std::size_t at, std::uint64_t value);

}  // namespace marlune::coretest
