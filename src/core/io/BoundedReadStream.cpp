/*
 * Every read is sized, forwarded to the source, counted and then checked, with OfficeStreamReader
 * supplying both the size and the check.
 */
#include "core/io/BoundedReadStream.h"

#include <algorithm>

#include "core/io/CheckedArithmetic.h"
#include "core/io/OfficeStreamReader.h"

namespace marlune::core {

BoundedReadStream::BoundedReadStream(Stream& source, std::optional<std::int64_t> maxBytes,
                                     std::int64_t alreadyRead)
    : source_(source), maxBytes_(maxBytes), total_(alreadyRead) {
  OfficeStreamReader::EnsureWithinLimit(maxBytes_, total_);
}

std::size_t BoundedReadStream::Read(std::span<std::uint8_t> buffer) {
  const auto allowed = static_cast<std::size_t>(OfficeStreamReader::GetReadSize(maxBytes_, total_));
  // With a budget of 10 and 8 counted, 3 bytes may be asked for; receiving all 3 makes 11 and
  // raises below.
  const std::size_t count = source_.Read(buffer.first(std::min(buffer.size(), allowed)));
  total_ = CheckedAdd(total_, static_cast<std::int64_t>(count));
  OfficeStreamReader::EnsureWithinLimit(maxBytes_, total_);
  return count;
}

}  // namespace marlune::core
