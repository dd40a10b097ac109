/*
 * Supplies the defaults for the optional stream operations: each raises NotSupportedError until a
 * derived class overrides it, so a class implements just what it reports as supported.
 */
#include "core/io/Stream.h"

#include "core/Errors.h"

namespace marlune::core {
namespace {

[[noreturn]] void ThrowNoSeeking() {
  throw NotSupportedError("Stream does not support seeking.");
}

}  // namespace

std::int64_t Stream::Length() const {
  ThrowNoSeeking();
}
std::int64_t Stream::Position() const {
  ThrowNoSeeking();
}
void Stream::Seek(std::int64_t) {
  ThrowNoSeeking();
}
void Stream::SetLength(std::int64_t) {
  ThrowNoSeeking();
}

std::size_t Stream::Read(std::span<std::uint8_t>) {
  throw NotSupportedError("Stream does not support reading.");
}

void Stream::Write(std::span<const std::uint8_t>) {
  throw NotSupportedError("Stream does not support writing.");
}

// Does nothing instead of raising, so callers may flush streams that hold no buffer.
void Stream::Flush() {}

}  // namespace marlune::core
