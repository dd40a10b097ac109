/*
 * Turns the bytes of an sfnt font into an immutable PdfTrueTypeParsedFont. Both public entry
 * points end in ParseKind, which copies the bytes, checks the scaler, fills the table directory
 * and then reads metrics, embedding rights, character map and name through it. The order matters:
 * table lookups work only once the directory is filled, and scaling to 1/1000 em only once
 * unitsPerEm_ is set. The cmap readers write into one ScalarMap, whose sorted entries become the
 * Unicode map after the non-breaking hyphen has been added. Unsupported data ends the parse with a
 * NotSupportedError, so no half-filled font is handed out.
 */
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/MetricTwinLineMetrics.h"
#include "core/fonts/truetype/BigEndian.h"
#include "core/math/Rounding.h"
#include "core/text/Utf.h"

namespace marlune::core::fonts {

namespace {

constexpr const char* kFallbackFontName = "VantreloxEmbeddedFont";
// Caps what a format 12 subtable may expand to, 131072 scalars. Format 4 needs no such cap, as its
// codes are 16-bit.
constexpr std::size_t kMaxMappedScalars = 0x20000;

[[noreturn]] void Fail(const std::string& message) {
  throw NotSupportedError(message);
}

// Reads inside one table: a read past the table's end is damage even when it
// still falls inside the file (it would read the next table's bytes).
struct Table {
  std::string_view bytes;
  std::uint16_t U16(std::uint64_t offset) const { return ReadUInt16(bytes, offset); }
  std::int16_t I16(std::uint64_t offset) const { return ReadInt16(bytes, offset); }
  std::uint32_t U32(std::uint64_t offset) const { return ReadUInt32(bytes, offset); }
};

// The Unicode scalars a cmap subtable maps, a later mapping of a scalar
// replacing an earlier one. Subtables list their ranges in ascending order, so
// mappings are appended to a sorted list; only a subtable that goes back to an
// earlier scalar pays for an ordered map.
class ScalarMap {
 public:
  // The switch to the map is one-way and happens at the first code that is not greater than the
  // last. With 0x41, 0x43, 0x42 the third call moves both stored pairs over; a repeated 0x43 would
  // do the same, since a duplicate must replace its older entry.
  void Set(char32_t code, std::int32_t glyph) {
    if (unordered_) {
      (*unordered_)[code] = glyph;
    } else if (sorted_.empty() || sorted_.back().first < code) {
      sorted_.emplace_back(code, glyph);
    } else {
      unordered_.emplace(sorted_.begin(), sorted_.end());
      sorted_.clear();
      (*unordered_)[code] = glyph;
    }
  }
  std::size_t size() const { return unordered_ ? unordered_->size() : sorted_.size(); }
  // Either branch yields entries in ascending code order without duplicates, which the binary
  // search in AddNonBreakingHyphen depends on. It is callable only on an expiring map because it
  // may move the list out.
  std::vector<PdfUnicodeGlyphMap::Entry> Take() && {
    if (unordered_) return {unordered_->begin(), unordered_->end()};
    return std::move(sorted_);
  }

