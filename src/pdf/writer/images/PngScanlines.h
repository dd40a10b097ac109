#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/compression/ZlibInflater.h"
#include "core/images/ImageBytes.h"

// The row machinery of the writer's PNG path: scanlines read from zlib data
// one at a time, so that checks and splits never hold the inflated image,
// and the adaptive filter of re-laid rows.
namespace marlune::pdf::PdfWriter::PngScanlines {

inline constexpr std::int64_t kBufferLimit = 268'435'456;
inline constexpr const char* kDecompressedSizeMessage =
    "PNG image data exceeds the supported decompressed size limit.";
inline constexpr const char* kLimitsMessage = "PNG dimensions exceed supported limits.";

// Scanlines of one or more passes over one zlib stream. Each row is its
// filter byte and rowBytes bytes; NextRow unfilters it against the row
// before it (zero for a pass's first row).
class ScanlineReader {
 public:
  explicit ScanlineReader(core::images::ByteSpan compressed) : inflater_(compressed) {}

  void StartPass(std::size_t rowBytes, std::size_t bytesPerPixel);
  // The next row unfiltered; false when the data end first (Ended) or the
  // filter byte is above 4 (BadFilter, with the byte in Filter()).
  bool NextRow();
  // The next row as stored (filter byte first); false when the data end first.
  bool NextRawRow();
  std::span<const std::uint8_t> Row() const noexcept { return {current_.data() + 1, rowBytes_}; }
  std::uint8_t Filter() const noexcept { return current_[0]; }
  bool BadFilter() const noexcept { return badFilter_; }

  // Reads whatever follows the rows, up to the 256 MiB cap, and tells how
  // the whole stream went.
  struct Outcome {
    bool Corrupt = false;  // corrupt data, or more than the cap
    std::uint64_t Total = 0;
  };
  Outcome Finish();

 private:
  core::compression::ZlibInflater inflater_;
  std::vector<std::uint8_t> current_, previous_;
  std::size_t rowBytes_ = 0;
  std::size_t bytesPerPixel_ = 1;
  bool badFilter_ = false;
};

// The message of a row walk that stopped: a corrupt or over-long stream
// first, then a bad filter byte, else the caller's message for data that
// ended early.
std::string RowWalkFailure(ScanlineReader& reader, const char* shortMessage);
// "Unsupported PNG scanline filter: n.".
std::string FilterMessage(std::uint8_t filter);

// ceil(width x bits / 8), at most the buffer limit.
bool TryGetRowByteCount(std::int64_t width, std::int64_t bitsPerPixel, std::int64_t& bytes) noexcept;
// height x (rowBytes + 1), at most the buffer limit.
bool TryGetScanlineLength(std::int64_t rowBytes, std::int64_t height, std::int64_t& length) noexcept;

// Sample i of a row of 1-, 2-, 4- or 8-bit samples, packed from the most
// significant bit.
std::uint32_t ReadPackedSample(std::span<const std::uint8_t> row, int depth, std::size_t index) noexcept;
void WritePackedSample(std::span<std::uint8_t> row, int depth, std::size_t index,
                       std::uint32_t sample) noexcept;

// Rows of filter byte 0 and rowBytes bytes each, rewritten in place with the
// filter of least summed magnitude per row (the usual PNG encoder choice).
void ApplyAdaptiveFilter(std::vector<std::uint8_t>& rows, std::size_t rowBytes, std::size_t bytesPerPixel);

// Flate data (zlib format) of the rows, as every re-laid stream is written.
core::images::ImageBytes CompressRows(const std::vector<std::uint8_t>& rows,
                                      const core::CancellationToken& token);

}  // namespace marlune::pdf::PdfWriter::PngScanlines
