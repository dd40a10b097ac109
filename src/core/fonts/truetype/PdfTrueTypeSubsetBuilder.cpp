/*
 * Cuts a parsed TrueType font down to the glyphs in use and writes the result as a new sfnt file.
 * The requested ids are first extended with glyph 0 and all components of composite glyphs, then
 * one of two builders runs. The compact one renumbers glyphs and returns the new-to-old map; the
 * full-size one keeps ids and only empties unused outlines. Both hand their tables to
 * BuildTrueTypeFile, which lays them out in the given order and computes the checksums. Fonts that
 * may not be subset, or have no glyf or loca table, come back whole.
 */
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/Errors.h"
#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/PdfTrueTypeUnicodeCmap.h"
#include "core/fonts/truetype/SfntSearchFields.h"

namespace marlune::core::fonts {

namespace {

constexpr const char* kOverflow = "Arithmetic operation resulted in an overflow.";
// The final head adjustment is this value minus the sum of the whole file, so that the finished
// file sums to it.
constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;

[[noreturn]] void ThrowOverflow() {
  throw OverflowError(kOverflow);
}

// The glyph outlines of a font, through its loca offsets.
class GlyphOutlines {
 public:
  explicit GlyphOutlines(const PdfTrueTypeParsedFont& font)
      : glyf_(font.TableData("glyf")), glyphCount_(font.GlyphCount()) {
    const std::int16_t format = ReadInt16(font.TableData("head"), 50);
    if (format != 0 && format != 1)
      throw NotSupportedError("TrueType font has an unsupported loca index format.");
    longFormat_ = format == 1;
    const std::string_view loca = font.TableData("loca");
    // One offset more than there are glyphs, because glyph i ends where glyph i + 1 starts.
    offsets_.resize(static_cast<std::size_t>(glyphCount_) + 1);
    // The short format stores half the byte offset, so a stored 50 means byte 100.
    for (std::size_t i = 0; i < offsets_.size(); ++i)
      offsets_[i] = longFormat_ ? ReadUInt32(loca, 4 * i) : 2u * ReadUInt16(loca, 2 * i);
  }

  bool LongFormat() const noexcept { return longFormat_; }
  std::int32_t GlyphCount() const noexcept { return glyphCount_; }

  // The outline bytes; empty when the glyph has none or is outside the font.
  std::string_view Outline(std::int32_t glyph) const {
    if (glyph < 0 || glyph >= glyphCount_) return {};
    const std::uint32_t start = offsets_[static_cast<std::size_t>(glyph)];
    const std::uint32_t end = offsets_[static_cast<std::size_t>(glyph) + 1];
    // Equal offsets mark a glyph without an outline. Decreasing ones are treated the same way,
    // which also keeps the subtraction below from wrapping.
    if (start >= end) return {};
    RequireRange(glyf_, start, end - start);
    return glyf_.substr(start, end - start);
  }

 private:
  // A view into the font's own bytes, so this object must not outlive the font.
  std::string_view glyf_;
  std::int32_t glyphCount_;
  bool longFormat_ = false;
  std::vector<std::uint32_t> offsets_;
};

// Calls visit(offset of the component's glyph id) for each component of a
// composite outline.
template <typename Visit>
void ForEachComponent(std::string_view outline, Visit visit) {
  // A negative contour count marks a composite glyph; simple glyphs, and outlines shorter than the
  // 10-byte header, have no components to visit.
  if (outline.size() < 10 || ReadInt16(outline, 0) >= 0) return;
  std::size_t at = 10;
  while (outline.size() - at >= 4) {
    const std::uint16_t flags = ReadUInt16(outline, at);
    visit(at + 2);
    // Flags and glyph id take 4 bytes, then the two arguments take 4 as words or 2 as bytes. A
    // component at 10 with flags 0x0021 has its id at 12 and is followed by the next one at 18.
    std::size_t next = at + 4 + ((flags & 0x0001) ? 4 : 2);
    // An optional transform follows the arguments: one scale (2 bytes), separate x and y scales
    // (4) or a 2 by 2 matrix (8). A wrong length here would make the next component be read from
    // the middle of this one.
    if (flags & 0x0008) {
      next += 2;
    } else if (flags & 0x0040) {
      next += 4;
    } else if (flags & 0x0080) {
      next += 8;
    }
    // Bit 0x0020 says that another component follows.
    if (!(flags & 0x0020)) break;
    at = next;
    // Without this stop the unsigned subtraction in the loop condition would wrap and let the loop
    // read past the outline.
    if (at > outline.size()) break;
  }
}

// Each glyph is handled once; components found are queued in turn.
void CloseOverComponents(const GlyphOutlines& outlines, std::set<std::int32_t>& glyphs) {
  std::deque<std::int32_t> queue(glyphs.begin(), glyphs.end());
  while (!queue.empty()) {
    const std::string_view outline = outlines.Outline(queue.front());
    queue.pop_front();
    ForEachComponent(outline, [&](std::size_t at) {
      const std::int32_t component = ReadUInt16(outline, at);
      // Only ids new to the set are queued, so shared components are read once and composites that
      // refer to each other in a circle still end.
      if (glyphs.insert(component).second) queue.push_back(component);
    });
  }
}

// Sums big-endian 32-bit words modulo 2^32, with missing bytes at the end taken as zero: 01 02 03
// 04 05 gives 0x01020304 + 0x05000000 = 0x06020304. Zero padding after a table therefore does not
// change its sum.
std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t b = 0; b < 4; ++b)
      word = (word << 8) | (i + b < bytes.size() ? static_cast<unsigned char>(bytes[i + b]) : 0u);
    sum += word;
  }
  return sum;
}

