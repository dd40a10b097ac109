#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/layout/tabs/OfficeTextTabLeaderStyle.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeader.h"

namespace marlune::core::text {

enum class OfficeTextTabAlignment : std::int32_t { Left = 0, Center = 1, Right = 2, Character = 3 };

// One explicit tab stop: its position from the stops' origin, how the text
// after the tab aligns on it, the character a Character stop aligns, and
// what fills the gap (a repeated leader unit, a drawn line, or nothing).
// Immutable; the With… copies check again.
class OfficeTextTabStop {
 public:
  // Errors name "position" (negative or not finite), "alignment" and
  // "character" (not one non-control Unicode scalar).
  OfficeTextTabStop(double position, OfficeTextTabAlignment alignment, std::u16string_view character);

  double Position() const noexcept { return position_; }
  OfficeTextTabAlignment Alignment() const noexcept { return alignment_; }
  const std::u16string& Character() const noexcept { return character_; }
  const std::optional<std::u16string>& Leader() const noexcept { return leader_; }
  const std::optional<OfficeTextTabLineLeader>& LineLeader() const noexcept { return lineLeader_; }
  const std::optional<OfficeTextTabLeaderStyle>& LeaderStyle() const noexcept { return leaderStyle_; }

  // None removes the leader; a text must be one non-control scalar ("text").
  OfficeTextTabStop WithLeader(std::optional<std::u16string_view> text) const;
  OfficeTextTabStop WithLineLeader(std::optional<OfficeTextTabLineLeader> lineLeader) const;
  OfficeTextTabStop WithLeaderStyle(std::optional<OfficeTextTabLeaderStyle> style) const;

 private:
  double position_;
  OfficeTextTabAlignment alignment_;
  std::u16string character_;
  std::optional<std::u16string> leader_;
  std::optional<OfficeTextTabLineLeader> lineLeader_;
  std::optional<OfficeTextTabLeaderStyle> leaderStyle_;
};

// A paragraph's explicit stops, sorted by position and unique, with the
// interval and origin of the implicit stops beyond them. Immutable.
class OfficeTextTabStops {
 public:
  static constexpr std::size_t kMaxStops = 256;

  // Errors name "stops" (too many, equal positions), "defaultInterval" (not
  // a finite positive number) and "origin" (not finite).
  OfficeTextTabStops(std::vector<OfficeTextTabStop> stops, double defaultInterval, double origin);

  const std::vector<OfficeTextTabStop>& Stops() const noexcept { return stops_; }
  double DefaultInterval() const noexcept { return defaultInterval_; }
  double Origin() const noexcept { return origin_; }
  // A line holding a tab advance still takes its paragraph's alignment.
  bool AppliesParagraphAlignment() const noexcept { return appliesParagraphAlignment_; }

  OfficeTextTabStops WithParagraphAlignment(bool applies) const;
  // Positions, interval, origin and drawn leader widths follow scale; the
  // origin then moves by originShift. Leader styles follow scale × fontScale,
  // the text's own shrink, which moves no stop.
  OfficeTextTabStops Scale(double scale, double originShift, double fontScale) const;

 private:
  std::vector<OfficeTextTabStop> stops_;
  double defaultInterval_;
  double origin_;
  bool appliesParagraphAlignment_ = false;
};

}  // namespace marlune::core::text