 private:
  std::vector<PdfUnicodeGlyphMap::Entry> sorted_;
  std::optional<std::map<char32_t, std::int32_t>> unordered_;
};

void ReadFormat0(std::string_view data, std::uint64_t at, ScalarMap& map) {
  // A 6-byte header plus 256 one-byte glyph ids makes 262. Codes with glyph 0 are stored here too,
  // unlike in format 4, so later lookups must treat a stored 0 as missing.
  RequireRange(data, at, 262);
  for (char32_t code = 0; code < 256; ++code) map.Set(code, static_cast<unsigned char>(data[at + 6 + code]));
}

void ReadFormat4(std::string_view data, std::uint64_t at, ScalarMap& map) {
  const std::uint16_t length = ReadUInt16(data, at + 2);
  RequireRange(data, at, length);
  // Cutting the data to the declared length makes the offsets below relative to the subtable and
  // stops reads at its end rather than at the end of the file.
  const std::string_view sub = data.substr(at, length);
  const std::uint32_t segCount = ReadUInt16(sub, 6) / 2;
  const std::uint64_t ends = 14;
  // The extra 2 skips the padding word between the end and start codes. Three segments put the
  // ends at 14, the starts at 22, the deltas at 28 and the range offsets at 34.
  const std::uint64_t starts = ends + 2 * segCount + 2;
  const std::uint64_t deltas = starts + 2 * segCount;
  const std::uint64_t ranges = deltas + 2 * segCount;
  for (std::uint32_t s = 0; s < segCount; ++s) {
    const std::uint32_t end = ReadUInt16(sub, ends + 2 * s);
    const std::uint32_t start = ReadUInt16(sub, starts + 2 * s);
    const std::uint16_t delta = ReadUInt16(sub, deltas + 2 * s);
    const std::uint32_t rangeOffset = ReadUInt16(sub, ranges + 2 * s);
    // The closing 0xFFFF segment is a terminator, not a mapping, so U+FFFF does not enter the map
    // through it.
    if (start == 0xFFFF && end == 0xFFFF) continue;
    // The counter is 32 bits wide so that a segment ending at 0xFFFF can step to 0x10000 and stop;
    // a 16-bit counter would wrap to 0 and loop forever. A start above the end gives no
    // iterations.
    for (std::uint32_t c = start; c <= end; ++c) {
      std::uint32_t glyph = 0;
      if (rangeOffset == 0) {
        // The delta works modulo 65536, which is how it expresses a subtraction: code 0x41 with
        // delta 0xFFE0 gives 0x10021, masked to glyph 0x21.
        glyph = (c + delta) & 0xFFFF;
      } else {
        // A range offset counts from the position of its own word, not from the start of the
        // subtable. With the range offsets at 34, segment 1, offset 4 and the third code of the
        // segment, the address is 34 + 2 + 4 + 4 = 44.
        const std::uint64_t address =
            ranges + 2 * s + rangeOffset + 2 * static_cast<std::uint64_t>(c - start);
        // A code whose glyph id would lie beyond the subtable is left unmapped; it does not fail
        // the font.
        if (address + 2 > sub.size()) continue;
        glyph = ReadUInt16(sub, address);
        // Zero means a missing glyph and must stay zero. Adding the delta would turn it into some
        // unrelated glyph.
        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
      }
      if (glyph != 0) map.Set(c, static_cast<std::int32_t>(glyph));
    }
  }
}

void ReadFormat12(std::string_view data, std::uint64_t at, ScalarMap& map) {
  // ReadCmap has already read the format word at this position, so it lies inside the data and the
  // unsigned subtraction cannot wrap.
  if (data.size() - at < 16) ThrowTruncatedFontData();
  const std::uint32_t length = ReadUInt32(data, at + 4);
  if (static_cast<std::int32_t>(length) < 0) Fail("TrueType format 12 cmap table is too large.");
  const std::uint32_t groups = ReadUInt32(data, at + 12);
  // Groups take 12 bytes each after a 16-byte header, so a length of 40 allows at most 2. The test
  // for less than 16 comes first because the unsigned subtraction would otherwise wrap to a huge
  // allowance.
  if (length < 16 || groups > (length - 16) / 12) Fail("TrueType format 12 cmap group count is invalid.");
  for (std::uint32_t g = 0; g < groups; ++g) {
    const std::uint64_t record = at + 16 + 12 * static_cast<std::uint64_t>(g);
    const std::uint32_t start = ReadUInt32(data, record);
    const std::uint32_t end = ReadUInt32(data, record + 4);
    const std::uint32_t startGlyph = ReadUInt32(data, record + 8);
    // A reversed group or one beyond the Unicode range is dropped on its own, and the remaining
    // groups still count.
    if (start > 0x10FFFF || end > 0x10FFFF || end < start) continue;
    const std::uint64_t count = static_cast<std::uint64_t>(end) - start + 1;
    // The limit is tested before the group is expanded, so a 12-byte record cannot trigger a
    // million insertions. Each scalar of the group is counted as new, so overlapping groups can
    // reach the limit with fewer distinct scalars.
    if (count > kMaxMappedScalars || map.size() + count > kMaxMappedScalars)
      Fail("TrueType Unicode cmap mapping count exceeds supported limits.");
    for (std::uint64_t k = 0; k < count; ++k) {
      // The sum is cut to 32 bits and read as signed; ids that come out negative are skipped,
      // while glyph 0 is stored.
      const auto glyph = static_cast<std::int32_t>(static_cast<std::uint32_t>(startGlyph + k));
      if (glyph < 0) continue;
      map.Set(static_cast<char32_t>(start + k), glyph);
    }
  }
}

// A non-breaking hyphen the face lacks is drawn with the face's hyphen, as
// Word draws it: U+2010 where the face has it (the glyph HarfBuzz shapes it
// with too), else the hyphen-minus. The character stays U+2011 for line
// breaking; only its glyph is shared. True when the hyphen was borrowed.
bool AddNonBreakingHyphen(std::vector<PdfUnicodeGlyphMap::Entry>& entries) {
  constexpr char32_t kNonBreakingHyphen = 0x2011;
  const auto find = [&](char32_t scalar) {
    return std::lower_bound(
        entries.begin(), entries.end(), scalar,
        [](const PdfUnicodeGlyphMap::Entry& entry, char32_t value) { return entry.first < value; });
  };
  const auto glyphOf = [&](char32_t scalar) {
    const auto it = find(scalar);
    // An absent scalar and one mapped to glyph 0 give the same answer, so both count as missing.
    return it != entries.end() && it->first == scalar ? it->second : 0;
  };
  if (glyphOf(kNonBreakingHyphen) > 0) return false;
  std::int32_t hyphen = glyphOf(0x2010);
  if (hyphen <= 0) hyphen = glyphOf(u'-');
  if (hyphen <= 0) return false;
  const auto at = find(kNonBreakingHyphen);
  // U+2011 may already be present with glyph 0, for instance from format 12. It is then
  // overwritten in place, because a second entry would break the one-entry-per-scalar rule.
  if (at != entries.end() && at->first == kNonBreakingHyphen) {
    at->second = hyphen;
  } else {
    // The lower bound is the position that keeps the list sorted.
    entries.insert(at, {kNonBreakingHyphen, hyphen});
  }
  return true;
}

// The Unicode subtable: format 12 of (3,10) or platform 0 (the last wins),
// else the first (3,1)/(3,0) format 4, else the first other format 4 or
// format 0.
ScalarMap ReadCmap(std::string_view data, const TrueTypeTableEntry& cmap) {
  // Reads here use the whole file, so the subtable offsets, which count from the start of the cmap
  // table, are turned into file positions.
  const std::uint64_t base = cmap.Offset;
  const std::uint16_t count = ReadUInt16(data, base + 2);
  std::optional<std::uint64_t> format12, windows4, other;
  std::uint16_t otherFormat = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint64_t record = base + 4 + 8 * static_cast<std::uint64_t>(i);
    const std::uint16_t platform = ReadUInt16(data, record);
    const std::uint16_t encoding = ReadUInt16(data, record + 2);
    const std::uint64_t at = base + ReadUInt32(data, record + 4);
    // The format is read for each record, even those not used later, so one record pointing
    // outside the file fails the whole parse.
    const std::uint16_t format = ReadUInt16(data, at);
    if (format == 12 && ((platform == 3 && encoding == 10) || platform == 0)) {
      format12 = at;
    } else if (format == 4 && platform == 3 && (encoding == 1 || encoding == 0)) {
      if (!windows4) windows4 = at;
    } else if ((format == 4 && !(platform == 3 && (encoding == 1 || encoding == 0))) || format == 0) {
      if (!other) {
        other = at;
        otherFormat = format;
      }
    }
  }
  ScalarMap map;
  // Format 12 goes first because it alone among these formats can map scalars above U+FFFF.
  if (format12) {
    ReadFormat12(data, *format12, map);
  } else if (windows4) {
    ReadFormat4(data, *windows4, map);
  } else if (other && otherFormat == 4) {
    ReadFormat4(data, *other, map);
  } else if (other) {
    ReadFormat0(data, *other, map);
  } else {
    Fail("TrueType font does not contain a supported Unicode cmap subtable.");
  }
  return map;
}

bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return u_isUWhiteSpace(c); });
}

