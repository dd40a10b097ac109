#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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

// One change per member, each of which must make a copy of the record
// differ from it: equality that skips a member fails here.
template <typename Record>
struct MemberChange {
  const char* member;
  std::function<void(Record&)> change;
};

template <typename Record>
void ExpectEveryMemberCounts(const Record& record, std::initializer_list<MemberChange<Record>> changes) {
  for (const MemberChange<Record>& change : changes) {
    SCOPED_TRACE(change.member);
    Record other = record;
    change.change(other);
    ExpectValueEquality(record, Record(record), other);
  }
}

}  // namespace marlune::test
