#pragma once

#include <cstdint>
#include <vector>

#include "core/images/export/OfficeImageExportEncodingBudget.h"
#include "core/io/Stream.h"

namespace marlune::core::images {

// A write-only memory stream that reserves every byte it takes in the
// export budget and keeps the encode's working set (the bytes the encoder
// retains plus the output so far) within 256 MiB.
class BudgetedOutputStream final : public Stream {
 public:
  BudgetedOutputStream(OfficeImageExportEncodingBudget& budget, std::int64_t retainedBytes) noexcept
      : budget_(budget), retainedBytes_(retainedBytes) {}
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }
  void Write(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> TakeBytes() noexcept { return std::move(bytes_); }

 private:
  OfficeImageExportEncodingBudget& budget_;
  std::int64_t retainedBytes_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace marlune::core::images
