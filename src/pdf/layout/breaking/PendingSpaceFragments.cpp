/*
 * Keeps measured whitespace in a queue and turns it into text-less segments as the room on a line
 * allows. Each entry pairs a shared blank segment with an advance, and the queue's running total
 * follows every change to an entry, so it can be read without walking the list. Consumption works
 * from the front and stops at the first entry that keeps some width. Tabs with a given stop are
 * built apart from the queue, from the style of their source.
 */
#include "pdf/layout/breaking/PendingSpaceFragments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Errors.h"

namespace marlune::pdf {

PendingSpaceFragment::PendingSpaceFragment(RichSeg segment)
    : PendingSpaceFragment(std::make_shared<const RichSeg>(std::move(segment))) {}

PendingSpaceFragment::PendingSpaceFragment(std::shared_ptr<const RichSeg> segment)
    : segment_(std::move(segment)) {
  // A tab brings its whole advance and leaves the count at 0; a space goes through AddSpace, so
  // count and advance start together at one space.
  if (segment_->Fields().LeadingIsTab)
    advance_ = segment_->LeadingAdvance();
  else
    AddSpace();
}

void PendingSpaceFragment::AddSpace() {
  ++spaceCount_;
  advance_ += segment_->LeadingAdvance();
}

void PendingSpaceFragments::ThrowIndexOutOfRange(const char* name) {
  throw core::ArgumentOutOfRangeError(name, "Index was out of range.");
}

void PendingSpaceFragments::Set(std::size_t index, PendingSpaceFragment fragment) {
  PendingSpaceFragment& entry = At(index, "index");
  AddAdvance(-entry.Advance());
  AddAdvance(fragment.Advance());
  entry = std::move(fragment);
}

// Compensated summation: the low digits an addition loses are collected in compensation_. With a
// total of 1e16, adding 1 leaves the sum at 1e16 and puts the 1 into compensation_; taking 1e16
// off again then yields 1, not 0.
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
  if (Count() == 0) ThrowIndexOutOfRange("index");
  PendingSpaceFragment& last = entries_.back();
  last.AddSpace();
  AddAdvance(last.Segment().LeadingAdvance());
}

void PendingSpaceFragments::ConsumeFirstAdvance(double amount) {
  PendingSpaceFragment& first = At(0, "index");
  first.SetAdvance(first.Advance() - amount);
  AddAdvance(-amount);
}

// Moves the start index instead of erasing, so the remaining entries need not shift. Removing the
// last entry clears the sums too, which leaves no rounding residue in an empty queue.
void PendingSpaceFragments::RemoveFirst() {
  const double advance = At(0, "index").Advance();
  ++start_;
  if (start_ == entries_.size()) {
    Clear();
    return;
  }
  AddAdvance(-advance);
}

std::vector<RichSeg> ConsumePreservedSpaceFragments(PendingSpaceFragments& pending, double availableWidth) {
  std::vector<RichSeg> segments;
  ConsumePreservedSpaceFragments(pending, availableWidth, segments);
  return segments;
}

