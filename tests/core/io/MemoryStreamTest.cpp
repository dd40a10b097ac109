/*
 * Pins the edge behaviour of MemoryStream: positions beyond the end, shrinking, negative arguments
 * and the size ceiling.
 */
#include <gtest/gtest.h>

#include <array>

#include "../TestStreams.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"

namespace marlune::core {
namespace {

using coretest::Bytes;

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  MemoryStream stream(Bytes("ab"));
  stream.Seek(4);
  stream.Write(Bytes("z"));
  EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{'a', 'b', 0, 0, 'z'}));
  std::array<std::uint8_t, 4> buffer{};
  // Seeking beyond the end is allowed; a read there reports the end of the stream instead of
  // failing.
  stream.Seek(9);
  EXPECT_EQ(stream.Read(buffer), 0u);
}

TEST(MemoryStream, SetLengthCutsAndPullsThePositionBack) {
  MemoryStream stream(Bytes("0123456789"));
  stream.Seek(8);
  stream.SetLength(3);
  EXPECT_EQ(stream.Position(), 3);
  EXPECT_EQ(stream.Bytes(), Bytes("012"));
  EXPECT_THROW(stream.SetLength(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(stream.Seek(-1), ArgumentOutOfRangeError);
}

TEST(MemoryStream, RefusesToGrowPastTwoGibibytes) {
  MemoryStream stream;
  // The seek itself succeeds, and the refused one-byte write must leave the length at 0, with no
  // zero-filled gap.
  stream.Seek(std::int64_t{1} << 31);
  EXPECT_THROW(stream.Write(Bytes("x")), IoError);
  EXPECT_EQ(stream.Length(), 0);
}

}  // namespace
}  // namespace marlune::core
