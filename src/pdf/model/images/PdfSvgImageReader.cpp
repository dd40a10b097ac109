#include "pdf/model/images/PdfSvgImageReader.h"

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/drawing/svg/SvgImporter.h"
#include "core/text/Base64.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

constexpr const char* kNotImported =
    "Vantrelox.Pdf cannot import this SVG image completely. Supply an image produced by a renderer "
    "supporting its SVG features.";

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
  if (!bytes) PdfArgument::ThrowNull("bytes");
  if (bytes->empty()) throw core::ArgumentError("Parameter 'bytes' cannot be empty.", "bytes");
  const std::string key = core::text::EncodeBase64(std::string_view(
      reinterpret_cast<const char*>(core::crypto::Sha256::Hash(core::images::AsChars(*bytes)).data()), 32));
  PdfSvgImageReader& shared = Shared();
  {
    const std::lock_guard<std::mutex> lock(shared.mutex_);
    if (const auto found = shared.scenes_.find(key); found != shared.scenes_.end()) return found->second;
  }
  core::drawing::svg::SvgImportResult imported = core::drawing::svg::ImportSvg(*bytes, &token);
  if (!imported.Drawing) {
    lastRefusal = imported.Refusal;
    throw core::NotSupportedError(kNotImported);
  }
  std::shared_ptr<const core::drawing::OfficeDrawing> scene = std::move(imported.Drawing);
  const auto length = static_cast<std::int64_t>(bytes->size());
  if (length > kMaximumSourceBytes) return scene;
  const std::lock_guard<std::mutex> lock(shared.mutex_);
  if (shared.scenes_.contains(key)) return shared.scenes_[key];
  if (shared.scenes_.size() >= kMaximumScenes || shared.totalBytes_ + length > kMaximumTotalBytes) {
    shared.scenes_.clear();
    shared.totalBytes_ = 0;
  }
  shared.scenes_.emplace(key, scene);
  shared.totalBytes_ += length;
  return scene;
}

}  // namespace marlune::pdf
