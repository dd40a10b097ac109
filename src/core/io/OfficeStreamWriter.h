#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <span>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"

namespace marlune::core {

// Puts bytes, or a writer callback's output, into a destination stream. A
// seekable destination is replaced from its start, cut to what was written,
// flushed and rewound; a forward-only one is only written and flushed.
namespace OfficeStreamWriter {

inline constexpr int kChunkSize = 81'920;

// True for a present, writable and seekable stream.
bool CanReplaceContents(const Stream* destination);

void WriteAllBytes(Stream& destination, std::span<const std::uint8_t> bytes);
// The awaitable form of WriteAllBytes: the same steps, with the token
// checked before the destination is prepared and between the chunks of the
// write and before the flush. The returned future holds the outcome: any
// failure, cancellation included, is raised by its get(); nothing escapes
// the call itself.
std::future<void> WriteAllBytesAsync(Stream& destination, std::span<const std::uint8_t> bytes,
                                     const CancellationToken& cancellationToken = {});
// Runs writer(destination) and finishes the stream around it. When anything
// after the rewind fails, a seekable destination goes back to where it stood
// (at most its length) and the error is passed on; bytes written stay.
void Write(Stream& destination, const std::function<void(Stream&)>& writer);
// Writes at the current position, in chunks when the token can cancel; no
// truncation, flush or rewind.
void CopyBytes(Stream& destination, std::span<const std::uint8_t> bytes,
               const CancellationToken& cancellationToken = {});

}  // namespace OfficeStreamWriter
}  // namespace marlune::core