// Name ID 6, else name ID 4, from platforms 0 and 3 (UTF-16BE) or platform 1
// encoding 0 (ASCII).
std::u16string ReadPostScriptName(std::string_view data, const TrueTypeTableEntry& name) {
  const std::uint64_t base = name.Offset;
  const std::uint16_t count = ReadUInt16(data, base + 2);
  const std::uint64_t storage = base + ReadUInt16(data, base + 4);
  std::optional<std::u16string> fullName;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint64_t record = base + 6 + 12 * static_cast<std::uint64_t>(i);
    RequireRange(data, record, 12);
    const std::uint16_t platform = ReadUInt16(data, record);
    const std::uint16_t encoding = ReadUInt16(data, record + 2);
    const std::uint16_t nameId = ReadUInt16(data, record + 6);
    const std::uint16_t length = ReadUInt16(data, record + 8);
    const std::uint64_t at = storage + ReadUInt16(data, record + 10);
    // The text range is checked before the name ID is looked at, so a damaged record of an
    // unrelated ID also ends the parse unless a usable ID 6 came earlier.
    RequireRange(data, at, length);
    if (nameId != 6 && nameId != 4) continue;
    std::u16string text;
    if (platform == 0 || platform == 3) {
      // An odd last byte is ignored: a length of 5 gives two UTF-16 units.
      for (std::uint64_t k = 0; k + 1 < length; k += 2)
        text.push_back(static_cast<char16_t>(ReadUInt16(data, at + k)));
    } else if (platform == 1 && encoding == 0) {
      for (std::uint64_t k = 0; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(data[at + k]);
        // Bytes outside ASCII become a question mark, which RestrictFontName later removes from
        // the embedded name.
        text.push_back(byte < 0x80 ? byte : u'?');
      }
    } else {
      continue;
    }
    // Blank names are passed over so that a later record can still supply a usable one.
    if (IsBlank(text)) continue;
    // The first usable ID 6 ends the search at once, while the first usable ID 4 is only held
    // until the records run out.
    if (nameId == 6) return text;
    if (!fullName) fullName = std::move(text);
  }
  return fullName ? *fullName : std::u16string(u"VantreloxEmbeddedFont");
}

