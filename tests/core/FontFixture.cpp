/*
 * Builds small fonts in memory, byte by byte, so that tests can reach table shapes and damaged
 * sizes that are hard to find in real files. The subtable and outline helpers return raw
 * big-endian pieces, which a test places in the fields of the font description. Build then turns
 * those fields into tables, collects them in a list and hands the list to the subset builder for
 * the final file. Installed fonts can be loaded as well, and a separate word sum checks table
 * checksums.
 */
#include "FontFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>

#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"

namespace marlune::test {

using core::fonts::AppendUInt16;
using core::fonts::AppendUInt32;
using core::fonts::PdfTrueTypeSubsetBuilder;
using core::fonts::SubsetTable;

std::shared_ptr<const std::string> LoadInstalledFont(const std::string& relativePath) {
  std::ifstream in("/usr/share/fonts/truetype/" + relativePath, std::ios::binary);
  if (!in) return nullptr;
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
}

std::shared_ptr<const std::string> Bytes(std::string data) {
  return std::make_shared<const std::string>(std::move(data));
}

// Writes one segment per entry in the order given, so entries must be sorted by code point and
// stay below 0xFFFF, because format 4 is searched by ascending end code.
std::string Format4Subtable(const std::vector<std::pair<char32_t, std::uint16_t>>& entries) {
  // The extra segment is the closing one at 0xFFFF that format 4 requires.
  const std::uint32_t segments = static_cast<std::uint32_t>(entries.size() + 1);
  std::string out;
  AppendUInt16(out, 4);
  // 16 bytes of fixed fields, padding word included, plus four words per segment: one entry makes
  // two segments and 32 bytes.
  AppendUInt16(out, 16 + 8 * segments);
  AppendUInt16(out, 0);
  AppendUInt16(out, 2 * segments);
  AppendUInt16(out, 0);
  AppendUInt16(out, 0);
  AppendUInt16(out, 0);
  for (const auto& e : entries) AppendUInt16(out, e.first);
  AppendUInt16(out, 0xFFFF);
  AppendUInt16(out, 0);
  for (const auto& e : entries) AppendUInt16(out, e.first);
  AppendUInt16(out, 0xFFFF);
  // The glyph is code plus delta modulo 65536. For U+0041 to glyph 1 the delta is 0xFFC0, and 0x41
  // + 0xFFC0 = 0x10001, which leaves 1.
  for (const auto& e : entries) AppendUInt16(out, (e.second - e.first) & 0xFFFF);
  // A delta of 1 sends the closing code 0xFFFF to glyph 0.
  AppendUInt16(out, 1);
  // A zero range offset means the glyph comes from the delta alone, so no glyph array follows.
  for (std::uint32_t i = 0; i < segments; ++i) AppendUInt16(out, 0);
  return out;
}

std::string Format12Subtable(
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>& groups) {
  std::string out;
  AppendUInt16(out, 12);
  AppendUInt16(out, 0);
  AppendUInt32(out, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  AppendUInt32(out, 0);
  AppendUInt32(out, static_cast<std::uint32_t>(groups.size()));
  for (const auto& [start, end, glyph] : groups) {
    AppendUInt32(out, start);
    AppendUInt32(out, end);
    AppendUInt32(out, glyph);
  }
  return out;
}

std::string SimpleOutline(std::size_t size) {
  std::string out;
  AppendUInt16(out, 1);
  // The size includes the two bytes just written, so it must be at least 2; a smaller one would
  // wrap around in this subtraction.
  out.append(size - 2, '\0');
  return out;
}

std::string CompositeOutline(const std::vector<std::uint16_t>& components) {
  std::string out;
  AppendUInt16(out, 0xFFFF);  // contour count -1
  // Four 16-bit bounding box values, all zero.
  out.append(8, '\0');
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool more = i + 1 < components.size();
    // Flag 0x0020 announces another component, so the last one must lack it: two components get
    // 0x0021 and 0x0001.
    AppendUInt16(out, 0x0001 | (more ? 0x0020 : 0));  // word arguments
    AppendUInt16(out, components[i]);
    AppendUInt32(out, 0);
  }
  return out;
}

// Lays out each table from the fields, skipping the optional ones that are switched off. Advances
// sets the glyph count, so when outlines are given there should be one, possibly empty, per
// advance.
std::string CraftedFont::Build() const {
  const auto glyphCount = static_cast<std::uint16_t>(Advances.size());
  const std::uint16_t hMetrics = NumberOfHMetrics.value_or(glyphCount);
  std::vector<SubsetTable> tables;

  std::string head(54, '\0');
  core::fonts::WriteUInt32At(head, 0, 0x00010000);
  core::fonts::WriteUInt32At(head, 12, 0x5F0F3CF5);
  core::fonts::WriteUInt16At(head, 18, UnitsPerEm);
  core::fonts::WriteUInt16At(head, 36, static_cast<std::uint16_t>(-100));
  core::fonts::WriteUInt16At(head, 38, static_cast<std::uint16_t>(-200));
  core::fonts::WriteUInt16At(head, 40, 900);
  core::fonts::WriteUInt16At(head, 42, 800);
  core::fonts::WriteUInt16At(head, 44, MacStyle);
  std::string glyf, loca;
  bool anyOutline = false;
  for (const auto& outline : Outlines) anyOutline = anyOutline || !outline.empty();
  if (anyOutline) {
    bool longLoca = false;
    // One outline above 60000 bytes switches the whole loca table to 32-bit offsets, and head must
    // carry the matching flag.
    for (const auto& outline : Outlines) longLoca = longLoca || outline.size() > 60000;
    core::fonts::WriteUInt16At(head, 50, longLoca ? 1 : 0);
    for (const auto& outline : Outlines) {
      longLoca ? AppendUInt32(loca, static_cast<std::uint32_t>(glyf.size()))
               : AppendUInt16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
      glyf += outline;
      // Short offsets are stored halved, so each outline has to start at an even position: 13
      // bytes are padded to 14 and the next entry is 7.
      if (glyf.size() % 2) glyf.push_back('\0');
    }
    // One more entry than there are outlines, because a glyph's length is the difference between
    // its entry and the next; equal entries mean no outline.
    longLoca ? AppendUInt32(loca, static_cast<std::uint32_t>(glyf.size()))
             : AppendUInt16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
  }
  // Added only here because the offset format at byte 50 depends on the outlines.
  tables.emplace_back("head", head);

  std::string hhea(36, '\0');
  core::fonts::WriteUInt32At(hhea, 0, 0x00010000);
  core::fonts::WriteUInt16At(hhea, 4, 800);
  core::fonts::WriteUInt16At(hhea, 6, static_cast<std::uint16_t>(-200));
  core::fonts::WriteUInt16At(hhea, 34, hMetrics);
  if (HasHhea) tables.emplace_back("hhea", hhea);

  std::string hmtx;
  for (std::size_t g = 0; g < Advances.size(); ++g) {
    // Glyphs past the metric count store only a side bearing and share the last advance: three
    // glyphs with one metric take 4 + 2 + 2 = 8 bytes.
    if (g < hMetrics) AppendUInt16(hmtx, Advances[g]);
    AppendUInt16(hmtx, static_cast<std::uint32_t>(10 + g));
  }
  if (HmtxLength) hmtx.resize(*HmtxLength);
  tables.emplace_back("hmtx", hmtx);

  std::string maxp;
  AppendUInt32(maxp, 0x00005000);
  AppendUInt16(maxp, glyphCount);
  tables.emplace_back("maxp", maxp);

  std::vector<CraftedCmapSubtable> cmaps = Cmaps;
  // Filled in on a local copy, so the description itself keeps its empty list.
  if (cmaps.empty()) cmaps.push_back({3, 1, Format4Subtable({{0x41, 1}})});
  std::string cmap;
  AppendUInt16(cmap, 0);
  AppendUInt16(cmap, static_cast<std::uint32_t>(cmaps.size()));
  // Offsets count from the start of the cmap table, past the header and all records; with two
  // subtables the first lies at 20.
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(cmaps.size());
  for (const auto& sub : cmaps) {
    AppendUInt16(cmap, sub.Platform);
    AppendUInt16(cmap, sub.Encoding);
    AppendUInt32(cmap, offset);
    offset += static_cast<std::uint32_t>(sub.Bytes.size());
  }
  for (const auto& sub : cmaps) cmap += sub.Bytes;
  tables.emplace_back("cmap", cmap);

  if (HasName) {
    std::string records, strings;
    for (const auto& record : Names) {
      std::string text;
      for (char16_t c : record.Text) {
        if (record.Platform == 0 || record.Platform == 3) {
          AppendUInt16(text, c);
        } else {
          text.push_back(static_cast<char>(c));
        }
      }
      AppendUInt16(records, record.Platform);
      AppendUInt16(records, record.Encoding);
      AppendUInt16(records, record.Language);
      AppendUInt16(records, record.NameId);
      AppendUInt16(records, static_cast<std::uint32_t>(text.size()));
      // The offset is the string length so far, so it has to be written before the text is
      // appended.
      AppendUInt16(records, static_cast<std::uint32_t>(strings.size()));
      strings += text;
    }
    std::string name;
    AppendUInt16(name, 0);
    AppendUInt16(name, static_cast<std::uint32_t>(Names.size()));
    AppendUInt16(name, static_cast<std::uint32_t>(6 + 12 * Names.size()));
    tables.emplace_back("name", name + records + strings);
  }

  if (Os2Version) {
    // The writes up to FsType end at byte 9, so a shorter requested length is raised to 10.
    std::string os2(std::max<std::size_t>(Os2Length, 10), '\0');
    core::fonts::WriteUInt16At(os2, 0, *Os2Version);
    core::fonts::WriteUInt16At(os2, 4, WeightClass);
    core::fonts::WriteUInt16At(os2, 6, WidthClass);
    core::fonts::WriteUInt16At(os2, 8, FsType);
    // The capital height lies in bytes 88 and 89 and is left out of tables too short to hold it.
    if (os2.size() >= 90) core::fonts::WriteUInt16At(os2, 88, 700);
    tables.emplace_back("OS/2", os2);
  }
  if (HasPost) {
    // The two writes below reach byte 7, so PostLength has to be at least 8.
    std::string post(PostLength, '\0');
    core::fonts::WriteUInt32At(post, 0, 0x00020000);
    core::fonts::WriteUInt32At(post, 4, static_cast<std::uint32_t>(ItalicAngle));
    tables.emplace_back("post", post);
  }
  if (anyOutline) {
    tables.emplace_back("glyf", glyf);
    tables.emplace_back("loca", loca);
  }
  for (const auto& [tag, bytes] : ExtraTables) tables.emplace_back(tag, bytes);
  std::string file = PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(tables);
  // Must follow the assembly, since it replaces the first four bytes of the finished file.
  core::fonts::WriteUInt32At(file, 0, Scaler);
  return file;
}

std::uint32_t WordSum(std::string_view bytes) {
  // Wraps modulo 2^32, as font checksums do. The bytes 01 02 03 04 05 give 0x01020304 + 0x05000000
  // = 0x06020304.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t b = 0; b < 4; ++b)
      word = (word << 8) | (i + b < bytes.size() ? static_cast<unsigned char>(bytes[i + b]) : 0u);
    sum += word;
  }
  return sum;
}

}  // namespace marlune::test
