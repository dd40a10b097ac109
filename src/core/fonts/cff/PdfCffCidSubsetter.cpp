/*
 * Rewrites a CFF table as a CID-keyed font in which the kept glyphs are packed together and the
 * charset gives each its source glyph id as CID. Create walks the source INDEXes in file order,
 * settles which glyphs stay, has the charstring analyser mark the subroutines they call, and
 * renumbers the font dictionaries they select. It then builds the DICTs twice: first with zero
 * offsets, to learn their lengths and fill the string table, then with the real ones. The string
 * INDEX is written between the two passes, so the second may not need a string the first did not
 * meet. TryCreate wraps Create and turns CFF data errors into an empty result.
 */
#include "core/fonts/cff/PdfCffCidSubsetter.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/fonts/cff/CffCharStringAnalyzer.h"
#include "core/fonts/cff/CffCidKeying.h"
#include "core/fonts/cff/CffFontDictionaries.h"
#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts {

namespace {

using cff::CffDict;
using cff::CffDictEntry;
using cff::CffIndex;

// DICT operators. A two-byte operator, 12 then n, is held as 1200 + n, so 1230 is written as the
// bytes 12 30.
constexpr std::int32_t kCharset = 15;
constexpr std::int32_t kCharStrings = 17;
constexpr std::int32_t kPrivate = 18;
constexpr std::int32_t kSubrs = 19;
constexpr std::int32_t kCharstringType = 1206;
constexpr std::int32_t kSyntheticBase = 1220;
constexpr std::int32_t kRos = 1230;
constexpr std::int32_t kCidCount = 1234;
constexpr std::int32_t kFdArray = 1236;
constexpr std::int32_t kFdSelect = 1237;
constexpr std::int32_t kFontName = 1238;
constexpr std::int32_t kFirstCustomSid = 391;
// The Type 2 operator that ends a subroutine; alone it makes the shortest valid one.
constexpr char kReturn = 11;

// Source entries left out of the new top DICT. Some, such as ROS and charset, are written by
// buildTop with new values, and copying them too would give the DICT the same operator twice. The
// range at the end covers 1230 to 1238.
bool IsDroppedTopEntry(std::int32_t op) {
  return op == 14 || op == kCharset || op == 16 || op == kCharStrings || op == kPrivate || op == 1221 ||
         op == 1222 || op == 1223 || (op >= kRos && op <= kFontName);
}

// Entries whose one operand is a SID. They need a new number because the string INDEX is rebuilt;
// any other entry can be copied byte for byte.
bool IsStringEntry(const CffDictEntry& entry) {
  const std::int32_t op = entry.Operator;
  return entry.Operands.size() == 1 && (op <= 4 || op == 1200 || op == kFontName);
}

void AppendOperator(std::string& out, std::int32_t op) {
  if (op >= 1200) {
    out.push_back(12);
    out.push_back(static_cast<char>(op - 1200));
  } else {
    out.push_back(static_cast<char>(op));
  }
}

// Five bytes whatever the value, so a DICT keeps its length when its offsets change.
void AppendInteger(std::string& out, std::int64_t value) {
  // The byte 29 introduces a four-byte big-endian integer, so 1000 becomes 29 0 0 3 232.
  out.push_back(29);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Raises instead of truncating, so a glyph id or count above 65535 stops the rewrite rather than
// wrapping to a wrong number.
void AppendCard16(std::string& out, std::int64_t value) {
  if (value < 0 || value > 0xFFFF) throw NotSupportedError("A CFF Card16 value is out of range.");
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value & 0xFF));
}

std::string WriteIndex(const std::vector<std::string_view>& objects) {
  // An empty INDEX is its two-byte zero count alone, with no offset size and no offsets.
  if (objects.empty()) return std::string(2, '\0');
  std::int64_t total = 0;
  for (const std::string_view object : objects) total += static_cast<std::int64_t>(object.size());
  return cff::BuildIndex(objects, total);
}

