/*
 * Turns placed pictures into image XObjects and hands back an existing object number when an equal
 * image was already written. A picture is first looked up by its prepared stream; failing that,
 * its stream is built, adjusted for interpolation and file version, then compared by content with
 * what was written. The object numbers remembered here refer to one object store, so an instance
 * must stay with the store it started with.
 */
#include "pdf/writer/images/PdfImageXObjects.h"

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "pdf/writer/images/ImageStreams.h"
#include "pdf/writer/images/PdfImageXObjectDictionaryBuilder.h"
#include "pdf/writer/images/PngImageData.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Serves twice: the count of written images at which the hash index is built, and how many early
// entries are still tried directly afterwards.
constexpr std::size_t kDirectComparisons = 8;

// A null buffer equals an empty one, and a shared buffer is recognised without reading its bytes.
bool BytesEqual(const core::images::ImageBytes& a, const core::images::ImageBytes& b) {
  if (a == b) return true;
  const std::size_t sizeA = a ? a->size() : 0;
  const std::size_t sizeB = b ? b->size() : 0;
  return sizeA == sizeB && (sizeA == 0 || *a == *b);
}

// The big-endian length in front keeps item borders distinct: "ab" then "c" hashes differently
// from "a" then "bc".
void AppendItem(core::crypto::Sha256& digest, std::string_view bytes) {
  const auto length = static_cast<std::uint32_t>(bytes.size());
  const char prefix[4] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                          static_cast<char>(length >> 8), static_cast<char>(length)};
  digest.Update(std::string_view(prefix, 4));
  digest.Update(bytes);
}

void AppendInt(core::crypto::Sha256& digest, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  AppendItem(digest, std::string_view(bytes, 4));
}

// Covers the fields SameImageStream compares. Keep the two in step: hashing a field that the
// comparison ignores would put equal streams under different keys, and the index would miss the
// duplicate.
void AppendImageStreamHash(core::crypto::Sha256& digest, const PdfImageStream& image) {
  AppendInt(digest, image.Width);
  AppendInt(digest, image.Height);
  AppendItem(digest, image.DictionarySuffix);
  AppendItem(digest, core::images::AsChars(core::images::Span(image.Data)));
  AppendItem(digest, core::images::AsChars(core::images::Span(image.IccProfile)));
  const char flag = image.SoftMask ? 1 : 0;
  AppendItem(digest, std::string_view(&flag, 1));
  if (image.SoftMask) AppendImageStreamHash(digest, *image.SoftMask);
}

std::string Bytes(const core::images::ImageBytes& data) {
  return std::string(core::images::AsChars(core::images::Span(data)));
}

}  // namespace

bool SameImageStream(const PdfImageStream& a, const PdfImageStream& b) {
  if (a.Width != b.Width || a.Height != b.Height || a.DictionarySuffix != b.DictionarySuffix) return false;
  if (!BytesEqual(a.Data, b.Data) || !BytesEqual(a.IccProfile, b.IccProfile)) return false;
  // With at least one mask absent, the streams match only if both are absent.
  if (!a.SoftMask || !b.SoftMask) return !a.SoftMask && !b.SoftMask;
  return SameImageStream(*a.SoftMask, *b.SoftMask);
}

std::string BuildImageXObjectCacheKey(const PdfImageStream& image) {
  core::crypto::Sha256 digest;
  AppendImageStreamHash(digest, image);
  return core::crypto::Sha256::ToLowerHex(digest.Final());
}

