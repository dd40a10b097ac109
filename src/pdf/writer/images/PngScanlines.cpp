/*
 * Reads and writes PNG scanlines, each a filter byte followed by the bytes of the row.
 * ScanlineReader inflates one row at a time and undoes its filter; ApplyAdaptiveFilter and then
 * CompressRows go the other way, and both directions take their predictors from ForEachPredicted.
 * A reader needs StartPass before the rows of each pass and Finish once after the last. The size
 * helpers keep buffers within kBufferLimit.
 */
#include "pdf/writer/images/PngScanlines.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/compression/PdfFlateEncoder.h"

namespace marlune::pdf::PdfWriter::PngScanlines {
namespace {

// Picks the neighbour closest to left + up - upperLeft. For 100, 110 and 105 the estimate is 105,
// so upperLeft wins. Ties go to left, then up; another order would decode rows wrongly.
std::uint8_t PaethPredictor(int left, int up, int upperLeft) noexcept {
  const int p = left + up - upperLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upperLeft);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
  if (pb <= pc) return static_cast<std::uint8_t>(up);
  return static_cast<std::uint8_t>(upperLeft);
}

// Each row filter as one loop of its own, so that the filter is chosen once
// per row, not once per byte. Reconstructing adds the predictor to the
// stored byte, filtering subtracts it; left, up and upper left are the bytes
// one pixel back, above, and above one pixel back (zero outside the image).
template <typename Combine>
void ForEachPredicted(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                      std::size_t bpp, Combine combine) {
  switch (filter) {
    case 1:
      for (std::size_t i = 0; i < length; ++i) combine(i, i >= bpp ? row[i - bpp] : 0);
      break;
    case 2:
      for (std::size_t i = 0; i < length; ++i) combine(i, above[i]);
      break;
    case 3:
      // The sum is taken as int, so 200 and 100 average to 150 instead of wrapping at 256 first.
      for (std::size_t i = 0; i < length; ++i) combine(i, ((i >= bpp ? row[i - bpp] : 0) + above[i]) / 2);
      break;
    case 4:
      for (std::size_t i = 0; i < length; ++i) {
        const bool first = i < bpp;
        combine(i, PaethPredictor(first ? 0 : row[i - bpp], above[i], first ? 0 : above[i - bpp]));
      }
      break;
    default:
      for (std::size_t i = 0; i < length; ++i) combine(i, 0);
      break;
  }
}

}  // namespace

void ScanlineReader::StartPass(std::size_t rowBytes, std::size_t bytesPerPixel) {
  rowBytes_ = rowBytes;
  bytesPerPixel_ = bytesPerPixel;
  current_.assign(rowBytes + 1, 0);
  // The zeros stand for the row above the first row of the pass.
  previous_.assign(rowBytes + 1, 0);
}

// Does not keep the row before, so a pass read with NextRow must not mix in raw reads.
bool ScanlineReader::NextRawRow() {
  return inflater_.Read(current_) == current_.size();
}

bool ScanlineReader::NextRow() {
  // The row just reconstructed becomes the row above, and the older buffer is overwritten by the
  // read.
  std::swap(current_, previous_);
  if (!NextRawRow()) return false;
  const int filter = current_[0];
  if (filter > 4) {
    badFilter_ = true;
    return false;
  }
  std::uint8_t* row = current_.data() + 1;
  if (filter == 0) return true;
  // Reconstruction reads the bytes of this row already reconstructed.
  ForEachPredicted(filter, row, previous_.data() + 1, rowBytes_, bytesPerPixel_,
                   [row](std::size_t i, int predictor) { row[i] = static_cast<std::uint8_t>(row[i] + predictor); });
  return true;
}

ScanlineReader::Outcome ScanlineReader::Finish() {
  // Reads at most one byte past the limit, enough to show that data are too long. With a limit of
  // 1000 and 400 read it skips up to 601, for a total of 1001. The min keeps the subtraction from
  // wrapping.
  const std::uint64_t room =
      static_cast<std::uint64_t>(kBufferLimit) - std::min<std::uint64_t>(inflater_.TotalOut(), kBufferLimit);
  inflater_.Skip(room + 1);
  Outcome outcome;
  outcome.Total = inflater_.TotalOut();
  outcome.Corrupt = inflater_.Failed() || outcome.Total > static_cast<std::uint64_t>(kBufferLimit);
  return outcome;
}

// Corrupt data come before a bad filter, and a bad filter before the short-data message. This
// calls Finish, so the reader is done afterwards.
std::string RowWalkFailure(ScanlineReader& reader, const char* shortMessage) {
  const bool badFilter = reader.BadFilter();
  const std::uint8_t filter = reader.Filter();
  if (reader.Finish().Corrupt) return kDecompressedSizeMessage;
  if (!badFilter) return shortMessage;
  return FilterMessage(filter);
}