// The result is a view, so the source bytes must outlive it. substr cuts a length that runs past
// the end, but throws std::out_of_range for a start beyond it.
std::string_view Slice(std::string_view cff, std::int64_t start, std::int64_t length) {
  return cff.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// The strings of the new font: SIDs below 391 are the standard strings; the
// others are copied from the source once each, in the order first met.
class StringTable {
 public:
  StringTable(std::string_view cff, const CffIndex& source) : cff_(cff), source_(source) {}

  // Does not look for an equal string; only Map avoids repeats, and it does so by source SID. The
  // first string added gets 391, the next 392.
  std::int32_t Add(std::string_view text) {
    strings_.push_back(text);
    return kFirstCustomSid + static_cast<std::int32_t>(strings_.size()) - 1;
  }
  // Once Create has added its two strings, the first custom SID met, say 400, reads source string
  // 9 and becomes 393. Asking for 400 again gives 393 and adds nothing.
  std::int32_t Map(std::int32_t sid) {
    if (sid < kFirstCustomSid) return sid;
    if (const auto found = mapped_.find(sid); found != mapped_.end()) return found->second;
    const auto [start, length] = source_.GetObject(sid - kFirstCustomSid);
    const std::int32_t mapped = Add(Slice(cff_, start, length));
    mapped_.emplace(sid, mapped);
    return mapped;
  }
  std::string Write() const { return WriteIndex(strings_); }

 private:
  std::string_view cff_;
  // Held by reference, so the source INDEX must outlive the table.
  const CffIndex& source_;
  std::vector<std::string_view> strings_;
  // Source SID to new SID. This is what lets the DICTs be built a second time without the table
  // growing.
  std::map<std::int32_t, std::int32_t> mapped_;
};

// The range Begin to End takes in the operands and the operator, so a copied entry needs nothing
// more. A SID entry is written anew in the five-byte form, and its length may differ from the
// source's.
void AppendEntry(std::string& out, std::string_view cff, const CffDictEntry& entry, StringTable& strings) {
  if (!IsStringEntry(entry)) {
    out += Slice(cff, entry.Begin, entry.End - entry.Begin);
    return;
  }
  AppendInteger(out, strings.Map(entry.Integer(0)));
  AppendOperator(out, entry.Operator);
}

// A subroutine INDEX of the source's count: used programs copied, the
// others a lone return.
std::string SubroutineIndex(std::string_view cff, const CffIndex& subrs, const std::vector<bool>& used) {
  static constexpr char kBlank[] = {kReturn};
  std::vector<std::string_view> programs;
  programs.reserve(static_cast<std::size_t>(subrs.Count));
  for (std::int32_t i = 0; i < subrs.Count; ++i) {
    if (used[static_cast<std::size_t>(i)]) {
      const auto [start, length] = subrs.GetObject(i);
      programs.push_back(Slice(cff, start, length));
    } else {
      programs.emplace_back(kBlank, 1);
    }
  }
  return WriteIndex(programs);
}

// Lists the CID of each new glyph; glyph 0 is implied, so the loops start at 1. Ranges (format 2,
// four bytes each) are used only when shorter than two bytes a glyph (format 0). For kept 0, 5, 6,
// 7, 8, 20 the runs are (5, 4) and (20, 1): 9 bytes against 11, so ranges win.
std::string Charset(const std::vector<std::int32_t>& kept) {
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;  // first, count
  for (std::size_t i = 1; i < kept.size(); ++i) {
    // A range stores its count less one in a Card16, so a run may not pass 65536.
    if (!runs.empty() && kept[i] == runs.back().first + runs.back().second && runs.back().second < 65536) {
      ++runs.back().second;
    } else {
      runs.emplace_back(kept[i], 1);
    }
  }
  std::string out;
  const auto n = static_cast<std::int64_t>(kept.size());
  if (1 + 4 * static_cast<std::int64_t>(runs.size()) < 2 * n - 1) {
    out.push_back(2);
    for (const auto& [first, count] : runs) {
      AppendCard16(out, first);
      AppendCard16(out, count - 1);
    }
  } else {
    out.push_back(0);
    for (std::size_t i = 1; i < kept.size(); ++i) AppendCard16(out, kept[i]);
  }
  return out;
}

// Writes format 3: one range for each stretch of glyphs with the same dictionary, then the glyph
// count as the end mark. Dictionaries 0, 0, 1, 1, 0 give ranges starting at 0, 2 and 4, closed by
// 5.
std::string FdSelect(const std::vector<std::int32_t>& newFdOfGlyph) {
  std::vector<std::pair<std::size_t, std::int32_t>> ranges;
  for (std::size_t i = 0; i < newFdOfGlyph.size(); ++i)
    if (ranges.empty() || ranges.back().second != newFdOfGlyph[i]) ranges.emplace_back(i, newFdOfGlyph[i]);
  std::string out(1, 3);
  AppendCard16(out, static_cast<std::int64_t>(ranges.size()));
  for (const auto& [first, fd] : ranges) {
    AppendCard16(out, static_cast<std::int64_t>(first));
    // Format 3 holds the dictionary number in a single byte.
    if (fd > 255) throw OverflowError("Arithmetic operation overflowed.");
    out.push_back(static_cast<char>(fd));
  }
  AppendCard16(out, static_cast<std::int64_t>(newFdOfGlyph.size()));
  return out;
}

// Every source Private entry but Subrs, then Subrs pointing just past the
// DICT when there are local subroutines.
std::string PrivateDict(std::string_view cff, const cff::CffFontDictionary& fd) {
  std::string out;
  for (const CffDictEntry& entry : fd.Private)
    if (entry.Operator != kSubrs) out += Slice(cff, entry.Begin, entry.End - entry.Begin);
  if (fd.Subrs.Count > 0) {
    // Subrs counts from the start of the Private DICT, so the value is the DICT's own final
    // length: 40 bytes of entries plus five for this integer and one for the operator give 46. It
    // holds only while Create puts the local INDEX directly behind the DICT.
    AppendInteger(out, static_cast<std::int64_t>(out.size()) + 6);
    AppendOperator(out, kSubrs);
  }
  return out;
}

// Positions counted from the start of the new CFF data. In the first pass they are all zero and
// privates is empty; in the second, privates has one offset per kept dictionary.
struct Offsets {
  std::int64_t charset = 0, fdSelect = 0, charStrings = 0, fdArray = 0;
  std::vector<std::int64_t> privates;
};

}  // namespace

