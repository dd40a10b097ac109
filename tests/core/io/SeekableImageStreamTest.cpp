/*
 * Checks that UseSeekableImageStream hands its action a stream that can seek and stands at the
 * start of the image. A seekable source is passed through itself and gets its old position back,
 * while a forward-only one is replaced by a copy of its remaining bytes. ReadAll drains whichever
 * stream the action receives.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "../TestStreams.h"
#include "core/Errors.h"
#include "core/io/SeekableImageStream.h"

namespace marlune::core {
namespace {

using coretest::Bytes;
using coretest::TestStream;

// Reads from the current position until a read returns 0. A short read is not the end: seven bytes
// arrive as 3, 3 and 1.
std::vector<std::uint8_t> ReadAll(Stream& stream) {
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 3> buffer{};
  for (std::size_t read; (read = stream.Read(buffer)) != 0;)
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + read);
  return bytes;
}

TEST(UseSeekableImageStream, ASeekableStreamIsRewoundAndGetsItsPositionBackEvenWhenTheActionFails) {
  TestStream stream(Bytes("PNGdata"), true);
  // Position 3 is neither the start nor the end, so both the rewind and the later restore are
  // visible.
  stream.Seek(3);
  std::vector<std::uint8_t> seen;
  EXPECT_THROW(UseSeekableImageStream(&stream,
                                      [&](Stream& view) {
                                        EXPECT_EQ(&view, &stream);
                                        seen = ReadAll(view);
                                        throw std::runtime_error("bad image");
                                      }),
               std::runtime_error);
  EXPECT_EQ(seen, Bytes("PNGdata"));
  EXPECT_EQ(stream.Position(), 3);
}

TEST(UseSeekableImageStream, AForwardOnlyStreamIsCopiedFromWhereItStands) {
  TestStream stream(Bytes("xxGIF89a"), false);
  // Two bytes per read force the copy to loop: the six bytes of GIF89a take three reads.
  stream.LimitEachReadTo(2);
  std::array<std::uint8_t, 2> skipped{};
  ASSERT_EQ(stream.Read(skipped), 2u);
  UseSeekableImageStream(&stream, [&](Stream& view) {
    EXPECT_NE(&view, &stream);
    EXPECT_TRUE(view.CanSeek());
    EXPECT_EQ(view.Position(), 0);
    EXPECT_EQ(ReadAll(view), Bytes("GIF89a"));
  });
}

TEST(UseSeekableImageStream, NullArgumentsAreNamed) {
  TestStream stream(Bytes("x"), true);
  try {
    UseSeekableImageStream(nullptr, [](Stream&) {});
    FAIL();
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "imageStream");
  }
  try {
    UseSeekableImageStream(&stream, nullptr);
    FAIL();
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "action");
  }
}

}  // namespace
}  // namespace marlune::core