std::string FilterMessage(std::uint8_t filter) {
  return "Unsupported PNG scanline filter: " + std::to_string(filter) + ".";
}

bool TryGetRowByteCount(std::int64_t width, std::int64_t bitsPerPixel, std::int64_t& bytes) noexcept {
  bytes = 0;
  // Divides the limit rather than multiplying the width, which could overflow.
  if (width < 0 || bitsPerPixel <= 0 || width > kBufferLimit * 8 / bitsPerPixel) return false;
  // Rounds up to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes.
  bytes = (width * bitsPerPixel + 7) / 8;
  return bytes <= kBufferLimit;
}

bool TryGetScanlineLength(std::int64_t rowBytes, std::int64_t height, std::int64_t& length) noexcept {
  length = 0;
  if (rowBytes < 0 || height < 0 || rowBytes + 1 > kBufferLimit) return false;
  // A height of 0 skips the division and gives length 0.
  if (height != 0 && rowBytes + 1 > kBufferLimit / height) return false;
  length = height * (rowBytes + 1);
  return true;
}

std::uint32_t ReadPackedSample(std::span<const std::uint8_t> row, int depth, std::size_t index) noexcept {
  if (depth == 8) return row[index];
  const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
  // The leftmost sample is in the highest bits: at depth 2, index 1 has shift 2 * (4 - 1 - 1) = 4.
  const int shift = depth * static_cast<int>(perByte - index % perByte - 1);
  return (row[index / perByte] >> shift) & ((1u << depth) - 1);
}

void WritePackedSample(std::span<std::uint8_t> row, int depth, std::size_t index,
                       std::uint32_t sample) noexcept {
  if (depth == 8) {
    row[index] = static_cast<std::uint8_t>(sample);
    return;
  }
  const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
  const int shift = depth * static_cast<int>(perByte - index % perByte - 1);
  // Limits the change to this sample's bits: at depth 4, writing 5 at index 1 turns 0xA0 into
  // 0xA5.
  const std::uint32_t mask = ((1u << depth) - 1) << shift;
  std::uint8_t& byte = row[index / perByte];
  byte = static_cast<std::uint8_t>((byte & ~mask) | ((sample << shift) & mask));
}

// Expects raw rows and replaces each by the filtered form with the smallest sum of absolute
// values, the usual estimate of what compresses well.
void ApplyAdaptiveFilter(std::vector<std::uint8_t>& rows, std::size_t rowBytes, std::size_t bytesPerPixel) {
  const std::size_t stride = rowBytes + 1;
  if (rowBytes == 0 || rows.size() < stride) return;
  const std::size_t height = rows.size() / stride;
  const std::vector<std::uint8_t> zero(rowBytes, 0);
  std::array<std::vector<std::uint8_t>, 5> candidates;
  for (auto& candidate : candidates) candidate.resize(rowBytes);
  // From the last row up, so that each row is filtered against the row
  // above it while that row still holds its raw bytes.
  for (std::size_t r = height; r-- > 0;) {
    std::uint8_t* row = rows.data() + r * stride + 1;
    const std::uint8_t* above = r > 0 ? rows.data() + (r - 1) * stride + 1 : zero.data();
    std::size_t best = 0;
    std::uint64_t bestSum = UINT64_MAX;
    for (int filter = 0; filter < 5; ++filter) {
      std::uint64_t sum = 0;
      std::uint8_t* out = candidates[static_cast<std::size_t>(filter)].data();
      ForEachPredicted(filter, row, above, rowBytes, bytesPerPixel, [&](std::size_t i, int predictor) {
        out[i] = static_cast<std::uint8_t>(row[i] - predictor);
        // Bytes count as signed, so 255 adds 1, as a difference of -1 should.
        sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(out[i]))));
      });
      // Ties keep the lower filter number; an all-zero row under another zero row stays at filter
      // 0.
      if (sum < bestSum) {
        bestSum = sum;
        best = static_cast<std::size_t>(filter);
      }
    }
    // The filter byte sits directly before the row's data.
    row[-1] = static_cast<std::uint8_t>(best);
    std::copy(candidates[best].begin(), candidates[best].end(), row);
  }
}

core::images::ImageBytes CompressRows(const std::vector<std::uint8_t>& rows,
                                      const core::CancellationToken& token) {
  core::compression::PdfFlateEncoder encoder;
  // The filter bytes are compressed along with the rows, since the PNG predictor reads them after
  // inflating.
  return core::images::MakeImageBytes(encoder.Compress(core::images::AsChars(rows), token));
}

}  // namespace marlune::pdf::PdfWriter::PngScanlines
