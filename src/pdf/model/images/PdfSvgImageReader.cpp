/*
 * Turns SVG bytes into a shared scene, trying the cheapest source first: the scene remembered for
 * the array, then the one kept under the content digest, then a fresh import. Both stores live in
 * one process-wide instance and share one mutex. The import runs outside that lock, so several
 * threads may import at the same time.
 */
#include "pdf/model/images/PdfSvgImageReader.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/drawing/OfficeNestedScenes.h"
#include "core/drawing/svg/SvgImporter.h"
#include "core/text/Base64.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

constexpr const char* kNotImported =
    "Vantrelox.Pdf cannot import this SVG image completely. Supply an image produced by a renderer "
    "supporting its SVG features.";

// One text per thread, written when an import fails and left alone on success, so it is meaningful
// only right after a failed read on the same thread.
thread_local std::string lastRefusal;

}  // namespace

PdfSvgImageReader& PdfSvgImageReader::Shared() {
  static PdfSvgImageReader reader;
  return reader;
}

const std::string& PdfSvgImageReader::LastRefusal() {
  return lastRefusal;
}

std::shared_ptr<const core::drawing::OfficeDrawing> PdfSvgImageReader::Read(
    const core::images::ImageBytes& bytes, const core::CancellationToken& token) {
  return Read(bytes, false, token);
}

std::shared_ptr<const core::drawing::OfficeDrawing> PdfSvgImageReader::Read(
    const core::images::ImageBytes& bytes, bool remember, const core::CancellationToken& token) {
  if (!bytes) PdfArgument::ThrowNull("bytes");
  if (bytes->empty()) throw core::ArgumentError("Parameter 'bytes' cannot be empty.", "bytes");
  // Spares the digest for a remembered array, at the price of one byte comparison.
  if (auto parsed = TryGetParsed(bytes)) return parsed;
  const std::string key = core::text::EncodeBase64(std::string_view(
      reinterpret_cast<const char*>(core::crypto::Sha256::Hash(core::images::AsChars(*bytes)).data()), 32));
  PdfSvgImageReader& shared = Shared();
  std::shared_ptr<const core::drawing::OfficeDrawing> known;
  {
    // The scene is copied out and the lock released before Remember, which takes the same
    // non-recursive mutex and would otherwise deadlock.
    const std::lock_guard<std::mutex> lock(shared.mutex_);
    if (const auto found = shared.scenes_.find(key); found != shared.scenes_.end()) known = found->second;
  }
  if (known) {
    if (remember) Remember(bytes, known);
    return known;
  }
  core::drawing::svg::SvgImportResult imported = core::drawing::svg::ImportSvg(*bytes, &token);
  if (!imported.Drawing) {
    lastRefusal = imported.Refusal;
    throw core::NotSupportedError(kNotImported);
  }
  std::shared_ptr<const core::drawing::OfficeDrawing> scene = std::move(imported.Drawing);
  if (remember) Remember(bytes, scene);
  const auto length = static_cast<std::int64_t>(bytes->size());
  // Such a scene is still returned to the caller, just not kept. A source of exactly 4 MiB may be
  // kept.
  if (length > kMaximumSourceBytes || ContainsRasterImage(*scene)) return scene;
  const std::lock_guard<std::mutex> lock(shared.mutex_);
  // Another thread may have stored the same content during the import. Its scene wins, and the
  // length is not counted twice.
  if (shared.scenes_.contains(key)) return shared.scenes_[key];
  // With 15 MiB held, a 2 MiB source would pass the limit, so the store is emptied and the total
  // restarts at 2 MiB. One source always fits afterwards, because it is at most 4 MiB. Scenes
  // already handed out live on through their own pointers.
  if (shared.scenes_.size() >= kMaximumScenes || shared.totalBytes_ + length > kMaximumTotalBytes) {
    shared.scenes_.clear();
    shared.totalBytes_ = 0;
  }
  shared.scenes_.emplace(key, scene);
  shared.totalBytes_ += length;
  return scene;
}

std::shared_ptr<const core::drawing::OfficeDrawing> PdfSvgImageReader::TryGetParsed(
    const core::images::ImageBytes& bytes) {
  if (!bytes) return nullptr;
  PdfSvgImageReader& shared = Shared();
  const std::lock_guard<std::mutex> lock(shared.mutex_);
  const auto found = shared.remembered_.find(bytes);
  // The array may have been changed in place since it was remembered, so its identity alone is not
  // enough and the content is compared.
  if (found == shared.remembered_.end() || found->second.Copy != *bytes) return nullptr;
  return found->second.Drawing;
}

void PdfSvgImageReader::Remember(const core::images::ImageBytes& bytes,
                                 std::shared_ptr<const core::drawing::OfficeDrawing> drawing) {
  if (!bytes || !drawing || ContainsRasterImage(*drawing)) return;
  PdfSvgImageReader& shared = Shared();
  const std::lock_guard<std::mutex> lock(shared.mutex_);
  // Entries of freed arrays, with their byte copies, are dropped here, on the next insertion, not
  // when the array dies.
  std::erase_if(shared.remembered_, [](const auto& entry) { return entry.first.expired(); });
  shared.remembered_.insert_or_assign(bytes, Remembered{*bytes, std::move(drawing)});
}

// The callback holds for a scene without image elements; negating "all scenes hold" gives "at
// least one has an image".
bool PdfSvgImageReader::ContainsRasterImage(const core::drawing::OfficeDrawing& drawing) {
  return !core::drawing::EveryNestedScene(drawing, [](const core::drawing::OfficeDrawing& scene) {
    return std::none_of(scene.Elements().begin(), scene.Elements().end(), [](const auto& element) {
      return element->Kind() == core::drawing::OfficeDrawingElementKind::Image;
    });
  });
}

}  // namespace marlune::pdf
