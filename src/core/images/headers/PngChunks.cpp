/*
 * Steps through PNG chunks, checking that each fits before handing out views into the data; the
 * CRC isn't compared.
 */
#include "core/images/headers/PngChunks.h"

#include "core/images/headers/ImageByteReader.h"

namespace marlune::core::images {

bool PngChunkCursor::Next(PngChunk& chunk) noexcept {
  // The size is compared before subtracting, so the remainder can't wrap around.
  if (malformed_ || data_.size() < position_ || data_.size() - position_ < 12) return false;
  const std::int32_t length = ImageByteReader::I32BE(data_, static_cast<std::int64_t>(position_));
  // The 12 bytes are length, type and CRC.
  if (length < 0 || static_cast<std::uint64_t>(length) > data_.size() - position_ - 12) {
    malformed_ = true;
    return false;
  }
  chunk.Offset = position_;
  chunk.Length = static_cast<std::uint32_t>(length);
  chunk.Type = AsChars(data_.subspan(position_ + 4, 4));
  chunk.Data = data_.subspan(position_ + 8, chunk.Length);
  position_ = chunk.End();
  return true;
}

}  // namespace marlune::core::images