// The ids may come unsorted and repeated, but one outside the font, or a glyphCount that differs
// from the CharStrings count, gives no result.
std::optional<PdfCffCharStringSubset> PdfCffCidSubsetter::Create(
    std::string_view cff, const std::vector<std::int32_t>& usedGlyphIds, std::int32_t glyphCount) {
  if (cff.size() < 4 || cff[0] != 1) return std::nullopt;
  // The header states its own size, which may exceed four. The cast keeps sizes above 127 from
  // turning negative where char is signed.
  const auto headerSize = static_cast<unsigned char>(cff[2]);
  if (headerSize < 4 || headerSize > cff.size()) return std::nullopt;
  // These four INDEXes lie back to back with no offsets to them, so each is found only from the
  // End of the one before.
  const CffIndex names = cff::ReadIndex(cff, headerSize);
  const CffIndex topDicts = cff::ReadIndex(cff, names.End);
  const CffIndex sourceStrings = cff::ReadIndex(cff, topDicts.End);
  const CffIndex globalSubrs = cff::ReadIndex(cff, sourceStrings.End);
  if (topDicts.Count != 1) return std::nullopt;
  const auto [topStart, topLength] = topDicts.GetObject(0);
  const CffDict top = cff::ReadDict(cff, topStart, topLength);
  if (cff::FindEntry(top, kSyntheticBase)) return std::nullopt;
  // A missing CharstringType means 2, so only an explicit other value is turned away.
  if (const CffDictEntry* type = cff::FindEntry(top, kCharstringType); type && type->Integer(0) != 2)
    return std::nullopt;
  const CffDictEntry* charStringsEntry = cff::FindEntry(top, kCharStrings);
  if (!charStringsEntry) return std::nullopt;
  const CffIndex charStrings = cff::ReadIndex(cff, charStringsEntry->Integer(0));
  if (charStrings.Count != glyphCount || charStrings.Count == 0) return std::nullopt;

  // The set sorts and removes repeats, and glyph 0 is added because every CFF font must start with
  // it. Used ids 7, 3, 7 become kept 0, 3, 7, so source glyph 7 is the third program of the new
  // font and still has CID 7. Charset, FDSelect and the programs all follow this order.
  const std::set<std::int32_t> keptSet = [&] {
    std::set<std::int32_t> set(usedGlyphIds.begin(), usedGlyphIds.end());
    set.insert(0);
    return set;
  }();
  const std::vector<std::int32_t> kept(keptSet.begin(), keptSet.end());
  // A source keyed by other CIDs shows the right glyphs only once re-keyed,
  // so it is rewritten even when nothing is saved.
  const bool rekeys = cff::KeysGlyphsByOtherCids(cff, top, charStrings.Count);
  // As kept is sorted, checking its two ends checks every id.
  if (kept.front() < 0 || kept.back() >= charStrings.Count ||
      (static_cast<std::int32_t>(kept.size()) == charStrings.Count && !rekeys))
    return std::nullopt;

  cff::CffFontDictionaries dictionaries = cff::ReadFontDictionaries(cff, top, charStrings.Count, kept);
  cff::CffCharStringAnalyzer analyzer(cff, globalSubrs);
  bool analysed = true;
  std::int64_t keptDataLength = 0;
  std::vector<std::string_view> programs;
  programs.reserve(kept.size());
  for (const std::int32_t glyph : kept) {
    // Taken by reference because the analysis marks local subroutines in fd.SubrUsed, where the
    // marks of all glyphs sharing the dictionary add up.
    auto& fd = dictionaries.Dictionaries[dictionaries.GlyphDictionary[static_cast<std::size_t>(glyph)]];
    const auto [start, length] = charStrings.GetObject(glyph);
    // After one unsupported glyph the analysis stops, but the loop goes on, as the programs and
    // their total length are still needed.
    if (analysed && analyzer.AnalyzeGlyph(fd.Subrs, fd.SubrUsed, start, length) !=
                        cff::CffCharStringAnalyzer::Outcome::Supported) {
      if (!rekeys) return std::nullopt;
      analysed = false;
    }
    programs.push_back(Slice(cff, start, length));
    keptDataLength += length;
  }
  // Without the analysis of every kept glyph, a re-keyed font keeps every
  // subroutine rather than fall back to a form that shows wrong glyphs.
  std::vector<bool> globalUsed = analyzer.GlobalUsed();
  if (!analysed) {
    globalUsed.assign(globalUsed.size(), true);
    for (cff::CffFontDictionary& fd : dictionaries.Dictionaries) fd.SubrUsed.assign(fd.SubrUsed.size(), true);
  }

  // The dictionaries kept glyphs select, renumbered in source order.
  std::vector<std::int32_t> newFdOfSource(dictionaries.Dictionaries.size(), -1);
  // A first loop marks the selected dictionaries, the next numbers them. With four source
  // dictionaries of which 1 and 3 are selected, newFdOfSource ends as -1, 0, -1, 1 and keptFds as
  // 1, 3.
  for (const std::int32_t glyph : kept)
    newFdOfSource[dictionaries.GlyphDictionary[static_cast<std::size_t>(glyph)]] = 0;
  std::vector<std::size_t> keptFds;
  for (std::size_t fd = 0; fd < newFdOfSource.size(); ++fd) {
    if (newFdOfSource[fd] < 0) continue;
    newFdOfSource[fd] = static_cast<std::int32_t>(keptFds.size());
    keptFds.push_back(fd);
  }
  std::vector<std::int32_t> newFdOfGlyph;
  newFdOfGlyph.reserve(kept.size());
  for (const std::int32_t glyph : kept)
    newFdOfGlyph.push_back(newFdOfSource[dictionaries.GlyphDictionary[static_cast<std::size_t>(glyph)]]);

  StringTable strings(cff, sourceStrings);
  // Both are added before any DICT is built, since ROS names them by SID.
  const std::int32_t adobe = strings.Add("Adobe");
  const std::int32_t identity = strings.Add("Identity");
  std::vector<std::string> privates;
  // These can be built once, ahead of the layout, because their only rewritten offset is relative
  // to the DICT itself.
  for (const std::size_t fd : keptFds) privates.push_back(PrivateDict(cff, dictionaries.Dictionaries[fd]));

  const auto buildTop = [&](const Offsets& at) {
    std::string out;
    // ROS must be the first operator of a CID-keyed top DICT; the 0 is its supplement number.
    AppendInteger(out, adobe);
    AppendInteger(out, identity);
    AppendInteger(out, 0);
    AppendOperator(out, kRos);
    for (const CffDictEntry& entry : top)
      if (!IsDroppedTopEntry(entry.Operator)) AppendEntry(out, cff, entry, strings);
    // One above the highest CID, not the number of glyphs: kept 0, 3, 7 gives 8.
    AppendInteger(out, kept.back() + 1);
    AppendOperator(out, kCidCount);
    for (const auto& [value, op] : {std::pair{at.charset, kCharset}, std::pair{at.charStrings, kCharStrings},
                                    std::pair{at.fdArray, kFdArray}, std::pair{at.fdSelect, kFdSelect}}) {
      AppendInteger(out, value);
      AppendOperator(out, op);
    }
    return out;
  };
  const auto buildFdArray = [&](const Offsets& at) {
    std::vector<std::string> fdDicts;
    for (std::size_t i = 0; i < keptFds.size(); ++i) {
      std::string out;
      for (const CffDictEntry& entry : dictionaries.Dictionaries[keptFds[i]].Entries)
        if (entry.Operator != kPrivate) AppendEntry(out, cff, entry, strings);
      // Private takes the size, without the local subroutines behind the DICT, then the offset.
      // The first pass has no offsets yet and writes a 0 of the same length.
      AppendInteger(out, static_cast<std::int64_t>(privates[i].size()));
      AppendInteger(out, at.privates.empty() ? 0 : at.privates[i]);
      AppendOperator(out, kPrivate);
      fdDicts.push_back(std::move(out));
    }
    return WriteIndex(std::vector<std::string_view>(fdDicts.begin(), fdDicts.end()));
  };

  // First with placeholder offsets, which maps every string the DICTs name
  // and fixes every length; then for real.
  const Offsets placeholders;
  const std::string topIndexLengthProbe = WriteIndex({buildTop(placeholders)});
  const std::size_t fdArrayLength = buildFdArray(placeholders).size();
  // Complete only now that both DICT builds have sent their SIDs through the table.
  const std::string stringIndex = strings.Write();
  const std::string globalIndex = SubroutineIndex(cff, globalSubrs, globalUsed);
  const std::string charset = Charset(kept);
  const std::string fdSelect = FdSelect(newFdOfGlyph);
  const std::string charStringIndex = WriteIndex(programs);

  const std::string_view nameIndex = Slice(cff, names.Start, names.End - names.Start);
  Offsets at;
  // These sums must follow the order of the appends below. The leading 4 is the new header's size,
  // whatever the source's was.
  at.charset = 4 + static_cast<std::int64_t>(nameIndex.size() + topIndexLengthProbe.size() +
                                             stringIndex.size() + globalIndex.size());
  at.fdSelect = at.charset + static_cast<std::int64_t>(charset.size());
  at.charStrings = at.fdSelect + static_cast<std::int64_t>(fdSelect.size());
  at.fdArray = at.charStrings + static_cast<std::int64_t>(charStringIndex.size());
  std::int64_t next = at.fdArray + static_cast<std::int64_t>(fdArrayLength);
  std::vector<std::string> localIndexes;
  // Each Private DICT is followed at once by its local subroutines, as PrivateDict assumes. From
  // 5000, a DICT of 46 bytes and an INDEX of 300 put the next DICT at 5346.
  for (std::size_t i = 0; i < keptFds.size(); ++i) {
    const auto& fd = dictionaries.Dictionaries[keptFds[i]];
    at.privates.push_back(next);
    localIndexes.push_back(fd.Subrs.Count > 0 ? SubroutineIndex(cff, fd.Subrs, fd.SubrUsed) : std::string());
    next += static_cast<std::int64_t>(privates[i].size() + localIndexes.back().size());
  }

  std::string out;
  out.reserve(static_cast<std::size_t>(next));
  // Version 1.0, a header of four bytes and an offset size of four.
  out += std::string{1, 0, 4, 4};
  out += nameIndex;
  out += WriteIndex({buildTop(at)});
  out += stringIndex;
  out += globalIndex;
  out += charset;
  out += fdSelect;
  out += charStringIndex;
  out += buildFdArray(at);
  for (std::size_t i = 0; i < keptFds.size(); ++i) out += privates[i] + localIndexes[i];
  // A part whose length changed between the passes would leave offsets pointing at the wrong
  // bytes, so a differing total raises instead of returning the font.
  if (static_cast<std::int64_t>(out.size()) != next)
    throw InvalidOperationError("The compact CFF layout is inconsistent.");

  PdfCffCharStringSubset result;
  result.Data = std::move(out);
  // False when every glyph stays and the rewrite serves only to re-key.
  result.IsSubset = static_cast<std::int32_t>(kept.size()) < charStrings.Count;
  result.RekeysCids = rekeys;
  result.GlyphCount = charStrings.Count;
  result.RetainedGlyphCount = static_cast<std::int32_t>(kept.size());
  // In this form the glyphs counted here are absent from the font, not present with empty
  // programs.
  result.BlankedGlyphCount = charStrings.Count - result.RetainedGlyphCount;
  result.SourceCharStringDataLength = charStrings.End - charStrings.DataStart;
  result.SourceCharStringIndexLength = charStrings.End - charStrings.Start;
  result.SubsetCharStringDataLength = keptDataLength;
  result.SubsetCharStringIndexLength = static_cast<std::int64_t>(charStringIndex.size());
  return result;
}

std::optional<PdfCffCharStringSubset> PdfCffCidSubsetter::TryCreate(
    std::string_view cff, const std::vector<std::int32_t>& usedGlyphIds, std::int32_t glyphCount) {
  try {
    return Create(cff, usedGlyphIds, glyphCount);
  } catch (const std::exception& error) {
    // The bare throw passes on the original exception with its own type.
    if (!cff::IsCffDataException(error)) throw;
    return std::nullopt;
  }
}

}  // namespace marlune::core::fonts
