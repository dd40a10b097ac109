/*
 * Owns one C runtime descriptor, with -1 for none, and does its input and output on the Windows
 * handle beneath it. ReadAt and WriteAt pass their position in an OVERLAPPED from At instead of
 * seeking first, and move at most kMaxTransfer bytes per call. Closing goes through _close, which
 * also closes the Windows handle.
 */
#include "platform/FileHandle.h"

#include <io.h>

#include <algorithm>
#include <utility>

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

HANDLE HandleOf(int descriptor) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

// Splits the 64-bit offset into the two halves Windows takes: 5 GiB (0x140000000) becomes
// OffsetHigh 1 and Offset 0x40000000.
OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return position;
}

// One ReadFile or WriteFile moves at most this many bytes.
constexpr std::size_t kMaxTransfer = 1u << 30;

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // Releases the file held so far before taking the other's; the test above keeps a self-move
    // from closing its own.
    if (descriptor_ >= 0) _close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (descriptor_ >= 0) _close(descriptor_);
}

std::size_t FileHandle::ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const {
  OVERLAPPED position = At(offset);
  DWORD count = 0;
  // The cap comes before the cast because a DWORD holds 32 bits: a 4 GiB size would turn into 0. A
  // larger buffer is filled only in part, so callers go by the returned count.
  const DWORD wanted = static_cast<DWORD>(std::min(buffer.size(), kMaxTransfer));
  if (ReadFile(HandleOf(descriptor_), buffer.data(), wanted, &count, &position)) return count;
  const DWORD error = GetLastError();
  // With a position given, Windows reports a read at or past the end as an error; it becomes a
  // count of 0.
  if (error == ERROR_HANDLE_EOF) return 0;
  windows::ThrowSystemError(error);
}

void FileHandle::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) const {
  while (!bytes.empty()) {
    OVERLAPPED position = At(offset);
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
    if (!WriteFile(HandleOf(descriptor_), bytes.data(), wanted, &count, &position)) {
      windows::ThrowSystemError(GetLastError());
    }
    // Goes on from what was really written: 2.5 GiB takes at least three passes, of 1, 1 and 0.5
    // GiB when each is written in full.
    bytes = bytes.subspan(count);
    offset += count;
  }
}

std::int64_t FileHandle::Size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(HandleOf(descriptor_), &size)) windows::ThrowSystemError(GetLastError());
  return size.QuadPart;
}

// Sets the end of the file directly, with no need to move the file pointer there first; a length
// beyond the present end makes the file longer.
void FileHandle::Truncate(std::int64_t length) const {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  if (!SetFileInformationByHandle(HandleOf(descriptor_), FileEndOfFileInfo, &end, sizeof end)) {
    windows::ThrowSystemError(GetLastError());
  }
}

}  // namespace marlune::platform