// Letters and decimal digits of any script, "+", "-" and "_".
std::string RestrictFontName(std::u16string_view name) {
  // Characters outside the allowed set are removed, not replaced, so "My Font (A)" becomes
  // "MyFontA". A name with nothing left takes the fallback.
  std::u16string kept;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char32_t c = name[i];
    std::size_t units = 1;
    // A surrogate pair is judged as one scalar: D835 DC00 becomes 0x10000 + 0xD400 = 0x1D400, a
    // letter, and both units are kept. A lone surrogate is neither letter nor digit and drops out.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      units = 2;
    }
    if (u_isalpha(static_cast<UChar32>(c)) || u_isdigit(static_cast<UChar32>(c)) || c == '+' || c == '-' ||
        c == '_')
      kept.append(name.substr(i, units));
    i += units - 1;
  }
  return kept.empty() ? std::string(kFallbackFontName) : text::Utf16ToUtf8(kept);
}

}  // namespace

const TrueTypeTableEntry* PdfTrueTypeParsedFont::FindTable(std::string_view tag) const {
  const auto it = tables_.find(std::string(tag));
  return it == tables_.end() ? nullptr : &it->second;
}

std::string_view PdfTrueTypeParsedFont::TableData(std::string_view tag) const {
  const TrueTypeTableEntry* entry = FindTable(tag);
  if (!entry) return {};
  // The view points into data_ and is valid only while this font lives. The cut needs no check
  // because ParseKind admits only entries whose range lies inside the file.
  return std::string_view(*data_).substr(entry->Offset, entry->Length);
}

std::int32_t PdfTrueTypeParsedFont::GetGlyphWidth1000(std::int32_t glyphId) const noexcept {
  if (glyphWidths1000_.empty()) return 500;
  if (glyphId < 0 || glyphId >= GlyphCount()) return glyphWidths1000_.back();
  return glyphWidths1000_[static_cast<std::size_t>(glyphId)];
}

