/*
 * Assembles binary font data: BuildTrakTable lays out a tracking table, and WithSfntTable rebuilds
 * a font with one table added or replaced. Both write offsets before the bytes they point to, so
 * the sums must follow any change in layout.
 */
#include "TrackedFontBuilder.h"

#include <map>

#include "core/fonts/truetype/BigEndian.h"

namespace marlune::test {

using core::fonts::AppendUInt16;
using core::fonts::AppendUInt32;
using core::fonts::ReadUInt16;
using core::fonts::ReadUInt32;

std::string BuildTrakTable(const std::vector<double>& sizes, const std::vector<TrakTrack>& tracks) {
  constexpr std::uint32_t kHeader = 12, kTrackData = 8, kTrackRecord = 8;
  std::string table;
  AppendUInt32(table, 0x00010000);
  AppendUInt16(table, 0);        // format
  AppendUInt16(table, kHeader);  // horizontal data
  AppendUInt16(table, 0);        // no vertical data
  AppendUInt16(table, 0);
  // Offsets count from the start of the table. Two tracks put the sizes at 12 + 8 + 16 = 36, and
  // three sizes put the first values at 36 + 12 = 48.
  const std::uint32_t sizeTable =
      kHeader + kTrackData + kTrackRecord * static_cast<std::uint32_t>(tracks.size());
  AppendUInt16(table, static_cast<std::uint32_t>(tracks.size()));
  AppendUInt16(table, static_cast<std::uint32_t>(sizes.size()));
  AppendUInt32(table, sizeTable);
  std::uint32_t values = sizeTable + 4 * static_cast<std::uint32_t>(sizes.size());
  for (const TrakTrack& track : tracks) {
    // Fixed point with 16 fraction bits: -1 becomes -65536, stored as 0xFFFF0000. The signed step
    // is needed because converting a negative double straight to unsigned is undefined.
    AppendUInt32(table, static_cast<std::uint32_t>(static_cast<std::int32_t>(track.Track * 65536)));
    AppendUInt16(table, 256);  // name index
    AppendUInt16(table, values);
    // The header gives one size count for all tracks, so each track needs as many values as there
    // are sizes.
    values += 2 * static_cast<std::uint32_t>(track.Values.size());
  }
  for (const double size : sizes) AppendUInt32(table, static_cast<std::uint32_t>(size * 65536));
  for (const TrakTrack& track : tracks)
    for (const std::int16_t value : track.Values) AppendUInt16(table, static_cast<std::uint16_t>(value));
  return table;
}

std::string WithSfntTable(std::string_view font, std::string_view tag, std::string_view table) {
  // The map sorts the tags, as the table directory requires, and lets the new table replace one of
  // the same tag.
  std::map<std::string, std::string_view> tables;
  const std::uint16_t count = ReadUInt16(font, 4);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
    tables[std::string(font.substr(record, 4))] =
        font.substr(ReadUInt32(font, record + 8), ReadUInt32(font, record + 12));
  }
  tables[std::string(tag)] = table;
  std::string out(font.substr(0, 4));
  AppendUInt16(out, static_cast<std::uint32_t>(tables.size()));
  AppendUInt16(out, 0);  // search hints: no reader here uses them
  AppendUInt16(out, 0);
  AppendUInt16(out, 0);
  std::size_t offset = 12 + 16 * tables.size();
  std::string data;
  for (const auto& [name, bytes] : tables) {
    out += name;
    AppendUInt32(out, 0);
    AppendUInt32(out, static_cast<std::uint32_t>(offset + data.size()));
    AppendUInt32(out, static_cast<std::uint32_t>(bytes.size()));
    // The recorded length leaves out the padding: a 5-byte table takes 8 bytes, so the next one
    // starts on a multiple of four.
    data += bytes;
    while (data.size() % 4 != 0) data.push_back('\0');
  }
  return out + data;
}

}  // namespace marlune::test
