#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/text/RichSeg.h"

namespace marlune::pdf {

// Whitespace measured but not yet placed: a tab takes its whole advance, any
// other segment counts spaces of its LeadingAdvance each.
class PendingSpaceFragment {
 public:
  explicit PendingSpaceFragment(RichSeg segment);
  // A run's spaces share its one blank segment.
  explicit PendingSpaceFragment(std::shared_ptr<const RichSeg> segment);

  const RichSeg& Segment() const noexcept { return *segment_; }
  const std::shared_ptr<const RichSeg>& SharedSegment() const noexcept { return segment_; }
  double Advance() const noexcept { return advance_; }
  void SetAdvance(double advance) noexcept { advance_ = advance; }
  int SpaceCount() const noexcept { return spaceCount_; }
  void AddSpace();

 private:
  std::shared_ptr<const RichSeg> segment_;
  double advance_ = 0;
  int spaceCount_ = 0;
};

// The queue of pending whitespace with its total advance, summed with
// compensation so that many small spaces do not drift. Consumed entries stay
// in the list below a start index until the last one goes.
class PendingSpaceFragments {
 public:
  std::size_t Count() const noexcept { return entries_.size() - start_; }
  // Asked for every space a line breaker places: inline, with its check.
  const PendingSpaceFragment& operator[](std::size_t index) const {
    if (index >= Count()) ThrowIndexOutOfRange("index");
    return entries_[start_ + index];
  }
  void Set(std::size_t index, PendingSpaceFragment fragment);
  double TotalAdvance() const noexcept { return total_ + compensation_; }

  void Add(PendingSpaceFragment fragment);
  void AddSpaceToLast();
  void ConsumeFirstAdvance(double amount);
  void RemoveFirst();
  void Clear() noexcept {
    entries_.clear();
    start_ = 0;
    total_ = 0;
    compensation_ = 0;
  }
  // A non-finite total is an ArgumentError.
  void AddAdvance(double delta);

  auto begin() const noexcept { return entries_.begin() + static_cast<std::ptrdiff_t>(start_); }
  auto end() const noexcept { return entries_.end(); }

  // The segment the last fragment was consumed into and what it was made
  // of: the spaces of a run come out alike, and copying that segment costs
  // less than making it again. Kept across Clear.
  struct ConsumedSpace {
    std::shared_ptr<const RichSeg> Source;
    double Taken = 0;
    int Count = 0;
    double Remainder = 0;
    std::optional<RichSeg> Segment;

    bool Matches(const std::shared_ptr<const RichSeg>& source, double taken, int count,
                 double remainder) const noexcept {
      return Segment && Source == source && Taken == taken && Count == count && Remainder == remainder;
    }
  };
  ConsumedSpace& LastConsumed() noexcept { return lastConsumed_; }

 private:
  [[noreturn]] static void ThrowIndexOutOfRange(const char* name);
  PendingSpaceFragment& At(std::size_t index, const char* name) {
    if (index >= Count()) ThrowIndexOutOfRange(name);
    return entries_[start_ + index];
  }

  std::vector<PendingSpaceFragment> entries_;
  std::size_t start_ = 0;
  double total_ = 0;
  double compensation_ = 0;
  ConsumedSpace lastConsumed_;
};

// Empty segments that carry the queued whitespace that fits the available
// width, each in its fragment's style: a queue that fits within 0.001 pt is
// taken whole, a space fragment is cut into whole spaces plus a remainder,
// and what does not fit stays queued.
std::vector<RichSeg> ConsumePreservedSpaceFragments(PendingSpaceFragments& pending, double availableWidth);
// The same segments appended to the given list.
void ConsumePreservedSpaceFragments(PendingSpaceFragments& pending, double availableWidth,
                                    std::vector<RichSeg>& into);

// An empty segment that advances a tab in the source's text style and
// decorations, with the given stop, advance, alignment and leader.
RichSeg CreatePreservedTabFragment(const RichSeg& source, std::shared_ptr<const PdfTabStop> stop,
                                   double advance, PdfTabAlignment alignment, PdfTabLeaderStyle leader);

}  // namespace marlune::pdf
