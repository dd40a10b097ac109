/*
 * Exercises reading whole streams into memory under an optional byte budget. Seekable streams can
 * be judged by their length first, while forward-only ones have to be read one byte past the
 * budget to reveal an excess. Test streams can report a false length, limit the size of a read and
 * record what was requested, which lets the tests check how much was read as well as the result.
 * Errors carry the budget that was exceeded, so a limit tightened by a probe can be told from the
 * caller's own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../TestStreams.h"
#include "core/io/MemoryStream.h"
#include "core/io/OfficeStreamReader.h"

namespace marlune::core {
namespace {

using coretest::Sequence;
using coretest::TestStream;

// Runs the call and returns the size-limit error it must raise.
template <typename Call>
SizeLimitExceededError ExpectSizeLimit(Call call) {
  // Other exception types pass through and fail the test in GoogleTest. The error is returned by
  // value because the caught reference ends with the handler.
  try {
    call();
  } catch (const SizeLimitExceededError& error) {
    return error;
  }
  ADD_FAILURE() << "no size-limit error";
  // ADD_FAILURE does not leave the function, so something must be returned; no test expects a
  // budget of -1.
  return SizeLimitExceededError("", -1);
}

TEST(OfficeStreamReader, BudgetEdgesOnSeekableAndForwardOnlyStreams) {
  struct Case {
    bool seekable;
    std::size_t size;
    std::int64_t budget;
    bool fits;
  };
  // Sizes sit exactly on the budget or one byte above it. The 200,000-byte cases also exceed the
  // largest single read of 81,920 bytes, so the budget must hold across several reads.
  const Case cases[] = {
      {true, 10, 10, true},
      {true, 11, 10, false},
      {false, 10, 10, true},
      {false, 11, 10, false},
      {false, 200'000, 200'000, true},
      {false, 200'001, 200'000, false},
      {true, 200'001, 200'000, false},
      {false, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seekable " << c.seekable << " size " << c.size << " budget "
                                    << c.budget);
    TestStream stream(Sequence(c.size), c.seekable);
    if (c.fits) {
      EXPECT_EQ(OfficeStreamReader::ReadAllBytes(stream, c.budget), Sequence(c.size));
    } else {
      const auto error = ExpectSizeLimit([&] { OfficeStreamReader::ReadAllBytes(stream, c.budget); });
      // One side is a std::string, so this compares text and not pointers.
      EXPECT_EQ(error.what(),
                "Stream exceeds the configured maximum size (" + std::to_string(c.budget) + " bytes).");
      EXPECT_EQ(error.Budget(), c.budget);
      EXPECT_EQ(OfficeStreamReader::GetExceededSizeLimit(error), c.budget);
    }
    // A seekable stream is refused from its length, before any read; a
    // forward-only one is never asked for more than one byte past the budget.
    if (c.seekable && !c.fits) {
      EXPECT_EQ(stream.Reads(), 0);
    }
    if (!c.seekable) {
      EXPECT_LE(stream.FurthestRequested(), c.budget + 1);
    }
  }
}

TEST(OfficeStreamReader, ReadsAnySizeWithoutBudget) {
  TestStream stream(Sequence(300'000), false);
  EXPECT_EQ(OfficeStreamReader::ReadAllBytes(stream, std::nullopt), Sequence(300'000));
  MemoryStream empty;
  EXPECT_TRUE(OfficeStreamReader::ReadAllBytes(empty, std::nullopt).empty());

  // One array holds less than 2 GiB: refused before anything is allocated.
  TestStream huge(Sequence(4), true);
  // The shift needs a 64-bit operand, as 2,147,483,648 does not fit in an int. The stream holds
  // just 4 bytes, so the refusal can come from the reported length alone.
  huge.ReportLength(std::int64_t{1} << 31);
  try {
    OfficeStreamReader::ReadAllBytes(huge, std::nullopt);
    ADD_FAILURE();
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Stream length 2147483648 exceeds the supported in-memory size.");
  }
  EXPECT_EQ(huge.Reads(), 0);
}

TEST(OfficeStreamReader, ReadAllBytesReadsFromStartAndRestoresPosition) {
  MemoryStream stream(Sequence(50));
  stream.Seek(17);
  EXPECT_EQ(OfficeStreamReader::ReadAllBytes(stream, 50), Sequence(50));
  EXPECT_EQ(stream.Position(), 17);

  // Restored on failure too: this stream grows past its budget while read.
  TestStream growing(Sequence(40), true);
  // The reported 10 bytes pass the budget of 15, so the excess shows up during reading, at the
  // 16th byte. The start position of 6 must still come back.
  growing.ReportLength(10);
  growing.Seek(6);
  const auto error = ExpectSizeLimit([&] { OfficeStreamReader::ReadAllBytes(growing, 15); });
  EXPECT_EQ(error.Budget(), 15);
  EXPECT_EQ(growing.Position(), 6);
  // 16 is the budget of 15 plus the one byte that proves the excess.
  EXPECT_LE(growing.FurthestRequested(), 16);
}

TEST(OfficeStreamReader, FollowsStreamsThatGrowOrShrinkWhileRead) {
  TestStream growing(Sequence(100'000), true);
  // Reports 10 bytes, holds 100,000 and hands out 3 per call: neither the reported length nor a
  // short read may be taken as the end.
  growing.ReportLength(10);
  growing.LimitEachReadTo(3);
  EXPECT_EQ(OfficeStreamReader::ReadAllBytes(growing, std::nullopt), Sequence(100'000));

  TestStream shrunk(Sequence(10), true);
  // The reported 25 bytes fit the budget of 30, but the result must shrink to the 10 that arrive,
  // without padding.
  shrunk.ReportLength(25);
  EXPECT_EQ(OfficeStreamReader::ReadAllBytes(shrunk, 30), Sequence(10));
}

TEST(OfficeStreamReader, RefusesBadArgumentsBeforeReading) {
  TestStream stream(Sequence(4), true);
  // Zero counts as a bad budget, not as "no limit"; that is expressed by std::nullopt. The read
  // count at the end of the test confirms that the stream was not touched.
  for (const std::int64_t budget : {0, -1}) {
    try {
      OfficeStreamReader::ReadAllBytes(stream, budget);
      ADD_FAILURE() << budget;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), "maxBytes");
    }
  }
  coretest::ForwardOnlySink writeOnly;
  try {
    OfficeStreamReader::ReadAllBytes(writeOnly, std::nullopt);
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Stream must be readable.");
    EXPECT_EQ(error.ParamName(), "source");
  }
  EXPECT_EQ(stream.Reads(), 0);
}

TEST(OfficeStreamReader, RemainingContentIsMeasuredFromThePosition) {
  const std::vector<std::uint8_t> bytes = Sequence(30);
  MemoryStream stream(bytes);
  stream.Seek(10);
  // With 30 bytes and position 10, exactly 20 remain. Validation must leave the position alone,
  // because ReadToEnd next starts from it.
  EXPECT_NO_THROW(OfficeStreamReader::ValidateRemainingSource(stream, 20));
  EXPECT_EQ(OfficeStreamReader::ReadToEnd(stream, 20),
            std::vector<std::uint8_t>(bytes.begin() + 10, bytes.end()));
  // One byte further back leaves 21 bytes, one more than the budget.
  stream.Seek(9);
  const auto error = ExpectSizeLimit([&] { OfficeStreamReader::ValidateRemainingSource(stream, 20); });
  EXPECT_STREQ(error.what(), "Remaining stream content exceeds the configured maximum size (20 bytes).");
  EXPECT_EQ(error.Budget(), 20);
}

TEST(OfficeStreamReader, LimitProbeTightensTheBudget) {
  std::vector<std::uint8_t> seen;
  const OfficeStreamReader::LimitProbe probe = [&](std::span<const std::uint8_t> bytes) {
    // The span does not own its bytes, so they are copied for checks made after the call.
    seen.assign(bytes.begin(), bytes.end());
    return std::optional<std::int64_t>(20);
  };
  for (const bool seekable : {true, false}) {
    SCOPED_TRACE(seekable);
    // The probe bytes are read again from a seekable stream and kept as the
    // prefix of a forward-only one; either way the result is whole.
    TestStream fits(Sequence(20), seekable);
    EXPECT_EQ(OfficeStreamReader::ReadAllBytes(fits, 100, 8, probe), Sequence(20));
    EXPECT_EQ(seen, Sequence(8));

    TestStream tooLong(Sequence(21), seekable);
    // The stream holds 21 bytes, well inside the caller's 100. The reported budget of 20 shows
    // that the probe's lower limit replaced it.
    const auto error = ExpectSizeLimit([&] { OfficeStreamReader::ReadAllBytes(tooLong, 100, 8, probe); });
    EXPECT_EQ(error.Budget(), 20);
  }
  // The probe never reads past the budget.
  TestStream small(Sequence(50), false);
  // The probe asks for 8 bytes but the budget is 5, so it is given 5 before the 50-byte stream is
  // refused.
  EXPECT_THROW(OfficeStreamReader::ReadAllBytes(small, 5, 8, probe), SizeLimitExceededError);
  EXPECT_EQ(seen.size(), 5u);
}

TEST(OfficeStreamReader, HonoursCancellation) {
  CancellationSource source;
  source.Cancel();
  for (const bool seekable : {true, false}) {
    TestStream stream(Sequence(10), seekable);
    // A probe length of 0 with an empty probe leaves that step out, so the token cancelled
    // beforehand is what stops the call.
    EXPECT_THROW(OfficeStreamReader::ReadAllBytes(stream, std::nullopt, 0, {}, source.Token()),
                 OperationCanceledError);
  }
}

TEST(OfficeStreamReader, PrefixCountsAgainstTheBudget) {
  const std::vector<std::uint8_t> prefix = Sequence(6);
  TestStream rest(Sequence(4), false);
  // The 6 prefix bytes and 4 from the stream make exactly 10; a fifth stream byte makes 11 and
  // fails.
  EXPECT_EQ(OfficeStreamReader::ReadForwardBytes(rest, prefix, 10).size(), 10u);
  TestStream more(Sequence(5), false);
  EXPECT_THROW(OfficeStreamReader::ReadForwardBytes(more, prefix, 10), SizeLimitExceededError);
  TestStream none(Sequence(0), false);
  // The prefix alone is over the budget of 5, so an empty stream does not rescue the call.
  EXPECT_THROW(OfficeStreamReader::ReadForwardBytes(none, prefix, 5), SizeLimitExceededError);
}

TEST(OfficeStreamReader, SizeRules) {
  using OfficeStreamReader::CombineLimits;
  using OfficeStreamReader::GetProbeLength;
  using OfficeStreamReader::GetReadSize;
  // A read asks for the remaining budget plus one byte, capped at 81,920. After 18,080 of 100,000
  // bytes that is 81,921, cut to the cap; after 18,082 it is 81,919.
  EXPECT_EQ(GetReadSize(std::nullopt, 5), 81'920);
  EXPECT_EQ(GetReadSize(100'000, 18'080), 81'920);
  EXPECT_EQ(GetReadSize(100'000, 18'081), 81'920);
  EXPECT_EQ(GetReadSize(100'000, 18'082), 81'919);
  // With the budget used up, one byte is still requested, to tell a stream that ends there from
  // one that goes on.
  EXPECT_EQ(GetReadSize(10, 10), 1);
  EXPECT_EQ(GetProbeLength(512, std::nullopt), 512);
  EXPECT_EQ(GetProbeLength(512, 100), 100);
  // The smaller limit wins, and a missing limit gives way to the other one.
  EXPECT_EQ(CombineLimits(7, 3), 3);
  EXPECT_EQ(CombineLimits(std::nullopt, 3), 3);
  EXPECT_EQ(CombineLimits(7, std::nullopt), 7);
  EXPECT_EQ(CombineLimits(std::nullopt, std::nullopt), std::nullopt);
}

TEST(OfficeStreamReader, OnlySizeLimitErrorsCarryABudget) {
  EXPECT_EQ(OfficeStreamReader::GetExceededSizeLimit(OfficeStreamReader::SizeLimitExceeded("m", 42)), 42);
  // Both other errors must give no budget, so a caller can tell damaged data from data that is too
  // large.
  EXPECT_EQ(OfficeStreamReader::GetExceededSizeLimit(InvalidDataError("damaged")), std::nullopt);
  EXPECT_EQ(OfficeStreamReader::GetExceededSizeLimit(std::runtime_error("other")), std::nullopt);
}

}  // namespace
}  // namespace marlune::core