void ConsumePreservedSpaceFragments(PendingSpaceFragments& pending, double availableWidth,
                                    std::vector<RichSeg>& segments) {
  // Read once, before anything is consumed, because each pass compares the width with the original
  // total.
  const double total = pending.TotalAdvance();
  double room = availableWidth;
  while (pending.Count() > 0) {
    const PendingSpaceFragment& fragment = pending[0];
    const double advance = fragment.Advance();
    double taken = advance;
    if (std::fabs(availableWidth - total) > 0.001) {
      // Entries without width still pass when the room is used up. A negative advance is taken
      // whole and gives room back.
      if (room <= 0.001 && advance > 0.001) break;
      if (advance > 0) taken = std::min(advance, room);
    }
    const RichSeg& source = fragment.Segment();
    const RichSegFields& style = source.Fields();
    const double unit = style.LeadingAdvance;
    int count = 0;
    if (style.LeadingIsTab) {
      count = 0;
    } else if (unit > 0) {
      // The 1e-8 lets a quotient just under a whole number count as that number. With a unit of 3
      // and 7 taken, 2.33 gives 2 spaces and a remainder of 1.
      const double spaces = std::floor(taken / unit + 1e-8);
      // Converting a NaN or an out-of-range double to int is undefined, so both are caught before
      // the cast.
      count = std::isnan(spaces) ? 0
              : spaces >= static_cast<double>(std::numeric_limits<int>::max())
                  ? std::numeric_limits<int>::max()
                  : static_cast<int>(std::max(spaces, 0.0));
    } else {
      count = fragment.SpaceCount();
    }
    const double remainder = !style.LeadingIsTab && unit > 0 ? std::max(taken - count * unit, 0.0) : 0;

    PendingSpaceFragments::ConsumedSpace& last = pending.LastConsumed();
    const bool citesNote = style.ExtrasOrNone().FootnoteReference != nullptr;
    if (!citesNote && last.Matches(fragment.SharedSegment(), taken, count, remainder)) {
      segments.push_back(*last.Segment);
    } else {
      RichSeg made(style, [&](RichSegFields& fields) {
        fields.Text = nullptr;
        fields.Width = 0;
        fields.LeadingSpace = true;
        fields.LeadingAdvance = taken;
        fields.LeadingSpaceCount = count;
        fields.LeadingSpaceRemainder = remainder;
        fields.LeadingSpaceUnit = unit;
        fields.EndsWithHardBreak = false;
        fields.EndsWithTextSeparator = false;
        fields.IsLineBoxStrut = false;
        fields.PreservesPaintedGlyphs = false;
      });
      made.SourceTabRun = source.SourceTabRun;
      if (citesNote) {
        // The note goes with the first piece; what stays queued cites none.
        made.WithFootnoteReferenceOrigin(source);
        PendingSpaceFragment rest(std::make_shared<const RichSeg>(source.WithoutFootnoteReference()));
        // The constructor gave rest the advance of a fresh entry; it needs what is still queued,
        // because ConsumeFirstAdvance subtracts from it below. Set overwrites the entry that
        // fragment and source refer to, so neither may be read after it.
        rest.SetAdvance(fragment.Advance());
        pending.Set(0, std::move(rest));
        segments.push_back(std::move(made));
      } else {
        // The run's next spaces are copies of this one.
        made.ShareFields();
        last = {fragment.SharedSegment(), taken, count, remainder, made};
        segments.push_back(std::move(made));
      }
    }

    pending.ConsumeFirstAdvance(taken);
    // Width left over means the line is full, and the entry stays in front for the next call.
    if (pending[0].Advance() > 0.001) break;
    pending.RemoveFirst();
    room -= taken;
  }
}

RichSeg CreatePreservedTabFragment(const RichSeg& source, std::shared_ptr<const PdfTabStop> stop,
                                   double advance, PdfTabAlignment alignment, PdfTabLeaderStyle leader) {
  // The copy carries the text style over; the assignments below replace what belongs to words,
  // spaces or line ends.
  RichSegFields fields = source.Fields();
  fields.Text = nullptr;
  fields.Width = 0;
  fields.LeadingSpace = true;
  fields.LeadingAdvance = advance;
  fields.LeadingIsTab = true;
  fields.LeadingIsSpace = false;
  fields.TabStop = std::move(stop);
  fields.TabLeader = leader;
  fields.TabAlignment = alignment;
  fields.LeadingSpaceJustifiable = false;
  fields.LeadingSpaceUnderlineStyle = PdfUnderlineStyle::None;
  fields.LeadingSpaceDecorationColor.reset();
  fields.LeadingSpaceFontSize = 0;
  fields.LeadingSpaceRise = 0;
  fields.LeadingSpaceCount = 0;
  fields.LeadingSpaceRemainder = 0;
  fields.LeadingSpaceUnit = 0;
  fields.EndsWithHardBreak = false;
  fields.EndsWithTextSeparator = false;
  RichSeg segment(std::move(fields));
  segment.SourceTabRun = source.SourceTabRun;
  segment.WithFootnoteReferenceOrigin(source);
  return segment;
}

}  // namespace marlune::pdf
