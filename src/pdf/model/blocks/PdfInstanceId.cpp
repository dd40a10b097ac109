/*
 * Hands out ids from 1 upward; the atomic add alone keeps them distinct across threads, so relaxed
 * order is enough.
 */
#include "pdf/model/blocks/PdfInstanceId.h"

#include <atomic>

namespace marlune::pdf {

std::uint64_t PdfInstanceId::Next() noexcept {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace marlune::pdf
