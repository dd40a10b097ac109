#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marlune::platform {

// An open file of the operating system, closed when the handle goes. Reads
// and writes name their file offset, so the handle keeps no position of its
// own. Failures raise SystemError with the system's error code.
class FileHandle {
 public:
  explicit FileHandle(int descriptor) noexcept : descriptor_(descriptor) {}
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  // Reads up to buffer.size() bytes at the offset; 0 at the end of the file.
  std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const;
  // Writes every byte at the offset.
  void WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) const;
  std::int64_t Size() const;
  void Truncate(std::int64_t length) const;

 private:
  int descriptor_;
};

}  // namespace marlune::platform