void PadTo(std::string& out, std::size_t multiple) {
  while (out.size() % multiple != 0) out.push_back('\0');
}

std::string HeadCopy(std::string_view head) {
  // 54 bytes is the full head table, so the later writes at bytes 8 and 50 fall inside the copy.
  RequireRange(head, 0, 54);
  return std::string(head);
}

// Name IDs 1, 2, 3, 4 and 6: the (3,1,1033) record when there is one, else
// the (1,0,0) one. None when the name table yields nothing.
std::optional<std::string> BuildCompactNameTable(std::string_view name) {
  if (name.size() <= 5) return std::nullopt;
  const std::uint16_t count = ReadUInt16(name, 2);
  const std::uint16_t storage = ReadUInt16(name, 4);
  // The record directory must fit as a whole, so the reads of individual records below stay within
  // the table.
  if (6 + 12 * static_cast<std::uint64_t>(count) > name.size()) return std::nullopt;
  struct Record {
    std::uint16_t platform, encoding, language, nameId;
    std::string_view text;
  };
  std::vector<Record> records;
  for (std::uint16_t id : {1, 2, 3, 4, 6}) {
    std::optional<Record> found;
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::size_t r = 6 + 12 * static_cast<std::size_t>(i);
      if (ReadUInt16(name, r + 6) != id) continue;
      const Record record{ReadUInt16(name, r), ReadUInt16(name, r + 2), ReadUInt16(name, r + 4), id, {}};
      const bool windows = record.platform == 3 && record.encoding == 1 && record.language == 1033;
      const bool mac = record.platform == 1 && record.encoding == 0 && record.language == 0;
      // The (1,0,0) record is taken only while nothing has been found, whereas a (3,1,1033) record
      // replaces it and ends the search for this ID.
      if (!windows && !(mac && !found)) continue;
      const std::uint64_t at = static_cast<std::uint64_t>(storage) + ReadUInt16(name, r + 10);
      const std::uint16_t length = ReadUInt16(name, r + 8);
      // A record whose text lies outside the table is passed over, leaving room for another record
      // with the same ID. Testing the start first keeps the subtraction from wrapping.
      if (at > name.size() || length > name.size() - at) continue;
      found = record;
      found->text = name.substr(at, length);
      if (windows) break;
    }
    if (found) records.push_back(*found);
  }
  if (records.empty()) return std::nullopt;
  // Name records must be ordered by platform, encoding, language and ID. Each platform occurs here
  // with a single encoding and language, so comparing platform and ID is enough.
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return a.platform != b.platform ? a.platform < b.platform : a.nameId < b.nameId;
  });
  std::string out;
  AppendUInt16(out, 0);
  AppendUInt16(out, static_cast<std::uint32_t>(records.size()));
  // Text storage begins right after the records: five of them put it at 66.
  AppendUInt16(out, static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::uint32_t offset = 0;
  for (const Record& record : records) {
    AppendUInt16(out, record.platform);
    AppendUInt16(out, record.encoding);
    AppendUInt16(out, record.language);
    AppendUInt16(out, record.nameId);
    AppendUInt16(out, static_cast<std::uint32_t>(record.text.size()));
    // Text offsets count from the start of the storage, and the last loop appends the texts in
    // this same record order, so the two must stay in step.
    AppendUInt16(out, offset);
    offset += static_cast<std::uint32_t>(record.text.size());
  }
  for (const Record& record : records) out += record.text;
  return out;
}

struct HorizontalMetric {
  std::uint16_t advance;
  std::int16_t bearing;
};

