/*
 * Assembles small CFF font tables byte by byte for tests, either name-keyed or CID-keyed, along
 * with simple charstrings to put in them. The Top DICT stands near the front but holds absolute
 * offsets to data behind it. Offsets are therefore written as five-byte integers, which gives each
 * DICT a known length before its values are known. Both builders compute the positions from the
 * sizes of the finished pieces and must then join those pieces in exactly the order used for the
 * sums.
 */
#include "support/CffFontBuilder.h"

#include <algorithm>
#include <string_view>

#include "core/fonts/cff/CffStructures.h"

namespace marlune::test {

std::string CffIndex(const std::vector<std::string>& objects) {
  if (objects.empty()) return std::string(2, '\0');  // a count of 0 and nothing else
  // The views point into the caller's strings, which outlive the call, so the objects are not
  // copied here.
  std::vector<std::string_view> views(objects.begin(), objects.end());
  std::int64_t total = 0;
  for (const auto& object : objects) total += static_cast<std::int64_t>(object.size());
  return core::fonts::cff::BuildIndex(views, total);
}

std::string BuildNameKeyedCff(const std::vector<std::string>& charStrings, std::uint8_t major,
                              const std::vector<std::string>& globalSubrs) {
  // Major and minor version, the header's own length of 4, and an offset size of 1.
  const std::string header{static_cast<char>(major), 0, 4, 1};
  const std::string names = CffIndex({"Test"});
  const std::string empty = CffIndex({});
  const std::string subrs = CffIndex(globalSubrs);
  // header + names + top INDEX (2 + 1 + 2 + 6 bytes) + strings + subrs.
  const auto at = static_cast<std::uint32_t>(header.size() + names.size() + 11 + empty.size() + subrs.size());
  // 29 introduces a four-byte big-endian integer and 17 is the CharStrings operator. Without
  // global subroutines the offset is 4 + 9 + 11 + 2 + 2 = 28.
  const std::string top{29,
                        static_cast<char>(at >> 24),
                        static_cast<char>(at >> 16),
                        static_cast<char>(at >> 8),
                        static_cast<char>(at),
                        17};
  return header + names + CffIndex({top}) + empty + subrs + CffIndex(charStrings);
}

namespace {

// Takes five bytes even for small values, which keeps the length sums in Build valid. 391 becomes
// 29, 0, 0, 1, 135.
std::string Integer(std::int64_t value) {
  return {29, static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// High byte first; bits above the lowest 16 are dropped.
std::string Card16(std::size_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A Type 2 operand of -1131 to 1131.
std::string Operand(int value) {
  // Small values take one byte, others two. 500 leaves a magnitude of 392, so the bytes are 247 +
  // 1 = 248 and 136; -500 gives 252 and 136.
  if (value >= -107 && value <= 107) return {static_cast<char>(value + 139)};
  const int magnitude = (value < 0 ? -value : value) - 108;
  const int lead = (value < 0 ? 251 : 247) + magnitude / 256;
  return {static_cast<char>(lead), static_cast<char>(magnitude % 256)};
}

}  // namespace

// Works in two steps: all pieces whose size does not depend on an offset come first, then the
// positions are summed up and written into the DICTs. A Cids list that isn't empty needs an entry
// for each glyph after the first, and GlyphFds one for each glyph.
std::string CidKeyedCff::Build() const {
  const std::size_t glyphs = CharStrings.size();
  const auto fdOf = [&](std::size_t glyph) -> std::uint8_t { return GlyphFds.empty() ? 0 : GlyphFds[glyph]; };

  const std::string header{1, 0, 4, 4};
  const std::string names = CffIndex({"Test"});
  const std::string strings = CffIndex({"Adobe", "Identity"});
  const std::string globals = CffIndex(GlobalSubrs);
  // The leading 0 is the format. Glyph 0 is left out of a charset, hence the loop from 1 and the
  // index glyph - 1.
  std::string charset(1, 0);
  for (std::size_t glyph = 1; glyph < glyphs; ++glyph)
    charset += Card16(Cids.empty() ? glyph : Cids[glyph - 1]);
  std::string fdSelect(1, static_cast<char>(FdSelectFormat));
  if (FdSelectFormat == 0) {
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) fdSelect.push_back(static_cast<char>(fdOf(glyph)));
  } else {
    std::string ranges;
    std::size_t count = 0;
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
      // A range is written only where the font dictionary changes. Selections 0, 0, 1 give the
      // ranges (0, 0) and (2, 1), a count of 2 and the closing glyph number 3.
      if (glyph > 0 && fdOf(glyph) == fdOf(glyph - 1)) continue;
      ranges += Card16(glyph) + static_cast<char>(fdOf(glyph));
      ++count;
    }
    fdSelect += Card16(count) + ranges + Card16(glyphs);
  }
  const std::string charStrings = CffIndex(CharStrings);

  // Each Private DICT: defaultWidthX 0, then Subrs just past it.
  std::vector<std::string> privates, subrs;
  for (std::size_t fd = 0; fd < FdCount; ++fd) {
    const bool hasSubrs = fd < LocalSubrs.size() && !LocalSubrs[fd].empty();
    // The Subrs offset counts from the start of the Private DICT. That DICT is 2 + 5 + 1 = 8 bytes
    // long, so 8 points right behind it.
    privates.push_back(std::string{static_cast<char>(139), 20} + (hasSubrs ? Integer(8) + '\x13' : ""));
    subrs.push_back(hasSubrs ? CffIndex(LocalSubrs[fd]) : "");
  }
  // Lengths of the ROS, CIDCount, charset, CharStrings, FDArray and FDSelect entries, 50 bytes in
  // all. Adding or dropping an entry in top below means changing this sum.
  const std::size_t topLength = 17 + 7 + 6 + 6 + 7 + 7;
  const std::size_t fdDictLength = 11;
  const std::size_t charsetAt =
      header.size() + names.size() + (5 + topLength) + strings.size() + globals.size();
  const std::size_t fdSelectAt = charsetAt + charset.size();
  const std::size_t charStringsAt = fdSelectAt + fdSelect.size();
  const std::size_t fdArrayAt = charStringsAt + charStrings.size();
  // Dummy dictionaries of the final length give the size of the FDArray before the real ones,
  // which need this position, can be written.
  std::size_t privateAt =
      fdArrayAt + CffIndex(std::vector<std::string>(FdCount, std::string(fdDictLength, 0))).size();
  std::vector<std::string> fdDicts;
  std::string tail;
  for (std::size_t fd = 0; fd < FdCount; ++fd) {
    fdDicts.push_back(Integer(static_cast<std::int64_t>(privates[fd].size())) +
                      Integer(static_cast<std::int64_t>(privateAt)) + '\x12');
    // Appended in the same order in which privateAt advances; otherwise the offsets would point at
    // the wrong dictionary.
    tail += privates[fd] + subrs[fd];
    privateAt += privates[fd].size() + subrs[fd].size();
  }
  std::size_t cidCount = glyphs;
  // CIDCount has to lie above the highest CID: three glyphs with the CIDs 5 and 900 give 901.
  for (const std::uint16_t cid : Cids) cidCount = std::max<std::size_t>(cidCount, cid + 1u);
  // CFF has 391 standard strings, numbered 0 to 390, so 391 and 392 are the first two of the
  // String INDEX, "Adobe" and "Identity".
  const std::string top = Integer(391) + Integer(392) + Integer(0) + "\x0C\x1E" +
                          Integer(static_cast<std::int64_t>(cidCount)) + "\x0C\x22" +
                          Integer(static_cast<std::int64_t>(charsetAt)) + '\x0F' +
                          Integer(static_cast<std::int64_t>(charStringsAt)) + '\x11' +
                          Integer(static_cast<std::int64_t>(fdArrayAt)) + "\x0C\x24" +
                          Integer(static_cast<std::int64_t>(fdSelectAt)) + "\x0C\x25";
  return header + names + CffIndex({top}) + strings + globals + charset + fdSelect + charStrings +
         CffIndex(fdDicts) + tail;
}

std::string BoxCharString(int x, int y, int size) {
  // Moves to the corner, then draws right, up and back left. The fourth side is not drawn, since
  // endchar closes the path. All arguments must stay within the range of Operand.
  return Operand(x) + Operand(y) + '\x15' + Operand(size) + '\x06' + Operand(size) + '\x07' + Operand(-size) +
         '\x06' + '\x0E';
}

std::string FillerCharString(std::size_t size) {
  std::string program;
  // "0 0 rlineto" repeated, so endchar never has more than two operands.
  for (std::size_t k = 0; k + 1 < size; ++k) program.push_back(static_cast<char>(k % 3 == 2 ? 5 : 139));
  program.push_back(14);
  return program;
}

}  // namespace marlune::test
