/*
 * Checks that compressing page contents on pool workers leaves the written PDF unchanged, and that
 * cancellation or failure in background work reaches the caller as an exception. A
 * ScopedWorkerPool puts a pool in force for the writes made during its lifetime, and a run with 0
 * workers is the reference for runs with 1 and 4. The cancellation and failure tests hold a job
 * back with a promise, so their outcome does not hang on thread timing. The failure test drives
 * PdfObjectStore directly, without a document.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "WriterTestPages.h"
#include "core/Errors.h"
#include "core/concurrency/BackgroundJob.h"
#include "core/concurrency/WorkerPool.h"
#include "pdf/writer/objects/PdfObjectStore.h"

namespace marlune::pdf {
namespace {

using core::concurrency::ScopedWorkerPool;
using core::concurrency::WorkerPool;
using writertest::PreparedPages;

std::shared_ptr<PdfCreateOptions> Options(PdfObjectSerializationMode mode, std::int64_t objectBudget) {
  auto options = std::make_shared<PdfCreateOptions>();
  // The first test counts Flate streams and expects page contents only, so no embedded font
  // program may add one.
  options->DefaultFontEmbeddingEnabled = false;
  options->FileVersion = PdfFileVersion::Pdf17;
  options->SetObjectSerializationMode(mode);
  options->SetObjectBufferMemoryLimitBytes(objectBudget);
  return options;
}

// Pages of different sizes, with repeats that share their content object.
PreparedPages ManyPages() {
  PreparedPages prepared;
  for (int i = 0; i < 40; ++i) {
    std::vector<std::u16string> lines;
    // Pages 3, 10, 17, 24, 31 and 38 get the same two lines. Any other page i gets 20 + i lines,
    // from 20 on page 0 to 59 on page 39, so no two of those are equal.
    for (int line = 0; line < (i % 7 == 3 ? 2 : 20 + i); ++line)
      lines.push_back(i % 7 == 3 ? u"The same page" : u"Line " + std::u16string(1, u'A' + line % 26));
    prepared.Contents.push_back(writertest::TextPageContent(lines));
  }
  return prepared;
}

struct Written {
  std::string File;
  std::int64_t PeakBufferedObjectBytes = 0;
  bool Spilled = false;
};

Written WriteWith(unsigned workers, PdfObjectSerializationMode mode, std::int64_t objectBudget) {
  // Locals are destroyed in reverse order, so the pool outlives both the scope that refers to it
  // and the document.
  WorkerPool pool(workers);
  const ScopedWorkerPool scope(pool);
  PdfDocument document(Options(mode, objectBudget));
  PdfWriteOutcome outcome;
  Written written;
  written.File = writertest::Write(document, ManyPages(), &outcome);
  written.PeakBufferedObjectBytes = outcome.SerializationReport->PeakBufferedObjectBytes;
  written.Spilled = outcome.SerializationReport->UsedObjectSpillStorage;
  return written;
}

TEST(WriterBackgroundStreams, TheFileAndItsBufferFiguresDoNotDependOnTheWorkers) {
  struct Case {
    PdfObjectSerializationMode Mode;
    std::int64_t ObjectBudget;
  };
  // The same pages go through a roomy 16 MiB buffer, a 6000-byte one that forces a spill, and
  // forward-only output.
  const Case cases[] = {{PdfObjectSerializationMode::Buffered, 16 * 1024 * 1024},
                        {PdfObjectSerializationMode::Buffered, 6000},
                        {PdfObjectSerializationMode::ForwardOnly, 16 * 1024 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ObjectBudget);
    const Written inline_ = WriteWith(0, c.Mode, c.ObjectBudget);
    for (const unsigned workers : {1u, 4u}) {
      SCOPED_TRACE(workers);
      const Written background = WriteWith(workers, c.Mode, c.ObjectBudget);
      EXPECT_EQ(background.File, inline_.File);
      EXPECT_EQ(background.PeakBufferedObjectBytes, inline_.PeakBufferedObjectBytes);
      EXPECT_EQ(background.Spilled, inline_.Spilled);
    }
  }
  const Written small = WriteWith(4, PdfObjectSerializationMode::Buffered, 6000);
  EXPECT_TRUE(small.Spilled);
  // Six repeated pages, one content object between them.
  const std::string& file = small.File;
  const std::size_t streams = [&] {
    std::size_t count = 0;
    for (std::size_t at = file.find("/Filter /FlateDecode >>\nstream"); at != std::string::npos;
         at = file.find("/Filter /FlateDecode >>\nstream", at + 1))
      ++count;
    return count;
  }();
  // The six repeated pages store one stream instead of six, which saves five: 40 - 5 = 35.
  EXPECT_EQ(streams, 40u - 5u);
}

// A destination that cancels the write when the first object comes out.
class CancellingStream final : public core::Stream {
 public:
  explicit CancellingStream(core::CancellationSource& source) : source_(source) {}
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }
  void Write(std::span<const std::uint8_t> bytes) override {
    // The first non-empty write passes because written_ is still 0, and later ones cancel. The
    // token therefore trips once output has begun, not before.
    if (written_ > 0) source_.Cancel();
    written_ += bytes.size();
  }

 private:
  core::CancellationSource& source_;
  std::size_t written_ = 0;
};

TEST(WriterBackgroundStreams, ACancelledWriteDropsItsQueuedStreamsAndThePoolGoesOn) {
  WorkerPool pool(1);
  const ScopedWorkerPool scope(pool);
  // The reference bytes are made before the worker is blocked, on WriteWith's own pool of 0
  // workers.
  const std::string expected = WriteWith(0, PdfObjectSerializationMode::ForwardOnly, 1 << 24).File;

  // The one worker is held, so every page's compression is still queued
  // when the write is cancelled.
  WorkerPool::Lease hold(pool);
  std::promise<void> open;
  // The job below keeps a reference to this promise, so it has to be declared outside the job and
  // outlive it.
  std::promise<void> started;
  const auto gate = core::concurrency::BackgroundJob<int>::Start(
      hold, [gate = open.get_future().share(), &started](const core::CancellationToken&) {
        started.set_value();
        gate.wait();
        return 0;
      });
  // After this wait the only worker is known to be inside the gate job, before any page is queued.
  started.get_future().wait();
  core::CancellationSource source;
  CancellingStream stream(source);
  PdfDocument document(Options(PdfObjectSerializationMode::ForwardOnly, 1 << 24));
  EXPECT_THROW(PdfWriter::WriteCore(stream, document, writertest::LayoutOf(ManyPages()), source.Token()),
               core::OperationCanceledError);
  // EXPECT_THROW does not leave the test when it fails, so the gate opens either way and the wait
  // below can end.
  open.set_value();
  gate->Wait();

  // A second document on the same pool must still give the reference bytes, which shows that the
  // cancelled write left nothing behind that alters later output.
  PdfDocument again(Options(PdfObjectSerializationMode::ForwardOnly, 1 << 24));
  EXPECT_EQ(writertest::Write(again, ManyPages()), expected);
}

TEST(WriterBackgroundStreams, AFailedStreamSurfacesFromTheTableWithItsError) {
  WorkerPool pool(1);
  WorkerPool::Lease lease(pool);
  PdfObjectStore store(1 << 20);
  store.Add("1 0 obj\n<< >>\nendobj\n");
  // The job fails only once the last object is added: a failure that is
  // already in when an object is added surfaces from that addition instead.
  std::promise<void> added;
  std::shared_future<void> addedSignal = added.get_future().share();
  store.AddPending(std::make_shared<PdfPendingStreamObject>(PdfPendingStreamObject::Job::Start(
      lease, [addedSignal](const core::CancellationToken&) -> PdfPendingStreamObject::Bytes {
        addedSignal.wait();
        throw core::InvalidOperationError("The Flate encoder failed.");
      })));
  store.Add("3 0 obj\n<< >>\nendobj\n");
  // The pending object counts at once, although its job is still blocked and has no bytes yet.
  EXPECT_EQ(store.Count(), 3);
  added.set_value();
  try {
    store.Settle();
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "The Flate encoder failed.");
  }
}

}  // namespace
}  // namespace marlune::pdf
