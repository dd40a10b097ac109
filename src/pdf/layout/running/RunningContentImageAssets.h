#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

inline constexpr const char* kRunningImageBudgetMessage =
    "Running PDF content exceeded the 128 MiB retained image asset limit.";

// The pictures that running headers and footers place, held once however
// many pages and passes repeat them: a picture whose bytes the store already
// holds takes the stored copy, and distinct pictures share one budget. One
// store serves every pass of a layout; it only grows.
class RunningContentImageAssets {
 public:
  static constexpr std::int64_t kRetainedByteLimit = 128LL * 1024 * 1024;

  // Makes the image use the stored copy of identical data, or stores it.
  void Share(PdfWriter::PageImage& image, const core::CancellationToken& token);
  // What the image holds: its data, and the arrays of its prepared stream
  // that are not that data.
  static std::int64_t GetRetainedBytes(const PdfWriter::PageImage& image);
  std::int64_t RetainedBytes() const noexcept { return retainedBytes_; }

 private:
  struct Stored {
    core::images::ImageBytes Data;
    core::images::OfficeImageInfo Info;
    std::shared_ptr<const PdfWriter::PdfImageStream> PreparedStream;
  };
  using Digest = std::array<std::uint8_t, 32>;

  static bool Matches(const Stored& stored, const PdfWriter::PageImage& image);
  static void Adopt(const Stored& stored, PdfWriter::PageImage& image);

  std::int64_t retainedBytes_ = 0;
  std::map<Digest, std::vector<Stored>> images_;
  // The stored data arrays, so that a picture already using one is matched
  // without hashing its bytes again.
  std::unordered_map<const std::vector<std::uint8_t>*, std::vector<Stored>*> byArray_;
};

}  // namespace marlune::pdf
