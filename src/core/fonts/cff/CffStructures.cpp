/*
 * Reads and writes the two basic containers of a CFF table, the INDEX and the DICT. The readers
 * take the whole table and absolute positions, check ranges against its size and return positions
 * or numbers rather than copies of the data. ReadDict and FindTopDictionaryInteger share one
 * operand decoder, which moves the caller's position forward; the first collects every entry, the
 * second stops at the operator it seeks. BuildIndex goes the other way, from objects to bytes.
 */
#include "core/fonts/cff/CffStructures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Errors.h"

namespace marlune::core::fonts::cff {

namespace {

constexpr const char* kTruncated = "The CFF data is truncated or invalid.";

[[noreturn]] void Fail(const char* message) {
  throw NotSupportedError(message);
}

// The caller must have checked that size bytes exist at at. A size of 4 fills the result exactly.
std::uint32_t ReadBigEndian(std::string_view data, std::int64_t at, int size) {
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + k]);
  return value;
}

// Positions and lengths that reach this are not negative, because ReadIndex demands ascending
// offsets, so the upper bound is the only test.
std::int32_t CheckedInt(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max())
    throw OverflowError("Arithmetic operation overflowed.");
  return static_cast<std::int32_t>(value);
}

// The number is packed as text, two nibbles a byte, high nibble first, until nibble F. Bytes 3A 14
// FF give "3.14"; whatever follows the F in its byte is ignored.
double ReadReal(std::string_view cff, std::int64_t& position, std::int64_t end) {
  std::string text;
  while (position < end) {
    const auto byte = static_cast<unsigned char>(cff[position++]);
    for (const int nibble : {byte >> 4, byte & 0xF}) {
      if (nibble <= 9) {
        text.push_back(static_cast<char>('0' + nibble));
      } else if (nibble == 0xA) {
        text.push_back('.');
      } else if (nibble == 0xB) {
        text.push_back('E');
      } else if (nibble == 0xC) {
        text += "E-";
      } else if (nibble == 0xD) {
        Fail("The CFF Top DICT real operand contains a reserved nibble.");
      } else if (nibble == 0xE) {
        text.push_back('-');
      } else {
        double value = 0;
        const auto [end2, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "1.2.3" parses as 1.2 and stops early, so it is refused.
        if (error != std::errc() || end2 != text.data() + text.size())
          Fail("The CFF Top DICT contains an invalid real operand.");
        return value;
      }
    }
  }
  // Reached when the DICT ends before an F nibble closes the number.
  Fail("The CFF Top DICT contains an invalid real operand.");
}

}  // namespace

std::int32_t CffDictEntry::Integer(std::size_t i) const {
  if (i >= Operands.size()) Fail("A CFF DICT operator is missing an operand.");
  const double value = Operands[i];
  const double rounded = std::round(value);
  // The range is tested before the cast, which is undefined for a double outside the target type.
  // The tolerance accepts a real such as 2.000001 as 2 and refuses 2.5.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()) ||
      std::fabs(value - rounded) > 0.00001)
    Fail("A CFF DICT operand is not an integer.");
  return static_cast<std::int32_t>(rounded);
}

// Operands precede their operator, so they gather in entry until an operator byte completes it.
// Operands with no operator after them produce no entry.
CffDict ReadDict(std::string_view cff, std::int64_t start, std::int64_t length) {
  if (start < 0 || length < 0 || length > static_cast<std::int64_t>(cff.size()) - start)
    Fail("The CFF DICT range is invalid.");
  const std::int64_t end = start + length;
  CffDict dict;
  CffDictEntry entry;
  entry.Begin = start;
  std::int64_t position = start;
  while (position < end) {
    const auto lead = static_cast<std::uint8_t>(cff[position++]);
    if (lead > 27 && lead != 31) {
      entry.Operands.push_back(ReadDictionaryNumber(cff, position, lead, end));
      continue;
    }
    entry.Operator = lead;
    if (lead == 12) {
      if (position >= end) Fail("The CFF DICT contains a truncated escaped operator.");
      entry.Operator = 1200 + static_cast<unsigned char>(cff[position++]);
    }
    // The end of one entry is the beginning of the next, so the entries cover the DICT without
    // gaps and their bytes can be copied by range.
    entry.End = position;
    dict.push_back(std::move(entry));
    entry = CffDictEntry();
    entry.Begin = position;
  }
  return dict;
}

