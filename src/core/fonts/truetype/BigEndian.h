/*
 * Reads and writes 16-bit and 32-bit big-endian numbers in byte strings. The reads go through
 * RequireRange, which throws before a byte is touched. The appends grow the string, while the
 * writes at an offset replace bytes that must already be there.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Errors.h"

namespace marlune::core::fonts {

// Bounds-checked big-endian reads of font file data. Every read outside the
// data raises the one message the font parsers use for damaged files.
inline constexpr const char* kTruncatedFontData = "TrueType font table data is truncated or invalid.";

[[noreturn]] inline void ThrowTruncatedFontData() {
  throw NotSupportedError(kTruncatedFontData);
}

inline void RequireRange(std::string_view data, std::uint64_t offset, std::uint64_t length) {
  // Subtracting after the first test cannot wrap, whereas offset + length could. With 10 bytes of
  // data, offset 8 and length 4 fails as 4 > 2, and offset 10 with length 0 passes.
  if (offset > data.size() || length > data.size() - offset) ThrowTruncatedFontData();
}

inline std::uint16_t ReadUInt16(std::string_view data, std::uint64_t offset) {
  RequireRange(data, offset, 2);
  // Plain char may be signed; without the cast a byte such as 0x80 would sign-extend and spoil the
  // high bits. The bytes 01 80 give 0x0180.
  return static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8) |
                                    static_cast<unsigned char>(data[offset + 1]));
}

inline std::int16_t ReadInt16(std::string_view data, std::uint64_t offset) {
  return static_cast<std::int16_t>(ReadUInt16(data, offset));
}

inline std::uint32_t ReadUInt32(std::string_view data, std::uint64_t offset) {
  RequireRange(data, offset, 4);
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + 3]));
}

// Bits above the low 16 are dropped.
inline void AppendUInt16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

inline void AppendUInt32(std::string& out, std::uint32_t value) {
  AppendUInt16(out, value >> 16);
  AppendUInt16(out, value & 0xFFFF);
}

inline void WriteUInt16At(std::string& out, std::size_t offset, std::uint32_t value) {
  out[offset] = static_cast<char>((value >> 8) & 0xFF);
  out[offset + 1] = static_cast<char>(value & 0xFF);
}

inline void WriteUInt32At(std::string& out, std::size_t offset, std::uint32_t value) {
  WriteUInt16At(out, offset, value >> 16);
  WriteUInt16At(out, offset + 2, value & 0xFFFF);
}

}  // namespace marlune::core::fonts
