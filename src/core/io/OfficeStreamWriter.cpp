/*
 * A seekable destination is overwritten from its start and left at position 0 on success, while a
 * forward-only one receives the bytes where it stands. WriteAllBytes and WriteAllBytesAsync empty
 * the destination before writing; Write lets a callback overwrite the old content and cuts the
 * leftover afterwards. Writability is tested before the destination is changed.
 */
#include "core/io/OfficeStreamWriter.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::core::OfficeStreamWriter {
namespace {

void EnsureWritable(const Stream& destination) {
  if (!destination.CanWrite()) throw ArgumentError("Destination stream must be writable.", "destination");
}

void PrepareDestination(Stream& destination) {
  if (!destination.CanSeek()) return;
  destination.Seek(0);
  destination.SetLength(0);
}

// The position to go back to if the write fails.
std::int64_t PositionForDirectWrite(Stream& destination) {
  if (!destination.CanSeek()) return 0;
  const std::int64_t position = destination.Position();
  destination.Seek(0);
  return position;
}

// Cuts off older, longer content.
void CompleteDirectWrite(Stream& destination) {
  // 60 bytes written over 100 leave the position at 60, and the last 40 go. The writer must
  // therefore finish at the end of its output.
  if (destination.CanSeek()) destination.SetLength(destination.Position());
}

void RewindDestination(Stream& destination) {
  if (destination.CanSeek()) destination.Seek(0);
}

void RestorePositionAfterFailedDirectWrite(Stream& destination, std::int64_t remembered) {
  // The length may now be below the remembered position: 500 remembered and 200 left gives 200.
  // The old content is not brought back.
  if (destination.CanSeek()) destination.Seek(std::min(remembered, destination.Length()));
}

}  // namespace

bool CanReplaceContents(const Stream* destination) {
  return destination != nullptr && destination->CanWrite() && destination->CanSeek();
}

void WriteAllBytes(Stream& destination, std::span<const std::uint8_t> bytes) {
  EnsureWritable(destination);
  PrepareDestination(destination);
  destination.Write(bytes);
  destination.Flush();
  RewindDestination(destination);
}

std::future<void> WriteAllBytesAsync(Stream& destination, std::span<const std::uint8_t> bytes,
                                     const CancellationToken& cancellationToken) {
  // All the work runs on the calling thread, and the future is ready when returned; a failure in
  // it, cancellation included, is raised by the future's get.
  std::promise<void> outcome;
  try {
    EnsureWritable(destination);
    cancellationToken.ThrowIfCancellationRequested();
    PrepareDestination(destination);
    CopyBytes(destination, bytes, cancellationToken);
    cancellationToken.ThrowIfCancellationRequested();
    destination.Flush();
    RewindDestination(destination);
    outcome.set_value();
  } catch (...) {
    outcome.set_exception(std::current_exception());
  }
  return outcome.get_future();
}

void Write(Stream& destination, const std::function<void(Stream&)>& writer) {
  if (!writer) throw ArgumentNullError("writer");
  EnsureWritable(destination);
  const std::int64_t remembered = PositionForDirectWrite(destination);
  try {
    writer(destination);
    // Must precede the rewind, since the cut is made at the current position.
    CompleteDirectWrite(destination);
    destination.Flush();
    RewindDestination(destination);
  } catch (...) {
    try {
      RestorePositionAfterFailedDirectWrite(destination, remembered);
    } catch (...) {
      // The write's own failure is the one to report.
    }
    throw;
  }
}

void CopyBytes(Stream& destination, std::span<const std::uint8_t> bytes,
               const CancellationToken& cancellationToken) {
  EnsureWritable(destination);
  cancellationToken.ThrowIfCancellationRequested();
  // Chunks serve only to test the token between writes, so a token that cannot be cancelled gets
  // one single write.
  if (!cancellationToken.CanBeCanceled()) {
    destination.Write(bytes);
    return;
  }
  while (!bytes.empty()) {
    const std::size_t count = std::min<std::size_t>(bytes.size(), kChunkSize);
    cancellationToken.ThrowIfCancellationRequested();
    destination.Write(bytes.first(count));
    cancellationToken.ThrowIfCancellationRequested();
    bytes = bytes.subspan(count);
  }
}

}  // namespace marlune::core::OfficeStreamWriter
