#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marlune::pdf {

// A file attached to the PDF: its name, its media type and its bytes. The
// conversion attaches none; a caller may, within the options' per-file and
// total byte limits.
struct PdfEmbeddedFile {
  std::u16string FileName;
  std::optional<std::string> MimeType;
  std::vector<std::uint8_t> Data;
};

using PdfEmbeddedFilePtr = std::shared_ptr<PdfEmbeddedFile>;
using PdfEmbeddedFileList = std::vector<PdfEmbeddedFilePtr>;

}  // namespace marlune::pdf
