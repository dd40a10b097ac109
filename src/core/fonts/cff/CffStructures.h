#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::core::fonts::cff {

// One INDEX of a CFF table, as positions into the table's bytes.
struct CffIndex {
  std::vector<std::uint32_t> Offsets;  // count + 1, as read; empty when Count is 0
  std::int32_t Start = 0;              // the count field
  std::int32_t Count = 0;
  std::int32_t DataStart = 0;  // just past the offset array
  std::int32_t End = 0;        // just past the last object

  // (start, length) of object i; outside [0, Count) an ArgumentOutOfRangeError ("index").
  std::pair<std::int32_t, std::int32_t> GetObject(std::int32_t index) const;
};

// One DICT entry: its operands, its operator (1200 + b for the escape 12 b)
// and the bytes [Begin, End) of operands and operator in the table.
struct CffDictEntry {
  std::vector<double> Operands;
  std::int32_t Operator = 0;
  std::int64_t Begin = 0;
  std::int64_t End = 0;

  // Operand i as an integer; a missing or fractional operand is a
  // NotSupportedError.
  std::int32_t Integer(std::size_t i) const;
};
using CffDict = std::vector<CffDictEntry>;

// Bad data raises NotSupportedError with the fixed text of each failure.
CffDict ReadDict(std::string_view cff, std::int64_t start, std::int64_t length);
// The first entry of the operator, or null.
const CffDictEntry* FindEntry(const CffDict& dict, std::int32_t op);
CffIndex ReadIndex(std::string_view cff, std::int64_t position);
// One DICT operand whose lead byte (already consumed) is lead; position moves
// past it. Every DICT is "Top DICT" in the messages.
double ReadDictionaryNumber(std::string_view cff, std::int64_t& position, std::uint8_t lead,
                            std::int64_t end);
// The integer operand of a DICT operator (1200 + b for the escape 12 b), or
// -1 when the DICT does not hold it.
std::int64_t FindTopDictionaryInteger(std::string_view cff, std::int32_t op, std::int64_t start,
                                      std::int64_t length);
// The bytes of an INDEX of the objects; totalLength is their summed size.
std::string BuildIndex(const std::vector<std::string_view>& objects, std::int64_t totalLength);

// Whether an error raised while reading or rewriting CFF data stands for bad
// data (the table is then kept whole) rather than a fault of the program.
bool IsCffDataException(const std::exception& error) noexcept;

}  // namespace marlune::core::fonts::cff
