/*
 * Builds ZIP archives in memory, byte by byte, so that tests control details such as data
 * descriptors, Zip64 fields and extra bytes after the central directory. BuildZip writes the local
 * entries first, then the central directory, then the end records, and returns the bytes together
 * with the offset of each header. With those offsets, Put16, Put32 and Put64 can overwrite single
 * fields afterwards. Deflate and Inflate handle the raw streams stored in entries.
 */
#include "ZipFixture.h"

#include <zlib.h>

#include <stdexcept>

namespace marlune::coretest {
namespace {

std::uint32_t Crc(const std::string& content) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
}

}  // namespace

// The braces build the string from two characters, so zero bytes survive: 8 becomes 08 00. Low
// byte first, as ZIP requires.
std::string Le16(std::uint16_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8)};
}
std::string Le32(std::uint32_t value) {
  return Le16(static_cast<std::uint16_t>(value)) + Le16(value >> 16);
}
std::string Le64(std::uint64_t value) {
  return Le32(static_cast<std::uint32_t>(value)) + Le32(value >> 32);
}
// Overwrites in place and keeps the length as long as both bytes lie inside the string. Near the
// end the string would grow, and a position past the end throws.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes.replace(at, 2, Le16(value));
}
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes.replace(at, 4, Le32(value));
}
void Put64(std::string& bytes, std::size_t at, std::uint64_t value) {
  bytes.replace(at, 8, Le64(value));
}

std::string Deflate(const std::string& content) {
  z_stream stream{};
  // Negative window bits select raw deflate, without the zlib header and trailer, which is what
  // ZIP method 8 stores.
  if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflate");
  // deflateBound leaves room for the worst case, so a single Z_FINISH call can complete the
  // stream.
  std::string out(deflateBound(&stream, content.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Runs before the result is checked, so the zlib state is released on failure too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::string Inflate(const std::string& compressed, std::size_t expectedSize) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflate");
  // The spare byte gives zlib a non-empty buffer even for empty content, and lets one surplus byte
  // show up in the returned size. Anything longer cannot finish and throws.
  std::string out(expectedSize + 1, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("inflate did not reach the end of the stream");
  return out;
}

BuiltZip BuildZip(const std::vector<FixtureEntry>& entries, const FixtureOptions& options) {
  BuiltZip zip;
  std::string& out = zip.Bytes;
  std::vector<std::string> central;
  for (const FixtureEntry& entry : entries) {
    const std::string data = entry.Deflate ? Deflate(entry.Content) : entry.Content;
    // Taken over the uncompressed content, also for deflated entries.
    const std::uint32_t crc = Crc(entry.Content);
    const bool descriptor = entry.DataDescriptor != Descriptor::None;
    // Bit 3 announces that CRC and sizes follow the data.
    const std::uint16_t flags = static_cast<std::uint16_t>(entry.Flags | (descriptor ? 0x0008 : 0));
    const std::uint16_t method = entry.Deflate ? 8 : 0;
    const std::size_t localOffset = out.size();
    zip.LocalHeaders.push_back(localOffset);

    std::string localExtra;
    // The Zip64 field puts the uncompressed size first, the reverse of the classic header fields.
    if (entry.Zip64) localExtra = Le16(1) + Le16(16) + Le64(entry.Content.size()) + Le64(data.size());
    localExtra += entry.LocalExtra;
    // 0x21 is the DOS date with month 1 and day 1 (1 * 32 + 1); zero would name no valid day.
    out += Le32(0x04034b50) + Le16(45) + Le16(flags) + Le16(method) + Le16(0) + Le16(0x21);
    if (descriptor) {
      // The real values come in the descriptor, though a Zip64 extra field above still carries
      // both sizes.
      out += Le32(0) + Le32(entry.Zip64 ? 0xFFFFFFFF : 0) + Le32(entry.Zip64 ? 0xFFFFFFFF : 0);
    } else if (entry.Zip64) {
      out += Le32(crc) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF);
    } else {
      out += Le32(crc) + Le32(static_cast<std::uint32_t>(data.size())) +
             Le32(static_cast<std::uint32_t>(entry.Content.size()));
    }
    out += Le16(static_cast<std::uint16_t>(entry.Name.size())) +
           Le16(static_cast<std::uint16_t>(localExtra.size()));
    out += entry.Name + localExtra + data;
    // The signature is optional in the format, so both variants can be produced.
    if (entry.DataDescriptor == Descriptor::WithSignature) out += Le32(0x08074b50);
    if (descriptor) {
      out += Le32(crc);
      out += entry.Zip64 ? Le64(data.size()) + Le64(entry.Content.size())
                         : Le32(static_cast<std::uint32_t>(data.size())) +
                               Le32(static_cast<std::uint32_t>(entry.Content.size()));
    }

    std::string centralExtra;
    if (entry.Zip64) {
      // Eight bytes more than the local field, for the local header offset that is masked below.
      centralExtra = Le16(1) + Le16(24) + Le64(entry.Content.size()) + Le64(data.size()) + Le64(localOffset);
    }
    centralExtra += entry.CentralExtra;
    std::string header = Le32(0x02014b50) + Le16(45) + Le16(45) + Le16(flags) + Le16(method) + Le16(0) +
                         Le16(0x21) + Le32(crc);
    if (entry.Zip64) {
      header += Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF);
    } else {
      header += Le32(static_cast<std::uint32_t>(data.size())) +
                Le32(static_cast<std::uint32_t>(entry.Content.size()));
    }
    header += Le16(static_cast<std::uint16_t>(entry.Name.size())) +
              Le16(static_cast<std::uint16_t>(centralExtra.size())) + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
              Le32(entry.Zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(localOffset));
    // Held back because the central directory has to follow the last local entry.
    central.push_back(header + entry.Name + centralExtra);
  }

  zip.CentralStart = out.size();
  for (const std::string& header : central) {
    zip.CentralHeaders.push_back(out.size());
    out += header;
  }
  out += options.AfterCentral;
  // With 92 bytes of headers and 4 bytes after them, the recorded size is 96 if those are counted
  // and 92 if not.
  const std::uint64_t centralSize =
      out.size() - zip.CentralStart - (options.CountAfterCentral ? 0 : options.AfterCentral.size());
  const std::uint64_t count = entries.size();

  if (options.Zip64End) {
    zip.Zip64Record = out.size();
    // The record's size field leaves out the signature and itself: 56 - 12 = 44.
    out += Le32(0x06064b50) + Le64(44) + Le16(45) + Le16(45) + Le32(0) + Le32(0) + Le64(count) + Le64(count) +
           Le64(centralSize) + Le64(zip.CentralStart);
    zip.Locator = out.size();
    out += Le32(0x07064b50) + Le32(0) + Le64(zip.Zip64Record) + Le32(1);
  }
  // All-ones fields send a reader to the Zip64 record. KeepClassicFields writes the real values
  // next to that record instead.
  const bool masked = options.Zip64End && !options.KeepClassicFields;
  zip.End = out.size();
  out += Le32(0x06054b50) + Le16(0) + Le16(0);
  out += Le16(masked ? 0xFFFF : static_cast<std::uint16_t>(count));
  out += Le16(masked ? 0xFFFF : static_cast<std::uint16_t>(count));
  out += Le32(masked ? 0xFFFFFFFF : static_cast<std::uint32_t>(centralSize));
  out += Le32(masked ? 0xFFFFFFFF : static_cast<std::uint32_t>(zip.CentralStart));
  out += Le16(static_cast<std::uint16_t>(options.Comment.size())) + options.Comment;
  return zip;
}

}  // namespace marlune::coretest
