/*
 * Covers writing to a destination stream, where the stream's abilities decide the treatment. A
 * seekable destination is rewound, overwritten, cut to the new length and rewound again; a
 * forward-only one just receives bytes and a flush. On failure the old position is restored as far
 * as the length allows, but written bytes are not undone. CopyBytes stands apart: it writes at the
 * current position and neither cuts nor rewinds.
 */
#include <gtest/gtest.h>

#include <future>

#include "../TestStreams.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/io/OfficeStreamWriter.h"

namespace marlune::core {
namespace {

using coretest::Bytes;
using coretest::ForwardOnlySink;
using coretest::Sequence;

TEST(OfficeStreamWriter, WriteAllBytesReplacesLongerContent) {
  MemoryStream stream(Bytes("old and much longer content"));
  // Starting away from 0 shows that the content is replaced from the beginning, not from the
  // current position.
  stream.Seek(5);
  OfficeStreamWriter::WriteAllBytes(stream, Bytes("new"));
  EXPECT_EQ(stream.Bytes(), Bytes("new"));
  EXPECT_EQ(stream.Position(), 0);
}

TEST(OfficeStreamWriter, WriteCutsOffOlderContentAndRewinds) {
  MemoryStream stream(Bytes("0123456789"));
  stream.Seek(7);
  OfficeStreamWriter::Write(stream, [](Stream& destination) {
    // The position was 7 before the call, so the rewind must happen before the callback runs.
    EXPECT_EQ(destination.Position(), 0);
    destination.Write(Bytes("abc"));
  });
  EXPECT_EQ(stream.Bytes(), Bytes("abc"));
  EXPECT_EQ(stream.Position(), 0);
}

TEST(OfficeStreamWriter, ForwardOnlyDestinationIsNeverSeekedOrCut) {
  ForwardOnlySink sink;
  OfficeStreamWriter::Write(sink, [](Stream& destination) { destination.Write(Bytes("pdf")); });
  OfficeStreamWriter::WriteAllBytes(sink, Bytes("!"));
  EXPECT_THROW(OfficeStreamWriter::Write(sink, [](Stream&) { throw IoError("disk full"); }), IoError);
  EXPECT_EQ(sink.written, Bytes("pdf!"));
  // The two successful calls flush once each; the call whose writer throws must not flush.
  EXPECT_EQ(sink.flushes, 2);
  EXPECT_EQ(sink.ForbiddenCalls(), 0);
}

TEST(OfficeStreamWriter, FailedWriterPutsThePositionBack) {
  struct Case {
    const char* name;
    std::int64_t cutTo;  // the writer's SetLength before it fails, or -1
    std::int64_t expectedPosition;
  };
  // Both cases start at position 8. In the second the writer cuts the stream to 4 bytes, so the
  // restored position is the smaller of 8 and 4.
  const Case cases[] = {{"position kept", -1, 8}, {"clamped to the shortened length", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream stream(Bytes("0123456789"));
    stream.Seek(8);
    try {
      OfficeStreamWriter::Write(stream, [&](Stream& destination) {
        destination.Write(Bytes("ab"));
        if (c.cutTo >= 0) destination.SetLength(c.cutTo);
        throw IoError("writer failed");
      });
      ADD_FAILURE() << "the writer's error was swallowed";
    } catch (const IoError& error) {
      EXPECT_STREQ(error.what(), "writer failed");
    }
    EXPECT_EQ(stream.Position(), c.expectedPosition);
    // The failed writer began at 0, so its first byte has replaced '0'; the contents are not
    // rolled back.
    EXPECT_EQ(stream.Bytes()[0], 'a');  // bytes already written stay
  }
}

TEST(OfficeStreamWriter, RefusesBadDestinationsAndWriters) {
  MemoryStream readable(Bytes("x"));
  coretest::TestStream readOnly(Bytes("x"), true);
  try {
    OfficeStreamWriter::WriteAllBytes(readOnly, Bytes("y"));
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Destination stream must be writable.");
    EXPECT_EQ(error.ParamName(), "destination");
  }
  try {
    // This stream is a valid destination, so the missing writer is the one thing left to refuse.
    OfficeStreamWriter::Write(readable, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "writer");
  }
  // True needs a stream that is both writable and seekable: readOnly lacks the first, sink the
  // second, and a null pointer is answered with false instead of an error.
  EXPECT_TRUE(OfficeStreamWriter::CanReplaceContents(&readable));
  EXPECT_FALSE(OfficeStreamWriter::CanReplaceContents(&readOnly));
  ForwardOnlySink sink;
  EXPECT_FALSE(OfficeStreamWriter::CanReplaceContents(&sink));
  EXPECT_FALSE(OfficeStreamWriter::CanReplaceContents(nullptr));
}

// The awaitable form replaces and rewinds like WriteAllBytes; its failures,
// cancellation included, come out of the future, and a token cancelled
// beforehand leaves the destination as it was.
TEST(OfficeStreamWriter, WriteAllBytesAsyncCompletesOrFailsTheFuture) {
  MemoryStream stream(Bytes("old and much longer content"));
  stream.Seek(5);
  CancellationSource source;
  std::future<void> done = OfficeStreamWriter::WriteAllBytesAsync(stream, Bytes("new"), source.Token());
  EXPECT_NO_THROW(done.get());
  EXPECT_EQ(stream.Bytes(), Bytes("new"));
  EXPECT_EQ(stream.Position(), 0);

  coretest::TestStream readOnly(Bytes("x"), true);
  // The call stands outside EXPECT_THROW, so an error thrown directly instead of through the
  // future would fail the test.
  std::future<void> refused = OfficeStreamWriter::WriteAllBytesAsync(readOnly, Bytes("y"));
  EXPECT_THROW(refused.get(), ArgumentError);

  source.Cancel();
  // Position 1 differs from the 0 that a rewind would leave, so a destination touched despite the
  // cancelled token would show.
  stream.Seek(1);
  std::future<void> cancelled = OfficeStreamWriter::WriteAllBytesAsync(stream, Bytes("zzz"), source.Token());
  EXPECT_THROW(cancelled.get(), OperationCanceledError);
  EXPECT_EQ(stream.Bytes(), Bytes("new"));
  EXPECT_EQ(stream.Position(), 1);
}

TEST(OfficeStreamWriter, CopyBytesChunksOnlyWhenCancellationIsPossible) {
  const std::vector<std::uint8_t> bytes = Sequence(200'000);
  ForwardOnlySink once;
  // Without a token nothing can interrupt the copy, so it goes out as a single write.
  OfficeStreamWriter::CopyBytes(once, bytes);
  EXPECT_EQ(once.writeSizes, std::vector<std::size_t>{200'000});

  CancellationSource source;
  ForwardOnlySink chunked;
  OfficeStreamWriter::CopyBytes(chunked, bytes, source.Token());
  // Two full chunks of 81,920 leave 200,000 - 163,840 = 36,160 bytes; the gaps between chunks are
  // where cancellation can take effect.
  EXPECT_EQ(chunked.writeSizes, (std::vector<std::size_t>{81'920, 81'920, 36'160}));
  EXPECT_EQ(chunked.written, bytes);

  // At the current position, with no truncation or rewind.
  MemoryStream stream(Bytes("0123456789"));
  stream.Seek(2);
  OfficeStreamWriter::CopyBytes(stream, Bytes("ab"), source.Token());
  EXPECT_EQ(stream.Bytes(), Bytes("01ab456789"));
  EXPECT_EQ(stream.Position(), 4);

  source.Cancel();
  EXPECT_THROW(OfficeStreamWriter::CopyBytes(stream, Bytes("z"), source.Token()), OperationCanceledError);
}

}  // namespace
}  // namespace marlune::core