HorizontalMetric ReadHorizontalMetric(const PdfTrueTypeParsedFont& font, std::int32_t glyph) {
  const std::string_view hmtx = font.TableData("hmtx");
  const std::int32_t longMetrics = ReadUInt16(font.TableData("hhea"), 34);
  if (longMetrics == 0) throw InvalidDataError("TrueType hhea declares no horizontal metrics.");
  // Glyphs past the long metrics share the last advance. With 3 long metrics, glyph 5 takes its
  // advance from metric 2 at byte 8 and its bearing from byte 12 + 4 = 16.
  const std::int32_t metric = std::min(glyph, longMetrics - 1);
  const std::uint16_t advance = ReadUInt16(hmtx, 4 * static_cast<std::uint64_t>(metric));
  if (glyph < longMetrics) return {advance, ReadInt16(hmtx, 4 * static_cast<std::uint64_t>(glyph) + 2)};
  const std::uint64_t at =
      4 * static_cast<std::uint64_t>(longMetrics) + 2 * static_cast<std::uint64_t>(glyph - longMetrics);
  // A bearing missing from the end of the table counts as 0 and does not fail the subset.
  const std::int16_t bearing = at + 2 <= hmtx.size() ? ReadInt16(hmtx, at) : 0;
  return {advance, bearing};
}

SubsetFontFile BuildCompact(const PdfTrueTypeParsedFont& font, const GlyphOutlines& outlines,
                            const std::set<std::int32_t>& glyphSet) {
  // The set is ordered, so new ids follow the old order: {0, 5, 9} become 0, 1 and 2. Glyph 0 is
  // in the set by then and keeps id 0.
  std::vector<std::int32_t> glyphMap(glyphSet.begin(), glyphSet.end());
  std::map<std::int32_t, std::int32_t> newIds;
  for (std::size_t i = 0; i < glyphMap.size(); ++i) newIds[glyphMap[i]] = static_cast<std::int32_t>(i);
  if (glyphMap.size() > 0xFFFF) ThrowOverflow();

  std::string glyf;
  std::vector<std::uint64_t> offsets;
  for (std::int32_t oldId : glyphMap) {
    // The offset is recorded before the empty check, so a glyph without an outline still gets its
    // loca entry, equal to the next one.
    offsets.push_back(glyf.size());
    const std::string_view outline = outlines.Outline(oldId);
    if (outline.empty()) continue;
    const std::size_t start = glyf.size();
    if (start + outline.size() < start) ThrowOverflow();
    glyf.append(outline);
    ForEachComponent(outline, [&](std::size_t at) {
      const auto it = newIds.find(ReadUInt16(outline, at));
      // The set was closed over components beforehand, so a miss here means that step was skipped.
      if (it == newIds.end())
        throw InvalidDataError("A TrueType composite glyph references a component outside the subset.");
      // The new id is written into the copy in glyf; the outline itself is a view of the shared
      // font bytes and stays unchanged.
      WriteUInt16At(glyf, start + at, static_cast<std::uint32_t>(it->second));
    });
    // Even offsets let the short loca format store them halved without loss.
    PadTo(glyf, 2);
  }
  offsets.push_back(glyf.size());

  // Half the total must fit 16 bits: 131070 bytes still use the short format, 131072 need the long
  // one.
  const bool longLoca = glyf.size() / 2 >= 65536;
  std::string loca;
  for (std::uint64_t offset : offsets) {
    if (longLoca) {
      AppendUInt32(loca, static_cast<std::uint32_t>(offset));
    } else {
      if (offset > 0x1FFFF) ThrowOverflow();
      AppendUInt16(loca, static_cast<std::uint32_t>(offset / 2));
    }
  }

  std::string head = HeadCopy(font.TableData("head"));
  // The index format has to describe the loca just built, which may differ from the source font's.
  WriteUInt16At(head, 50, longLoca ? 1 : 0);

  std::vector<HorizontalMetric> metrics;
  for (std::int32_t oldId : glyphMap) metrics.push_back(ReadHorizontalMetric(font, oldId));
  std::size_t longMetrics = metrics.size();
  // Drops long metrics whose advance only repeats the one before, as readers extend the last
  // advance. Advances 500, 600, 700, 700, 700 leave three long metrics, and the last two glyphs
  // store just a bearing. At least one long metric remains.
  while (longMetrics > 1 && metrics[longMetrics - 1].advance == metrics[longMetrics - 2].advance)
    --longMetrics;
  std::string hmtx;
  for (std::size_t i = 0; i < metrics.size(); ++i) {
    if (i < longMetrics) AppendUInt16(hmtx, metrics[i].advance);
    AppendUInt16(hmtx, static_cast<std::uint16_t>(metrics[i].bearing));
  }
  std::string hhea(font.TableData("hhea"));
  RequireRange(hhea, 34, 2);
  // This count tells readers where hmtx switches from pairs to bare bearings, so it must match the
  // loop above.
  WriteUInt16At(hhea, 34, static_cast<std::uint32_t>(longMetrics));
  std::string maxp(font.TableData("maxp"));
  RequireRange(maxp, 4, 2);
  WriteUInt16At(maxp, 4, static_cast<std::uint32_t>(glyphMap.size()));

  std::vector<SubsetTable> tables;
  const std::string_view post = font.TableData("post");
  if (post.size() >= 32) {
    std::string post3(post.substr(0, 32));
    // Version 3 carries no glyph names, so the 32-byte header is enough, and no names remain that
    // would follow the old numbering.
    WriteUInt32At(post3, 0, 0x00030000);
    tables.emplace_back("post", std::move(post3));
  }
  std::vector<std::pair<char32_t, std::int32_t>> cmap;
  for (const auto& [scalar, glyph] : font.UnicodeToGlyph()->Entries()) {
    if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) continue;
    // The subset keeps the face's own map: PDF text reaches glyphs by id.
    if (scalar == 0x2011 && font.BorrowsNonBreakingHyphen()) continue;
    const auto it = newIds.find(glyph);
    // Scalars of dropped glyphs are left out, as are those that lead to glyph 0, since an unmapped
    // scalar means the same.
    if (it != newIds.end() && it->second > 0) cmap.emplace_back(scalar, it->second);
  }
  tables.emplace_back("cmap", PdfTrueTypeUnicodeCmap::BuildUnicodeCmap(cmap));
  const auto name = BuildCompactNameTable(font.TableData("name"));
  tables.emplace_back("name", name ? *name : std::string(font.TableData("name")));
  for (const char* tag : {"OS/2", "cvt ", "fpgm", "gasp", "prep"})
    if (font.FindTable(tag)) tables.emplace_back(tag, std::string(font.TableData(tag)));
  tables.emplace_back("glyf", std::move(glyf));
  tables.emplace_back("loca", std::move(loca));
  tables.emplace_back("head", std::move(head));
  tables.emplace_back("hmtx", std::move(hmtx));
  tables.emplace_back("hhea", std::move(hhea));
  tables.emplace_back("maxp", std::move(maxp));
  // Directory records must be in ascending tag order, and BuildTrueTypeFile keeps the order it is
  // given. Comparison is by byte, so "OS/2" precedes "cmap".
  std::sort(tables.begin(), tables.end(),
            [](const SubsetTable& a, const SubsetTable& b) { return a.Tag < b.Tag; });
  return {PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(tables), std::move(glyphMap)};
}