const CffDictEntry* FindEntry(const CffDict& dict, std::int32_t op) {
  for (const CffDictEntry& entry : dict)
    if (entry.Operator == op) return &entry;
  return nullptr;
}

std::pair<std::int32_t, std::int32_t> CffIndex::GetObject(std::int32_t index) const {
  if (index < 0 || index >= Count)
    throw ArgumentOutOfRangeError("index", "The CFF INDEX object is out of range.");
  // Stored offsets count from 1, hence the subtraction. With DataStart 200 and offsets 1 and 31,
  // object 0 is (200, 30).
  const std::int64_t start = static_cast<std::int64_t>(DataStart) + Offsets[index] - 1;
  return {CheckedInt(start), CheckedInt(static_cast<std::int64_t>(Offsets[index + 1]) - Offsets[index])};
}

CffIndex ReadIndex(std::string_view cff, std::int64_t p) {
  const auto size = static_cast<std::int64_t>(cff.size());
  if (p < 0 || size - p < 2) Fail(kTruncated);
  CffIndex index;
  index.Start = CheckedInt(p);
  index.Count = static_cast<std::int32_t>(ReadBigEndian(cff, p, 2));
  // An empty INDEX is just its two-byte count; no offset size or offsets follow, so reading on
  // would take in the next structure.
  if (index.Count == 0) {
    index.DataStart = index.End = CheckedInt(p + 2);
    return index;
  }
  if (size - p < 3) Fail(kTruncated);
  const int offSize = static_cast<unsigned char>(cff[p + 2]);
  if (offSize < 1 || offSize > 4) Fail("The CFF INDEX offset size is invalid.");
  const std::int64_t offsets = p + 3;
  // There is one offset more than there are objects, the last marking the end of the data. An
  // INDEX at 100 with 3 objects and two-byte offsets has offsets from 103 and data from 111.
  const std::int64_t dataStart = offsets + static_cast<std::int64_t>(index.Count + 1) * offSize;
  if (dataStart > size) Fail(kTruncated);
  index.Offsets.reserve(static_cast<std::size_t>(index.Count) + 1);
  for (std::int32_t i = 0; i <= index.Count; ++i) {
    const std::uint32_t offset =
        ReadBigEndian(cff, offsets + static_cast<std::int64_t>(i) * offSize, offSize);
    // Ascending offsets keep object lengths from being negative, and let the single check of the
    // last offset below cover every object. Equal neighbours are allowed and mean an empty object.
    if (offset == 0 || (!index.Offsets.empty() && offset < index.Offsets.back()))
      Fail("The CFF INDEX offsets are invalid.");
    index.Offsets.push_back(offset);
  }
  const std::int64_t end = dataStart + index.Offsets.back() - 1;
  if (end > size) Fail(kTruncated);
  index.DataStart = CheckedInt(dataStart);
  index.End = CheckedInt(end);
  return index;
}

double ReadDictionaryNumber(std::string_view cff, std::int64_t& position, std::uint8_t lead,
                            std::int64_t end) {
  auto need = [&](std::int64_t bytes) {
    if (end - position < bytes) Fail("The CFF Top DICT operand is truncated.");
  };
  if (lead >= 32 && lead <= 246) return lead - 139;
  if (lead >= 247 && lead <= 254) {
    need(1);
    const int next = static_cast<unsigned char>(cff[position++]);
    // The two forms mirror each other: leads 247 to 250 give 108 to 1131, and leads 251 to 254
    // give -108 to -1131.
    return lead <= 250 ? (lead - 247) * 256 + next + 108 : -(lead - 251) * 256 - next - 108;
  }
  if (lead == 28) {
    need(2);
    // The cast to 16 bits restores the sign: FF FE becomes -2, not 65534.
    const auto value = static_cast<std::int16_t>(ReadBigEndian(cff, position, 2));
    position += 2;
    return value;
  }
  if (lead == 29 || lead == 255) {
    need(4);
    const auto value = static_cast<std::int32_t>(ReadBigEndian(cff, position, 4));
    position += 4;
    // Lead 255 is a 16.16 fixed-point number: 00 01 80 00 is 98304, which gives 1.5.
    return lead == 29 ? value : value / 65536.0;
  }
  if (lead == 30) return ReadReal(cff, position, end);
  Fail("The CFF Top DICT contains an unsupported operand encoding.");
}

