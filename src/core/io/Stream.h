#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marlune::core {

// The byte stream every loader and saver of the library works on. A stream
// says what it can do; an operation it cannot do raises NotSupportedError.
// Length, Position, Seek and SetLength belong to seekable streams.
class Stream {
 public:
  virtual ~Stream() = default;

  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  virtual bool CanSeek() const = 0;

  virtual std::int64_t Length() const;
  virtual std::int64_t Position() const;
  // Moves to an absolute position; a position past the end is allowed.
  virtual void Seek(std::int64_t position);
  virtual void SetLength(std::int64_t length);

  // Reads up to buffer.size() bytes and returns how many arrived; 0 only at
  // the end of the stream (or for an empty buffer).
  virtual std::size_t Read(std::span<std::uint8_t> buffer);
  // Writes every byte or raises.
  virtual void Write(std::span<const std::uint8_t> bytes);
  virtual void Flush();
};

}  // namespace marlune::core