// Every glyph slot kept; outlines outside the set emptied. Falls back to the
// whole font when that would save nothing.
SubsetFontFile BuildFullSize(const PdfTrueTypeParsedFont& font, const GlyphOutlines& outlines,
                             const std::set<std::int32_t>& glyphSet) {
  std::string glyf;
  std::string loca;
  auto appendOffset = [&](std::uint64_t offset) {
    // The source's loca format is kept because head is copied with its format field unchanged.
    if (outlines.LongFormat()) {
      AppendUInt32(loca, static_cast<std::uint32_t>(offset));
      return;
    }
    if (offset % 2 != 0 || offset > 0x1FFFF)
      throw InvalidDataError("TrueType short loca offsets exceed the supported subset range.");
    AppendUInt16(loca, static_cast<std::uint32_t>(offset / 2));
  };
  for (std::int32_t g = 0; g < outlines.GlyphCount(); ++g) {
    appendOffset(glyf.size());
    // A glyph left out adds no bytes, so its offset equals the next one and it reads as empty
    // while its id stays valid.
    if (!glyphSet.contains(g)) continue;
    const std::string_view outline = outlines.Outline(g);
    if (outline.empty()) continue;
    glyf.append(outline);
    // Padding to 4 bytes also satisfies the even offsets that the short format demands.
    PadTo(glyf, 4);
  }
  appendOffset(glyf.size());

  static const std::set<std::string> kKept{"cvt ", "OS/2", "cmap", "fpgm", "gasp", "glyf", "head",
                                           "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};
  std::vector<SubsetTable> tables;
  bool dropped = false;
  // The directory is a map keyed by tag, so the tables already come in ascending order and need no
  // sort.
  for (const auto& [tag, entry] : font.Tables()) {
    if (!kKept.contains(tag)) {
      dropped = true;
      continue;
    }
    if (tag == "glyf") {
      tables.emplace_back(tag, glyf);
    } else if (tag == "loca") {
      tables.emplace_back(tag, loca);
    } else if (tag == "head") {
      tables.emplace_back(tag, HeadCopy(font.TableData(tag)));
    } else {
      tables.emplace_back(tag, std::string(font.TableData(tag)));
    }
  }
  // The original bytes are returned only if no table was dropped and neither glyf nor loca became
  // smaller. An empty glyph map tells the caller that ids are unchanged.
  if (!dropped && glyf.size() >= font.TableData("glyf").size() &&
      loca.size() >= font.TableData("loca").size())
    return {font.FontData(), std::nullopt};
  return {PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(tables), std::nullopt};
}

}  // namespace

