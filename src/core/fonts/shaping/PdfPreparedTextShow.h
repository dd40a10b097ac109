#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/fonts/shaping/ShapedRunMemo.h"

namespace marlune::core::fonts {

// A show command together with the glyph usage shaping it took. A command
// made while lines are broken is not yet shown: its usage waits until the
// first time the command is painted, so that a word a trial break measured
// but never painted leaves the subsets as they are. A command made while
// painting took its usage then and has none waiting.
class PdfPreparedTextShow {
 public:
  // Usage already taken by the program.
  explicit PdfPreparedTextShow(std::shared_ptr<const PdfTextShowCommand> command)
      : command_(std::move(command)), waiting_(false) {}
  // Usage for the program to take when the command is first shown.
  PdfPreparedTextShow(std::shared_ptr<const PdfTextShowCommand> command, std::vector<GlyphUsageRecord> usage)
      : command_(std::move(command)), usage_(std::move(usage)), waiting_(true) {}

  const std::shared_ptr<const PdfTextShowCommand>& Command() const noexcept { return command_; }
  const std::vector<GlyphUsageRecord>& Usage() const noexcept { return usage_; }

  // True once, for the caller that must now record the waiting usage.
  bool TakeWaitingUsage() const noexcept {
    return waiting_.load(std::memory_order_acquire) && waiting_.exchange(false, std::memory_order_acq_rel);
  }

 private:
  std::shared_ptr<const PdfTextShowCommand> command_;
  std::vector<GlyphUsageRecord> usage_;
  mutable std::atomic<bool> waiting_;
};

}  // namespace marlune::core::fonts
