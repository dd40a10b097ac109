#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace marlune::test {

// A record compared with a copy that must equal it (the same members, or
// members that count as the same: NaN and NaN, +0 and -0) and with one
// that must not: equality in both directions, and equal hashes for the
// equal pair.
template <typename Record>
void ExpectValueEquality(const Record& record, const Record& same, const Record& other) {
  EXPECT_TRUE(record == same);
  EXPECT_TRUE(same == record);
  EXPECT_FALSE(record == other);
  EXPECT_FALSE(other == record);
  EXPECT_EQ(std::hash<Record>{}(record), std::hash<Record>{}(same));
}

}  // namespace marlune::test