std::int64_t FindTopDictionaryInteger(std::string_view cff, std::int32_t op, std::int64_t start,
                                      std::int64_t length) {
  const std::int64_t end = std::min<std::int64_t>(start + length, static_cast<std::int64_t>(cff.size()));
  std::vector<double> operands;
  std::int64_t position = start;
  while (position < end) {
    const auto lead = static_cast<std::uint8_t>(cff[position++]);
    // Bytes 0 to 27 and 31 are operators; every other byte leads an operand.
    if (lead > 27 && lead != 31) {
      operands.push_back(ReadDictionaryNumber(cff, position, lead, end));
      continue;
    }
    std::int32_t found = lead;
    if (lead == 12) {
      if (position >= end) Fail("The CFF Top DICT contains a truncated escaped operator.");
      found = 1200 + static_cast<unsigned char>(cff[position++]);
    }
    if (found == op) {
      if (operands.empty()) Fail("The CFF Top DICT CharStrings operator has no operand.");
      // The operand nearest the operator is taken, and the first matching operator ends the
      // search.
      const double value = operands.back();
      const double rounded = std::round(value);
      if (!(value >= 0 && value <= 2147483647.0) || std::fabs(value - rounded) > 0.00001)
        Fail("The CFF Top DICT CharStrings offset is not an integer.");
      return static_cast<std::int64_t>(rounded);
    }
    // Operands belong to the operator after them; kept here, they would be mistaken for those of
    // the next one.
    operands.clear();
  }
  return -1;
}

std::string BuildIndex(const std::vector<std::string_view>& objects, std::int64_t totalLength) {
  if (objects.size() > 65535 || totalLength >= std::numeric_limits<std::int32_t>::max())
    throw OverflowError("Arithmetic operation overflowed.");
  const std::int64_t last = totalLength + 1;
  // The final offset is the largest, so it sets the width of all: a total of 254 gives 255 and
  // fits one byte, while 255 gives 256 and needs two.
  const int offSize = last < 256 ? 1 : last <= 65535 ? 2 : last <= 16777215 ? 3 : 4;
  std::string out;
  out.reserve(3 + (objects.size() + 1) * offSize + static_cast<std::size_t>(totalLength));
  out.push_back(static_cast<char>(objects.size() >> 8));
  out.push_back(static_cast<char>(objects.size() & 0xFF));
  out.push_back(static_cast<char>(offSize));
  std::int64_t offset = 1;
  auto writeOffset = [&] {
    // Guards against a totalLength below the real sum of the objects, which would select too
    // narrow a width and cut offsets short.
    if (offSize < 4 && offset >= (std::int64_t{1} << (8 * offSize)))
      Fail("The CFF INDEX offset exceeds its selected offset size.");
    for (int k = offSize - 1; k >= 0; --k) out.push_back(static_cast<char>((offset >> (8 * k)) & 0xFF));
  };
  // The first offset is 1 and one more follows each object: sizes 3 and 5 give 1, 4, 9.
  writeOffset();
  for (const std::string_view object : objects) {
    offset += static_cast<std::int64_t>(object.size());
    writeOffset();
  }
  for (const std::string_view object : objects) out += object;
  return out;
}

bool IsCffDataException(const std::exception& error) noexcept {
  // The standard library's checked accesses, such as substr, report a bad position as
  // std::out_of_range, so it counts as bad data too.
  return dynamic_cast<const NotSupportedError*>(&error) || dynamic_cast<const ArgumentError*>(&error) ||
         dynamic_cast<const OverflowError*>(&error) || dynamic_cast<const std::out_of_range*>(&error);
}

}  // namespace marlune::core::fonts::cff
