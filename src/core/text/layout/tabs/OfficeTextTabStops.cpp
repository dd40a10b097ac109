/*
 * Checks and stores a paragraph's explicit tab stops and the settings for the implicit ones. A
 * stop validates its position, alignment and character when built and its leader text in
 * WithLeader; the set then sorts its stops and refuses equal positions. Scale rebuilds each stop
 * and the set through the same constructors and With calls, so scaled values meet the same checks
 * and can raise the same errors.
 */
#include "core/text/layout/tabs/OfficeTextTabStops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

bool IsControlUnit(char16_t unit) noexcept {
  return unit <= 0x1F || (unit >= 0x7F && unit <= 0x9F);
}
bool IsHighSurrogate(char16_t unit) noexcept {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One UTF-16 unit that is no surrogate, or one surrogate pair, that is not
// a control character.
bool IsOneNonControlScalar(std::u16string_view text) noexcept {
  if (text.size() == 1)
    return !IsHighSurrogate(text[0]) && !IsLowSurrogate(text[0]) && !IsControlUnit(text[0]);
  // A pair needs no control test: surrogate pairs encode U+10000 and above, far beyond the control
  // characters.
  return text.size() == 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
}

}  // namespace

OfficeTextTabStop::OfficeTextTabStop(double position, OfficeTextTabAlignment alignment,
                                     std::u16string_view character)
    : position_(position), alignment_(alignment), character_(character) {
  // NaN is refused here too; it would break the ordering by which OfficeTextTabStops sorts.
  if (!(position >= 0) || !std::isfinite(position))
    throw ArgumentOutOfRangeError("position", "A tab position must be a finite nonnegative number.");
  if (alignment < OfficeTextTabAlignment::Left || alignment > OfficeTextTabAlignment::Character)
    throw ArgumentOutOfRangeError("alignment", "The tab alignment is not defined.");
  // Checked for every alignment, so a Left stop needs a valid character as well.
  if (!IsOneNonControlScalar(character))
    throw ArgumentError("A tab delimiter must be one non-control Unicode scalar.", "character");
}

OfficeTextTabStop OfficeTextTabStop::WithLeader(std::optional<std::u16string_view> text) const {
  if (text && !IsOneNonControlScalar(*text))
    throw ArgumentError("A tab leader must be one non-control Unicode scalar.", "text");
  OfficeTextTabStop copy = *this;
  // Copies the viewed text into the stop, so the caller's buffer need not outlive it.
  copy.leader_ = text ? std::optional<std::u16string>(*text) : std::nullopt;
  return copy;
}

OfficeTextTabStop OfficeTextTabStop::WithLineLeader(std::optional<OfficeTextTabLineLeader> lineLeader) const {
  OfficeTextTabStop copy = *this;
  copy.lineLeader_ = std::move(lineLeader);
  return copy;
}

OfficeTextTabStop OfficeTextTabStop::WithLeaderStyle(std::optional<OfficeTextTabLeaderStyle> style) const {
  OfficeTextTabStop copy = *this;
  copy.leaderStyle_ = std::move(style);
  return copy;
}

OfficeTextTabStops::OfficeTextTabStops(std::vector<OfficeTextTabStop> stops, double defaultInterval,
                                       double origin)
    : stops_(std::move(stops)), defaultInterval_(defaultInterval), origin_(origin) {
  if (stops_.size() > kMaxStops)
    throw ArgumentError("A paragraph supports at most 256 explicit tab stops.", "stops");
  if (!(defaultInterval > 0) || !std::isfinite(defaultInterval))
    throw ArgumentOutOfRangeError("defaultInterval",
                                  "A default tab interval must be a finite positive number.");
  if (!std::isfinite(origin))
    throw ArgumentOutOfRangeError("origin", "A tab origin must be a finite number.");
  std::stable_sort(stops_.begin(), stops_.end(), [](const OfficeTextTabStop& a, const OfficeTextTabStop& b) {
    return a.Position() < b.Position();
  });
  // Sorting has put equal positions side by side, so comparing neighbours finds every duplicate.
  // The comparison is exact: 36 and 36.001 are both kept.
  const auto duplicate = std::adjacent_find(
      stops_.begin(), stops_.end(),
      [](const OfficeTextTabStop& a, const OfficeTextTabStop& b) { return a.Position() == b.Position(); });
  if (duplicate != stops_.end()) throw ArgumentError("Tab positions must be unique.", "stops");
}

OfficeTextTabStops OfficeTextTabStops::WithParagraphAlignment(bool applies) const {
  OfficeTextTabStops copy = *this;
  copy.appliesParagraphAlignment_ = applies;
  return copy;
}

OfficeTextTabStops OfficeTextTabStops::Scale(double scale, double originShift, double fontScale) const {
  std::vector<OfficeTextTabStop> scaled;
  scaled.reserve(stops_.size());
  for (const OfficeTextTabStop& stop : stops_) {
    std::optional<OfficeTextTabLineLeader> lineLeader;
    if (stop.LineLeader()) lineLeader = stop.LineLeader()->Scale(scale);
    std::optional<std::u16string_view> leader;
    if (stop.Leader()) leader = *stop.Leader();
    std::optional<OfficeTextTabLeaderStyle> style;
    // With scale 0.5 and fontScale 0.8, a leader font size of 10 becomes 4, while a stop at 72
    // moves to 36.
    if (stop.LeaderStyle()) style = stop.LeaderStyle()->Scale(scale * fontScale);
    scaled.push_back(OfficeTextTabStop(stop.Position() * scale, stop.Alignment(), stop.Character())
                         .WithLeader(leader)
                         .WithLineLeader(std::move(lineLeader))
                         .WithLeaderStyle(std::move(style)));
  }
  // The shift is added after scaling: origin 10, scale 2 and shift 5 give 25. A scale of 0 raises
  // an error here, since the interval would become 0.
  OfficeTextTabStops result(std::move(scaled), defaultInterval_ * scale, origin_ * scale + originShift);
  // The constructor leaves this flag false, so it has to be carried over separately.
  result.appliesParagraphAlignment_ = appliesParagraphAlignment_;
  return result;
}

}  // namespace marlune::core::text
