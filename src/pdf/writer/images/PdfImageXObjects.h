#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/images/PageImage.h"
#include "pdf/writer/images/PdfImageStream.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Whether two streams write the same image: sizes, suffix, bytes, profile
// and soft mask (recursively).
bool SameImageStream(const PdfImageStream& a, const PdfImageStream& b);
// 64 lower-case hexadecimal digits of the SHA-256 of the stream's
// length-prefixed items (width, height, suffix, data, profile, then its
// soft mask's items behind a one-byte flag).
std::string BuildImageXObjectCacheKey(const PdfImageStream& image);

// The image XObjects of one write: each distinct image once per file, its
// soft mask first, then its ICC profile, then the image. Up to eight written
// images are compared directly; beyond, a hash index narrows the comparison,
// and the full comparison still decides.
class PdfImageXObjects {
 public:
  std::int32_t EnsureImageXObject(IPdfObjectStore& objects, const PdfImageStream& stream);

  // A placed picture's object, and its orientation set on the record: the
  // stream is built (a NotSupportedError with the builder's message when it
  // cannot be) and prepared for the file version once per prepared stream
  // and interpolation; an interpolating picture and its soft mask are marked
  // so.
  std::int32_t EnsurePageImage(IPdfObjectStore& objects, PageImage& image, PdfFileVersion version,
                               const core::CancellationToken& token);

 private:
  struct Written {
    PdfImageStream Stream;
    std::int32_t Object;
    std::string Key;
  };
  struct Placed {
    std::shared_ptr<const PdfImageStream> Prepared;  // keeps the key's address alive
    std::int32_t Object;
    std::int32_t Orientation;
  };

  std::optional<std::int32_t> FindWritten(const PdfImageStream& stream, const std::string* key);
  std::int32_t Write(IPdfObjectStore& objects, const PdfImageStream& stream);

  std::vector<Written> written_;
  std::optional<std::unordered_map<std::string, std::vector<std::size_t>>> index_;
  std::map<std::pair<const PdfImageStream*, bool>, Placed> placed_;
};

}  // namespace marlune::pdf::PdfWriter
