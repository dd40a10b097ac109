/*
 * Checks how a leader text is repeated to fill a tab gap. A table runs
 * OfficeTextTabLeaderLayout::Create over gaps, budgets and measures, and compares the text, its
 * width and the truncated flag. Made-up measures stand in for fonts, including ones where a
 * repeated text is wider or narrower than the sum of its units. The last test covers cancellation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderLayout.h"

using marlune::core::CancellationSource;
using marlune::core::OperationCanceledError;
using marlune::core::text::OfficeTextTabLeaderFill;
using marlune::core::text::OfficeTextTabLeaderLayout;

namespace {

// Every unit is unitWidth wide; extra is added to texts of more than one unit.
OfficeTextTabLeaderLayout::Measure Units(double unitWidth, double extra = 0) {
  // Captures by value because the returned function outlives this call.
  return [=](std::u16string_view text) {
    return static_cast<double>(text.size()) * unitWidth + (text.size() > 1 ? extra : 0);
  };
}

}  // namespace

TEST(OfficeTextTabLeaderLayout, FillsTheGapWithWholeUnits) {
  const struct {
    const char* name;
    std::u16string leader;
    double width;
    // Counted in UTF-16 units, not repetitions: "ab" does not fit a budget of 1, so nothing is
    // drawn and the fill counts as truncated.
    std::size_t budget;
    // The gap must be wider than this many units: three units of 3 are refused in 9 but accepted
    // in 9.5.
    std::size_t minimumRepeats;
    OfficeTextTabLeaderLayout::Measure measure;
    std::size_t units;  // repetitions of the leader; 0 for no text
    bool text;
    // Set when the budget or an unusable number stops the fill, but not when there is simply
    // nothing to draw, as with a blank leader or no gap.
    bool truncated;
  } cases[] = {
      {"three units are not enough", u".", 9, 4096, 3, Units(3), 0, false, false},
      {"a little more gives three", u".", 9.5, 4096, 3, Units(3), 3, true, false},
      {"the budget caps the count", u".", 1000, 4096, 3, Units(0.1), 4096, true, true},
      {"a two-unit leader over a budget of 1", u"ab", 100, 1, 0, Units(1), 0, false, true},
      {"a blank leader", u" ", 100, 4096, 0, Units(1), 0, false, false},
      {"an empty leader", u"", 100, 4096, 0, Units(1), 0, false, false},
      {"a zero-width unit", u".", 100, 4096, 0, Units(0), 0, false, true},
      {"an infinite gap", u".", INFINITY, 4096, 0, Units(1), 0, false, true},
      {"a NaN gap", u".", NAN, 4096, 0, Units(1), 0, false, true},
      {"no gap", u".", 0, 4096, 0, Units(1), 0, false, false},
      {"a repetition wider than its units", u".", 10, 4096, 0, Units(1, 0.5), 9, true, false},
      {"the search keeps one unit", u".", 2.5, 4096, 0, Units(1, 5), 1, true, false},
  };
  for (const auto& c : cases) {
    const OfficeTextTabLeaderFill fill =
        OfficeTextTabLeaderLayout::Create(c.leader, c.width, c.budget, c.measure, nullptr, c.minimumRepeats);
    EXPECT_EQ(fill.Text.has_value(), c.text) << c.name;
    EXPECT_EQ(fill.Truncated, c.truncated) << c.name;
    // There is no text to dereference in these rows.
    if (!c.text) continue;
    std::u16string expected;
    for (std::size_t i = 0; i < c.units; ++i) expected += c.leader;
    EXPECT_EQ(*fill.Text, expected) << c.name;
    // The reported width is that of the whole repeated text. With 0.5 extra, ten units measure
    // 10.5 and miss a gap of 10, so nine are kept at 9.5.
    EXPECT_EQ(fill.Width, c.measure(expected)) << c.name;
    EXPECT_LE(fill.Width, c.width) << c.name;
  }
}

TEST(OfficeTextTabLeaderLayout, NeverMoreUnitsThanTheGapHoldsWholeWidths) {
  // A measure that makes long repetitions narrower than their units (as
  // kerning could) must not grow the leader past the gap's whole units.
  const auto narrowing = [](std::u16string_view text) {
    // Eleven units would measure 21 and seem to fit, but 21 / 2 allows only ten whole ones.
    return static_cast<double>(text.size()) * 2 - (text.size() > 1 ? 1 : 0);
  };
  const OfficeTextTabLeaderFill fill =
      OfficeTextTabLeaderLayout::Create(u"-", 21, 4096, narrowing, nullptr, 3);
  EXPECT_EQ(fill.Text, std::u16string(10, u'-'));
}

TEST(OfficeTextTabLeaderLayout, CancellationRaisesOnEntryAndWhileMeasuring) {
  CancellationSource source;
  const auto token = source.Token();
  // Cancels in the middle of the work, so the token is still clear on entry and has to be looked
  // at again after measuring.
  const auto cancelling = [&](std::u16string_view text) {
    source.Cancel();
    return static_cast<double>(text.size());
  };
  EXPECT_THROW(OfficeTextTabLeaderLayout::Create(u".", 100, 4096, cancelling, &token, 0),
               OperationCanceledError);
  // Relies on the call above having cancelled the shared source; here the check on entry raises.
  EXPECT_THROW(OfficeTextTabLeaderLayout::Create(u".", 100, 4096, Units(1), &token, 0),
               OperationCanceledError);
}
