#pragma once

#include <atomic>
#include <memory>

#include "core/Errors.h"

namespace marlune::core {

// A cheap, copyable token that long operations test between units of work.
// A default token can never be cancelled; a source hands out tokens that see
// its Cancel().
class CancellationToken {
 public:
  CancellationToken() = default;

  // False for a default token: no source can ever cancel it.
  bool CanBeCanceled() const noexcept { return flag_ != nullptr; }
  bool IsCancellationRequested() const noexcept {
    return flag_ && flag_->load(std::memory_order_relaxed);
  }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError("The operation was canceled.");
  }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class CancellationSource {
 public:
  CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() noexcept { flag_->store(true, std::memory_order_relaxed); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace marlune::core
