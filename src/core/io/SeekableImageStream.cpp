/*
 * Lets an action read an image from position 0 whether or not its source can seek: a seekable
 * stream is lent out directly under a guard, any other is first drained into memory. The drained
 * source is left at its end.
 */
#include "core/io/SeekableImageStream.h"

#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"

namespace marlune::core {

namespace {

// The chunk a stream is copied in.
constexpr std::size_t kCopyBufferSize = 81920;

// Puts the stream back where it was when this goes out of scope.
class PositionRestorer {
 public:
  // Must be constructed before the rewind, since it records the position at that moment.
  explicit PositionRestorer(Stream& stream) : stream_(stream), position_(stream.Position()) {}
  ~PositionRestorer() { stream_.Seek(position_); }
  PositionRestorer(const PositionRestorer&) = delete;
  PositionRestorer& operator=(const PositionRestorer&) = delete;

 private:
  Stream& stream_;
  std::int64_t position_;
};

}  // namespace

void UseSeekableImageStream(Stream* imageStream, const std::function<void(Stream&)>& action) {
  if (imageStream == nullptr) throw ArgumentNullError("imageStream");
  if (!action) throw ArgumentNullError("action");
  if (imageStream->CanSeek()) {
    PositionRestorer restorer(*imageStream);
    imageStream->Seek(0);
    action(*imageStream);
    return;
  }
  MemoryStream copy;
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  // A short read is normal, so only the bytes that arrived are copied; a count of 0 marks the end.
  for (std::size_t read; (read = imageStream->Read(buffer)) != 0;)
    copy.Write(std::span<const std::uint8_t>(buffer.data(), read));
  copy.Seek(0);
  action(copy);
}

}  // namespace marlune::core
