/*
 * Replaces repeated pictures by one stored copy and counts the bytes kept. Share looks first by
 * the picture's own array, then by a digest of its bytes, and confirms either hit with Matches
 * before Adopt swaps the pointers. A picture that matches nothing is charged to the budget and
 * stored under its digest.
 */
#include "pdf/layout/running/RunningContentImageAssets.h"


#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "pdf/writer/images/PdfImageXObjects.h"

namespace marlune::pdf {
namespace {

std::int64_t Length(const core::images::ImageBytes& bytes) {
  return bytes ? static_cast<std::int64_t>(bytes->size()) : 0;
}

bool SameBytes(const core::images::ImageBytes& a, const core::images::ImageBytes& b) {
  if (a == b) return true;
  return Length(a) == Length(b) && (Length(a) == 0 || *a == *b);
}

}  // namespace

bool RunningContentImageAssets::Matches(const Stored& stored, const PdfWriter::PageImage& image) {
  if (stored.Info.Format() != image.Info.Format() || stored.Info.Width() != image.Info.Width() ||
      stored.Info.Height() != image.Info.Height() || !SameBytes(stored.Data, image.Data))
    return false;
  // Equal source bytes are not enough: a picture with a prepared stream does not match one
  // without, since Adopt would add or remove the stream.
  if (!stored.PreparedStream || !image.PreparedStream) return !stored.PreparedStream && !image.PreparedStream;
  return stored.PreparedStream == image.PreparedStream ||
         PdfWriter::SameImageStream(*stored.PreparedStream, *image.PreparedStream);
}

void RunningContentImageAssets::Adopt(const Stored& stored, PdfWriter::PageImage& image) {
  image.Data = stored.Data;
  image.PreparedStream = stored.PreparedStream;
}

void RunningContentImageAssets::Share(PdfWriter::PageImage& image, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (image.Data) {
    if (const auto known = byArray_.find(image.Data.get()); known != byArray_.end()) {
      for (const Stored& stored : *known->second) {
        if (Matches(stored, image)) return Adopt(stored, image);
      }
    }
  }
  const core::images::ByteSpan data = core::images::Span(image.Data);
  const Digest key = core::crypto::Sha256::Hash(core::images::AsChars(data));
  std::vector<Stored>& list = images_[key];
  for (const Stored& stored : list) {
    if (Matches(stored, image)) return Adopt(stored, image);
  }
  const std::int64_t bytes = GetRetainedBytes(image);
  if (retainedBytes_ + bytes > kRetainedByteLimit) {
    // The lookup above made an empty list for a new digest; it is removed so that a refused
    // picture leaves no entry behind.
    if (list.empty()) images_.erase(key);
    throw core::InvalidDataError(kRunningImageBudgetMessage);
  }
  retainedBytes_ += bytes;
  list.push_back({image.Data, image.Info, image.PreparedStream});
  // Map entries keep their address while others are added, so the list pointer stays good, and the
  // stored entry keeps the array alive, so its address is not reused.
  if (image.Data) byArray_[image.Data.get()] = &list;
}

// Arrays are told apart by address: 1000 bytes shared by image and stream plus a mask of 200 count
// as 1200.
std::int64_t RunningContentImageAssets::GetRetainedBytes(const PdfWriter::PageImage& image) {
  std::int64_t total = Length(image.Data);
  const auto& stream = image.PreparedStream;
  if (!stream) return total;
  if (stream->Data != image.Data) total += Length(stream->Data);
  if (stream->SoftMask && stream->SoftMask->Data != image.Data && stream->SoftMask->Data != stream->Data)
    total += Length(stream->SoftMask->Data);
  return total + Length(stream->IccProfile) + Length(stream->Palette);
}

}  // namespace marlune::pdf
