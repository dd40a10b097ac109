#pragma once

#include <cstdint>

namespace marlune::core::text {

// What the leaders of one text may still use: characters of repeated leader
// units and points of drawn leader outlines. Leaders reduce it; it never
// grows. Not for sharing between threads.
struct OfficeTextTabLeaderBudget {
  std::int32_t RemainingLeaderCharacters = 100'000;
  std::int32_t RemainingLineLeaderMarks = 100'000;
  bool ReportsTruncation = true;
};

}  // namespace marlune::core::text
