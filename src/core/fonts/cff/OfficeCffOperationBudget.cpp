/*
 * Keeps a running total of charged operations within a fixed limit.
 */
#include "core/fonts/cff/OfficeCffOperationBudget.h"

#include "core/Errors.h"

namespace marlune::core::fonts {

OfficeCffOperationBudget::OfficeCffOperationBudget(std::int64_t limit) : limit_(limit) {
  if (limit < 0) throw ArgumentOutOfRangeError("limit", "A CFF operation budget cannot be negative.");
}

void OfficeCffOperationBudget::Charge(std::int64_t operations) {
  // Comparing with the remainder avoids overflow in the sum; a charge that exactly reaches the
  // limit is accepted.
  if (operations <= limit_ - used_) {
    used_ += operations;
    return;
  }
  used_ = limit_;
  throw InvalidDataError("The CFF CharString operation budget was exceeded.");
}

}  // namespace marlune::core::fonts