std::int32_t PdfTrueTypeParsedFont::GetGlyphAdvanceUnits(std::int32_t glyphId) const noexcept {
  if (advanceUnits_.empty()) return 0;
  // advanceUnits_ is sized together with glyphWidths1000_, so GlyphCount(), taken from the latter,
  // bounds this vector as well.
  if (glyphId < 0 || glyphId >= GlyphCount()) return advanceUnits_.back();
  return advanceUnits_[static_cast<std::size_t>(glyphId)];
}

std::int32_t PdfTrueTypeParsedFont::ScaleTo1000(double value) const noexcept {
  // With 2000 units per em, 1 gives 0.5 and rounds to 1, and -1 rounds to -1. ParseKind rejects a
  // zero unitsPerEm_ before the first call.
  return static_cast<std::int32_t>(math::RoundHalfAwayFromZero(value * 1000.0 / unitsPerEm_));
}

const SubsetFontFingerprint& PdfTrueTypeParsedFont::Fingerprint() const {
  return fingerprint_.Get(*data_);
}

std::shared_ptr<const PdfTrueTypeParsedFont> PdfTrueTypeParsedFont::Parse(FontBytes bytes,
                                                                          std::string_view name) {
  return ParseKind(std::move(bytes), name, false);
}

std::shared_ptr<const PdfTrueTypeParsedFont> PdfTrueTypeParsedFont::ParseOpenTypeCff(FontBytes bytes,
                                                                                     std::string_view name) {
  try {
    return ParseKind(std::move(bytes), name, true);
  } catch (const NotSupportedError& error) {
    // The shared table reads speak of TrueType data.
    if (std::string_view(error.what()) == kTruncatedFontData)
      Fail("OpenType/CFF font table data is truncated or invalid.");
    throw;
  }
}

