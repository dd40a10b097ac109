#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/io/Stream.h"

namespace marlune::pdf {

// A write-only stage that refuses, before writing anything, a write that
// would take the output past its byte limit (PdfOutputLimitError with the
// given message). Without a limit it only counts.
class PdfBoundedWriteStream final : public core::Stream {
 public:
  PdfBoundedWriteStream(core::Stream& inner, std::string limitMessage, std::optional<std::int64_t> limit);
  ~PdfBoundedWriteStream() override;

  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }
  std::int64_t Length() const override;
  std::int64_t Position() const override { return written_; }
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override;

 private:
  core::Stream& inner_;
  std::string limitMessage_;
  std::optional<std::int64_t> limit_;
  std::int64_t written_ = 0;
};

}  // namespace marlune::pdf