SubsetTable::SubsetTable(std::string tag, std::string data) : Tag(std::move(tag)), Data(std::move(data)) {
  // A tag needs exactly four characters and may not be all spaces, though padding as in "cvt " is
  // accepted.
  if (Tag.size() != 4 || Tag.find_first_not_of(' ') == std::string::npos)
    throw ArgumentError("TrueType table tags must be four characters.", "tag");
}

void PdfTrueTypeSubsetBuilder::AddCompositeGlyphDependencies(const PdfTrueTypeParsedFont& font,
                                                             std::set<std::int32_t>& glyphs) {
  CloseOverComponents(GlyphOutlines(font), glyphs);
}

SubsetFontFile PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(
    const PdfTrueTypeParsedFont& font, const std::vector<std::int32_t>& usedGlyphs, bool compact) {
  // An OpenType/CFF font without a glyf table takes this way out too, keeping its file as it is.
  if (font.NoSubsetting() || !font.FindTable("glyf") || !font.FindTable("loca"))
    return {font.FontData(), std::nullopt};
  std::set<std::int32_t> glyphSet(usedGlyphs.begin(), usedGlyphs.end());
  // Glyph 0 is the fallback for missing characters, and BuildCompact counts on it being the lowest
  // id.
  glyphSet.insert(0);
  const GlyphOutlines outlines(font);
  CloseOverComponents(outlines, glyphSet);
  // An empty request takes the full-size path even when compact output is asked for.
  if (compact && !usedGlyphs.empty()) return BuildCompact(font, outlines, glyphSet);
  return BuildFullSize(font, outlines, glyphSet);
}

std::string PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(const std::vector<SubsetTable>& tables,
                                                        std::uint32_t scaler) {
  if (tables.size() > 0xFFFF) ThrowOverflow();
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::string out;
  AppendUInt32(out, scaler);
  AppendUInt16(out, count);
  AppendSfntSearchFields(out, count, 16);
  // Space for the directory is reserved first, since a record can be filled in only once its
  // table's offset and checksum are known. Ten tables make the data start at 12 + 160 = 172.
  out.append(16 * static_cast<std::size_t>(count), '\0');
  std::optional<std::size_t> headOffset;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SubsetTable& table = tables[i];
    if (table.Tag.size() != 4)
      throw ArgumentError("TrueType table tag '" + table.Tag + "' is invalid.", "tables");
    PadTo(out, 4);
    const std::size_t offset = out.size();
    // The offset is tested first so that the subtraction cannot wrap; together the tests keep each
    // table's end within 32 bits.
    if (offset > 0xFFFFFFFFu || table.Data.size() > 0xFFFFFFFFu - offset) ThrowOverflow();
    out += table.Data;
    if (table.Tag == "head") {
      // The head table's checksum is taken with its checkSumAdjustment at
      // zero, whatever the source held there.
      headOffset = offset;
      RequireRange(out, offset + 8, 4);
      WriteUInt32At(out, offset + 8, 0);
    }
    std::string record = table.Tag;
    // The table is the last thing in the output here, as padding is added only before the next
    // one, so the sum covers its bytes alone.
    AppendUInt32(record, Checksum(std::string_view(out).substr(offset)));
    AppendUInt32(record, static_cast<std::uint32_t>(offset));
    AppendUInt32(record, static_cast<std::uint32_t>(table.Data.size()));
    out.replace(12 + 16 * i, 16, record);
  }
  if (!headOffset) throw InvalidOperationError("A TrueType font file needs a 'head' table.");
  // This has to be the last write: the sum covers the finished directory and all tables, with the
  // adjustment field still zero. The unsigned subtraction wraps by design.
  WriteUInt32At(out, *headOffset + 8, kChecksumMagic - Checksum(out));
  return out;
}

}  // namespace marlune::core::fonts
