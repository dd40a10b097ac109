/*
 * Serves reads at given file offsets, from a block loaded once from the file's start when the
 * range lies wholly inside it, else from the file. Both read methods check the range against the
 * file length first, and disk reads share one loop that fills the whole destination or raises.
 */
#include "core/fonts/discovery/SystemFontProbeReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/Errors.h"
#include "core/fonts/discovery/TrueTypeNameTableReader.h"
#include "core/io/SystemCalls.h"

namespace marlune::core::fonts {
namespace {

constexpr std::size_t kNameTableBufferSize = 65'536;

// One buffer per thread: constructing another reader on the same thread overwrites the bytes an
// earlier reader still views.
std::array<std::uint8_t, SystemFontProbeReader::kProbeSize>& ThreadProbeBuffer() {
  thread_local std::array<std::uint8_t, SystemFontProbeReader::kProbeSize> buffer;
  return buffer;
}

}  // namespace

SystemFontProbeReader::SystemFontProbeReader(const platform::FileHandle& file, std::int64_t fileLength)
    : file_(file), fileLength_(fileLength) {
  auto& buffer = ThreadProbeBuffer();
  const auto probed = static_cast<std::size_t>(std::min<std::int64_t>(fileLength, kProbeSize));
  ReadFromFile(0, std::span(buffer.data(), probed));
  probe_ = std::span<const std::uint8_t>(buffer.data(), probed);
}

void SystemFontProbeReader::Check(std::int64_t offset, std::size_t count) const {
  // Subtracting avoids overflow in offset + count, and the earlier tests keep the difference from
  // going negative. With length 100 and offset 90, a count of 10 passes and 11 raises.
  if (offset < 0 || offset > fileLength_ || count > static_cast<std::uint64_t>(fileLength_ - offset)) {
    throw NotSupportedError(kNameTableTruncated);
  }
}

void SystemFontProbeReader::ReadFromFile(std::int64_t offset, std::span<std::uint8_t> destination) const {
  while (!destination.empty()) {
    const std::size_t count = CallingTheSystem([&] { return file_.ReadAt(offset, destination); });
    // A read may return fewer bytes than asked, hence the loop; zero bytes means the file ended
    // early, and going on would loop forever.
    if (count == 0) throw NotSupportedError(kNameTableTruncated);
    destination = destination.subspan(count);
    offset += static_cast<std::int64_t>(count);
  }
}

std::span<const std::uint8_t> SystemFontProbeReader::Read(std::int64_t offset, std::size_t count,
                                                          std::vector<std::uint8_t>& spill) const {
  Check(offset, count);
  if (static_cast<std::uint64_t>(offset) + count <= probe_.size()) {
    return probe_.subspan(static_cast<std::size_t>(offset), count);
  }
  // The returned span now views spill, so it holds until the caller reuses that vector.
  spill.resize(count);
  ReadFromFile(offset, spill);
  return spill;
}

void SystemFontProbeReader::ReadInto(std::int64_t offset, std::span<std::uint8_t> destination) const {
  Check(offset, destination.size());
  if (static_cast<std::uint64_t>(offset) + destination.size() <= probe_.size()) {
    std::memcpy(destination.data(), probe_.data() + offset, destination.size());
    return;
  }
  ReadFromFile(offset, destination);
}

std::span<std::uint8_t> GetProbeNameTableBuffer(std::size_t length, std::vector<std::uint8_t>& spill) {
  // The thread's buffer is reused without clearing, so the caller must fill the span, and the next
  // call on the thread may hand out the same bytes.
  if (length <= kNameTableBufferSize) {
    thread_local std::vector<std::uint8_t> buffer(kNameTableBufferSize);
    return std::span(buffer.data(), length);
  }
  spill.resize(length);
  return spill;
}

}  // namespace marlune::core::fonts