std::optional<std::int32_t> PdfImageXObjects::FindWritten(const PdfImageStream& stream,
                                                          const std::string* key) {
  // Until the index exists the key is not read and a linear scan decides.
  if (!index_) {
    for (const Written& w : written_) {
      if (SameImageStream(w.Stream, stream)) return w.Object;
    }
    return std::nullopt;
  }
  // A cheap pass for early images sharing the very same data buffer; equal bytes in another buffer
  // are left to the index.
  for (std::size_t i = 0; i < kDirectComparisons && i < written_.size(); ++i) {
    if (written_[i].Stream.Data == stream.Data && SameImageStream(written_[i].Stream, stream))
      return written_[i].Object;
  }
  const auto found = index_->find(*key);
  if (found == index_->end()) return std::nullopt;
  for (const std::size_t i : found->second) {
    if (SameImageStream(written_[i].Stream, stream)) return written_[i].Object;
  }
  return std::nullopt;
}

// The mask and profile go first because the image's dictionary needs their object numbers. The
// mask is built without a profile object, so a mask carrying an ICC profile makes the builder
// throw.
std::int32_t PdfImageXObjects::Write(IPdfObjectStore& objects, const PdfImageStream& stream) {
  namespace builder = PdfImageXObjectDictionaryBuilder;
  std::optional<std::int32_t> mask, profile;
  if (stream.SoftMask)
    mask =
        AddStreamObject(objects, builder::BuildStreamDictionary(*stream.SoftMask, std::nullopt, std::nullopt),
                        Bytes(stream.SoftMask->Data));
  if (stream.IccProfile)
    profile = AddStreamObject(objects, builder::BuildImageIccDictionary(stream), Bytes(stream.IccProfile));
  return AddStreamObject(objects, builder::BuildStreamDictionary(stream, profile, mask), Bytes(stream.Data));
}

std::int32_t PdfImageXObjects::EnsureImageXObject(IPdfObjectStore& objects, const PdfImageStream& stream) {
  // Runs once, on the first call that finds eight images written, and enters those eight under
  // their stored keys.
  if (!index_ && written_.size() >= kDirectComparisons) {
    index_.emplace();
    for (std::size_t i = 0; i < written_.size(); ++i) (*index_)[written_[i].Key].push_back(i);
  }
  // The key is computed once per image; below eight written images it is
  // only kept for the index that may come.
  std::string key = BuildImageXObjectCacheKey(stream);
  if (const auto object = FindWritten(stream, &key)) return *object;
  const std::int32_t object = Write(objects, stream);
  // The size before the push is the new entry's position, so this must precede the push_back; the
  // key must also be used before it is moved.
  if (index_) (*index_)[key].push_back(written_.size());
  written_.push_back({stream, object, std::move(key)});
  return object;
}

std::int32_t PdfImageXObjects::EnsurePageImage(IPdfObjectStore& objects, PageImage& image,
                                               PdfFileVersion version, const core::CancellationToken& token) {
  const std::pair<const PdfImageStream*, bool> placement{image.PreparedStream.get(), image.Interpolate};
  if (image.PreparedStream) {
    // A hit skips building the stream, so the orientation that building would supply is restored
    // from the record.
    if (const auto found = placed_.find(placement); found != placed_.end()) {
      image.Orientation = found->second.Orientation;
      return found->second.Object;
    }
  }
  PdfImageStream stream;
  std::string error;
  if (!TryBuildImageStream(image, stream, error))
    throw core::NotSupportedError(error.empty() ? "Image format is not supported." : error);
  image.Orientation = stream.Orientation;
  if (image.Interpolate) {
    // The stream built for this write is its own: a prepared one was cloned.
    stream.DictionarySuffix += " /Interpolate true";
    // The suffix is part of the comparison, so the same picture with and without interpolation
    // becomes two objects.
    if (stream.SoftMask) stream.SoftMask->DictionarySuffix += " /Interpolate true";
  }
  const std::int32_t object =
      EnsureImageXObject(objects, PrepareImageStreamForVersion(stream, version, token));
  // Pictures without a prepared stream are not remembered here; they are rebuilt for each
  // placement but still share an object through the content comparison.
  if (image.PreparedStream) placed_[placement] = {image.PreparedStream, object, image.Orientation};
  return object;
}

}  // namespace marlune::pdf::PdfWriter
