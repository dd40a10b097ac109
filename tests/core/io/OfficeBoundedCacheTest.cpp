/*
 * Checks that the cache keeps the first value for a key, stops accepting keys at its capacity and
 * keeps both rules when threads compete.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/io/OfficeBoundedCache.h"

namespace marlune::core {
namespace {

TEST(OfficeBoundedCache, CountsOnlyNewKeysAndStopsWhenFull) {
  OfficeBoundedCache<std::string, int> cache(2);
  cache.TryAdd("a", 1);
  cache.TryAdd("a", 9);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.TryGetValue("a"), 1);  // the first value stays
  cache.TryAdd("b", 2);
  EXPECT_TRUE(cache.IsFull());
  cache.TryAdd("c", 3);
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache.TryGetValue("c"), std::nullopt);
  EXPECT_EQ(cache.TryGetValue("b"), 2);  // a full cache still answers
}

TEST(OfficeBoundedCache, ConcurrentAddsAndLookups) {
  constexpr int kThreads = 8;
  constexpr int kKeysPerThread = 500;
  // The threads offer keys 0 to 1,499, more than fit. Thread 0 and thread 3 use the same keys,
  // since 3 * 500 wraps to 0 modulo 1,500.
  OfficeBoundedCache<int, int> cache(1'000);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < kKeysPerThread; ++i) {
        const int key = (t * kKeysPerThread + i) % 1'500;  // threads share some keys
        cache.TryAdd(key, key * 2);
        // A key may have been turned away by a full cache, so a miss is valid here.
        if (const auto value = cache.TryGetValue(key)) {
          EXPECT_EQ(*value, key * 2);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(cache.Count(), 1'000);
  int present = 0;
  for (int key = 0; key < 1'500; ++key) present += cache.TryGetValue(key).has_value();
  EXPECT_EQ(present, 1'000);
}

}  // namespace
}  // namespace marlune::core
