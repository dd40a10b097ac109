/*
 * Lowers 16-bit image streams to 8 bits per component when the target PDF version is 1.4 or
 * earlier, and hands every other stream back as a copy with its samples untouched. The image and
 * its soft mask are judged separately and pass through the same routine, which inflates one row at
 * a time, rounds the samples, filters and compresses the result, and then updates the stream's
 * depth to match. Work is done on a clone, because the caller's stream is const.
 */
#include "core/Errors.h"
#include "pdf/writer/images/PngImageData.h"
#include "pdf/writer/images/PngScanlines.h"

namespace marlune::pdf::PdfWriter {
namespace {

using namespace PngScanlines;

constexpr const char* kReductionMessage = "16-bit image reduction exceeds supported limits.";

// The search resumes after the inserted text, so a replacement is never scanned again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// 16-bit rows reduced to 8 bits, (v + 128) / 257, re-filtered and compressed.
void Reduce(PdfImageStream& stream, const core::CancellationToken& token) {
  // The colour space is read from the dictionary text: anything without /DeviceGray is taken as
  // three samples per pixel.
  const int colours = stream.DictionarySuffix.find("/DeviceGray") != std::string::npos ? 1 : 3;
  const std::size_t width = static_cast<std::size_t>(stream.Width);
  std::vector<std::uint8_t> rows;
  std::int64_t length = 0;
  if (!TryGetScanlineLength(static_cast<std::int64_t>(width * colours), stream.Height, length))
    throw core::NotSupportedError(kReductionMessage);
  // Zero filling also sets each row's leading filter byte to 0, which ApplyAdaptiveFilter expects
  // on entry.
  rows.assign(static_cast<std::size_t>(length), 0);
  ScanlineReader reader(*stream.Data);
  reader.StartPass(width * 2 * colours, static_cast<std::size_t>(2 * colours));
  const std::size_t outRow = width * colours;
  for (std::int32_t y = 0; y < stream.Height; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow()) throw core::NotSupportedError(RowWalkFailure(reader, kReductionMessage));
    const std::span<const std::uint8_t> row = reader.Row();
    std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * (outRow + 1) + 1;
    for (std::size_t i = 0; i < outRow; ++i) {
      const std::uint32_t value = std::uint32_t{row[2 * i]} << 8 | row[2 * i + 1];
      // Rounds to the nearest of 256 levels, as 65535 / 257 is 255: 128 gives 0, 129 gives 1 and
      // 65535 gives 255.
      out[i] = static_cast<std::uint8_t>((value + 128) / 257);
    }
  }
  // Reading on past the last row brings out corruption or excess data that the row loop has not
  // reached.
  if (reader.Finish().Corrupt) throw core::NotSupportedError(kDecompressedSizeMessage);
  ApplyAdaptiveFilter(rows, outRow, static_cast<std::size_t>(colours));
  stream.Data = CompressRows(rows, token);
  stream.BitsPerComponent = 8;
  ReplaceAll(stream.DictionarySuffix, "/BitsPerComponent 16", "/BitsPerComponent 8");
}

}  // namespace

PdfImageStream PrepareImageStreamForVersion(const PdfImageStream& stream, PdfFileVersion version,
                                            const core::CancellationToken& token) {
  const bool reduceImage = stream.BitsPerComponent == 16;
  const bool reduceMask = stream.SoftMask && stream.SoftMask->BitsPerComponent == 16;
  if (version > PdfFileVersion::Pdf14 || (!reduceImage && !reduceMask)) return stream;
  PdfImageStream prepared = stream.CloneForWrite();
  if (reduceImage) Reduce(prepared, token);
  if (reduceMask) Reduce(*prepared.SoftMask, token);
  return prepared;
}

}  // namespace marlune::pdf::PdfWriter
