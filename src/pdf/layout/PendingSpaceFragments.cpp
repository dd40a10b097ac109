/*
 * Keeps pending whitespace as a queue of fragments with a running total of their advances.
 * Fragments join at the back and leave at the front by moving start_, without erasing entries.
 * Changes to queued advances go through AddAdvance, so the total follows them, until Clear resets
 * it.
 */
#include "pdf/layout/PendingSpaceFragments.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::pdf {

PendingSpaceFragment::PendingSpaceFragment(RichSeg segment) : segment_(std::move(segment)) {
  // A tab brings its advance without being counted as a space.
  if (segment_.Fields().LeadingIsTab)
    advance_ = segment_.LeadingAdvance();
  else
    AddSpace();
}

void PendingSpaceFragment::AddSpace() {
  ++spaceCount_;
  advance_ += segment_.LeadingAdvance();
}

PendingSpaceFragment& PendingSpaceFragments::At(std::size_t index, const char* name) {
  if (index >= Count()) throw core::ArgumentOutOfRangeError(name, "Index was out of range.");
  // Indexes count from the first fragment not yet removed: with start_ at 2, index 0 is
  // entries_[2].
  return entries_[start_ + index];
}

const PendingSpaceFragment& PendingSpaceFragments::operator[](std::size_t index) const {
  return const_cast<PendingSpaceFragments&>(*this).At(index, "index");
}

void PendingSpaceFragments::Set(std::size_t index, PendingSpaceFragment fragment) {
  PendingSpaceFragment& entry = At(index, "index");
  AddAdvance(-entry.Advance());
  AddAdvance(fragment.Advance());
  entry = std::move(fragment);
}

// Compensated summation: the low digits lost from the smaller operand collect in compensation_.
// Adding 1 to a total of 1e16 leaves the total unchanged and puts 1 into the compensation.
void PendingSpaceFragments::AddAdvance(double delta) {
  const double sum = total_ + delta;
  if (std::fabs(total_) >= std::fabs(delta))
    compensation_ += (total_ - sum) + delta;
  else
    compensation_ += (delta - sum) + total_;
  total_ = sum;
  if (!std::isfinite(total_ + compensation_))
    throw core::ArgumentError("The pending whitespace advance must be finite.", "delta");
}

void PendingSpaceFragments::Add(PendingSpaceFragment fragment) {
  AddAdvance(fragment.Advance());
  entries_.push_back(std::move(fragment));
}

void PendingSpaceFragments::AddSpaceToLast() {
  if (Count() == 0) throw core::ArgumentOutOfRangeError("index", "Index was out of range.");
  PendingSpaceFragment& last = entries_.back();
  last.AddSpace();
  AddAdvance(last.Segment().LeadingAdvance());
}

void PendingSpaceFragments::ConsumeFirstAdvance(double amount) {
  PendingSpaceFragment& first = At(0, "index");
  first.SetAdvance(first.Advance() - amount);
  AddAdvance(-amount);
}

void PendingSpaceFragments::RemoveFirst() {
  const double advance = At(0, "index").Advance();
  ++start_;
  if (start_ == entries_.size()) {
    // Removing the last fragment zeroes both sums, so no rounding remainder carries over.
    Clear();
    return;
  }
  AddAdvance(-advance);
}

void PendingSpaceFragments::Clear() noexcept {
  entries_.clear();
  start_ = 0;
  total_ = 0;
  compensation_ = 0;
}

}  // namespace marlune::pdf
