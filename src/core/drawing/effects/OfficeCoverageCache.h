#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace marlune::core::drawing {

// The process-wide cache of blurred coverage planes, keyed by everything
// that shapes them (colour plays no part). Entries are shared and never
// written; clearing the cache never frees a plane a caller still holds.
class OfficeCoverageCache {
 public:
  static constexpr std::size_t kMaximumEntryBytes = 4'194'304;
  static constexpr std::int64_t kMaximumTotalBytes = 16'777'216;

  struct Entry {
    std::shared_ptr<const std::vector<std::uint8_t>> Coverage;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
  };

  // False with an empty entry on a miss.
  static bool TryGet(const std::string& key, Entry& entry);
  // Planes past kMaximumEntryBytes are not kept; an entry that would take the
  // total past kMaximumTotalBytes empties the cache first. A held key stays.
  static void Add(const std::string& key, const Entry& entry);
  static void Clear();
  static std::size_t Count();
};

}  // namespace marlune::core::drawing
