/*
 * Passes writes through to an inner stream while counting bytes, and throws before a write that
 * would cross the limit.
 */
#include "pdf/writer/objects/PdfBoundedWriteStream.h"

#include "pdf/writer/PdfOutputLimitError.h"

namespace marlune::pdf {

PdfBoundedWriteStream::PdfBoundedWriteStream(core::Stream& inner, std::string limitMessage,
                                             std::optional<std::int64_t> limit)
    : inner_(inner), limitMessage_(std::move(limitMessage)), limit_(limit) {
  // On a seekable stream, bytes before the current position count towards the limit too.
  if (inner.CanSeek()) written_ = inner.Position();
}

PdfBoundedWriteStream::~PdfBoundedWriteStream() {
  try {
    inner_.Flush();
  } catch (...) {
    // A destructor cannot report; the writer flushes explicitly before.
  }
}

std::int64_t PdfBoundedWriteStream::Length() const {
  return inner_.CanSeek() ? inner_.Length() : written_;
}

void PdfBoundedWriteStream::Write(std::span<const std::uint8_t> bytes) {
  const auto count = static_cast<std::int64_t>(bytes.size());
  // Subtracting avoids overflow in the sum. With a limit of 100 and 90 written, 10 more bytes pass
  // and 11 throw.
  if (limit_ && (count > *limit_ || written_ > *limit_ - count)) throw PdfOutputLimitError(limitMessage_);
  inner_.Write(bytes);
  written_ += count;
}

void PdfBoundedWriteStream::Flush() {
  inner_.Flush();
}

}  // namespace marlune::pdf