std::shared_ptr<const PdfTrueTypeParsedFont> PdfTrueTypeParsedFont::ParseKind(FontBytes bytes,
                                                                              std::string_view name,
                                                                              bool cffOutlines) {
  if (!bytes) throw ArgumentNullError("data");
  const std::string kind = cffOutlines ? "OpenType/CFF font" : "TrueType font";
  // A private copy: the program cache holds the caller's buffer only weakly,
  // so a parse that shared it would keep its own cache entry alive forever.
  auto font = std::shared_ptr<PdfTrueTypeParsedFont>(new PdfTrueTypeParsedFont());
  font->data_ = std::make_shared<const std::string>(*bytes);
  font->cffOutlines_ = cffOutlines;
  const std::string_view data = *font->data_;
  if (data.size() < 12) Fail(kind + " data is too small to embed.");

  const std::uint32_t scaler = ReadUInt32(data, 0);
  if (cffOutlines) {
    if (scaler != kOpenTypeCffScaler)
      Fail("Only OpenType/CFF fonts with an OTTO scaler can be parsed by this font program.");
  } else if (scaler == kOpenTypeCffScaler) {
    Fail(
        "This font program parser handles TrueType fonts with glyf outlines. Use the OpenType/CFF parser "
        "path "
        "for fonts with an OTTO scaler.");
  } else if (scaler != 0x00010000 && scaler != 0x74727565) {
    Fail("Only TrueType fonts with glyf outlines can be embedded by Vantrelox.Pdf at this stage.");
  }

  const std::uint16_t tableCount = ReadUInt16(data, 4);
  for (std::uint16_t i = 0; i < tableCount; ++i) {
    // Directory records are 16 bytes after the 12-byte header, so record 2 starts at 44, with its
    // tag, checksum, offset and length in that order.
    const std::uint64_t record = 12 + 16 * static_cast<std::uint64_t>(i);
    RequireRange(data, record, 16);
    TrueTypeTableEntry entry{ReadUInt32(data, record + 4), ReadUInt32(data, record + 8),
                             ReadUInt32(data, record + 12)};
    // Values with the top bit set are refused, which keeps offsets and lengths below 2 GiB.
    if (static_cast<std::int32_t>(entry.Offset) < 0 || static_cast<std::int32_t>(entry.Length) < 0)
      Fail(kind + " table offsets are too large.");
    RequireRange(data, entry.Offset, entry.Length);
    // When a tag occurs twice, the later record replaces the earlier one.
    font->tables_[std::string(data.substr(record, 4))] = entry;
  }
  // A CFF2 table holds variable outlines, which this program does not read.
  if (cffOutlines && !font->FindTable("CFF ")) Fail("OpenType font does not contain CFF outlines.");
  // Past this loop the lookups of these six tables cannot return null, which the dereferences
  // further down rely on.
  for (const char* tag : {"head", "hhea", "hmtx", "maxp", "cmap", "name"})
    if (!font->FindTable(tag)) Fail(kind + " is missing required '" + tag + "' table.");

  const Table head{font->TableData("head")};
  const Table hhea{font->TableData("hhea")};
  const Table hmtx{font->TableData("hmtx")};
  const Table maxp{font->TableData("maxp")};
  font->unitsPerEm_ = head.U16(18);
  // The field is unsigned, so only 0 fails here; it would otherwise be the divisor in ScaleTo1000.
  if (font->unitsPerEm_ <= 0) Fail(kind + " has an invalid unitsPerEm value.");
  const std::array<std::int16_t, 4> bbox{head.I16(36), head.I16(38), head.I16(40), head.I16(42)};
  const std::uint16_t macStyle = head.U16(44);
  const std::int16_t ascender = hhea.I16(4);
  const std::int16_t descender = hhea.I16(6);
  const std::int32_t hMetrics = hhea.U16(34);
  const std::int32_t glyphCount = maxp.U16(4);
  if (hMetrics <= 0 || glyphCount <= 0) Fail(kind + " horizontal metrics are invalid.");
  font->numberOfHMetrics_ = hMetrics;

  const std::string_view os2Bytes = font->TableData("OS/2");
  const Table os2{os2Bytes};
  // fsType occupies bytes 8 and 9, so a shorter table skips the embedding checks.
  const bool hasOs2 = font->FindTable("OS/2") && os2Bytes.size() >= 10;
  std::uint16_t os2Version = 0;
  if (hasOs2) {
    os2Version = os2.U16(0);
    std::uint16_t fsType = os2.U16(8);
    // For versions 0 and 1 only the low four bits count, so the 0x0200 and 0x0100 tests below
    // cannot fire for them.
    if (os2Version <= 1) fsType &= 0x000F;
    // The most permissive bit wins: 0x0002 alone is refused, but 0x0006 passes as Preview & Print.
    const bool editable = fsType & 0x0008, previewPrint = fsType & 0x0004, restricted = fsType & 0x0002;
    if (!editable && !previewPrint && restricted) {
      Fail(kind +
           " cannot be embedded: the font's OS/2 fsType sets Restricted License embedding without "
           "Preview & Print or Editable, so its licence forbids embedding it.");
    }
    if (fsType & 0x0200) {
      Fail(kind +
           " cannot be embedded: the font's OS/2 fsType permits embedding only its bitmaps, and Vantrelox "
           "embeds outlines.");
    }
    // The subset builder answers this flag by returning the whole font.
    font->noSubsetting_ = (fsType & 0x0100) != 0;
  }

  const std::int32_t weightClass = font->FindTable("OS/2") ? os2.U16(4) : 400;
  // The ascender stands in for the cap height unless OS/2 is at least version 2 and long enough to
  // hold its own value at byte 88.
  std::int32_t capHeight = ascender;
  if (os2Bytes.size() >= 90 && os2.U16(0) >= 2) capHeight = os2.I16(88);

  const std::string_view postBytes = font->TableData("post");
  bool fixedPitch = false;
  if (postBytes.size() >= 16) {
    const Table post{postBytes};
    // The angle is signed 16.16 fixed point: 0xFFF40000 is -786432, and divided by 65536 gives -12
    // degrees.
    font->italicAngle_ = static_cast<std::int32_t>(post.U32(4)) / 65536.0;
    fixedPitch = post.U32(12) != 0;
  }

  font->glyphWidths1000_.resize(static_cast<std::size_t>(glyphCount));
  font->advanceUnits_.resize(static_cast<std::size_t>(glyphCount));
  std::uint16_t advance = 0;
  for (std::int32_t g = 0; g < glyphCount; ++g) {
    // Glyphs beyond the long metrics repeat the last advance read: with 3 metrics and 5 glyphs,
    // glyphs 3 and 4 take the advance of glyph 2.
    if (g < hMetrics) advance = hmtx.U16(4 * static_cast<std::uint64_t>(g));
    font->advanceUnits_[static_cast<std::size_t>(g)] = advance;
    font->glyphWidths1000_[static_cast<std::size_t>(g)] = font->ScaleTo1000(advance);
  }

  std::vector<PdfUnicodeGlyphMap::Entry> scalars = ReadCmap(data, *font->FindTable("cmap")).Take();
  // The hyphen must be added before the map is built, since the map is const from then on and the
  // canonical text is derived from it.
  font->borrowsNonBreakingHyphen_ = AddNonBreakingHyphen(scalars);
  font->cmap_ = std::make_shared<const PdfUnicodeGlyphMap>(std::move(scalars));
  font->canonical_ = std::make_shared<const PdfCanonicalGlyphText>(font->cmap_);

  const std::u16string requested = text::Utf8ToUtf16(name);
  font->fontName_ =
      RestrictFontName(IsBlank(requested) ? ReadPostScriptName(data, *font->FindTable("name")) : requested);

  // These are PDF font descriptor flags: 32 is nonsymbolic, 1 fixed pitch and 64 italic, so an
  // italic monospaced face gets 97. Either the style bit or a slant above 0.01 degrees makes it
  // italic.
  font->flags_ =
      32 + (fixedPitch ? 1 : 0) + ((macStyle & 0x0002) || std::fabs(font->italicAngle_) > 0.01 ? 64 : 0);
  // Stem width is estimated from the weight class: 400 gives 80 and 700 gives 110, held between 50
  // and 220.
  font->stemV_ = std::clamp((weightClass - 400) / 10 + 80, 50, 220);
  for (std::size_t i = 0; i < 4; ++i) font->fontBBox_[i] = font->ScaleTo1000(bbox[i]);
  // Line and decoration metrics come from our own reads of hhea, post and
  // OS/2; tracking from the trak table, which only TrueType programs use.
  const double upem = font->unitsPerEm_;
  const std::int16_t lineGap = hhea.I16(8);
  // The descender is normally negative, so subtracting it adds its depth. Ascender 1900, descender
  // -500, no gap and 2000 units per em give a line height of 1.2, 0.95 above and 0.25 below the
  // baseline.
  font->lineMetrics_ = {true, (ascender - descender + lineGap) / upem, ascender / upem, -descender / upem};
  if (const TrueTypeTableEntry* names = font->FindTable("name")) {
    // The lookup uses the name stored in the font, not the requested one, so a caller's name does
    // not affect line spacing. A match replaces all the line metrics but leaves ascent_ and
    // descent_ alone.
    if (const auto twin = FindMetricTwinLineMetrics(ReadPostScriptName(data, *names)))
      font->lineMetrics_ = *twin;
  }
  if (postBytes.size() >= 12) {
    const Table post{postBytes};
    font->decorationMetrics_.HasUnderline = true;
    font->decorationMetrics_.UnderlinePosition = post.I16(8) / upem;
    font->decorationMetrics_.UnderlineThickness = post.I16(10) / upem;
  }
  if (os2Bytes.size() >= 30) {
    font->decorationMetrics_.HasStrikeout = true;
    font->decorationMetrics_.StrikeoutThickness = os2.I16(26) / upem;
    font->decorationMetrics_.StrikeoutPosition = os2.I16(28) / upem;
  }
  if (!cffOutlines && font->FindTable("trak"))
    font->tracking_ = OfficeOpenTypeTracking::Read(font->TableData("trak"));
  font->ascent_ = font->ScaleTo1000(ascender);
  font->descent_ = font->ScaleTo1000(descender);
  font->capHeight_ = font->ScaleTo1000(capHeight);
  return font;
}

}  // namespace marlune::core::fonts
